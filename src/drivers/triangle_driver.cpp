// The main window's driver of the triangle over Tvar (see triangle_driver.h).
#include "drivers/triangle_driver.h"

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

namespace {

// Shows the notes of `solved`, writes its rows into Tvar and asks its questions; the answer to
// the choice sets the column shown.
void ShowAndChoose(SolvedTriangle& solved) {
    ConfigurationState& conf = Config();
    const TriangleResult& r = solved.result;
    ShowNotes(r.solution.notes);
    if (!r.Solved()) return;
    for (int i = 0; i < kTriangleRows; ++i) {
        Tvar[i][0] = r.solution.values[i][0];
        Tvar[i][1] = r.solution.values[i][1];
    }
    const auto ask = [&](const TriangleQuestion& q) {
        const RowNotation row = NotationOf(q.row);
        const ScreenPoint at = FormOrigin(kMainForm);
        return Dialogs().AskChoice(Msg(1, kMsgMultipleSolution), q.prompt.Text(),
                                   {ValToStr(row, 6, q.shown[0]), ValToStr(row, 6, q.shown[1])}, at.left, at.top);
    };
    if (r.orientation) {
        conf.orientation = OrientationOfAnswer(conf.signCode[0], ask(*r.orientation));
        if (solved.input) solved.input->orientation = conf.orientation;
    }
    if (r.choice && r.ColumnOfButton(ask(*r.choice)) == 1) {
        solved.shownColumn = 1;
        for (int k = r.choice->row; k < kTriangleRows; ++k)
            if (!Tbol[k]) Tvar[k][0] = Tvar[k][1];
    }
}

}  // namespace

SolvedTriangle SolveAndChoose(int mask) {
    // The result is computed straight into the value returned: no copy of it is made. The
    // input is kept beside it for the working view, which computes it again recording.
    TriangleInput input = TriangleInputOfRows(mask);
    SolvedTriangle solved{ComputeTriangle(input), 0, std::move(input)};
    ShowAndChoose(solved);
    return solved;
}

SolvedTriangle SolveAndChoose(TriangleResult result) {
    SolvedTriangle solved{std::move(result), 0, std::nullopt};
    ShowAndChoose(solved);
    return solved;
}

}  // namespace kelvad
