// The rules of the parameter rows that need no window: the range of each row (which for
// the triangle rows also turns a shown value into the triangle's value), the value shown
// for a triangle value, and the relation text of an undetermined parameter.
#pragma once

#include <optional>
#include <string>

#include "messages/core_message.h"

#include "state/value_table.h"
#include "values/notation.h"

namespace kelvad {

// The check of the freshly read Tvar[row][0]: whether it must be rejected, and the message the
// user is owed. For rows 0..5 the value read is the shown one: it is turned into the
// triangle's value in place; an angle may set the orientation, or carry "Incompatibilité des
// valeurs d’angle" (an error) when it contradicts it (the value is then rejected too).
struct RowRangeCheck {
    bool rejected = false;
    std::optional<CoreMessage> message;
};
RowRangeCheck CheckRowRange(int row);

// Whether the range of auxiliary row `row` (6 and up) refuses `value`: the same test as
// CheckRowRange, for a value that goes to no row (a sight of the fix window).
bool AuxiliaryValueRejected(int row, double value);

// The value a row shows: Tvar[row][0], with the complement and sign relation undone for 0..5.
double DisplayVal(int row);
// The same for a value that is not (or not yet) in Tvar: the other solution of a triangle.
double DisplayValOf(int row, double value);

// "= 90 - %s" and the like: the shown value of an undetermined row as a function of its partner's.
std::string RelationText(int row);

// What reading and writing in row `row` need: its unit, its sign code, the year box text.
RowNotation NotationOf(int row);

}  // namespace kelvad
