// What the main window's "Calculer" and "RàZ" buttons do: check the known parameters,
// solve the triangle, ask where the data leave a choice, and write the results back.
#pragma once

#include <optional>

#include "solver/triangle_calculation.h"

namespace kelvad {

// Returns the triangle solved (with or without a solution) for the main window to hand to the
// figure; none when no calculation was made (fewer or more than three known parameters).
std::optional<SolvedTriangle> BtCalculClick();
// Clears the computed rows; the main window then hands the figure no triangle.
void BtRazClick();

// The known mask of rows 0..5 (plus 64 for a plane triangle) and how many rows it holds.
int KnownMask(int* count = nullptr);

}  // namespace kelvad
