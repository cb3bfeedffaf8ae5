// The working of the triangle: every step with numbers is evaluated again by the tests' own
// evaluator and gives the step's value; the last step of each computed row gives the value
// the solution holds and the row shows; a triangle that does not exist names the failing
// quantity; an ambiguous one carries both solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "expression_evaluator.h"
#include "working_checks.h"
#include "messages/working_messages.h"
#include "altitude/sight_reduction.h"
#include "gnomonic/gnomonic_projection.h"
#include "solver/triangle_calculation.h"
#include "state/configuration_state.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

constexpr double kMetre = 9e-06;  // one metre in the solver's length unit

struct Given {
    int row;
    double value;  // degrees, or metres for a plane side
};

TriangleInput InputOf(const std::vector<Given>& given, bool plane) {
    TriangleInput in;
    in.plane = plane;
    in.working = true;
    for (const Given& g : given) {
        in.mask |= 1 << g.row;
        const double v = plane && g.row < 3 ? g.value * kMetre : g.value;
        in.values[g.row] = {v, v};
    }
    return in;
}

// The value of row `row` in the solver's table turned into the working's unit.
double InWorkingUnit(const TriangleInput& in, int row, double value) {
    return in.plane && row < 3 ? value / kMetre : value;
}

using test::Close;
using test::ExpectEveryStepEvaluates;

// The last value the working gives row `row` in `solution` (0 when there is one).
std::optional<double> LastValueOf(const Working& working, int row, int solution) {
    std::optional<double> last;
    for (const WorkingStep& step : working)
        if (step.row == row && step.substituted && (step.solution == 0 || step.solution == solution)) last = step.value;
    return last;
}

bool HasNote(const Working& working, int message) {
    for (const WorkingStep& step : working)
        if (step.rule.unit == kWorkingUnit && step.rule.index == message && !step.substituted) return true;
    return false;
}

struct Case {
    const char* what;
    std::vector<Given> given;
    bool plane;
    bool twoSolutions;
};

