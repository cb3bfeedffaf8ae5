// The main window's driver of the triangle over Tvar (see triangle_driver.h).
#include "drivers/triangle_driver.h"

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

constexpr int kMainForm = 1;

TriangleValues TriangleRowsOfTvar() {
    TriangleValues values{};
    for (int row = 0; row < kTriangleRows; ++row) values[row] = {Tvar[row][0], Tvar[row][1]};
    return values;
}

void WriteTriangleRows(const TriangleValues& values) {
    for (int row = 0; row < kTriangleRows; ++row) {
        Tvar[row][0] = values[row][0];
        Tvar[row][1] = values[row][1];
    }
}

// The notes of a run, shown as the main window's dialogs.
void ShowNotes(const std::vector<CoreMessage>& notes) {
    for (const CoreMessage& note : notes) ShowCoreMessage(note, kMainForm);
}

}  // namespace

int SolvingCase(char c) {
    TriangleValues values = TriangleRowsOfTvar();
    std::vector<CoreMessage> notes;
    const int result = SolvingCase(c, values, notes);
    ShowNotes(notes);
    if (result == 0) WriteTriangleRows(values);
    return result;
}

void RelabelStep(char c) {
    TriangleValues values = TriangleRowsOfTvar();
    RelabelStep(c, values);
    WriteTriangleRows(values);
}

int SolveTriangle(int mask) {
    const TriangleSolution solution = SolveTriangleValues(mask, TriangleRowsOfTvar());
    ShowNotes(solution.notes);
    // A mask without a sequence gives the rows back as they were read: writing them changes nothing.
    WriteTriangleRows(solution.values);
    return solution.status;
}

int SolveAndChoose(int mask) { return SolveAndChoose(ComputeTriangle(TriangleInputOfRows(mask))); }

int SolveAndChoose(const TriangleResult& result) {
    ConfigurationState& conf = Config();
    LastTriangle& last = LastSolvedTriangle();
    ShowNotes(result.solution.notes);
    if (!result.Solved()) {
        last = LastTriangle{TriangleStatus::NoSolution, result.mask, conf.plane, {}, 0};
        return 1;
    }
    // Both solutions as the solver left them: the figure draws the one not chosen too.
    last = LastTriangle{TriangleStatus::Solved, result.mask, conf.plane, result.solution.values, 0};
    for (int i = 0; i < kTriangleRows; ++i) {
        Tvar[i][0] = result.solution.values[i][0];
        Tvar[i][1] = result.solution.values[i][1];
    }
    const auto ask = [&](const TriangleQuestion& q) {
        const RowNotation row = NotationOf(q.row);
        const ScreenPoint at = FormOrigin(kMainForm);
        return Dialogs().AskChoice(Msg(1, kMsgMultipleSolution), q.prompt.Text(),
                                   {ValToStr(row, 6, q.shown[0]), ValToStr(row, 6, q.shown[1])}, at.left, at.top);
    };
    if (result.orientation) conf.orientation = OrientationOfAnswer(conf.signCode[0], ask(*result.orientation));
    if (result.choice && result.ColumnOfButton(ask(*result.choice)) == 1) {
        last.shownColumn = 1;
        for (int k = result.choice->row; k < kTriangleRows; ++k)
            if (!Tbol[k]) Tvar[k][0] = Tvar[k][1];
    }
    return 0;
}

}  // namespace kelvad
