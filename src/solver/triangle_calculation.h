// The triangle calculation that needs no window. ComputeTriangle solves the known rows and
// returns, as data, every solution and the questions the user must answer (the sign of A
// when three sides were given under sign codes, the choice between two triangles);
// SolveAndChoose is the main window's driver over Tvar that asks them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "messages/core_message.h"
#include "solver/solving_cases.h"

namespace kelvad {

// What the calculation reads: the known mask without the plane flag, the values of rows 0..5
// (column 0; only the known rows matter) and the configuration's dressing of the rows.
struct TriangleInput {
    int mask = 0;
    TriangleValues values{};
    bool plane = false;
    std::array<bool, kTriangleRows> complement{};
    std::array<std::string, kTriangleRows> names{"a", "b", "c", "A", "B", "C"};
    std::array<int, kTriangleRows> unit{};  // each row's unit number, for the questions' texts
    int signCodeA = 0;                      // the configuration's sign code of angle A
    // The sign codes of A, B, C and the orientation in force: how an angle is shown.
    std::array<int, 3> signCode{};
    int orientation = 0;
    bool working = false;                   // record the working (TriangleSolution::working)
};

// A question with two buttons about one row. `shown` holds the two values as the row would
// show them, in the order of the buttons.
struct TriangleQuestion {
    int row = 0;
    CoreMessage prompt;  // "Valeur de %s (en %s) :" with the row's name and unit
    std::array<double, 2> shown{};
};

struct TriangleResult {
    int mask = 0;  // the mask solved, plane flag included
    TriangleSolution solution;
    // Asked first, when the three sides were given under a sign code of A: button 1 is -A,
    // button 2 is +A. The answer sets the orientation of the sign codes (OrientationOfAnswer).
    std::optional<TriangleQuestion> orientation;
    // Asked when the data admit two triangles, about the first computed row whose two
    // solutions differ: button `columnButton[k]` (1 or 2) picks column k.
    std::optional<TriangleQuestion> choice;
    std::array<int, 2> columnButton{1, 2};

    bool Solved() const { return solution.status == 0; }
    bool TwoSolutions() const { return choice.has_value(); }
    // Rows 0..5 of the solution in column `column` (0 or 1): the computed rows from that
    // column, the known rows as given.
    std::array<double, kTriangleRows> Triangle(int column) const;
    // The column chosen by pressing button `button` of the choice (1 or 2).
    int ColumnOfButton(int button) const { return columnButton[1] == button ? 1 : 0; }
};

TriangleResult ComputeTriangle(const TriangleInput& input);

// A calculation of the main window as its rows show it afterwards: the result (the known
// values, the mask with its plane flag, both solutions) and the column the rows show. This is
// what the calculation hands the figure, which draws it while the rows still show it.
struct SolvedTriangle {
    TriangleResult result;
    int shownColumn = 0;  // 1 when the user chose the solution of column 1
    // What the result was computed from (the orientation as answered). The plain calculation
    // records no working, so that "Calculer" costs no more than the solving; the working
    // view computes the same input again with `working` set, only when it is shown. None
    // when the result was handed in already computed.
    std::optional<TriangleInput> input;

    bool Solved() const { return result.Solved(); }
    bool Plane() const { return (result.mask & kPlaneMaskFlag) != 0; }
    // Rows 0..5 of the triangle the rows show.
    std::array<double, kTriangleRows> Shown() const { return result.Triangle(shownColumn); }
};

// The orientation of the sign codes given by button `button` of the orientation question.
int OrientationOfAnswer(int signCodeA, int button);

// The input of the main window's calculation, read from Tvar, Tbol, RowUnit and the configuration.
TriangleInput TriangleInputOfRows(int mask);

}  // namespace kelvad
