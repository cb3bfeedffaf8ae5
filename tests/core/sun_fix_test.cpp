// The fix from sun sights. The sights are made here from a known position: the sun's place from
// the program's own model, the true altitude at that position by the test's own formula, worked
// back through the refraction search, the dip and the limb to a sextant reading. The fix must
// give that position back. Also: the poor cut, one sight, the sights that cannot be reduced,
// Hc and Zn against the core's triangle, and the sight-reduction form.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "altitude/sight_reduction.h"
#include "altitude/sun_fix.h"
#include "messages/message_tables.h"
#include "solver/triangle_calculation.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "working_checks.h"

namespace kelvad {
namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr double kMinute = 1.0 / 60;

struct Place {
    double latitude, longitude;  // longitude west positive
};

// The rhumb line written out for the test: Mercator's stretched latitude.
Place RunAlong(Place from, double course, double miles) {
    const double dLat = miles * std::cos(course * kRad) / 60;
    const double to = from.latitude + dLat;
    const auto psi = [](double lat) { return std::log(std::tan(std::numbers::pi / 4 + lat * kRad / 2)); };
    const double dLonEast = std::fabs(dLat) < 1e-12
                                ? miles * std::sin(course * kRad) / (60 * std::cos(from.latitude * kRad))
                                : std::tan(course * kRad) * (psi(to) - psi(from.latitude)) / kRad;
    return Place{to, from.longitude - dLonEast};
}

struct Shot {
    int day, month, year;
    double time, zone;  // hours
    int limb = 1;
    double eye = 0, collimation = 0;
};

// The sextant reading of a sight taken at `at`: the true altitude of the sun's centre there, less
// the limb, raised by the refraction (apparent altitude), plus the dip, less the collimation.
SunSight ReadingAt(const Shot& s, Place at, const SunModel& model) {
    const double day = DayNumber(s.year, s.month, s.day), ut = (s.time - s.zone) * 15;
    const SunDeclinationAndTime sun = SunQuantities(model, day, ut);
    const double lha = sun.equationOfTime + ut - 180 - at.longitude;
    const double ho = std::asin(std::sin(at.latitude * kRad) * std::sin(sun.declination * kRad) +
                                std::cos(at.latitude * kRad) * std::cos(sun.declination * kRad) * std::cos(lha * kRad)) /
                      kRad;
    const double apparent = SearchApparentAltitude(ho - LimbCorrection(s.limb)).apparent;
    SunSight sight;
    sight.day = s.day;
    sight.month = s.month;
    sight.year = s.year;
    sight.time = s.time;
    sight.zone = s.zone;
    sight.limbItem = s.limb;
    sight.eyeHeight = s.eye;
    sight.collimation = s.collimation;
    sight.instrument = apparent + Dip(s.eye) - s.collimation;
    return sight;
}

double Hours(const Shot& s) { return DayNumber(s.year, s.month, s.day) * 24 + s.time - s.zone; }

// A fix problem: where the ship really is at the last sight, where its DR puts it then, and the
// sights; with a run, the ship is where the course and speed put it at each sight.
struct FixCase {
    const char* name;
    Place truth;       // at the last sight
    Place dr;          // at the last sight
    std::vector<Shot> shots;
    std::optional<double> course = std::nullopt, speed = std::nullopt;
    SunModelKind model = SunModelKind::Compact;
};

FixInput InputOf(const FixCase& c) {
    FixInput in;
    in.latitude = c.dr.latitude;
    in.longitude = c.dr.longitude;
    in.course = c.course;
    in.speed = c.speed;
    in.sun = SunModel{c.model, 0.0};
    double last = Hours(c.shots[0]);
    for (const Shot& s : c.shots) last = std::max(last, Hours(s));
    for (const Shot& s : c.shots) {
        const double miles = c.speed ? *c.speed * (last - Hours(s)) : 0.0;
        const Place there = c.course ? RunAlong(c.truth, *c.course + 180, miles) : c.truth;
        in.sights.push_back(ReadingAt(s, there, in.sun));
    }
    return in;
}

class SunFix : public ::testing::Test {
protected:
    void SetUp() override { ResetMessageTables(); }
};

const std::vector<FixCase>& Cases() {
    static const std::vector<FixCase> cases = {
        {"two sights, north, west", {47.25, 5.5}, {47.6, 5.1}, {{21, 6, 2024, 9, 0}, {21, 6, 2024, 13.5, 0}}},
        {"three sights, south, east, zone +10 over the date line of UT",
         {-33.8, -151.3},
         {-34.2, -150.8},
         {{10, 1, 2025, 8.5, 10, 2, 3.5, 0.02}, {10, 1, 2025, 11, 10, 0, 3.5, 0.02}, {10, 1, 2025, 13, 10, 1, 3.5, 0.02}}},
        {"two sights, north, east, a zone and an eye height", {60.1, -24.9}, {59.8, -25.6},
         {{15, 9, 2023, 8, 3, 1, 12}, {15, 9, 2023, 14, 3, 1, 12}}},
        {"two sights, south, west", {-12.5, 77.2}, {-12.0, 77.9}, {{2, 3, 1999, 9, -5}, {2, 3, 1999, 12.5, -5, 2}}},
        {"running fix on 045 at 12 knots", {40.3, 30.2}, {39.5, 31.1},
         {{3, 3, 2023, 9, -2}, {3, 3, 2023, 12.5, -2}, {3, 3, 2023, 15.5, -2}}, 45.0, 12.0},
        {"running fix on 250 at 8 knots, two sights", {-20.0, -60.0}, {-19.6, -58.9},
         {{1, 8, 2030, 8.5, 4}, {1, 8, 2030, 13, 4}}, 250.0, 8.0},
        {"the precise sun", {47.25, 5.5}, {47.6, 5.1}, {{21, 6, 2024, 9, 0}, {21, 6, 2024, 13.5, 0}}, std::nullopt,
         std::nullopt, SunModelKind::Precise},
    };
    return cases;
}

TEST_F(SunFix, GivesBackThePositionTheSightsWereTakenAt) {
    for (const FixCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const FixInput in = InputOf(c);
        const FixResult r = ComputeSunFix(in);
        ASSERT_EQ(r.status, FixStatus::Fixed) << (r.messages.empty() ? "" : r.messages[0].Text());
        EXPECT_FALSE(r.poorCut);
        EXPECT_NEAR(r.latitude, c.truth.latitude, 0.1 * kMinute);
        EXPECT_NEAR(r.longitude, c.truth.longitude, 0.1 * kMinute / std::cos(c.truth.latitude * kRad));
        ASSERT_EQ(r.sights.size(), c.shots.size());
        for (const ReducedSight& s : r.sights) {
            EXPECT_NEAR(s.residual, 0.0, 0.05);
            EXPECT_GE(s.computed, 0.0);
            // The intercept is what Ho and Hc say, in miles.
            EXPECT_NEAR(s.intercept, 60 * (s.observed - s.computed), 1e-9);
        }
        // The DR given is the one at the last sight; each sight is worked from it, run back
        // along the course to the sight's time: Hc is the altitude there.
        EXPECT_EQ(r.drLatitude, c.dr.latitude);
        EXPECT_EQ(r.drLongitude, c.dr.longitude);
        double last = Hours(c.shots[0]);
        for (const Shot& s : c.shots) last = std::max(last, Hours(s));
        for (std::size_t k = 0; k < c.shots.size(); ++k) {
            const double miles = c.speed ? *c.speed * (last - Hours(c.shots[k])) : 0.0;
            const Place at = c.course ? RunAlong(c.dr, *c.course + 180, miles) : c.dr;
            const ReducedSight& s = r.sights[k];
            const double f = at.latitude * kRad, d = s.declination * kRad, t = (s.greenwichHourAngle - at.longitude) * kRad;
            const double hc = std::asin(std::sin(f) * std::sin(d) + std::cos(f) * std::cos(d) * std::cos(t)) / kRad;
            EXPECT_NEAR(s.computed, hc, 1e-9) << k;
        }
        // The DR lies tens of miles off: the fix was recomputed from itself.
        EXPECT_GE(r.iterations, 1);
    }
}

// The sights in another order give the same fix: the last in time is the fix's time.
TEST_F(SunFix, TheOrderOfTheSightsDoesNotMatter) {
    const FixCase& c = Cases()[4];
    FixInput in = InputOf(c);
    const FixResult given = ComputeSunFix(in);
    std::swap(in.sights[0], in.sights[2]);
    const FixResult swapped = ComputeSunFix(in);
    ASSERT_EQ(swapped.status, FixStatus::Fixed);
    EXPECT_NEAR(swapped.latitude, given.latitude, 1e-7);
    EXPECT_NEAR(swapped.longitude, given.longitude, 1e-7);
    EXPECT_NEAR(swapped.sights[0].intercept, given.sights[2].intercept, 1e-9);
}

// Without the run the lines of a running fix cross far from where the ship is.
TEST_F(SunFix, ARunningFixNeedsItsRun) {
    const FixCase& c = Cases()[4];
    FixInput in = InputOf(c);
    in.course.reset();
    in.speed.reset();
    const FixResult r = ComputeSunFix(in);
    ASSERT_EQ(r.status, FixStatus::Fixed);
    EXPECT_GT(std::hypot(r.latitude - c.truth.latitude, r.longitude - c.truth.longitude), 10 * kMinute);
}

TEST_F(SunFix, APoorCutWarnsAndStillSolves) {
    // An hour apart in the morning the azimuths differ by about 15 degrees.
    const FixCase c{"poor cut", {47.25, 5.5}, {47.4, 5.3}, {{21, 6, 2024, 8, 0}, {21, 6, 2024, 9, 0}}};
    const FixResult r = ComputeSunFix(InputOf(c));
    ASSERT_EQ(r.status, FixStatus::Fixed);
    EXPECT_TRUE(r.poorCut);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].kind, MessageKind::Warning);
    EXPECT_NE(r.messages[0].Text().find("visées 1 et 2"), std::string::npos) << r.messages[0].Text();
    EXPECT_NEAR(r.latitude, c.truth.latitude, 0.1 * kMinute);
    EXPECT_NEAR(r.longitude, c.truth.longitude, 0.1 * kMinute / std::cos(c.truth.latitude * kRad));

    // Morning and afternoon sights nearly opposite in azimuth cut as poorly.
    const FixCase opposite{"opposite", {0.5, 30}, {0.6, 30.2}, {{21, 3, 2024, 8, -2}, {21, 3, 2024, 16, -2}}};
    const FixResult o = ComputeSunFix(InputOf(opposite));
    ASSERT_EQ(o.status, FixStatus::Fixed);
    EXPECT_TRUE(o.poorCut);
    ASSERT_EQ(o.sights.size(), 2u);
    EXPECT_GT(std::fabs(o.sights[0].azimuth - o.sights[1].azimuth), 150.0);
    EXPECT_NEAR(o.latitude, opposite.truth.latitude, 0.1 * kMinute);
    EXPECT_NEAR(o.longitude, opposite.truth.longitude, 0.1 * kMinute);

    // A good cut says nothing.
    const FixResult good = ComputeSunFix(InputOf(Cases()[0]));
    EXPECT_TRUE(good.messages.empty());
}

