// The working of a calculation: the steps a computation records as it runs, so that a user can
// follow and check how each result was obtained. Each step names the quantity, the rule used
// (in words, from the working's message table, and in symbols), the rule with the numbers put
// in as a plain expression anyone can evaluate again, and the value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/core_message.h"

namespace kelvad {

struct WorkingStep {
    // What the value is: an angle in degrees, a length in metres, or a pure number (a cosine,
    // a ratio). A step that is no formula (which case applies, a choice) has kind Note.
    enum class Kind { Angle, Length, Number, Note };

    std::string quantity;   // "c", "cos A", "s", "A′"
    CoreMessage rule;       // the rule in words
    std::string formula;    // the rule in symbols: "cos c = sin a sin b cos C + cos a cos b"
    // The rule with the numbers put in: decimal numbers at full precision, + - * / ^,
    // parentheses and sin cos tan asin acos atan atan2 sqrt abs, which take and give degrees.
    // None for a step that is no formula.
    std::optional<std::string> substituted;
    double value = 0;       // the value the computation obtained (what `substituted` gives)
    Kind kind = Kind::Note;
    int row = -1;           // the row the value belongs to, when it is one
    int solution = 0;       // 0, or 1 and 2 when the data admit two triangles
};

using Working = std::vector<WorkingStep>;

// A number written so that reading it back gives the same double.
std::string ExactNumber(double value);

}  // namespace kelvad
