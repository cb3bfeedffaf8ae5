// The gnomonic window's driver: it reads the window's rows and the linked parameters, calls the
// projection (gnomonic/), shows its messages and asks the sign of a free root at the window's
// position, and writes the rows computed.
#pragma once

#include <functional>

#include "gnomonic/gnomonic_projection.h"

namespace kelvad {

struct GnomonicHooks {
    // Clears the check boxes ticked without a value (runs once three quantities are known).
    std::function<void()> clearUnknownTicks;
    // Shows the value just stored in Tvar[row][0].
    std::function<void(int row)> show;
};

// The calculation of the gnomonic window, after the pending entries have been read: checks the
// known quantities, computes the two others (asking the sign of a root where the data leave it
// open), stores and shows each at once. Dialogs go to Dialogs() at the window's place. Returns
// the number of values stored.
int GnomonicCalculation(const GnomonicHooks& hooks);

}  // namespace kelvad