TEST_F(SunFix, OneSightGivesItsLineOnly) {
    FixCase c = Cases()[0];
    c.shots.resize(1);
    const FixResult r = ComputeSunFix(InputOf(c));
    EXPECT_EQ(r.status, FixStatus::OneLine);
    ASSERT_EQ(r.sights.size(), 1u);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].Text(), "une seule droite de hauteur");
    // The line from the DR: the true position lies on it (to the flattening of the line).
    const ReducedSight& s = r.sights[0];
    const double north = (c.truth.latitude - s.assumedLatitude) * 60;
    const double east = -(c.truth.longitude - s.assumedLongitude) * 60 * std::cos(s.assumedLatitude * kRad);
    EXPECT_NEAR(std::sin(s.azimuth * kRad) * east + std::cos(s.azimuth * kRad) * north, s.intercept, 0.5);
    EXPECT_GT(std::fabs(s.intercept), 5.0);
}

// A sight that cannot be reduced fails the fix with a message naming it, and nothing is fixed.
TEST_F(SunFix, FailsNamingTheSightThatCannotBeReduced) {
    struct Bad {
        const char* name;
        void (*spoil)(FixInput&);
        const char* expected;
    };
    const Bad bad[] = {
        {"no 30 February", [](FixInput& in) { in.sights[1].day = 30, in.sights[1].month = 2; },
         "Visée 2 : date impossible ou hors des années 1900 à 2099 (30/2/2024)"},
        {"year 2100", [](FixInput& in) { in.sights[0].year = 2100; },
         "Visée 1 : date impossible ou hors des années 1900 à 2099 (21/6/2100)"},
        {"sun below the horizon at the DR", [](FixInput& in) { in.sights[1].time = 23.5; },
         "Visée 2 : le Soleil est sous l’horizon à la position estimée"},
        {"negative observed altitude", [](FixInput& in) { in.sights[0].instrument = -0.5, in.sights[0].collimation = 0.2; },
         "Visée 1 : Hauteur observée négative"},
        {"eye height", [](FixInput& in) { in.sights[1].eyeHeight = 120; },
         "Visée 2 : hauteur de l’œil hors de ses limites (0 à 100)"},
        {"collimation", [](FixInput& in) { in.sights[0].collimation = 1.5; },
         "Visée 1 : collimation hors de ses limites (-1 à 1)"},
        {"time of day", [](FixInput& in) { in.sights[1].time = 24; }, "Visée 2 : heure hors de ses limites (0 à 24)"},
        {"a run back past the pole", [](FixInput& in) { in.course = 180.0, in.speed = 600.0; },
         "Visée 1 : la route ramenée de la position estimée à l’heure de cette visée passe un pôle"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        FixInput in = InputOf(Cases()[0]);
        b.spoil(in);
        const FixResult r = ComputeSunFix(in);
        EXPECT_EQ(r.status, FixStatus::Failed);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(r.messages[0].Text().rfind(b.expected, 0), 0u) << r.messages[0].Text();
        EXPECT_TRUE(r.sights.empty());
    }
}

// Two sights of one instant give one line twice: no crossing, and no position made up.
TEST_F(SunFix, ParallelLinesGiveNoFix) {
    FixInput in = InputOf(Cases()[0]);
    in.sights[1] = in.sights[0];
    const FixResult r = ComputeSunFix(in);
    EXPECT_EQ(r.status, FixStatus::Failed);
    EXPECT_TRUE(r.poorCut);
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[1].Text(), "droites de hauteur parallèles : pas de point");
}

