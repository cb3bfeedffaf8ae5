// Solar model and its searches: the model against almanac figures, the extremum and crossing
// searches, the day choice with its dialog, and the angle, day and time-zone rules.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ephemeris/solar_model.h"
#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "messages/user_dialogs.h"
#include "values/notation.h"
#include "state/value_table.h"
#include "drivers/ephemeris_driver.h"

namespace kelvad {
namespace {

using K = SunQuantityKind;

constexpr int kLeft = 120;
constexpr int kTop = 45;
// Only the ephemeris window (2) has a known corner: a dialog placed at another window's
// corner shows up as (-7, -7).
ScreenPoint TestOrigin(int form) { return form == 2 ? ScreenPoint{kLeft, kTop} : ScreenPoint{-7, -7}; }

// Searches show their dialogs through a recorder; every test starts from the default texts.
class SolarSearch : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        SetFormOriginProvider(TestOrigin);
    }
    void TearDown() override {
        SetFormOriginProvider(nullptr);
        ResetMessageTables();
    }
    RecordingDialogs dialogs;
    ScopedDialogs scope{dialogs};
};

// Day number of a UT date and time.
double At(int year, int month, int day, int hour = 0, int minute = 0) {
    return DayNumber(year, month, day) + (hour * 60 + minute) / 1440.0;
}

std::string DateText(double dayNumber) { return FormatDate(dayNumber, "d/m/yyyy"); }

// The sun's declination and equation of time from the Astronomical Almanac's low-precision
// formulas (rated about 1' between 1800 and 2200): an independent check of the model.
struct AlmanacSun {
    double declination;
    double equationOfTime;
};
AlmanacSun Almanac(double dayNumber) {
    constexpr double rad = std::numbers::pi / 180.0;
    const double n = dayNumber - 36526.5;  // days from J2000.0 (1 January 2000 12:00)
    const double g = (357.529 + 0.98560028 * n) * rad;
    const double q = 280.459 + 0.98564736 * n;
    const double lambda = (q + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * rad;
    const double eps = (23.439 - 0.00000036 * n) * rad;
    const double ra = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda)) / rad;
    return {std::asin(std::sin(eps) * std::sin(lambda)) / rad, std::remainder(q - ra, 360.0)};
}

// The model keeps mean elements only and leaves out nutation (up to 0.005 degree) and the
// drift of the obliquity; with the reference's own 1' rating, 0.02 degree bounds both
// quantities over these years (they agree to about 0.005 in fact).
TEST(SolarModel, FollowsTheAlmanacWithinTheModelsAccuracy) {
    double worst[2] = {0, 0};
    double worstDay[2] = {0, 0};
    for (double d = At(2010, 1, 1); d < At(2026, 1, 1); d += 1.37) {
        // The instant is passed as a day and an angle of the day, as the callers do.
        const double day = std::floor(d);
        const double angle = (d - day) * 360.0;
        const AlmanacSun ref = Almanac(d);
        const double err[2] = {std::fabs(SunQuantity(K::Declination, day, angle) - ref.declination),
                               std::fabs(SunQuantity(K::EquationOfTime, day, angle) - ref.equationOfTime)};
        for (int k = 0; k < 2; ++k)
            if (err[k] > worst[k]) worst[k] = err[k], worstDay[k] = d;
    }
    EXPECT_LE(worst[0], 0.02) << "declination on " << DateText(worstDay[0]);
    EXPECT_LE(worst[1], 0.02) << "equation of time on " << DateText(worstDay[1]);
    const double june21 = At(2015, 6, 21, 12);
    EXPECT_NEAR(SunQuantity(K::Declination, june21, 0), Almanac(june21).declination, 0.02);
}

// Published instants (UT) of equinoxes and solstices. Leaving out aberration and nutation moves
// the model's longitude by up to 0.011 degree, 15 minutes of the sun's motion: 20 minutes allowed.
TEST_F(SolarSearch, EquinoxesAndSolsticesFallAtThePublishedInstants) {
    struct Case {
        const char* name;
        double found;
        double published;
    };
    const Case cases[] = {
        {"March equinox 2014", FindCrossing(1, K::Declination, 0, 0, 2014), At(2014, 3, 20, 16, 57)},
        {"September equinox 2014", FindCrossing(2, K::Declination, 0, 0, 2014), At(2014, 9, 23, 2, 29)},
        {"June solstice 2015", FindExtremum(1, K::Declination, 2015), At(2015, 6, 21, 16, 38)},
        {"December solstice 2014", FindExtremum(2, K::Declination, 2014), At(2014, 12, 21, 23, 3)},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.found, c.published, 20.0 / 1440.0) << c.name;
    EXPECT_TRUE(dialogs.records.empty());
}

