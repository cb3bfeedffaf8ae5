// The sun's year as numbers: declination and equation of time for every day of a year from
// the solar model, and the dates the ephemeris searches find for its solstices, equinoxes and
// the zeros and extremes of the equation of time. The sun's year view is drawn from this.
#pragma once

#include <optional>
#include <vector>

#include "ephemeris/solar_model.h"

namespace kelvad {

// The years the ephemeris window's year box accepts.
inline constexpr int kFirstSunYear = 1900;
inline constexpr int kLastSunYear = 2099;

// The curves are sampled at 12:00 universal time of each day: mean noon at Greenwich.
inline constexpr double kSunYearSampleAngle = 180.0;

struct SunYearDay {
    double day = 0;             // day number of 00:00 of the date
    double declination = 0;     // degrees, at 12:00 UT
    double equationOfTime = 0;  // degrees (1 degree is 4 minutes of time), at 12:00 UT
};

// The dated events of the year, in the order the view lists them.
enum class SunYearEvent : int {
    MarchEquinox, JuneSolstice, SeptemberEquinox, DecemberSolstice,
    EotMinimum, EotZero1, EotSecondaryMaximum, EotZero2, EotSecondaryMinimum, EotZero3, EotMaximum, EotZero4,
};
inline constexpr int kSunYearEventCount = 12;

struct SunYearMark {
    SunYearEvent event{};
    double day = 0;    // the instant found by the search (universal time)
    double value = 0;  // the marked quantity there, degrees: declination for the solstices and
                       // equinoxes, equation of time for the others
    bool declination = false;  // which curve the mark stands on
};

struct SunYear {
    int year = 0;
    std::vector<SunYearDay> days;  // 1 January to 31 December
    std::vector<SunYearMark> marks;
    // The ephemeris window's day, when it has one in this year: that date at 12:00 UT.
    std::optional<SunYearDay> selected;
};

// The year's curves and marks. `year` outside 1900..2099 is brought to the nearest bound.
// `selectedDay` (a day number, any time of day) is marked when its date falls in the year.
// A search that runs out of steps still gives its last estimate, which the figure marks without
// a message (the window's searches are the ones that report).
// `sun` is the model the curves, the marks and the day come from.
SunYear ComputeSunYear(int year, std::optional<double> selectedDay = std::nullopt, const SunModel& sun = kCompactSun);

}  // namespace kelvad
