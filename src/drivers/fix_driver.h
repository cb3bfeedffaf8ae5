// The driver of the window "Point astronomique": reads its entries (fix_reading.h), computes
// the fix with the chosen sun model, shows its messages and writes the results as the window
// shows them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "altitude/sun_fix.h"
#include "drivers/fix_reading.h"

namespace kelvad {

// The texts the window shows for a result.
std::string AngleText(double degrees);  // sexagesimal, with the windows' separator
std::string SightResultText(int index, const ReducedSight& sight);
std::string FixResidualsText(const FixResult& result);  // empty without a fix

// The window's calculation: reads the texts, computes the fix (recording each sight's form),
// shows every fault and message through the dialogs at (left, top). The result when there is
// one to show (a fix or a single line); none when the input or a sight was refused, and the
// window then leaves what it showed as it was.
std::optional<FixResult> FixCalculation(const FixTexts& texts, int left, int top);

}  // namespace kelvad
