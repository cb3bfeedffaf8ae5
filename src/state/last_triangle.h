// The triangle of the last calculation of the main window, as the solver left it: both
// columns of rows 0..5 (so that the solution not chosen can still be drawn) and which one
// the rows show. Written by the calculation driver, read by the figures.
#pragma once

#include <array>

namespace kelvad {

enum class TriangleStatus {
    None,        // no calculation since the start, the last reset or configuration change
    Solved,
    NoSolution,  // the last calculation found none
};

struct LastTriangle {
    TriangleStatus status = TriangleStatus::None;
    int mask = 0;      // the known mask of the calculation, plane flag included
    bool plane = false;
    // value[i][column]: Tvar rows 0..5 right after the solver.
    std::array<std::array<double, 2>, 6> value{};
    int shownColumn = 0;  // 1 when the user chose the solution of column 1
};

LastTriangle& LastSolvedTriangle();

}  // namespace kelvad
