// The gnomonic window's driver: it reads the window's rows and the linked parameters, calls the
// projection (gnomonic/), shows its messages and asks the sign of a free root at the window's
// position, and writes the rows computed.
#pragma once

#include <functional>

#include "figure/calculation_record.h"
#include "gnomonic/gnomonic_projection.h"

namespace kelvad {

struct GnomonicHooks {
    // Clears the check boxes ticked without a value (runs once three quantities are known).
    std::function<void()> clearUnknownTicks;
    // Shows the value just stored in Tvar[row][0].
    std::function<void(int row)> show;
};

// The projection of `input` run again recording its working, with the given values; with two
// signs of a root, `shownSolution` is the one the user took (1 or 2).
struct GnomonicWorkingRun {
    GnomonicInput input;
    int shownSolution = 0;
    RecordedWorking operator()() const;
};

// The calculation of the gnomonic window, after the pending entries have been read: checks the
// known quantities, computes the two others (asking the sign of a root where the data leave it
// open), stores and shows each at once. Dialogs go to Dialogs() at the window's place. Its
// input is kept as the latest calculation (for the working view). Returns the number of
// values stored.
int GnomonicCalculation(const GnomonicHooks& hooks);

}  // namespace kelvad
