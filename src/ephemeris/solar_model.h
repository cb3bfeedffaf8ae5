// The sun ephemeris core: a compact model of the sun's declination and equation of time,
// the angle, day and time-zone rules around it, and the searches that invert the model.
#pragma once

#include <vector>

#include "messages/core_message.h"
#include "values/working.h"

namespace kelvad {

enum class SunQuantityKind : int { Declination = 0, EquationOfTime = 1 };

// Which model of the sun the computations use. The compact one is a few lines of trigonometry
// (declination within about a minute of arc, equation of time within several seconds); the
// precise one is the apparent place of date from the IAU models (ephemeris/precise_sun.h),
// within a second of arc and a tenth of a second of time. Both give the same quantities with
// the same meanings and signs.
enum class SunModelKind : int { Compact = 0, Precise = 1 };
struct SunModel {
    SunModelKind kind = SunModelKind::Compact;
    double dut1Seconds = 0.0;  // UT1 - UTC for the precise model, at most 0.9 s either way
    bool operator==(const SunModel&) const = default;
};
inline constexpr SunModel kCompactSun{};

// The model chosen in Options (with DUT1 from the settings): the windows read it when they
// compute and pass it on.
SunModel ChosenSunModel();

// Declination or equation of time, in degrees, at the instant day + angle / 360 (day number
// in universal time, angle in degrees). The equation of time is mean longitude minus right
// ascension: positive when sundial time is ahead of mean time, in (-180, 180].
double SunQuantity(const SunModel& model, SunQuantityKind kind, double day, double angle);
inline double SunQuantity(SunQuantityKind kind, double day, double angle) {
    return SunQuantity(kCompactSun, kind, day, angle);
}
// The same, recording how it was obtained into `working` when it is given: the day number and
// each quantity of the compact model with its formula and numbers, or the precise model's chain
// (UTC, UT1, TT, the apparent place, sidereal time, Greenwich hour angle, equation of time).
double SunQuantity(const SunModel& model, SunQuantityKind kind, double day, double angle, Working* working);

// Both quantities at one instant, for the callers that need the two (one evaluation of the
// precise model instead of two).
struct SunDeclinationAndTime {
    double declination = 0;
    double equationOfTime = 0;
};
SunDeclinationAndTime SunQuantities(const SunModel& model, double day, double angle);
// The same at `angle` of each of `count` consecutive days from `first`. The precise model
// interpolates the earth's motion between evaluations two days apart (a few thousandths of a
// second of arc), so that a year of days costs about half as much.
std::vector<SunDeclinationAndTime> SunQuantitiesOfDays(const SunModel& model, double first, int count, double angle);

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
double HourAngleOffset(const SunModel& model, double start, double zone, double hourAngle, double longitude);
inline double HourAngleOffset(double start, double zone, double hourAngle, double longitude) {
    return HourAngleOffset(kCompactSun, start, zone, hourAngle, longitude);
}

// How a search ended: the steps that ran, and whether the last one met the stop test (a
// search that runs out of steps, or whose secant turns flat, did not).
struct SearchSteps {
    int run = 0;
    bool metTest = false;
};


// The day number of a yearly extremum of the quantity in `year`: which 1 and 2 are the
// maximum and minimum; for the equation of time 3 and 4 are the secondary maximum and
// minimum. At most six steps run (twelve on the precise model); reports through the dialogs
// when the last one ran, even when it met the stop test. An unknown which gives NaN. `steps`,
// when given, receives how the search ended.
double FindExtremum(const SunModel& model, int which, SunQuantityKind kind, int year, SearchSteps* steps = nullptr,
                    std::vector<CoreMessage>* notes = nullptr);
inline double FindExtremum(int which, SunQuantityKind kind, int year, SearchSteps* steps = nullptr,
                           std::vector<CoreMessage>* notes = nullptr) {
    return FindExtremum(kCompactSun, which, kind, year, steps, notes);
}

// The local day number (universal instant + shift / 360) at which the quantity equals value
// on one branch of its yearly curve (which: 1 to 2 for the declination, 1 to 4 for the
// equation of time), looked for in `year`. At most 21 secant steps run; reports when the 21st
// ran (even when it met the stop test) or when the secant turned flat. An unknown which
// gives NaN. `steps`, when given, receives how the last search pass ended.
double FindCrossing(const SunModel& model, int which, SunQuantityKind kind, double value, double shift, int year,
                    SearchSteps* steps = nullptr, std::vector<CoreMessage>* notes = nullptr);
inline double FindCrossing(int which, SunQuantityKind kind, double value, double shift, int year,
                           SearchSteps* steps = nullptr, std::vector<CoreMessage>* notes = nullptr) {
    return FindCrossing(kCompactSun, which, kind, value, shift, year, steps, notes);
}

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
// With `working`, each search run is recorded there as a note: which search, how many steps,
// whether it met its stop test, and the day it gave.
DaySearch FindDays(const SunModel& model, SunQuantityKind kind, double value, double shift, int year,
                   Working* working = nullptr);
inline DaySearch FindDays(SunQuantityKind kind, double value, double shift, int year) {
    return FindDays(kCompactSun, kind, value, shift, year);
}

}  // namespace kelvad