TEST_F(SolarSearch, ExtremaHaveTheirYearlyValuesNearTheirDates) {
    struct Case {
        K kind;
        int which;
        double value, tolerance;
        int month, day;
        bool maximum;
    };
    // Declination: the obliquity exactly; equation of time: the usual yearly figures.
    const Case cases[] = {
        {K::Declination, 1, 23.4397, 1e-4, 6, 21, true},    {K::Declination, 2, -23.4397, 1e-4, 12, 21, false},
        {K::EquationOfTime, 1, 4.11, 0.01, 11, 3, true},    {K::EquationOfTime, 2, -3.56, 0.01, 2, 11, false},
        {K::EquationOfTime, 3, 0.92, 0.01, 5, 14, true},    {K::EquationOfTime, 4, -1.64, 0.01, 7, 26, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " which " << c.which);
        const double x = FindExtremum(c.which, c.kind, 2015);
        const double f = SunQuantity(c.kind, x, 0);
        EXPECT_NEAR(f, c.value, c.tolerance);
        EXPECT_NEAR(x, At(2015, c.month, c.day), 1.5) << DateText(x);
        // A true turning point: both neighbours a quarter of an hour away lie on the same side.
        for (double dx : {-0.01, 0.01}) {
            const double g = SunQuantity(c.kind, x + dx, 0);
            if (c.maximum) EXPECT_LT(g, f) << dx;
            else EXPECT_GT(g, f) << dx;
        }
    }
    EXPECT_TRUE(dialogs.records.empty());
}

// The parabola's abscissas end seconds apart near day 40 000: computed in plain doubles, about
// half of these searches would run out of steps and report.
TEST_F(SolarSearch, EveryExtremumSearchOfTheCalendarRangeConverges) {
    for (int year = 1900; year <= 2099; ++year) {
        for (int which = 1; which <= 2; ++which) FindExtremum(which, K::Declination, year);
        for (int which = 1; which <= 4; ++which) FindExtremum(which, K::EquationOfTime, year);
    }
    EXPECT_TRUE(dialogs.records.empty()) << dialogs.records.size() << " searches reported";
}

TEST_F(SolarSearch, CrossingsLandOnTheirBranchInTheSelectedYear) {
    struct Case {
        K kind;
        int which;
        double value, shift;
        int year;
        const char* date;
    };
    const Case cases[] = {
        {K::Declination, 1, 0, 0, 2014, "20/3/2014"},
        {K::Declination, 2, 0, 0, 2014, "23/9/2014"},
        // The rising branch first lands in the previous December and is searched again.
        {K::Declination, 1, -23.4, 0, 2014, "25/12/2014"},
        {K::Declination, 2, 10, 120, 2014, "27/8/2014"},
        {K::EquationOfTime, 1, -1, 0, 2014, "1/4/2014"},
        // The December branch first lands in the next January and is searched again.
        {K::EquationOfTime, 4, -1, 0, 2014, "2/1/2014"},
        {K::EquationOfTime, 2, 0, 0, 2015, "13/6/2015"},
        {K::EquationOfTime, 3, 3, -75, 2015, "6/10/2015"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " which " << c.which
                                        << " value " << c.value);
        const double x = FindCrossing(c.which, c.kind, c.value, c.shift, c.year);
        EXPECT_EQ(DateText(x), c.date);
        // The result is local: the quantity is taken at the universal instant.
        EXPECT_NEAR(SunQuantity(c.kind, x - c.shift / 360.0, 0), c.value, 1e-6);
    }
    EXPECT_TRUE(dialogs.records.empty());
}

