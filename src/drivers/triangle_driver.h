// The main window's driver of the triangle: it reads rows 0..5 of Tvar, the known flags and the
// configuration, calls the computation (solver/), shows its notes and asks its questions
// through the dialogs in force at the main window's position, and writes the rows.
#pragma once

#include "solver/triangle_calculation.h"

namespace kelvad {

// Runs solving case c ('1', '3', '5', 'A'..'F') on Tvar: reads column 0 of its known rows,
// writes both columns of its computed rows, shows its notes, and returns 0 (solved) or 1 (no
// solution, nothing written). Any other character returns 1 and writes nothing.
int SolvingCase(char c);

// Runs relabelling step c ('i', 'j', 'p') on both columns of rows 0..5; any other character
// does nothing. The polar step keeps an undetermined marker a marker.
void RelabelStep(char c);

// The window's form of SolveTriangleValues: runs the solving sequence of the known mask left to
// right on rows 0..5 of Tvar, shows its notes in the main window's dialogs and returns the
// result code of its solving case. An unknown mask returns 1 and leaves Tvar untouched.
int SolveTriangle(int mask);

// The main window's calculation: computes the triangle of the rows, shows its notes, asks the
// questions in the order the result gives them and writes the chosen solution into column 0
// (both columns as solved otherwise). Returns the triangle solved with the column chosen, which
// the figure is handed (no solution: nothing asked, Tvar untouched).
SolvedTriangle SolveAndChoose(int mask);

// The same with a result already computed for exactly these rows.
SolvedTriangle SolveAndChoose(TriangleResult result);

}  // namespace kelvad