// Morning and afternoon sights nearly opposite in azimuth, each read 3 degrees too high: their
// circles of equal altitude are apart and the lines never settle on a crossing. Before, twenty
// recomputations ran off past the pole and a latitude of thousands of degrees came back as a fix.
TEST_F(SunFix, LinesThatDoNotMeetGiveNoFix) {
    const FixCase opposite{"opposite", {0.5, 30}, {0.6, 30.2}, {{21, 3, 2024, 8, -2}, {21, 3, 2024, 16, -2}}};
    FixInput in = InputOf(opposite);
    for (SunSight& s : in.sights) s.instrument += 3;
    const FixResult r = ComputeSunFix(in);
    EXPECT_EQ(r.status, FixStatus::Failed);
    ASSERT_FALSE(r.messages.empty());
    EXPECT_EQ(r.messages.back().kind, MessageKind::Error);
    EXPECT_EQ(r.messages.back().Text().rfind("les droites de hauteur ne se coupent pas", 0), 0u)
        << r.messages.back().Text();
    // The same sights read true still cross where they were taken.
    EXPECT_EQ(ComputeSunFix(InputOf(opposite)).status, FixStatus::Fixed);
}

// Hc and Zn are the pole - zenith - sun triangle that the main window solves: colatitude c,
// polar distance b and the hour angle A give the zenith distance a and the angle B at the
// zenith (Zn = B in the morning, 360 - B in the afternoon).
TEST_F(SunFix, ComputedAltitudeAndAzimuthAreThePositionTriangle) {
    for (const FixCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Without a run every sight is reduced at the DR itself.
        if (c.course) continue;
        const FixResult r = ComputeSunFix(InputOf(c));
        ASSERT_EQ(r.status, FixStatus::Fixed);
        for (const ReducedSight& s : r.sights) {
            const double lat = s.assumedLatitude;
            const double hourAngle = s.localHourAngle > 180 ? s.localHourAngle - 360 : s.localHourAngle;
            TriangleInput t;
            t.mask = 2 | 4 | 8;
            t.values[kRowB][0] = 90 - s.declination;
            t.values[kRowC][0] = 90 - lat;
            t.values[kRowAngleA][0] = std::fabs(hourAngle);
            const TriangleResult solved = ComputeTriangle(t);
            ASSERT_TRUE(solved.Solved());
            const auto tri = solved.Triangle(0);
            EXPECT_NEAR(s.computed, 90 - tri[kRowA], 1e-9);
            EXPECT_NEAR(s.azimuth, hourAngle < 0 ? tri[kRowAngleB] : 360 - tri[kRowAngleB], 1e-9);
        }
    }
}

