// The working of the sun: every step with numbers of the compact and the precise model is
// evaluated again by the tests' own evaluator and gives the step's value, and the last steps
// give the declination, equation of time and hour angle the computation returned; the searches
// of a date leave a note per search with the day it gave; a computation not asked for its
// working records nothing and returns the same numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ephemeris/ephemeris_cases.h"
#include "ephemeris/solar_model.h"
#include "expression_evaluator.h"
#include "working_checks.h"
#include "messages/working_messages.h"
#include "state/value_table.h"
#include "values/notation.h"

namespace kelvad {
namespace {

using test::Close;
using test::ExpectEveryStepEvaluates;

bool IsRule(const WorkingStep& step, int message) {
    return step.rule.unit == kWorkingUnit && step.rule.index == message;
}

// The value of the last step by `message`, if any.
std::optional<double> LastValue(const Working& working, int message) {
    std::optional<double> last;
    for (const WorkingStep& step : working)
        if (IsRule(step, message)) last = step.value;
    return last;
}

bool HasRule(const Working& working, int message) { return LastValue(working, message).has_value(); }

constexpr SunModel kPreciseSun{SunModelKind::Precise, 0.3};

struct Instant {
    const char* what;
    double day;    // day number
    double angle;  // time of day, degrees
};
const Instant kInstants[] = {
    {"equinox, declination near zero", DayNumber(2024, 3, 20), 45.0},
    {"June solstice, afternoon", DayNumber(2024, 6, 21), 230.0},
    {"November, equation of time near its maximum", DayNumber(2025, 11, 3), 359.0},
    {"before 1960", DayNumber(1930, 8, 1), 100.0},
    {"past the last leap second known", DayNumber(2090, 1, 15), 12.0},
    {"a late year, large angles", DayNumber(9000, 5, 5), 180.0},
};

TEST(SunWorking, EveryStepEvaluatesAndEndsOnTheModelsValue) {
    for (const SunModel& model : {kCompactSun, kPreciseSun}) {
        for (const Instant& at : kInstants) {
            for (SunQuantityKind kind : {SunQuantityKind::Declination, SunQuantityKind::EquationOfTime}) {
                SCOPED_TRACE(std::string(at.what) + (model.kind == SunModelKind::Compact ? ", compact" : ", precise") +
                             (kind == SunQuantityKind::Declination ? ", declination" : ", equation of time"));
                Working working;
                const double value = SunQuantity(model, kind, at.day, at.angle, &working);
                // The same number as without the working, to the bit.
                EXPECT_EQ(value, SunQuantity(model, kind, at.day, at.angle));
                ASSERT_FALSE(working.empty());
                ExpectEveryStepEvaluates(working);
                // The day number first, the quantity asked for last.
                EXPECT_TRUE(IsRule(working.front(), kWorkSunDay));
                EXPECT_TRUE(Close(working.front().value, at.day + at.angle / 360.0));
                const int last = kind == SunQuantityKind::EquationOfTime ? kWorkEquationOfTime
                                 : model.kind == SunModelKind::Compact ? kWorkDeclination
                                                                       : kWorkApparentDeclination;
                ASSERT_TRUE(LastValue(working, last).has_value());
                EXPECT_EQ(*LastValue(working, last), value);
                if (model.kind == SunModelKind::Compact) {
                    // Every quantity of the model is there, with the numbers put in.
                    for (int rule : {kWorkMeanAnomaly, kWorkMeanLongitude, kWorkEclipticLongitude, kWorkObliquity})
                        EXPECT_TRUE(HasRule(working, rule)) << rule;
                    EXPECT_EQ(HasRule(working, kWorkRightAscension), kind == SunQuantityKind::EquationOfTime);
                    for (const WorkingStep& step : working) EXPECT_TRUE(step.substituted.has_value()) << step.quantity;
                } else {
                    // The chain of time scales, and which source gave TT.
                    for (int rule : {kWorkUtc, kWorkUt1, kWorkTt, kWorkApparentRightAscension, kWorkSiderealTime,
                                     kWorkGreenwichHourAngle})
                        EXPECT_TRUE(HasRule(working, rule)) << rule;
                    const bool early = DateOfDayNumber(at.day).year < 1960;
                    EXPECT_EQ(HasRule(working, kWorkDeltaTTable), early);
                    EXPECT_EQ(HasRule(working, kWorkLeapSeconds), !early);
                    EXPECT_EQ(HasRule(working, kWorkPastLeapSeconds), DateOfDayNumber(at.day).year >= 2090);
                    // UT1 carries DUT1, 0.3 s (to the resolution of a day number near 3 000 000: 0.1 ms).
                    EXPECT_NEAR((*LastValue(working, kWorkUt1) - *LastValue(working, kWorkUtc)) * 86400.0, 0.3, 1e-4);
                }
            }
        }
    }
}

// Day, hour, zone and longitude (or hour angle) known: the hour angle (or longitude) and the
// declination the case writes are the last values of the working.
TEST(SunWorking, EphemerisCaseWorkingEndsOnTheValuesWritten) {
    struct Given {
        int bit;
        int written;   // the row the case writes
        int rule;      // the working's step for it
        double value;  // the longitude or hour angle given
    };
    // Far west: the hour angle is brought back by a turn; the longitude from an hour angle.
    const Given kGiven[] = {{kBitLongitude, kRowHourAngle, kWorkHourAngle, 170.0},
                            {kBitHourAngle, kRowLongitude, kWorkLongitude, -160.0}};
    for (const Given& given : kGiven) {
        for (const SunModel& model : {kCompactSun, kPreciseSun}) {
            SCOPED_TRACE(std::string(model.kind == SunModelKind::Compact ? "compact" : "precise") +
                         (given.bit == kBitLongitude ? ", longitude given" : ", hour angle given"));
            EphemerisInput in;
            in.mask = kBitDay | kBitHour | kBitZone | given.bit;
            in.year = 2024;
            in.sun = model;
            in.day = DayNumber(2024, 2, 11);
            in.hour = 15 * 9.5;
            in.zone = 15;
            in.longitude = given.value;
            in.hourAngle = given.value;
            const EphemerisResult plain = ComputeEphemeris(in);
            EXPECT_TRUE(plain.working.empty());
            EXPECT_TRUE(plain.workingAfterChoice.empty());

            in.working = true;
            const EphemerisResult explained = ComputeEphemeris(in);
            ASSERT_EQ(explained.events.size(), plain.events.size());
            for (std::size_t k = 0; k < plain.events.size(); ++k) {
                EXPECT_EQ(explained.events[k].row, plain.events[k].row);
                EXPECT_EQ(explained.events[k].value, plain.events[k].value);
            }
            ExpectEveryStepEvaluates(explained.working);
            std::optional<double> written, declination;
            for (const EphemerisEvent& e : plain.events) {
                if (e.row == given.written) written = e.value;
                if (e.row == kRowDeclination) declination = e.value;
            }
            ASSERT_TRUE(written && declination);
            EXPECT_EQ(LastValue(explained.working, given.rule), written);
            EXPECT_EQ(LastValue(explained.working, model.kind == SunModelKind::Compact ? kWorkDeclination
                                                                                        : kWorkApparentDeclination),
                      declination);
            // The equation of time of the instant is the one the hour angle was made from.
            const double u = in.hour - in.zone;
            EXPECT_EQ(LastValue(explained.working, kWorkEquationOfTime),
                      SunQuantity(model, SunQuantityKind::EquationOfTime, in.day, u));
        }
    }
}

// A declination with zone and longitude: the searches are common notes (the days found among
// them), and each day offered has its own steps ending on its hour angle.
TEST(SunWorking, SearchOfTheDaysIsNotedAndEachDayHasItsSteps) {
    for (const SunModel& model : {kCompactSun, kPreciseSun}) {
        SCOPED_TRACE(model.kind == SunModelKind::Compact ? "compact" : "precise");
        EphemerisInput in;
        in.sun = model;
        in.mask = kBitDeclination | kBitZone | kBitLongitude;
        in.year = 2024;
        in.declination = 10;
        in.zone = 15;
        in.longitude = -20;
        in.working = true;
        const EphemerisResult r = ComputeEphemeris(in);
        ASSERT_TRUE(r.dayOffer.has_value());
        ASSERT_EQ(r.dayOffer->size(), 2u);
        ASSERT_EQ(r.workingAfterChoice.size(), 2u);

        std::vector<double> crossings;
        int extrema = 0;
        for (const WorkingStep& step : r.working) {
            if (IsRule(step, kWorkExtremumSearch)) ++extrema;
            if (!IsRule(step, kWorkCrossingSearch)) continue;
            EXPECT_FALSE(step.substituted.has_value());
            ASSERT_EQ(step.rule.args.size(), 3u);
            EXPECT_GT(std::stoi(step.rule.args[1]), 0);  // steps run
            EXPECT_EQ(step.rule.args[2], WorkMsg(kWorkSearchMet));
            crossings.push_back(step.value);
        }
        EXPECT_EQ(extrema, 2);  // the range test: maximum and minimum
        ASSERT_EQ(crossings.size(), 2u);
        for (double day : *r.dayOffer)
            EXPECT_TRUE(day == crossings[0] || day == crossings[1]) << day;

        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            const Working& own = r.workingAfterChoice[k];
            ExpectEveryStepEvaluates(own);
            std::optional<double> hourAngle;
            for (const EphemerisEvent& e : r.afterChoice[k])
                if (e.row == kRowHourAngle) hourAngle = e.value;
            ASSERT_TRUE(hourAngle);
            EXPECT_EQ(LastValue(own, kWorkHourAngle), hourAngle);
            // Its own instant: the day offered (local) in universal time.
            ASSERT_FALSE(own.empty());
            EXPECT_TRUE(IsRule(own.front(), kWorkSunDay));
            EXPECT_NEAR(own.front().value, (*r.dayOffer)[k] - in.zone / 360.0, 1e-9);
        }
    }
}

}  // namespace
}  // namespace kelvad
