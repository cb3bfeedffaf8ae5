// The sun's year from the solar model and the ephemeris searches.
#include "figure/sun_year.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/solar_model.h"
#include "values/notation.h"

namespace kelvad {
namespace {

using K = SunQuantityKind;

// Which search finds each event: an extremum (which) or a zero crossing (branch).
struct EventSearch {
    SunYearEvent event;
    K kind;
    bool extremum;
    int which;
};
constexpr EventSearch kEventSearches[] = {
    {SunYearEvent::MarchEquinox, K::Declination, false, 1},
    {SunYearEvent::JuneSolstice, K::Declination, true, 1},
    {SunYearEvent::SeptemberEquinox, K::Declination, false, 2},
    {SunYearEvent::DecemberSolstice, K::Declination, true, 2},
    {SunYearEvent::EotMinimum, K::EquationOfTime, true, 2},
    {SunYearEvent::EotZero1, K::EquationOfTime, false, 1},
    {SunYearEvent::EotSecondaryMaximum, K::EquationOfTime, true, 3},
    {SunYearEvent::EotZero2, K::EquationOfTime, false, 2},
    {SunYearEvent::EotSecondaryMinimum, K::EquationOfTime, true, 4},
    {SunYearEvent::EotZero3, K::EquationOfTime, false, 3},
    {SunYearEvent::EotMaximum, K::EquationOfTime, true, 1},
    {SunYearEvent::EotZero4, K::EquationOfTime, false, 4},
};

}  // namespace

SunYear ComputeSunYear(int year, std::optional<double> selectedDay, const SunModel& sun) {
    SunYear y;
    y.year = std::clamp(year, kFirstSunYear, kLastSunYear);
    const double first = DayNumber(y.year, 1, 1);
    const double next = DayNumber(y.year + 1, 1, 1);
    const int count = static_cast<int>(next - first);
    const std::vector<SunDeclinationAndTime> samples = SunQuantitiesOfDays(sun, first, count, kSunYearSampleAngle);
    y.days.reserve(samples.size());
    for (int k = 0; k < count; ++k)
        y.days.push_back({first + k, samples[static_cast<std::size_t>(k)].declination,
                          samples[static_cast<std::size_t>(k)].equationOfTime});

    y.marks.reserve(std::size(kEventSearches));
    for (const EventSearch& s : kEventSearches) {
        // Zeros in universal time: no zone shift.
        const double day = s.extremum ? FindExtremum(sun, s.which, s.kind, y.year)
                                      : FindCrossing(sun, s.which, s.kind, 0.0, 0.0, y.year);
        y.marks.push_back({s.event, day, SunQuantity(sun, s.kind, day, 0.0), s.kind == K::Declination});
    }

    if (selectedDay && std::isfinite(*selectedDay)) {
        const double date = std::floor(*selectedDay);
        if (date >= first && date < next) y.selected = y.days[static_cast<std::size_t>(date - first)];
    }
    return y;
}

}  // namespace kelvad