TEST(TriangleWorking, EveryStepEvaluatesAndEndsOnTheSolution) {
    const Case cases[] = {
        {"three sides, case 1", {{0, 50}, {1, 60}, {2, 70}}, false, false},
        {"two sides and the included angle, case 3", {{0, 50}, {1, 60}, {5, 40}}, false, false},
        {"two sides and an opposite angle, case 5, two triangles", {{0, 50}, {1, 60}, {3, 40}}, false, true},
        {"two sides and an opposite angle, case 5, one triangle", {{0, 80}, {1, 60}, {3, 70}}, false, false},
        {"b, c, A through the exchanges ij3ji", {{1, 50}, {2, 60}, {3, 40}}, false, false},
        {"three angles through the polar triangle", {{3, 70}, {4, 80}, {5, 95}}, false, false},
        {"a, B, C through the polar triangle, p3p", {{2, 70}, {3, 60}, {4, 80}}, false, false},
        {"A, B, a through the polar triangle, p5p, two triangles", {{0, 40}, {3, 60}, {4, 70}}, false, true},
        {"plane three sides, case A", {{0, 3}, {1, 4}, {2, 5}}, true, false},
        {"plane three angles, case B", {{3, 30}, {4, 60}, {5, 90}}, true, false},
        {"plane two sides and the included angle, case C", {{0, 3}, {1, 4}, {5, 60}}, true, false},
        {"plane side and adjacent angles, case D", {{2, 10}, {3, 40}, {4, 60}}, true, false},
        {"plane two sides and an opposite angle, case E, two triangles", {{0, 3}, {1, 4}, {3, 30}}, true, true},
        {"plane side and opposite angles, case F", {{0, 5}, {3, 40}, {4, 60}}, true, false},
        {"plane b, c, A through the exchanges", {{1, 7}, {2, 9}, {3, 50}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TriangleInput in = InputOf(c.given, c.plane);
        const TriangleResult r = ComputeTriangle(in);
        ASSERT_TRUE(r.Solved());
        ASSERT_FALSE(r.solution.working.empty());
        EXPECT_TRUE(HasNote(r.solution.working, kWorkCase));
        ExpectEveryStepEvaluates(r.solution.working);
        EXPECT_EQ(r.TwoSolutions(), c.twoSolutions);
        EXPECT_EQ(HasNote(r.solution.working, kWorkTwoSolutions), c.twoSolutions);
        for (int column = 0; column < (c.twoSolutions ? 2 : 1); ++column) {
            const std::array<double, kTriangleRows> triangle = r.Triangle(column);
            for (int row = 0; row < kTriangleRows; ++row) {
                if ((in.mask >> row) & 1) continue;
                const std::optional<double> last = LastValueOf(r.solution.working, row, c.twoSolutions ? column + 1 : 0);
                ASSERT_TRUE(last.has_value()) << "row " << row << " has no step";
                EXPECT_TRUE(Close(*last, InWorkingUnit(in, row, triangle[row])))
                    << "row " << row << ": working " << *last << ", solution " << InWorkingUnit(in, row, triangle[row]);
            }
        }
    }
}

// The failing quantity is named, with its value, and no step claims a result.
TEST(TriangleWorking, NoTriangleNamesTheFailingQuantity) {
    struct NoCase {
        const char* what;
        std::vector<Given> given;
        bool plane;
        const char* named;  // found in the note's text
    };
    const NoCase cases[] = {
        {"a side longer than the half sum", {{0, 10}, {1, 20}, {2, 50}}, false, "c = 50° ≥ s"},
        {"no side of the opposite angle", {{0, 10}, {1, 80}, {3, 60}}, false, "|x| = "},
        {"plane, a shorter than b sin A", {{0, 1}, {1, 4}, {3, 30}}, true, "a = 1 m < b sin A = 2"},
        {"plane angles that do not make 180°", {{3, 30}, {4, 60}, {5, 80}}, true, "A + B + C = 170° ≠ 180°"},
        {"plane, two angles of 180°", {{0, 3}, {3, 100}, {4, 80}}, true, "A + B = 180° ≥ 180°"},
    };
    for (const NoCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TriangleResult r = ComputeTriangle(InputOf(c.given, c.plane));
        ASSERT_FALSE(r.Solved());
        ExpectEveryStepEvaluates(r.solution.working);
        std::string said;
        for (const WorkingStep& step : r.solution.working)
            if (step.rule.unit == kWorkingUnit && step.rule.index == kWorkNoTriangle) said += step.rule.Text();
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        EXPECT_NE(said.find("pas de triangle"), std::string::npos) << said;
    }
}

// A row shown as its complement, or turned by the sign codes, ends on the value it shows.
TEST(TriangleWorking, TheLastStepIsTheValueTheRowShows) {
    TriangleInput in = InputOf({{0, 50}, {1, 60}, {2, 70}}, false);
    in.complement[3] = true;                  // A shown as 180 - A
    in.signCode = {0, -1, -2};                // B shown as -B, C as 360 - C under orientation 1
    in.orientation = 1;
    ConfigurationState& conf = Config();
    const ConfigurationState saved = conf;
    conf.complement = in.complement;
    conf.signCode = in.signCode;
    conf.orientation = in.orientation;
    const TriangleResult r = ComputeTriangle(in);
    ASSERT_TRUE(r.Solved());
    ExpectEveryStepEvaluates(r.solution.working);
    for (int row = 3; row < kTriangleRows; ++row) {
        const std::optional<double> last = LastValueOf(r.solution.working, row, 0);
        ASSERT_TRUE(last.has_value());
        EXPECT_TRUE(Close(*last, DisplayValOf(row, r.Triangle(0)[row]))) << row;
    }
    EXPECT_TRUE(HasNote(r.solution.working, kWorkCase));
    conf = saved;
}

// Asked for nothing, a calculation records nothing: the plain path stays as it was.
TEST(TriangleWorking, NothingIsRecordedUnlessAsked) {
    TriangleInput in = InputOf({{0, 50}, {1, 60}, {3, 40}}, false);
    in.working = false;
    const TriangleResult r = ComputeTriangle(in);
    ASSERT_TRUE(r.TwoSolutions());
    EXPECT_TRUE(r.solution.working.empty());
}

TEST(ExpressionEvaluator, ReadsWhatTheWorkingWrites) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1+2*3", 7},          {"(1+2)*3", 9},        {"2^3^1", 8},           {"-2^2", -4},
                 {"180-(-30)", 210},    {"acos(0)", 90},       {"atan2(1,1)", 45},     {"sqrt(16)+abs(-2)", 6},
                 {"sin(30°)*2", 1},     {"1e-3*1000", 1}};
    for (const auto& c : cases) {
        const std::optional<double> v = test::EvaluateExpression(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_NEAR(*v, c.value, 1e-12) << c.text;
    }
    EXPECT_FALSE(test::EvaluateExpression("sin 30").has_value());
    EXPECT_FALSE(test::EvaluateExpression("1+").has_value());
    EXPECT_FALSE(test::EvaluateExpression("cosh(1)").has_value());
}

}  // namespace
}  // namespace kelvad