// Every value strictly inside a branch's range, over the calendar range: the crossing found
// gives the value back, lies in the selected year and needs no report.
TEST_F(SolarSearch, CrossingsGiveTheValueBackOverTheCalendarRange) {
    for (int year = 1900; year <= 2099; year += 11) {
        const double max = SunQuantity(K::EquationOfTime, FindExtremum(1, K::EquationOfTime, year), 0);
        const double min = SunQuantity(K::EquationOfTime, FindExtremum(2, K::EquationOfTime, year), 0);
        const double secondMax = SunQuantity(K::EquationOfTime, FindExtremum(3, K::EquationOfTime, year), 0);
        const double secondMin = SunQuantity(K::EquationOfTime, FindExtremum(4, K::EquationOfTime, year), 0);
        struct Branch {
            K kind;
            int which;
            double lo, hi;
        };
        const Branch branches[] = {
            {K::Declination, 1, -23.43, 23.43},    {K::Declination, 2, -23.43, 23.43},
            {K::EquationOfTime, 1, min, secondMax}, {K::EquationOfTime, 2, secondMin, secondMax},
            {K::EquationOfTime, 3, secondMin, max}, {K::EquationOfTime, 4, min, max},
        };
        for (const Branch& b : branches) {
            for (double f = 0.03; f < 1.0; f += 0.125) {
                const double value = b.lo + f * (b.hi - b.lo);
                const double x = FindCrossing(b.which, b.kind, value, 0, year);
                EXPECT_NEAR(SunQuantity(b.kind, x, 0), value, 1e-6)
                    << year << " kind " << static_cast<int>(b.kind) << " which " << b.which;
                EXPECT_EQ(DateOfDayNumber(x).year, year) << DateText(x);
            }
        }
    }
    EXPECT_TRUE(dialogs.records.empty());
}

// At the solstice value the two crossings merge: the secant creeps and runs out of steps. It
// reports, as data, with the message read when shown, and still returns its last estimate;
// nothing is shown by the search itself.
TEST_F(SolarSearch, CrossingAtAnExtremumReportsAndKeepsItsEstimate) {
    const double solstice = FindExtremum(1, K::Declination, 2015);
    const double peak = SunQuantity(K::Declination, solstice, 0);
    MessageTable(2)[1] = "Value: too many steps";
    std::vector<CoreMessage> notes;
    const double x = FindCrossing(1, K::Declination, peak, 0, 2015, nullptr, &notes);
    EXPECT_TRUE(dialogs.records.empty());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].kind, MessageKind::Error);
    EXPECT_EQ(notes[0].Text(), "Value: too many steps");
    EXPECT_NEAR(x, solstice, 1.0);
    EXPECT_NEAR(SunQuantity(K::Declination, x, 0), peak, 1e-4);
}

// The step limits at their edge. The extremum search may run six steps and the crossing
// search 21; when the last allowed step is the one that meets the stop test the search still
// reports, and one step fewer does not. The inputs were found by scanning years and typed
// values with the step count in view: the count each one takes is checked too, so that a
// change of the search that moves them off the edge shows here instead of passing silently.
TEST_F(SolarSearch, TheLastAllowedStepReportsEvenWhenItConverges) {
    struct Case {
        const char* what;
        bool extremum;
        K kind;
        int which, year;
        double value;
        int stepsRun;
        bool reports;
    };
    const Case cases[] = {
        {"yearly maximum of the equation of time, 2121", true, K::EquationOfTime, 1, 2121, 0, 6, true},
        {"December solstice 2219", true, K::Declination, 2, 2219, 0, 6, true},
        {"yearly maximum of the equation of time, 1990", true, K::EquationOfTime, 1, 1990, 0, 5, false},
        // Declinations typed a few ten-millionths of a degree below the June maximum
        // (23.4397034 in 2015): the rising branch flattens and the secant creeps.
        {"spring branch at 23.4397020 in 2015", false, K::Declination, 1, 2015, 23.4397020, 21, true},
        {"spring branch at 23.4397005 in 2015", false, K::Declination, 1, 2015, 23.4397005, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SearchSteps steps;
        std::vector<CoreMessage> notes;
        const double x = c.extremum ? FindExtremum(c.which, c.kind, c.year, &steps, &notes)
                                    : FindCrossing(c.which, c.kind, c.value, 0, c.year, &steps, &notes);
        EXPECT_EQ(steps.run, c.stepsRun);
        EXPECT_TRUE(steps.metTest);
        if (!c.extremum) {
            EXPECT_NEAR(SunQuantity(c.kind, x, 0), c.value, 1e-9);
        }
        EXPECT_EQ(DateOfDayNumber(x).year, c.year);
        if (!c.reports) {
            EXPECT_TRUE(notes.empty());
            continue;
        }
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].kind, MessageKind::Error);
        EXPECT_EQ(notes[0].Text(), Msg(2, c.extremum ? 0 : 1));
    }
}

