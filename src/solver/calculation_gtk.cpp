// The calculation driver of the main window and the display of its results.
#include "solver/calculation_gtk.h"

#include <string>
#include <vector>

#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "solver/solving_cases.h"
#include "state/figure_updates.h"
#include "state/last_triangle.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "values/row_rules.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

void Tell(int message, MessageKind kind) {
    const ScreenPoint at = FormOrigin(1);
    Dialogs().ShowMsg(Msg(1, message), kind, at.left, at.top);
}

int Ask(const std::string& text, const std::vector<std::string>& buttons) {
    const ScreenPoint at = FormOrigin(1);
    return Dialogs().AskChoice(Msg(1, 13), text, buttons, at.left, at.top);
}

// "Valeur de %s (en %s) :" for a row.
std::string ValuePrompt(int row) {
    return FormatMsg(Msg(1, 20), {Config().names[row], UnitLabel(RowUnit[row])});
}

// With the three sides known, the sign of angle A decides the orientation of the sign codes.
void AskOrientation() {
    ConfigurationState& conf = Config();
    const int codeA = conf.signCode[0];
    // Without a sign code for A the question would have no meaning: keep the orientation.
    if (codeA == 0) return;
    const RowNotation row = NotationOf(3);
    const double a = Tvar[3][0];
    const int answer = Ask(ValuePrompt(3), {ValToStr(row, 6, -a), ValToStr(row, 6, a)});
    conf.orientation = codeA > 0 ? 1 : -1;
    if (answer == 1) conf.orientation = -conf.orientation;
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

void BtCalculClick() {
    const FigureUpdate update;
    ValidatePending();
    int count = 0;
    int mask = KnownMask(&count);
    if (count < 3) {
        Tell(18, MessageKind::Error);
        return;
    }
    ClearUnknownTicks(0, kTriangleRows - 1);  // runs RowCheck for each box cleared
    RowRegistry& reg = Rows();
    if (count > 3) {
        Tell(19, MessageKind::Error);
        return;
    }
    ConfigurationState& conf = Config();
    if (conf.plane) mask += kPlaneMaskFlag;
    LastTriangle& last = LastSolvedTriangle();
    if (SolveTriangle(mask) != 0) {
        last = LastTriangle{TriangleStatus::NoSolution, mask, conf.plane, {}, 0};
        Tell(21, MessageKind::Warning);
        return;
    }
    // Both solutions as the solver left them: the figure draws the one not chosen too.
    last = LastTriangle{TriangleStatus::Solved, mask, conf.plane, {}, 0};
    for (int i = 0; i < kTriangleRows; ++i) last.value[i] = {Tvar[i][0], Tvar[i][1]};
    if ((mask == 7 || mask == 7 + kPlaneMaskFlag) && conf.orientation != 0) AskOrientation();

    bool first = true;
    bool useSecond = false;
    for (int i = 0; i < kTriangleRows; ++i) {
        if (Tbol[i]) continue;
        if (first && Tvar[i][1] != Tvar[i][0]) {
            first = false;
            // Offer the two candidates in ascending order of the values the row shows.
            const bool complement = conf.complement[i];
            const bool column0First = (Tvar[i][0] < Tvar[i][1]) != complement;
            double x = column0First ? Tvar[i][0] : Tvar[i][1];
            double y = column0First ? Tvar[i][1] : Tvar[i][0];
            if (complement) {
                x = 90 - x;
                y = 90 - y;
            }
            const RowNotation row = NotationOf(i);
            const int answer = Ask(ValuePrompt(i), {ValToStr(row, 6, x), ValToStr(row, 6, y)});
            // The second button holds column 1's value exactly when column 0 came first.
            useSecond = (answer == 2) == column0First;
            last.shownColumn = useSecond ? 1 : 0;
        }
        if (useSecond && !first) Tvar[i][0] = Tvar[i][1];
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
}

void BtRazClick() {
    const FigureUpdate update;
    LastSolvedTriangle() = {};
    for (int i = 0; i < kTriangleRows; ++i) {
        if (Tbol[i]) continue;
        ClearRowEdit(i);
        Tbol2[i] = false;
    }
}

}  // namespace kelvad