namespace kelvad {
namespace {

// The sight reduction's working: each correction evaluates again, and the last step is the
// value the reduction stores, for the true altitude and for each unknown worked back from it.
TEST(SightWorking, EveryCorrectionEvaluatesAndEndsOnTheResult) {
    struct Sight {
        const char* what;
        int mask;
        double instrument, collimation, eyeHeight, trueAltitude;
        int limb;
    };
    const Sight cases[] = {
        {"true altitude, lower limb", 7, 35.5, 0.02, 10, 0, 1},
        {"true altitude, upper limb", 7, 12.25, -0.01, 3, 0, 2},
        {"eye height from the true altitude", 11, 35.5, 0.02, 0, 35.62, 1},
        {"collimation", 13, 35.5, 0, 10, 35.62, 1},
        {"instrument altitude", 14, 0, 0.02, 10, 35.62, 0},
    };
    for (const Sight& c : cases) {
        SCOPED_TRACE(c.what);
        SightInput in;
        in.mask = c.mask;
        in.limbItem = c.limb;
        in.instrument = c.instrument;
        in.collimation = c.collimation;
        in.eyeHeight = c.eyeHeight;
        in.trueAltitude = c.trueAltitude;
        in.trueAltitudeLinked = true;
        in.working = true;
        const SightResult r = ReduceSight(in);
        ASSERT_NE(r.row, -1);
        ASSERT_FALSE(r.working.empty());
        ExpectEveryStepEvaluates(r.working);
        const WorkingStep& last = r.working.back();
        ASSERT_TRUE(last.substituted.has_value());
        EXPECT_DOUBLE_EQ(last.value, r.value);
        in.working = false;
        EXPECT_TRUE(ReduceSight(in).working.empty());
        EXPECT_EQ(ReduceSight(in).value, r.value);
    }
}

}  // namespace
}  // namespace kelvad

namespace kelvad {
namespace {

// The gnomonic projection's working: every formula evaluates again and gives each stored
// quantity; both signs of a free root have their own steps.
TEST(GnomonWorking, EveryFormulaEvaluatesAndGivesTheStoredValues) {
    struct Dial {
        const char* what;
        int mask;
        double g, x, y, site, azimuth;
    };
    const Dial cases[] = {
        {"G, X, Y", kBitG | kBitX | kBitY, 1, 0.5, 1.2, 0, 0},
        {"G, X and the site: two signs", kBitG | kBitX | kBitSite, 1, 0.5, 0, 40, 0},
        {"G, Y and the site: two signs", kBitG | kBitY | kBitSite, 1, 0, 0.7, 40, 0},
        {"X, Y and the site", kBitX | kBitY | kBitSite, 0, 0.5, 1.2, 40, 0},
        {"G, X and the azimuth", kBitG | kBitX | kBitAzimuth, 1, 0.5, 0, 0, 30},
        {"G, Y and the azimuth", kBitG | kBitY | kBitAzimuth, 1, 0, 0.9, 0, 30},
        {"G, the site and the azimuth", kBitG | kBitSite | kBitAzimuth, 1, 0, 0, 40, 30},
        {"X, the site and the azimuth", kBitX | kBitSite | kBitAzimuth, 0, 0.5, 0, 40, 30},
        {"Y, the site and the azimuth", kBitY | kBitSite | kBitAzimuth, 0, 0, 0.9, 40, 30},
    };
    for (const Dial& c : cases) {
        SCOPED_TRACE(c.what);
        GnomonicInput in{c.mask, c.g, c.x, c.y, c.site, c.azimuth, true};
        const GnomonicResult r = ProjectGnomon(in);
        ASSERT_FALSE(r.solutions.empty());
        ExpectEveryStepEvaluates(r.working);
        const bool two = r.solutions.size() > 1;
        for (std::size_t k = 0; k < r.solutions.size(); ++k)
            for (const GnomonValue& value : r.solutions[k]) {
                const std::optional<double> last =
                    LastValueOf(r.working, GnomonicRowOf(value.quantity), two ? static_cast<int>(k) + 1 : 0);
                ASSERT_TRUE(last.has_value());
                EXPECT_TRUE(Close(*last, value.value)) << *last << " " << value.value;
            }
    }
}

}  // namespace
}  // namespace kelvad