TEST_F(SolarSearch, ChooseDayOffersEveryDayEarliestFirstAndTakesTheAnswer) {
    struct Case {
        K kind;
        double value, shift;
        int year;
        std::vector<std::string> days;
    };
    const std::vector<Case> cases = {
        {K::Declination, 0, 0, 2014, {"20 mars", "23 sept."}},
        // Eight hours east the March equinox falls after midnight.
        {K::Declination, 0, 120, 2014, {"21 mars", "23 sept."}},
        {K::Declination, -23.4, 0, 2014, {"18 déc.", "25 déc."}},
        // Four days; the December branch's January day comes first.
        {K::EquationOfTime, -1, 0, 2014, {"2 janv.", "1 avr.", "2 juil.", "17 août"}},
        {K::EquationOfTime, 0.5, 0, 2014, {"25 avr.", "2 juin", "7 sept.", "21 déc."}},
        // Above the secondary maximum: the autumn rise, then the December fall.
        {K::EquationOfTime, 3, 0, 2014, {"6 oct.", "28 nov."}},
        // Below the secondary minimum: the January fall comes before the March rise.
        {K::EquationOfTime, -3, 0, 2014, {"24 janv.", "3 mars"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " value " << c.value
                                        << " shift " << c.shift);
        double previous = -1e9;
        for (int answer = 1; answer <= static_cast<int>(c.days.size()); ++answer) {
            dialogs.records.clear();
            dialogs.answers = {answer};
            double day = 0;
            ASSERT_TRUE(ChooseDay(c.kind, day, c.value, c.shift, c.year));
            ASSERT_EQ(dialogs.records.size(), 1u);
            const RecordingDialogs::Record& r = dialogs.records[0];
            EXPECT_TRUE(r.choice);
            EXPECT_EQ(r.caption, "Solution multiple");
            EXPECT_EQ(r.text, "Choix du jour :");
            EXPECT_EQ(r.buttons, c.days);
            EXPECT_EQ(r.left, kLeft);
            EXPECT_EQ(r.top, kTop);
            // The chosen day is the local instant of its crossing, in the offered order.
            EXPECT_EQ(FormatDate(day, "d mmm"), c.days[answer - 1]);
            EXPECT_EQ(DateOfDayNumber(day).year, c.year);
            EXPECT_NEAR(SunQuantity(c.kind, day - c.shift / 360.0, 0), c.value, 1e-6);
            EXPECT_GT(day, previous);
            previous = day;
        }
    }
}

TEST_F(SolarSearch, ChooseDayRefusesValuesOutsideTheYearsRangeWithoutADialog) {
    struct Case {
        K kind;
        double value;
    };
    const Case cases[] = {{K::EquationOfTime, 5}, {K::EquationOfTime, -4}, {K::Declination, 24}, {K::Declination, -24}};
    for (const Case& c : cases) {
        double day = 123.5;
        EXPECT_FALSE(ChooseDay(c.kind, day, c.value, 0, 2014)) << c.value;
        EXPECT_EQ(day, 123.5);
    }
    EXPECT_TRUE(dialogs.records.empty());
}

// The year's extreme value itself is accepted; its two crossings merge at the solstice, so both
// searches report before the choice is offered.
TEST_F(SolarSearch, ChooseDayAcceptsTheExtremeValueItself) {
    const double peak = SunQuantity(K::Declination, FindExtremum(1, K::Declination, 2015), 0);
    double day = 0;
    ASSERT_TRUE(ChooseDay(K::Declination, day, peak, 0, 2015));
    ASSERT_EQ(dialogs.records.size(), 3u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(dialogs.records[k].choice);
        EXPECT_EQ(dialogs.records[k].text, Msg(2, 1));
    }
    EXPECT_TRUE(dialogs.records[2].choice);
    EXPECT_EQ(dialogs.records[2].buttons, (std::vector<std::string>{"21 juin", "21 juin"}));
    EXPECT_EQ(DateText(day), "21/6/2015");
}

TEST(AngleRules, WrapAngleKeepsItsOpenAndClosedEnds) {
    struct Case {
        bool closedAbove;
        double value, lo, hi, expected;
    };
    const Case cases[] = {
        {true, 180, -180, 180, 180},     {true, -180, -180, 180, 180},    {true, 540.25, -180, 180, -179.75},
        {true, -900, -180, 180, 180},    {false, 360, 0, 360, 0},         {false, -0.5, 0, 360, 359.5},
        {false, 1080, 0, 360, 0},        {false, 180, -180, 180, -180},   {false, -180, -180, 180, -180},
        {false, 360e9 + 90, 0, 360, 90},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(WrapAngle(c.closedAbove, c.value, c.lo, c.hi), c.expected)
            << c.closedAbove << " " << c.value;
}

TEST(AngleRules, WrapRowValueWrapsTheHourRowFromZero) {
    ClearValueTable();
    Tvar[kRowHour][0] = 360;
    Tvar[kRowHourAngle][0] = 190;
    Tvar[kRowLongitude][0] = -180;
    Tvar[kRowZone][0] = 15;
    for (int row : {kRowHour, kRowHourAngle, kRowLongitude, kRowZone}) WrapRowValue(row);
    EXPECT_EQ(Tvar[kRowHour][0], 0);
    EXPECT_EQ(Tvar[kRowHourAngle][0], -170);
    EXPECT_EQ(Tvar[kRowLongitude][0], 180);
    EXPECT_EQ(Tvar[kRowZone][0], 15);
    ClearValueTable();
}

TEST(AngleRules, CarryDayMovesToTheNearestCalendarDay) {
    struct Case {
        double x, expectedDay, expected;
    };
    const Case cases[] = {
        {-180, 101, 180}, {180, 100, 180}, {180.5, 99, -179.5}, {-179.5, 100, -179.5}, {-300, 101, 60}, {0, 100, 0},
    };
    for (const Case& c : cases) {
        double day = 100;
        EXPECT_EQ(CarryDay(day, c.x), c.expected) << c.x;
        EXPECT_EQ(day, c.expectedDay) << c.x;
    }
}

TEST(AngleRules, ZoneStepAndZoneInRangeGiveWholeHours) {
    struct StepCase {
        bool up;
        double x, expected;
    };
    const StepCase steps[] = {{true, 16, 30}, {false, 16, 15}, {true, -16, -15}, {false, -16, -30},
                              {true, 30, 30}, {false, 30, 30}, {true, -0.5, 0}};
    for (const StepCase& c : steps) {
        const double z = ZoneStep(c.up, c.x);
        EXPECT_EQ(z, c.expected) << c.up << " " << c.x;
        EXPECT_FALSE(z == 0 && std::signbit(z)) << "negative zero for " << c.x;
    }

    struct RangeCase {
        double lo, hi;
        bool ok;
        double zone;  // 99 when left unchanged
    };
    const RangeCase ranges[] = {{20, 25, false, 99}, {10, 20, true, 15}, {15, 15, true, 15},
                                {-25, -20, false, 99}, {-35, -20, true, -30}, {-5, 5, true, 0}};
    for (const RangeCase& c : ranges) {
        double zone = 99;
        EXPECT_EQ(ZoneInRange(zone, c.lo, c.hi), c.ok) << c.lo << ".." << c.hi;
        EXPECT_EQ(zone, c.zone) << c.lo << ".." << c.hi;
    }
}

// The hour angle at a local instant, from the hour-angle relation: the universal time of day
// U = local time - zone, hour angle = E + (U - 180) - longitude, brought into (-180, 180].
double HourAngleAt(double localInstant, double zone, double longitude) {
    const double u = (localInstant - std::trunc(localInstant)) * 360.0 - zone;
    const double e = SunQuantity(K::EquationOfTime, localInstant, -zone);
    return std::remainder(e + (u - 180.0) - longitude, 360.0);
}

// Inside [-0.5, 0.5) and at the requested hour angle. On days when the equation of time falls,
// the hour angle gains less than 360 degrees over the window and a band of hour angles (at most
// 0.13 degree wide) is never reached: the window's nearer end comes back, within half the band.
TEST(HourAngleOffset, StaysInsideItsWindowAndReachesTheHourAngle) {
    const double starts[] = {At(2014, 12, 25), At(2014, 12, 25, 7, 12), At(2015, 2, 11, 18), At(2015, 7, 26, 12),
                             At(2015, 11, 20, 6)};
    const double zones[] = {-150, 0, 52.5};
    const double longitudes[] = {-2.3375, 74, 170};
    const double lastBeforeHalf = std::nextafter(0.5, 0.0);
    for (double start : starts)
        for (double zone : zones)
            for (double longitude : longitudes)
                for (double hourAngle = -540; hourAngle < 540; hourAngle += 1.37) {
                    const double o = HourAngleOffset(start, zone, hourAngle, longitude);
                    ASSERT_GE(o, -0.5) << DateText(start) << " " << zone << " " << longitude << " " << hourAngle;
                    ASSERT_LT(o, 0.5) << DateText(start) << " " << zone << " " << longitude << " " << hourAngle;
                    const double miss = std::fabs(std::remainder(HourAngleAt(start + o, zone, longitude) - hourAngle, 360.0));
                    const double allowed = o == -0.5 || o == lastBeforeHalf ? 0.07 : 1e-6;
                    ASSERT_LE(miss, allowed) << DateText(start) << " " << zone << " " << longitude << " " << hourAngle;
                }
}

TEST(HourAngleOffset, UnreachedHourAnglesReturnTheNearerEndOfTheWindow) {
    // Around 25 December 2014 the equation of time falls 0.124 degree a day: at Greenwich the hour
    // angle is +0.115 at noon on the 24th and -0.009 at noon on the 25th, so hour angles in
    // between never occur in the window from the 24th noon to the 25th noon.
    const double start = At(2014, 12, 25);
    EXPECT_EQ(HourAngleOffset(start, 0, 0.10, 0), -0.5);
    EXPECT_EQ(HourAngleOffset(start, 0, 0.02, 0), std::nextafter(0.5, 0.0));
}

TEST(HourAngleOffset, ApparentNoonInParisOnTheEleventhOfFebruary) {
    // Paris, 2.3375 degrees east, clock at UT + 1 hour; the equation of time is -14 min 13 s:
    // the sun crosses the meridian at 12:14:13 local mean time, 13:04:52 on the clock.
    const double start = At(2015, 2, 11, 6);
    const double o = HourAngleOffset(start, 15, 0, -2.3375);
    EXPECT_NEAR((start + o - At(2015, 2, 11)) * 86400.0, 13 * 3600 + 4 * 60 + 52, 10.0);
}

// The day search as data: the days and the searches' step-limit reports come back together and
// nothing is shown. Declination 23.43970339 in 2014 lies a hair under the year's maximum: its two
// crossings meet at the solstice and one search runs out of steps, yet both days are found.
TEST(FindDays, DaysAndReportsAsData) {
    RecordingDialogs recorded;
    ScopedDialogs scope{recorded};
    const DaySearch limit = FindDays(SunQuantityKind::Declination, 23.43970339, 0.0, 2014);
    ASSERT_TRUE(limit.inRange);
    ASSERT_EQ(limit.days.size(), 2u);
    for (double day : limit.days) EXPECT_EQ(FormatDate(day, "d/m"), "21/6");
    ASSERT_FALSE(limit.notes.empty());
    EXPECT_EQ(limit.notes[0].Text(), "Valeur : nombre d’itération maxi");

    const DaySearch equinoxes = FindDays(SunQuantityKind::Declination, 0.0, 0.0, 2024);
    ASSERT_EQ(equinoxes.days.size(), 2u);
    EXPECT_EQ(FormatDate(equinoxes.days[0], "d/m"), "20/3");
    EXPECT_EQ(FormatDate(equinoxes.days[1], "d/m"), "22/9");
    EXPECT_TRUE(equinoxes.notes.empty());

    EXPECT_EQ(FindDays(SunQuantityKind::EquationOfTime, -1.0 / 4, 0.0, 2024).days.size(), 4u) << "four zeros near -1 min";
    EXPECT_FALSE(FindDays(SunQuantityKind::Declination, 30.0, 0.0, 2024).inRange);
    EXPECT_TRUE(recorded.records.empty());
}

}  // namespace
}  // namespace kelvad
