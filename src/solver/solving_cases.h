// The triangle solving cases: nine solving cases, three relabelling steps and the
// table of forty solving sequences, working on rows 0..5 of Tvar (degrees; plane sides in the
// internal length unit, one metre = 9e-06).
#pragma once

#include <span>

#include "state/value_table.h"

namespace kelvad {

// Added to the known mask when the triangle is plane.
inline constexpr int kPlaneMaskFlag = 64;

// One row of the table of solving sequences: the known mask and the characters to run.
struct SolvingSequenceEntry {
    int mask;
    const char* sequence;
};

// The forty entries (twenty spherical, then the same twenty with the plane flag).
std::span<const SolvingSequenceEntry> SolvingSequences();

// The sequence of a known mask, or nullptr when the mask has none.
const char* SolvingSequence(int mask);

// Runs solving case c ('1', '3', '5', 'A'..'F') on Tvar: reads column 0 of its known rows,
// writes both columns of its computed rows and returns 0 (solved) or 1 (no solution, nothing
// written). Any other character returns 1 and writes nothing.
int SolvingCase(char c);

// Runs relabelling step c ('i', 'j', 'p') on both columns of rows 0..5; any other character
// does nothing. The polar step keeps an undetermined marker a marker.
void RelabelStep(char c);

// Runs the solving sequence of the known mask left to right and returns the result code of its
// solving case. An unknown mask returns 1 and leaves Tvar untouched.
int SolveTriangle(int mask);

}  // namespace kelvad
