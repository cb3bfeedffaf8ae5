// Solving and the questions that follow it, as data; and the main window's driver that asks them.
#include "solver/triangle_calculation.h"

#include <string>
#include <utility>
#include <vector>

#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "solver/solving_cases.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

// "Valeur de %s (en %s) :" for a row.
CoreMessage ValuePrompt(const TriangleInput& in, int row) {
    return CoreMessage{1, kMsgValuePrompt, MessageKind::Confirmation, row, {in.names[row], UnitLabel(in.unit[row])}};
}

bool IsKnown(int mask, int row) { return (mask >> row) & 1; }

}  // namespace

std::array<double, kTriangleRows> TriangleResult::Triangle(int column) const {
    std::array<double, kTriangleRows> rows{};
    for (int i = 0; i < kTriangleRows; ++i)
        rows[i] = solution.values[i][IsKnown(mask, i) ? 0 : column];
    return rows;
}

int OrientationOfAnswer(int signCodeA, int button) {
    const int orientation = signCodeA > 0 ? 1 : -1;
    return button == 1 ? -orientation : orientation;
}

TriangleResult ComputeTriangle(const TriangleInput& in) {
    TriangleResult result;
    result.mask = in.mask + (in.plane ? kPlaneMaskFlag : 0);
    result.solution = SolveTriangleValues(result.mask, in.values);
    if (result.solution.status != 0) return result;
    const TriangleValues& v = result.solution.values;

    // With the three sides known, the sign of angle A decides the orientation of the sign
    // codes; without a sign code for A the question has no meaning.
    if ((in.mask & 63) == 7 && in.signCodeA != 0) {
        const double a = v[kRowAngleA][0];
        result.orientation = TriangleQuestion{kRowAngleA, ValuePrompt(in, kRowAngleA), {-a, a}};
    }

    for (int i = 0; i < kTriangleRows; ++i) {
        if (IsKnown(in.mask, i) || v[i][1] == v[i][0]) continue;
        // Offer the two candidates in ascending order of the values the row shows.
        const bool complement = in.complement[i];
        const bool column0First = (v[i][0] < v[i][1]) != complement;
        double x = column0First ? v[i][0] : v[i][1];
        double y = column0First ? v[i][1] : v[i][0];
        if (complement) {
            x = 90 - x;
            y = 90 - y;
        }
        result.choice = TriangleQuestion{i, ValuePrompt(in, i), {x, y}};
        result.columnButton = column0First ? std::array<int, 2>{1, 2} : std::array<int, 2>{2, 1};
        break;
    }
    return result;
}

TriangleInput TriangleInputOfRows(int mask) {
    const ConfigurationState& conf = Config();
    TriangleInput in;
    in.mask = mask;
    in.plane = conf.plane;
    for (int i = 0; i < kTriangleRows; ++i) {
        in.values[i] = {Tvar[i][0], Tvar[i][1]};
        in.complement[i] = conf.complement[i];
        in.names[i] = conf.names[i];
        in.unit[i] = RowUnit[i];
    }
    // The orientation is asked only while the sign codes are in force.
    in.signCodeA = conf.orientation != 0 ? conf.signCode[0] : 0;
    return in;
}

namespace {

// Shows the notes of `solved`, writes its rows into Tvar and asks its questions; the answer to
// the choice sets the column shown.
void ShowAndChoose(SolvedTriangle& solved) {
    ConfigurationState& conf = Config();
    const TriangleResult& r = solved.result;
    const ScreenPoint at = FormOrigin(1);
    for (const CoreMessage& note : r.solution.notes) Dialogs().ShowMsg(note.Text(), note.kind, at.left, at.top);
    if (!r.Solved()) return;
    for (int i = 0; i < kTriangleRows; ++i) {
        Tvar[i][0] = r.solution.values[i][0];
        Tvar[i][1] = r.solution.values[i][1];
    }
    const auto ask = [&](const TriangleQuestion& q) {
        const RowNotation row = NotationOf(q.row);
        return Dialogs().AskChoice(Msg(1, kMsgMultipleSolution), q.prompt.Text(),
                                   {ValToStr(row, 6, q.shown[0]), ValToStr(row, 6, q.shown[1])}, at.left, at.top);
    };
    if (r.orientation) conf.orientation = OrientationOfAnswer(conf.signCode[0], ask(*r.orientation));
    if (r.choice && r.ColumnOfButton(ask(*r.choice)) == 1) {
        solved.shownColumn = 1;
        for (int k = r.choice->row; k < kTriangleRows; ++k)
            if (!Tbol[k]) Tvar[k][0] = Tvar[k][1];
    }
}

}  // namespace

SolvedTriangle SolveAndChoose(int mask) {
    // The result is computed straight into the value returned: no copy of it is made.
    SolvedTriangle solved{ComputeTriangle(TriangleInputOfRows(mask)), 0};
    ShowAndChoose(solved);
    return solved;
}

SolvedTriangle SolveAndChoose(TriangleResult result) {
    SolvedTriangle solved{std::move(result), 0};
    ShowAndChoose(solved);
    return solved;
}

}  // namespace kelvad
