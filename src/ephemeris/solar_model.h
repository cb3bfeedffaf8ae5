// The sun ephemeris core: a compact model of the sun's declination and equation of time,
// the angle, day and time-zone rules around it, and the searches that invert the model.
#pragma once

#include <vector>

#include "messages/core_message.h"

namespace kelvad {

enum class SunQuantityKind : int { Declination = 0, EquationOfTime = 1 };

// Declination or equation of time, in degrees, at the instant day + angle / 360 (day number
// in universal time, angle in degrees). The equation of time is mean longitude minus right
// ascension: positive when sundial time is ahead of mean time, in (-180, 180].
double SunQuantity(SunQuantityKind kind, double day, double angle);

// Brings value into [lo, hi) (closedAbove false) or (lo, hi] (closedAbove true) by steps of
// 360 degrees; callers pass a span of 360.
double WrapAngle(bool closedAbove, double value, double lo, double hi);

// Wraps the value of a row of Tvar: the hour row into [0, 360), any other row into (-180, 180].
void WrapRowValue(int row);

// Moves day to the neighbouring calendar day when x, a difference of clock times, is at most
// -180 (day + 1) or above 180 (day - 1); returns x brought back into (-180, 180].
double CarryDay(double& day, double x);

// The whole-hour zone (a multiple of 15 degrees) at or above x (up) or at or below x.
double ZoneStep(bool up, double x);

// Sets zone to the largest whole-hour zone not above hi and returns true, provided that zone
// is not below lo; otherwise returns false and leaves zone unchanged.
bool ZoneInRange(double& zone, double lo, double hi);

// The offset o in days, -0.5 <= o < 0.5, such that at the local instant start + o (clock of
// time zone `zone`) the sun's hour angle at `longitude` (degrees, west positive) equals
// `hourAngle`. When that hour angle is not reached inside the window at all (possible on days
// when the equation of time falls), the window's end nearer to a passage is returned.
double HourAngleOffset(double start, double zone, double hourAngle, double longitude);

// How a search ended: the steps that ran, and whether the last one met the stop test (a
// search that runs out of steps, or whose secant turns flat, did not).
struct SearchSteps {
    int run = 0;
    bool metTest = false;
};


// The day number of a yearly extremum of the quantity in `year`: which 1 and 2 are the
// maximum and minimum; for the equation of time 3 and 4 are the secondary maximum and
// minimum. At most six steps run; reports through the dialogs when the sixth one ran, even
// when it met the stop test. An unknown which gives NaN. `steps`, when given, receives how the
// search ended.
double FindExtremum(int which, SunQuantityKind kind, int year, SearchSteps* steps = nullptr,
                    std::vector<CoreMessage>* notes = nullptr);

// The local day number (universal instant + shift / 360) at which the quantity equals value
// on one branch of its yearly curve (which: 1 to 2 for the declination, 1 to 4 for the
// equation of time), looked for in `year`. At most 21 secant steps run; reports when the 21st
// ran (even when it met the stop test) or when the secant turned flat. An unknown which
// gives NaN. `steps`, when given, receives how the last search pass ended.
double FindCrossing(int which, SunQuantityKind kind, double value, double shift, int year,
                    SearchSteps* steps = nullptr, std::vector<CoreMessage>* notes = nullptr);

// Every day of `year` on which the quantity takes `value` (local day numbers, as
// FindCrossing gives them, in the order the user is offered them), as data: nothing is shown.
// `inRange` is false, with no day, when the value lies outside the year's range. The searches'
// reports of running out of steps are in `notes`, in the order they came; the days found are
// still their last estimates.
struct DaySearch {
    bool inRange = false;
    std::vector<double> days;
    std::vector<CoreMessage> notes;
};
DaySearch FindDays(SunQuantityKind kind, double value, double shift, int year);

}  // namespace kelvad
