// The calculation driver of the main window and the display of its results.
#include "solver/calculation_gtk.h"

#include <string>
#include <vector>

#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "solver/triangle_calculation.h"
#include "state/figure_updates.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "values/row_rules.h"
#include "state/value_table.h"
#include "drivers/triangle_driver.h"

namespace kelvad {
namespace {

void Tell(int message, MessageKind kind) {
    const ScreenPoint at = FormOrigin(1);
    Dialogs().ShowMsg(Msg(1, message), kind, at.left, at.top);
}

}  // namespace

int KnownMask(int* count) {
    int mask = 0, n = 0;
    for (int i = 0; i < kTriangleRows; ++i) {
        if (Tbol[i]) {
            mask += 1 << i;
            ++n;
        }
    }
    if (count) *count = n;
    return mask;
}

std::optional<SolvedTriangle> BtCalculClick() {
    const FigureUpdate update;
    ValidatePending();
    int count = 0;
    int mask = KnownMask(&count);
    if (count < 3) {
        Tell(18, MessageKind::Error);
        return std::nullopt;
    }
    ClearUnknownTicks(0, kTriangleRows - 1);  // runs RowCheck for each box cleared
    RowRegistry& reg = Rows();
    if (count > 3) {
        Tell(19, MessageKind::Error);
        return std::nullopt;
    }
    SolvedTriangle solved = SolveAndChoose(mask);
    if (!solved.Solved()) {
        Tell(21, MessageKind::Warning);
        return solved;
    }

    for (int i = 0; i < kTriangleRows; ++i) {
        if (Tbol[i]) continue;
        RowControls& c = reg.rows[i];
        const bool shown = Tvar[i][0] > kMarkerLimit;
        const std::string text = shown ? ValToStr(NotationOf(i), 6, DisplayVal(i)) : RelationText(i);
        if (c.edit) c.edit->SetText(text);
        if (shown && c.check2 && c.check2->Checked()) Tbol2[i] = true;
        if (c.edit) c.edit->SetModified(false);
        if (c.unit) {
            c.unit->SetEnabled(shown);
            if (shown) {
                c.unit->SetText(UnitLabel(RowUnit[i]));
            } else {
                c.unit->SetItemIndex(0);
            }
        }
    }
    return solved;
}

void BtRazClick() {
    const FigureUpdate update;
    for (int i = 0; i < kTriangleRows; ++i) {
        if (Tbol[i]) continue;
        ClearRowEdit(i);
        Tbol2[i] = false;
    }
}

}  // namespace kelvad
