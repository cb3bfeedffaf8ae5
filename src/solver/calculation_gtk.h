// What the main window's "Calculer" and "RàZ" buttons do: check the known parameters,
// solve the triangle, ask where the data leave a choice, and write the results back.
#pragma once

namespace kelvad {

void BtCalculClick();
void BtRazClick();

// The known mask of rows 0..5 (plus 64 for a plane triangle) and how many rows it holds.
int KnownMask(int* count = nullptr);

}  // namespace kelvad
