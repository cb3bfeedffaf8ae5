// Solving and the questions that follow it; the window and kelvad-calc both use it.
#include "solver/triangle_calculation.h"

#include <string>
#include <vector>

#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "solver/solving_cases.h"
#include "state/configuration_state.h"
#include "state/last_triangle.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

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

int SolveAndChoose(int mask) { return SolveAndChoose(mask, nullptr); }

int SolveAndChoose(int mask, const LastTriangle* solved) {
    ConfigurationState& conf = Config();
    if (conf.plane) mask += kPlaneMaskFlag;
    LastTriangle& last = LastSolvedTriangle();
    if (solved != nullptr && solved->status == TriangleStatus::Solved && solved->mask == mask) {
        last = *solved;
        last.shownColumn = 0;
        for (int i = 0; i < kTriangleRows; ++i) {
            Tvar[i][0] = last.value[i][0];
            Tvar[i][1] = last.value[i][1];
        }
    } else {
        if (SolveTriangle(mask) != 0) {
            last = LastTriangle{TriangleStatus::NoSolution, mask, conf.plane, {}, 0};
            return 1;
        }
        // Both solutions as the solver left them: the figure draws the one not chosen too.
        last = LastTriangle{TriangleStatus::Solved, mask, conf.plane, {}, 0};
        for (int i = 0; i < kTriangleRows; ++i) last.value[i] = {Tvar[i][0], Tvar[i][1]};
    }
    if ((mask == 7 || mask == 7 + kPlaneMaskFlag) && conf.orientation != 0) AskOrientation();

    for (int i = 0; i < kTriangleRows; ++i) {
        if (Tbol[i] || Tvar[i][1] == Tvar[i][0]) continue;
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
        if ((answer == 2) == column0First) {
            last.shownColumn = 1;
            for (int k = i; k < kTriangleRows; ++k)
                if (!Tbol[k]) Tvar[k][0] = Tvar[k][1];
        }
        break;
    }
    return 0;
}

}  // namespace kelvad
