// The precise sun against published figures: Meeus's worked examples for the apparent place
// and the equation of time, the time scales from the leap-second table and the DeltaT table,
// the equinoxes and solstices of almanac tables over the century, and the searches of the
// ephemeris window run on the precise model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ephemeris/ephemeris_cases.h"
#include "ephemeris/precise_sun.h"
#include "figure/sun_year.h"
#include "figure/sundial.h"
#include "messages/recording_dialogs.h"
#include "ephemeris/solar_model.h"
#include "values/notation.h"

namespace kelvad {
namespace {

using K = SunQuantityKind;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kArcsecond = 1.0 / 3600.0;    // degrees
constexpr double kTimeSecond = 1.0 / 240.0;    // degrees of hour angle in one second of time
constexpr SunModel kPrecise{SunModelKind::Precise, 0.0};

double Hms(double h, double m, double s) { return (h + m / 60.0 + s / 3600.0) * 15.0; }
double Dms(double d, double m, double s) { return std::copysign(std::fabs(d) + m / 60.0 + s / 3600.0, d); }

// J. Meeus, Astronomical Algorithms, 2nd ed. (1998), Example 25.b: 1992 October 13.0 TD,
// apparent right ascension 13h13m30.749s and declination -7°47'01.74" (from VSOP87). TT - UTC
// was then 27 s (TAI - UTC, IERS Bulletin C) + 32.184 s, so the instant is 59.184 s before
// midnight UTC.
TEST(PreciseSun, MeeusApparentPlaceOf1992October13) {
    const double day = DayNumber(1992, 10, 13) - 59.184 / kSecondsPerDay;
    const PreciseSunPosition sun = PreciseSun(day, 0.0);
    EXPECT_NEAR(sun.tt2 + (sun.tt1 - 2400000.5), 48908.0, 1e-9);  // JDE 2448908.5
    EXPECT_DOUBLE_EQ(sun.ttMinusUtc, 59.184);
    EXPECT_FALSE(sun.deltaTFromTable);
    EXPECT_NEAR(sun.rightAscension, Hms(13, 13, 30.749), 0.02 * 15 * kArcsecond);  // 0.02 s of time
    EXPECT_NEAR(sun.declination, Dms(-7, 47, 1.74), 0.2 * kArcsecond);
    // The compact model, for comparison: a minute of arc away, as designed.
    EXPECT_NEAR(SunQuantity(K::Declination, day, 0.0), Dms(-7, 47, 1.74), 2.0 / 60.0);
}

// Meeus, Example 28.a: E = +3.427351 degrees (13m42.6s) at JDE 2448908.5. Meeus refers the
// mean sun to TD (his L0); the equation of time that relates the hour angle to universal time
// refers it to UT1 through GMST (280.46061837 + 0.98564736629 d, d in UT days from J2000).
// The two differ by the constant 280.4664567 - 0.0057183 - 280.46061837 degrees and by the
// mean sun's motion during DeltaT: 0.19 s of time in 1992. Without that, 0.1 s is out of reach
// of either definition.
TEST(PreciseSun, MeeusEquationOfTimeOf1992October13) {
    const double deltaT = 59.184;  // DUT1 0: UT1 = UTC
    const double day = DayNumber(1992, 10, 13) - deltaT / kSecondsPerDay;
    const double meeus = 3.427351;
    const double meanSunOffset = (280.4664567 - 0.0057183 - 280.46061837) + 0.98564736629 * deltaT / kSecondsPerDay;
    EXPECT_NEAR(PreciseSun(day, 0.0).equationOfTime, meeus - meanSunOffset, 0.1 * kTimeSecond);
    EXPECT_NEAR(SunQuantity(kPrecise, K::EquationOfTime, day, 0.0), meeus - meanSunOffset, 0.1 * kTimeSecond);
    // The compact model stays within its few seconds.
    EXPECT_NEAR(SunQuantity(K::EquationOfTime, day, 0.0), meeus, 10.0 * kTimeSecond);
}

// UT1 = UTC + DUT1: with UT1 ahead, the earth has turned further at the same clock time, so the
// hour angle, and the equation of time with it, grows by DUT1 (in seconds of time); the place
// of the sun hardly moves.
TEST(PreciseSun, Dut1AdvancesTheHourAngle) {
    const double day = DayNumber(2024, 6, 21) + 0.5;
    const PreciseSunPosition base = PreciseSun(day, 0.0);
    const PreciseSunPosition ahead = PreciseSun(day, 0.6);
    EXPECT_NEAR(ahead.equationOfTime - base.equationOfTime, 0.6 * kTimeSecond, 0.01 * kTimeSecond);
    EXPECT_NEAR(ahead.greenwichHourAngle - base.greenwichHourAngle, 0.6 * kTimeSecond, 0.01 * kTimeSecond);
    EXPECT_NEAR(ahead.declination, base.declination, 1e-3 * kArcsecond);
    EXPECT_DOUBLE_EQ(ahead.ttMinusUtc, base.ttMinusUtc);
    EXPECT_DOUBLE_EQ(ahead.deltaT, base.deltaT - 0.6);
}

// TT - UTC: TAI - UTC from the leap-second table (IERS Bulletin C: 36 s from 2015 July 1, 37 s
// from 2017 January 1) + 32.184 s; the last offset holds past the table; before 1960, DeltaT
// from Meeus's Table 10.A (24.0 s at 1930.0, 23.9 s at 1932.0; 29.1 s at 1950.0).
TEST(PreciseSun, TimeScalesFromLeapSecondsAndDeltaT) {
    struct Case {
        const char* what;
        double day;
        double ttMinusUtc;
        bool fromTable;
        bool pastTable;
    };
    const Case cases[] = {
        {"last day before the 2017 leap second", DayNumber(2016, 12, 31) + 0.5, 36 + 32.184, false, false},
        {"first day after it", DayNumber(2017, 1, 1), 37 + 32.184, false, false},
        {"2090: the last offset holds", DayNumber(2090, 3, 1), 37 + 32.184, false, true},
        {"1930.0 from the DeltaT table", DayNumber(1930, 1, 1), 24.0, true, false},
        {"1950.0 from the DeltaT table", DayNumber(1950, 1, 1), 29.1, true, false},
        {"a quarter of the way from 1930 to 1932", DayNumber(1930, 7, 2) + 0.125, 24.0 - 0.1 / 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PreciseSunPosition sun = PreciseSun(c.day, 0.0);
        EXPECT_NEAR(sun.ttMinusUtc, c.ttMinusUtc, 1e-3);
        EXPECT_EQ(sun.deltaTFromTable, c.fromTable);
        EXPECT_EQ(sun.pastLeapSecondTable, c.pastTable);
        EXPECT_NEAR((sun.tt2 - sun.utc2) * kSecondsPerDay, sun.ttMinusUtc, 1e-4);
    }
    EXPECT_DOUBLE_EQ(TabulatedDeltaT(1900.0), -2.8);
    EXPECT_DOUBLE_EQ(TabulatedDeltaT(1960.0), 33.1);
    EXPECT_NEAR(TabulatedDeltaT(1921.0), (21.2 + 22.4) / 2, 1e-12);
}

// The instant in [lo, hi] (day numbers, UTC) at which f crosses zero, by bisection.
double Crossing(const std::function<double(double)>& f, double lo, double hi) {
    const bool risingAtLo = f(lo) < 0;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        ((f(mid) < 0) == risingAtLo ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// Equinoxes and solstices (apparent longitude 0, 90, 180, 270 degrees) as almanac tables give
// them to the minute, in UT. Sources, by year:
//  1901, 1910, 1920: worldspaceflight.com/addendum/equinox.php (1901-2050, to the second);
//  1992, 2001: astrologycom.com/solstinox.html (the US Naval Observatory's times);
//  2017, 2019: the US Naval Observatory's table as quoted at whenthecurveslineup.com (2016);
//  2024: timeanddate.com/calendar/seasons.html (Scarborough, Trinidad and Tobago, UTC-4 all
//        year); the IMCCE's times quoted at icalendars.net give the same minutes.
struct Season {
    int year, month, day, hour, minute;
    int second;  // -1: given to the minute
    double longitude;
};
constexpr Season kSeasons[] = {
    {1901, 3, 21, 7, 23, 53, 0},   {1901, 6, 22, 3, 27, 59, 90},  {1910, 9, 23, 22, 30, 50, 180},
    {1920, 12, 22, 3, 17, 20, 270}, {1992, 3, 20, 8, 48, -1, 0},   {1992, 6, 21, 3, 14, -1, 90},
    {2001, 9, 22, 23, 4, -1, 180}, {2001, 12, 21, 19, 21, -1, 270}, {2017, 3, 20, 10, 29, -1, 0},
    {2017, 12, 21, 16, 28, -1, 270}, {2019, 6, 21, 15, 54, -1, 90}, {2019, 9, 23, 7, 50, -1, 180},
    {2024, 3, 20, 3, 6, -1, 0},    {2024, 6, 20, 20, 50, -1, 90},  {2024, 9, 22, 12, 43, -1, 180},
    {2024, 12, 21, 9, 20, -1, 270},
};

double SeasonInstant(const Season& s) {
    return DayNumber(s.year, s.month, s.day) + (s.hour * 3600.0 + s.minute * 60.0 + std::max(s.second, 0)) / kSecondsPerDay;
}

TEST(PreciseSun, EquinoxesAndSolsticesOfAlmanacTables) {
    for (const Season& s : kSeasons) {
        SCOPED_TRACE(std::to_string(s.year) + "-" + std::to_string(s.month));
        const double published = SeasonInstant(s);
        const auto offset = [&](double day) {
            return std::remainder(PreciseSun(day, 0.0).apparentLongitude - s.longitude, 360.0);
        };
        const double found = Crossing(offset, published - 0.5, published + 0.5);
        // A time to the minute is within a minute (rounded or cut, as each table does); one to
        // the second within the seconds that the tables' DeltaT and theories differ by.
        EXPECT_NEAR((found - published) * 1440.0, 0.0, s.second < 0 ? 1.0 : 0.5);
        // At an equinox the declination is zero but for the sun's ecliptic latitude (under 1.2").
        if (s.longitude == 0 || s.longitude == 180) {
            EXPECT_NEAR(PreciseSun(found, 0.0).declination, 0.0, 1.2 * kArcsecond);
        }
    }
}

// The window's searches on the precise model: the same days as the compact model for an
// ordinary declination, and near the solstice, where a tenth of a minute of arc is a day, the
// precise model's own day: the instant it finds has the declination sought in the precise
// model, and the compact model's day does not.
TEST(PreciseSun, SearchesFindThePreciseDays) {
    const int year = 2024;
    const DaySearch compact = FindDays(kCompactSun, K::Declination, 10.0, 0.0, year);
    const DaySearch precise = FindDays(kPrecise, K::Declination, 10.0, 0.0, year);
    ASSERT_TRUE(compact.inRange && precise.inRange);
    ASSERT_EQ(compact.days.size(), 2u);
    ASSERT_EQ(precise.days.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(std::floor(precise.days[k]), std::floor(compact.days[k])) << k;
        EXPECT_NEAR(PreciseSun(precise.days[k], 0.0).declination, 10.0, 1e-6);
    }

    const double nearSolstice = 23.434;
    const DaySearch c = FindDays(kCompactSun, K::Declination, nearSolstice, 0.0, year);
    const DaySearch p = FindDays(kPrecise, K::Declination, nearSolstice, 0.0, year);
    ASSERT_TRUE(c.inRange && p.inRange);
    ASSERT_EQ(p.days.size(), 2u);
    EXPECT_TRUE(p.notes.empty());
    bool someDayDiffers = false;
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(PreciseSun(p.days[k], 0.0).declination, nearSolstice, 1e-5) << k;
        someDayDiffers = someDayDiffers || std::floor(p.days[k]) != std::floor(c.days[k]);
    }
    EXPECT_TRUE(someDayDiffers);
}

// Every search of the window's year runs to its stop test on the precise model too, without
// a report of running out of steps.
TEST(PreciseSun, ExtremaAndCrossingsConverge) {
    for (int year : {1900, 1957, 2024, 2099}) {
        for (const auto& [kind, count] : {std::pair{K::Declination, 2}, std::pair{K::EquationOfTime, 4}}) {
            for (int which = 1; which <= count; ++which) {
                SearchSteps steps;
                std::vector<CoreMessage> notes;
                const double x = FindExtremum(kPrecise, which, kind, year, &steps, &notes);
                EXPECT_TRUE(steps.metTest) << year << " extremum " << which;
                EXPECT_TRUE(notes.empty());
                EXPECT_EQ(DateOfDayNumber(x).year, year);
                FindCrossing(kPrecise, which, kind, 0.0, 0.0, year, &steps, &notes);
                EXPECT_TRUE(steps.metTest) << year << " crossing " << which;
            }
        }
    }
}

// A year of days with the earth's motion interpolated between evaluations two days apart keeps
// within a hundredth of a second of arc and a thousandth of a second of time of the direct
// computation, across the moon's monthly pull on the earth; the compact days are the model's.
TEST(PreciseSun, DaysOfAYearWithTheEarthInterpolated) {
    for (int year : {1903, 2024, 2098}) {
        const double first = DayNumber(year, 1, 1);
        const std::vector<SunDeclinationAndTime> days = SunQuantitiesOfDays(kPrecise, first, 366, 180.0);
        ASSERT_EQ(days.size(), 366u);
        double worstDeclination = 0, worstTime = 0;
        for (std::size_t k = 0; k < days.size(); ++k) {
            const PreciseSunPosition direct = PreciseSun(first + static_cast<double>(k) + 0.5, 0.0);
            worstDeclination = std::max(worstDeclination, std::fabs(days[k].declination - direct.declination));
            worstTime = std::max(worstTime, std::fabs(days[k].equationOfTime - direct.equationOfTime));
        }
        EXPECT_LT(worstDeclination, 0.01 * kArcsecond) << year;
        EXPECT_LT(worstTime, 0.001 * kTimeSecond) << year;
    }
    const std::vector<SunDeclinationAndTime> compact = SunQuantitiesOfDays(kCompactSun, DayNumber(2024, 3, 1), 3, 90.0);
    ASSERT_EQ(compact.size(), 3u);
    EXPECT_EQ(compact[2].declination, SunQuantity(K::Declination, DayNumber(2024, 3, 3), 90.0));
    EXPECT_EQ(compact[2].equationOfTime, SunQuantity(K::EquationOfTime, DayNumber(2024, 3, 3), 90.0));
}

// Every user of the sun takes the model it is given: the ephemeris window's calculation, the
// sun's year (its curves and its marks) and the dial's solstice curves and noon figure-eight.
TEST(PreciseSun, EveryUserFollowsTheModelGiven) {
    RecordingDialogs dialogs;
    ScopedDialogs scope(dialogs);
    const double day = DayNumber(2024, 6, 21);

    // Day, hour and zone known: the declination at 11:00 UT.
    EphemerisInput in;
    in.mask = kBitDay | kBitHour | kBitZone;
    in.year = 2024;
    in.day = day;
    in.hour = 180.0;
    in.zone = 15.0;
    for (const SunModel& model : {kCompactSun, kPrecise}) {
        in.sun = model;
        const EphemerisResult r = ComputeEphemeris(in);
        ASSERT_FALSE(r.events.empty());
        EXPECT_EQ(r.events.back().row, kRowDeclination);
        EXPECT_EQ(r.events.back().value, SunQuantity(model, K::Declination, day, 165.0));
    }
    EXPECT_NEAR(SunQuantity(kPrecise, K::Declination, day, 165.0), PreciseSun(day + 165.0 / 360.0, 0.0).declination, 1e-12);

    const SunYear compactYear = ComputeSunYear(2024, day, kCompactSun);
    const SunYear preciseYear = ComputeSunYear(2024, day, kPrecise);
    ASSERT_EQ(preciseYear.days.size(), 366u);
    const auto june21 = static_cast<std::size_t>(day - DayNumber(2024, 1, 1));
    EXPECT_NEAR(preciseYear.days[june21].declination, PreciseSun(day + 0.5, 0.0).declination, 0.01 * kArcsecond);
    EXPECT_NEAR(preciseYear.days[june21].equationOfTime, PreciseSun(day + 0.5, 0.0).equationOfTime, 0.001 * kTimeSecond);
    ASSERT_TRUE(preciseYear.selected.has_value());
    EXPECT_EQ(preciseYear.selected->declination, preciseYear.days[june21].declination);
    for (std::size_t k = 0; k < preciseYear.marks.size(); ++k) {
        const SunYearMark& m = preciseYear.marks[k];
        EXPECT_EQ(m.value, SunQuantity(kPrecise, m.declination ? K::Declination : K::EquationOfTime, m.day, 0.0)) << k;
        EXPECT_NE(m.day, compactYear.marks[k].day) << k;
    }

    SundialInput dialIn;
    dialIn.latitude = 48.85;
    dialIn.civilTime = true;
    dialIn.year = 2024;
    dialIn.sun = kPrecise;
    const Sundial preciseDial = ComputeSundial(dialIn);
    EXPECT_EQ(preciseDial.solsticeDeclination, preciseYear.marks[1].value);  // the June solstice
    dialIn.sun = kCompactSun;
    const Sundial compactDial = ComputeSundial(dialIn);
    EXPECT_EQ(compactDial.solsticeDeclination, compactYear.marks[1].value);
    ASSERT_FALSE(preciseDial.noonEight.empty());
    EXPECT_NE(preciseDial.noonEight.front().front().x, compactDial.noonEight.front().front().x);
    EXPECT_TRUE(dialogs.records.empty());
}

}  // namespace
}  // namespace kelvad
