// The sun altitude window's driver of the sight reduction: it reads the window's rows, calls
// the reduction (altitude/), shows its messages at the window's position and writes the row
// computed.
#pragma once

#include <functional>

#include "altitude/sight_reduction.h"
#include "figure/calculation_record.h"

namespace kelvad {

// The same for the window: "Valeur : nombre d’itération maxi" is shown at the step limit.
double ApparentFromTrue(double trueAltitude);

// What the calculation needs from the window around it.
struct AltitudeHooks {
    // Clears the check boxes ticked without a value (runs once enough rows are known).
    std::function<void()> clearUnknownTicks;
    // Shows the value just stored in Tvar[row][0].
    std::function<void(int row)> show;
};

// The sight reduction of `input` run again recording its working, with the given values.
struct SightWorkingRun {
    SightInput input;
    RecordedWorking operator()() const;
};

// The calculation of the sun altitude window with limb item `limbItem`, after the pending
// entries have been read: checks the known rows, computes the missing quantity, stores it and
// has it shown; every error goes to Dialogs() at the window's place. Its input is kept as the
// latest calculation (for the working view). Returns the row written, or -1 when nothing was
// computed.
int SightReductionCalculation(int limbItem, const AltitudeHooks& hooks);

}  // namespace kelvad
