// The triangle solving cases: nine solving cases, three relabelling steps and the
// table of forty solving sequences, working on rows 0..5 of Tvar (degrees; plane sides in the
// internal length unit, one metre = 9e-06).
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "messages/core_message.h"
#include "values/working.h"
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

// Rows 0..5 of a triangle as the solver sees them: column 0 the value (the first solution),
// column 1 the second solution (the same value when there is one), in degrees.
using TriangleValues = std::array<std::array<double, 2>, kTriangleRows>;

// What one solving run gives: its status (0 solved, 1 no solution), both columns of every row
// (the known rows unchanged), and the notes the user must read (case 'B' explains that its
// lengths are only proportional).
struct TriangleSolution {
    int status = 1;
    TriangleValues values{};
    std::vector<CoreMessage> notes;
    // The steps of the run, when asked for (SolveTriangleValues with names): which case
    // applies, each rule with its numbers, the failing quantity when there is no triangle.
    Working working;
};

// The names of rows 0..5 as the working writes them.
using TriangleNames = std::array<std::string, kTriangleRows>;

// Solves the triangle of the known mask (plus kPlaneMaskFlag when plane) from the values of
// its known rows, without touching Tvar or showing anything. An unknown mask gives status 1
// and the values as given.
// With `workingNames`, the run also records its working under those names.
TriangleSolution SolveTriangleValues(int mask, const TriangleValues& known, const TriangleNames* workingNames = nullptr);

// The single steps of a sequence on a table of values: a solving case adds its notes and
// returns 0 or 1 (on failure it leaves `values` as it found them); a relabelling step exchanges rows.
int SolvingCase(char c, TriangleValues& values, std::vector<CoreMessage>& notes);
void RelabelStep(char c, TriangleValues& values);

}  // namespace kelvad
