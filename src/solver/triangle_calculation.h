// The triangle calculation that needs no window: solve the known rows, ask the sign of A
// when three sides were given under sign codes, and choose between two triangles.
#pragma once

namespace kelvad {

// Solves rows 0..5 of Tvar for the known mask (the plane flag is added here when the
// configuration is plane). Where the data admit two triangles, asks through Dialogs() which
// value of the first computed row that differs is wanted and leaves that solution in
// column 0. Records the outcome, both columns and the choice as the last solved triangle.
// Returns 0 (solved) or 1 (no solution, nothing asked).
int SolveAndChoose(int mask);

struct LastTriangle;

// The same, where `solved` is the last solved triangle that an earlier call left for this very
// table (same known rows and values, same configuration): its values are taken instead of
// solving again, and only the questions are asked. kelvad-calc runs a calculation once for
// each answer of each question. A null `solved`, or one of another mask, solves.
int SolveAndChoose(int mask, const LastTriangle* solved);

}  // namespace kelvad
