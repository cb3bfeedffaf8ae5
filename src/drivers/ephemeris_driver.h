// The ephemeris window's driver: it reads the window's rows, runs the case of the known mask
// (ephemeris/), writes and shows the rows it computes, shows its messages and asks which day
// at the window's position.
#pragma once

#include "ephemeris/ephemeris_cases.h"
#include "ephemeris/solar_model.h"
#include "figure/calculation_record.h"

namespace kelvad {

// Where the cases show a row they have just written (Tvar[row][0] holds the new value; for a
// linked triangle parameter, the value to show). The window shows the row; tests record it.
class EphemerisOutput {
public:
    virtual ~EphemerisOutput() = default;
    virtual void ShowRow(int row) = 0;
};

// The ephemeris case of `input` run again recording the working of the sun's computations,
// with the given values, the model, and the day taken (its index among those offered, -1
// when the case offered none).
struct EphemerisWorkingRun {
    EphemerisInput input;
    int dayTaken = -1;
    RecordedWorking operator()() const;
};

// Runs the case of `mask` on the rows for the selected `year`: writes and shows the rows it
// computes, and tells the user through the dialogs what the data leave open, or why nothing
// can be computed; asks which day when several fit. Its input is kept as the latest
// calculation (for the working view).
void RunEphemerisCase(int mask, int year, EphemerisOutput& output, const SunModel& sun = kCompactSun);


// Shows a search's report in the ephemeris window's dialog.
void ShowSearchReport(const CoreMessage& report);

// The ephemeris window's form of FindDays: shows the searches' reports, asks the user to pick
// one of the days and stores it in day. Returns false, asking nothing, when value lies outside
// the year's range.
bool ChooseDay(const SunModel& model, SunQuantityKind kind, double& day, double value, double shift, int year);
inline bool ChooseDay(SunQuantityKind kind, double& day, double value, double shift, int year) {
    return ChooseDay(kCompactSun, kind, day, value, shift, year);
}

}  // namespace kelvad