// The form of each sight: every formula gives its value again, and the form ends on the values
// the result reports.
TEST_F(SunFix, EachSightIsLaidOutAsASightReductionForm) {
    for (const FixCase& c : {Cases()[1], Cases()[4], Cases()[6]}) {
        SCOPED_TRACE(c.name);
        FixInput in = InputOf(c);
        in.working = true;
        const FixResult r = ComputeSunFix(in);
        ASSERT_EQ(r.status, FixStatus::Fixed);
        ASSERT_EQ(r.working.size(), r.sights.size());
        for (std::size_t i = 0; i < r.working.size(); ++i) {
            const Working& w = r.working[i];
            test::ExpectEveryStepEvaluates(w);
            const auto last = [&w](const std::string& quantity) -> const WorkingStep* {
                const WorkingStep* found = nullptr;
                for (const WorkingStep& step : w)
                    if (step.quantity == quantity) found = &step;
                return found;
            };
            const ReducedSight& s = r.sights[i];
            for (const auto& [quantity, value] : std::vector<std::pair<std::string, double>>{
                     {"Ho", s.observed}, {"GHA", s.greenwichHourAngle}, {"LHA", s.localHourAngle},
                     {"Hc", s.computed}, {"Zn", s.azimuth}, {"a", s.intercept}, {"δ", s.declination}}) {
                const WorkingStep* step = last(quantity);
                ASSERT_NE(step, nullptr) << quantity;
                EXPECT_NEAR(step->value, value, 1e-9) << quantity;
            }
            // The heading names the sight; the intercept is said toward or away.
            EXPECT_EQ(w.front().rule.Text().rfind("Visée " + std::to_string(i + 1) + " : le ", 0), 0u);
            bool said = false;
            for (const WorkingStep& step : w) {
                const std::string text = step.rule.Text();
                said |= text.find(s.intercept >= 0 ? "vers le Soleil" : "à l’opposé du Soleil") != std::string::npos &&
                        text.starts_with("Intercept de ");
            }
            EXPECT_TRUE(said);
        }
    }
    // Without the asking, no form.
    EXPECT_TRUE(ComputeSunFix(InputOf(Cases()[0])).working.empty());
}

}  // namespace
}  // namespace kelvad
