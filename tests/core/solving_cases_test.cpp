// Solving cases, relabelling steps and solving sequences: the documented edge
// cases, the mends, relabelling round trips, and every one of the forty masks against random
// spherical and plane triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "solver/solving_cases.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "drivers/triangle_driver.h"

namespace kelvad {
namespace {

using Real = long double;
constexpr Real kPi = 3.141592653589793238462643383279502884L;
constexpr Real kDegToRad = kPi / 180.0L;
constexpr Real kRadToDeg = 180.0L / kPi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kOneMetre = 9e-06;

const char* const kRowNames[6] = {"a", "b", "c", "A", "B", "C"};

struct Known {
    int row;
    double value;
};

// Every row of the triangle NaN (so that a row the solver forgot stays visibly unset), then the
// known rows in column 0.
void SetTriangle(std::initializer_list<Known> known) {
    ClearValueTable();
    for (int r = 0; r < kTriangleRows; ++r) Tvar[r][0] = Tvar[r][1] = kNaN;
    for (const Known& k : known) Tvar[k.row][0] = k.value;
}

using Snapshot = std::array<std::array<double, 2>, kTriangleRows>;
Snapshot Take() {
    Snapshot s{};
    for (int r = 0; r < kTriangleRows; ++r) s[r] = {Tvar[r][0], Tvar[r][1]};
    return s;
}

// Bitwise equality, so that NaN equals NaN: "writes nothing" means exactly nothing.
bool SameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }
void ExpectUntouched(const Snapshot& before, const std::string& what) {
    for (int r = 0; r < kTriangleRows; ++r)
        for (int col = 0; col < 2; ++col)
            EXPECT_TRUE(SameBits(Tvar[r][col], before[r][col]))
                << what << ": row " << kRowNames[r] << " column " << col << " was " << before[r][col] << ", now "
                << Tvar[r][col];
}

// ---------------------------------------------------------------------------------------------
// The documented edge cases, one table.

struct Expect {
    int row;
    double col0;
    double col1;
    double tolerance;
};

struct EdgeCase {
    const char* name;
    char solvingCase;
    std::vector<Known> known;
    int result;
    std::vector<Expect> expected;  // for result 0; for result 1 Tvar must be untouched
};

void PrintTo(const EdgeCase& ec, std::ostream* os) { *os << ec.name; }

double Deg(Real radians) { return static_cast<double>(radians * kRadToDeg); }

class SolvingCaseExamples : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SolvingCaseExamples, GivesTheDocumentedResult) {
    const EdgeCase& ec = GetParam();
    RecordingDialogs recorder;
    ScopedDialogs scoped(recorder);
    SetTriangle({});
    for (const Known& k : ec.known) Tvar[k.row][0] = k.value;
    const Snapshot before = Take();
    ASSERT_EQ(SolvingCase(ec.solvingCase), ec.result) << ec.name;
    if (ec.result != 0) {
        ExpectUntouched(before, ec.name);
        return;
    }
    for (const Expect& e : ec.expected) {
        EXPECT_NEAR(Tvar[e.row][0], e.col0, e.tolerance) << ec.name << " row " << kRowNames[e.row] << " column 0";
        EXPECT_NEAR(Tvar[e.row][1], e.col1, e.tolerance) << ec.name << " row " << kRowNames[e.row] << " column 1";
    }
    // Known rows are only read.
    for (const Known& k : ec.known) EXPECT_EQ(Tvar[k.row][0], k.value) << ec.name;
}

const double kAngle60 = Deg(std::acos(1.0L / 3));  // case '1' with three sides of 60 degrees

// Case 'E' with a = 3, b = 4, A = 30: c = 4 cos 30 +- sqrt(9 - 4).
const double kE30c1 = static_cast<double>(4 * std::cos(30 * kDegToRad) + std::sqrt(5.0L));
const double kE30c2 = static_cast<double>(4 * std::cos(30 * kDegToRad) - std::sqrt(5.0L));
const double kE30c5 = static_cast<double>(4 * std::cos(30 * kDegToRad) + std::sqrt(21.0L));

const EdgeCase kEdgeCases[] = {
    {"case1_90", '1', {{0, 90}, {1, 90}, {2, 90}}, 0, {{3, 90, 90, 1e-12}, {4, 90, 90, 1e-12}, {5, 90, 90, 1e-12}}},
    {"case1_60", '1', {{0, 60}, {1, 60}, {2, 60}}, 0,
     {{3, kAngle60, kAngle60, 1e-12}, {4, kAngle60, kAngle60, 1e-12}, {5, kAngle60, kAngle60, 1e-12}}},
    {"case1_perimeter360", '1', {{0, 120}, {1, 120}, {2, 120}}, 1, {}},
    {"case1_a_is_b_plus_c", '1', {{0, 100}, {1, 60}, {2, 40}}, 1, {}},
    {"case1_a_is_b_plus_c_b", '1', {{0, 170}, {1, 100}, {2, 70}}, 1, {}},
    {"case1_c_is_a_plus_b", '1', {{0, 2}, {1, 1}, {2, 3}}, 1, {}},
    {"case1_b_is_a_plus_c", '1', {{0, 89}, {1, 179}, {2, 90}}, 1, {}},
    {"case3_C0", '3', {{0, 50}, {1, 50}, {5, 0}}, 0, {{2, 0, 0, 0}, {3, 90, 90, 0}, {4, 90, 90, 0}}},
    {"case3_x_rounds_to_1", '3', {{0, 90}, {1, 90}, {5, 1e-10}}, 0, {{2, 0, 0, 0}, {3, 90, 90, 0}, {4, 90, 90, 0}}},
    {"case3_right", '3', {{0, 90}, {1, 90}, {5, 90}}, 0,
     {{2, 90, 90, 1e-12}, {3, 90, 90, 1e-12}, {4, 90, 90, 1e-12}}},
    {"case5_two", '5', {{0, 50}, {1, 60}, {3, 40}}, 0,
     {{2, 92.30, 13.69, 0.005}, {4, 46.61, 133.39, 0.005}, {5, 123.03, 11.45, 0.005}}},
    {"case5_one", '5', {{0, 80}, {1, 60}, {3, 40}}, 0, {{2, 130.93, 130.93, 0.005}}},
    {"case5_none", '5', {{0, 20}, {1, 60}, {3, 40}}, 1, {}},
    {"case5_degenerate", '5', {{0, 90}, {1, 90}, {3, 90}}, 0,
     {{2, -90, -90, 0}, {5, -90, -90, 0}, {4, 90, 90, 0}}},
    {"case5_degenerate_fails", '5', {{0, 80}, {1, 90}, {3, 90}}, 1, {}},
    {"caseA_345", 'A', {{0, 3}, {1, 4}, {2, 5}}, 0,
     {{3, Deg(std::atan2(3.0L, 4.0L)), Deg(std::atan2(3.0L, 4.0L)), 1e-12},
      {4, Deg(std::atan2(4.0L, 3.0L)), Deg(std::atan2(4.0L, 3.0L)), 1e-12},
      {5, 90, 90, 1e-12}}},
    {"caseA_flat", 'A', {{0, 3}, {1, 1}, {2, 2}}, 1, {}},
    {"caseB_angles_181", 'B', {{3, 60}, {4, 60}, {5, 61}}, 1, {}},
    {"caseC_345", 'C', {{0, 3}, {1, 4}, {5, 90}}, 0,
     {{2, 5, 5, 1e-15}, {3, Deg(std::atan2(3.0L, 4.0L)), Deg(std::atan2(3.0L, 4.0L)), 1e-12},
      {4, Deg(std::atan2(4.0L, 3.0L)), Deg(std::atan2(4.0L, 3.0L)), 1e-12}}},
    {"caseD_angles_180", 'D', {{2, 1}, {3, 100}, {4, 80}}, 1, {}},
    {"caseD_angles_190", 'D', {{2, 1}, {3, 100}, {4, 90}}, 1, {}},
    {"caseD_right", 'D', {{2, 1}, {3, 30}, {4, 60}}, 0,
     {{0, 0.5, 0.5, 1e-15}, {1, std::sqrt(0.75), std::sqrt(0.75), 1e-15}, {5, 90, 90, 1e-12}}},
    {"caseE_two", 'E', {{0, 3}, {1, 4}, {3, 30}}, 0, {{2, kE30c1, kE30c2, 1e-14}}},
    {"caseE_two_approx", 'E', {{0, 3}, {1, 4}, {3, 30}}, 0, {{2, 5.70, 1.23, 0.005}}},
    {"caseE_one", 'E', {{0, 5}, {1, 4}, {3, 30}}, 0, {{2, kE30c5, kE30c5, 1e-14}}},
    {"caseE_none_short", 'E', {{0, 1.9}, {1, 4}, {3, 30}}, 1, {}},
    {"caseE_none_obtuse", 'E', {{0, 3}, {1, 4}, {3, 120}}, 1, {}},
    {"caseF_angles_180", 'F', {{0, 1}, {3, 100}, {4, 80}}, 1, {}},
    {"caseF_angles_190", 'F', {{0, 1}, {3, 120}, {4, 70}}, 1, {}},
    {"caseF_right", 'F', {{0, 1}, {3, 90}, {4, 30}}, 0,
     {{1, 0.5, 0.5, 1e-15}, {2, std::sqrt(0.75), std::sqrt(0.75), 1e-15}, {5, 60, 60, 1e-12}}},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, SolvingCaseExamples, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& param) { return std::string(param.param.name); });

TEST(SolvingCases, UnknownCaseAndMaskChangeNothing) {
    SetTriangle({{0, 50}, {1, 60}, {3, 40}});
    const Snapshot before = Take();
    EXPECT_EQ(SolvingCase('2'), 1);
    EXPECT_EQ(SolvingCase('i'), 1);
    RelabelStep('x');
    EXPECT_EQ(SolvingSequence(0), nullptr);
    EXPECT_EQ(SolvingSequence(15), nullptr);  // four bits
    EXPECT_EQ(SolvingSequence(7 + 128), nullptr);
    EXPECT_EQ(SolveTriangle(0), 1);
    EXPECT_EQ(SolveTriangle(9), 1);  // a and A only
    EXPECT_EQ(SolveTriangle(63), 1);
    EXPECT_EQ(SolveTriangle(64 + 15), 1);
    ExpectUntouched(before, "unknown");
}

ScreenPoint TestOrigin(int form) { return form == 1 ? ScreenPoint{123, 45} : ScreenPoint{-1, -1}; }

TEST(SolvingCases, CaseBShowsProportionalGeometryAndFixesOneMetre) {
    RecordingDialogs recorder;
    ScopedDialogs scoped(recorder);
    SetFormOriginProvider(TestOrigin);
    ResetMessageTables();
    SetTriangle({{3, 60}, {4, 60}, {5, 60}});
    const int result = SolveTriangle(120);
    SetFormOriginProvider(nullptr);
    ASSERT_EQ(result, 0);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(Tvar[r][0], kOneMetre, 1e-20) << kRowNames[r];
        EXPECT_EQ(Tvar[r][0], Tvar[r][1]) << kRowNames[r];
    }
    EXPECT_EQ(Tvar[0][0], 9e-06);
    ASSERT_EQ(recorder.records.size(), 1u);
    const RecordingDialogs::Record& m = recorder.records[0];
    EXPECT_FALSE(m.choice);
    EXPECT_EQ(m.text, "Géométrie proportionnelle :\r\npour obtenir une géométrie réelle\r\ndécocher un angle et entrer un côté");
    EXPECT_EQ(m.text, Msg(1, 14));
    EXPECT_EQ(m.kind, MessageKind::Information);
    EXPECT_EQ(m.left, 123);
    EXPECT_EQ(m.top, 45);
}

TEST(SolvingCases, CaseBWithoutTriangleShowsNothing) {
    RecordingDialogs recorder;
    ScopedDialogs scoped(recorder);
    SetTriangle({{3, 60}, {4, 60}, {5, 61}});
    const Snapshot before = Take();
    EXPECT_EQ(SolveTriangle(120), 1);
    EXPECT_TRUE(recorder.records.empty());
    ExpectUntouched(before, "181 degrees");
    // 180 up to "same (double)" is a triangle.
    SetTriangle({{3, 60}, {4, 60}, {5, 60 + 5e-13}});
    EXPECT_EQ(SolveTriangle(120), 0);
    EXPECT_EQ(recorder.records.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Mends.

// A plane case that divides by a zero computed side fails and writes nothing: case 'C' with
// a = b and C = 0, case 'E' with A of 90 degrees or more and a = b (where rounding leaves the
// computed c1 at +-1e-19 * b rather than 0).
TEST(SolvingCaseMends, ZeroComputedSideFails) {
    struct Case {
        char solvingCase;
        double a, b, angle;
    };
    std::vector<Case> cases;
    for (double side : {1.0, 3.0, 0.37, 1e-4, 0.123456789, 9e-06, 2.7e-05}) {
        cases.push_back({'C', side, side, 0.0});
        for (double angleA : {90.0, 91.0, 100.0, 120.0, 135.0, 150.0, 179.0, 179.999999}) cases.push_back({'E', side, side, angleA});
    }
    for (const Case& c : cases) {
        const int angleRow = c.solvingCase == 'C' ? kRowAngleC : kRowAngleA;
        SetTriangle({{kRowA, c.a}, {kRowB, c.b}, {angleRow, c.angle}});
        const Snapshot before = Take();
        const std::string what = std::string(1, c.solvingCase) + " a=b=" + std::to_string(c.a) + " angle " +
                                 std::to_string(c.angle);
        EXPECT_EQ(SolvingCase(c.solvingCase), 1) << what;
        ExpectUntouched(before, what);
    }
}

TEST(SolvingCaseMends, ZeroSideThroughSequences) {
    // Mask 99 "C" and mask 78 "ijCji" (b, c, A known: the included angle is A).
    SetTriangle({{kRowA, 2e-05}, {kRowB, 2e-05}, {kRowAngleC, 0}});
    Snapshot before = Take();
    EXPECT_EQ(SolveTriangle(99), 1);
    ExpectUntouched(before, "mask 99");
    SetTriangle({{kRowB, 2e-05}, {kRowC, 2e-05}, {kRowAngleA, 0}});
    before = Take();
    EXPECT_EQ(SolveTriangle(78), 1);
    ExpectUntouched(before, "mask 78");
    // Mask 77 "jEj" (a, c, A known) with A obtuse and a = c.
    SetTriangle({{kRowA, 3e-05}, {kRowC, 3e-05}, {kRowAngleA, 120}});
    before = Take();
    EXPECT_EQ(SolveTriangle(77), 1);
    ExpectUntouched(before, "mask 77");
}

// Flat plane triangles typed as decimals: two angles that sum to 180 (cases 'D' and 'F', through
// every mask that reaches them) or a side that is the sum of the two others (case 'A'). In
// binary the sums miss by a few ulps (33.3 + 146.7 is 180 - 1.4e-14), which must still read as
// no triangle, while a sum just below the limit still solves.
TEST(SolvingCaseMends, FlatPlaneTrianglesTypedAsDecimals) {
    const auto typed = [](int row, double value, int unit) {
        const ReadResult r = StrToVal(std::to_string(value), RowNotation{row, unit, 0, ""});
        EXPECT_FALSE(r.failed) << value;
        return r.value;
    };
    const std::pair<double, double> flatAngles[] = {{33.3, 146.7}, {146.7, 33.3}, {100.1, 79.9}, {0.7, 179.3},
                                                     {60.3, 119.7}, {12.34, 167.66}};
    const int angleMasks[] = {92, 106, 113, 89, 90, 105, 108, 114, 116};  // 'D' three times, 'F' six
    for (int mask : angleMasks) {
        std::vector<int> angles;
        int side = -1;
        for (int row = 0; row < kTriangleRows; ++row) {
            if (!(mask & (1 << row))) continue;
            if (row < 3)
                side = row;
            else
                angles.push_back(row);
        }
        ASSERT_EQ(angles.size(), 2u);
        for (const auto& [x, y] : flatAngles) {
            for (double dropped : {0.0, 0.1}) {
                const std::string what = "mask " + std::to_string(mask) + " angles " + std::to_string(x) + " + " +
                                         std::to_string(y - dropped);
                SetTriangle({{side, typed(side, 1086, kUnitMetre)},
                             {angles[0], typed(angles[0], x, kUnitDeg)},
                             {angles[1], typed(angles[1], y - dropped, kUnitDeg)}});
                const Snapshot before = Take();
                const int result = SolveTriangle(mask);
                if (dropped == 0) {
                    EXPECT_EQ(result, 1) << what << ": solved with sides " << Tvar[0][0] << ", " << Tvar[1][0]
                                         << ", " << Tvar[2][0];
                    ExpectUntouched(before, what);
                } else {
                    ASSERT_EQ(result, 0) << what;
                    // The third angle is the 0.1 degree left, not a rounding residue.
                    const int third = kRowAngleA + kRowAngleB + kRowAngleC - angles[0] - angles[1];
                    EXPECT_NEAR(Tvar[third][0], 0.1, 1e-9) << what;
                }
            }
        }
    }
    // Case 'A' (mask 71): a side the sum of the two others, in every position and unit.
    struct Sides {
        double big, small1, small2;
        int unit;
    };
    const Sides flatSides[] = {{1086, 254, 832, kUnitMetre}, {0.3, 0.1, 0.2, kUnitKm},
                               {12.7, 3.3, 9.4, kUnitMetre}, {1.1, 0.7, 0.4, kUnitNauticalMile}};
    for (const Sides& s : flatSides) {
        const double order[3][3] = {{s.big, s.small1, s.small2}, {s.small1, s.big, s.small2},
                                    {s.small1, s.small2, s.big}};
        for (const auto& sides : order) {
            const std::string what = "sides " + std::to_string(sides[0]) + ", " + std::to_string(sides[1]) + ", " +
                                     std::to_string(sides[2]);
            SetTriangle({{kRowA, typed(kRowA, sides[0], s.unit)},
                         {kRowB, typed(kRowB, sides[1], s.unit)},
                         {kRowC, typed(kRowC, sides[2], s.unit)}});
            const Snapshot before = Take();
            EXPECT_EQ(SolveTriangle(71), 1) << what;
            ExpectUntouched(before, what);
        }
    }
    // A side just shorter than the sum still gives a (thin) triangle.
    SetTriangle({{kRowA, typed(kRowA, 1085.9, kUnitMetre)},
                 {kRowB, typed(kRowB, 254, kUnitMetre)},
                 {kRowC, typed(kRowC, 832, kUnitMetre)}});
    ASSERT_EQ(SolveTriangle(71), 0);
    EXPECT_GT(Tvar[kRowAngleA][0], 170);
}

// The plane cases clamp the arc cosine: with C tiny, cos C rounds to 1 and the arguments for
// A and B land a few 1e-19 outside [-1, 1]; the plain arc cosine would give NaN.
TEST(SolvingCaseMends, PlaneArcCosineIsClamped) {
    struct Case {
        double a, b, angleC;
    };
    const Case cases[] = {{4.71, 0.74, 1e-9}, {5.7, 6.35, 1e-9}, {4.51, 0.21, 1e-9}, {7.9, 2.22, 1e-9}};
    for (const Case& c : cases) {
        // The precondition of the test: some argument really is outside [-1, 1].
        const Real a = c.a, b = c.b;
        const Real side = std::sqrt(a * a + b * b - 2 * a * b * std::cos(c.angleC * kDegToRad));
        const Real xA = (b * b + side * side - a * a) / 2 / b / side;
        const Real xB = (side * side + a * a - b * b) / 2 / side / a;
        ASSERT_TRUE(std::fabs(xA) > 1 || std::fabs(xB) > 1) << c.a << " " << c.b;
        SetTriangle({{kRowA, c.a}, {kRowB, c.b}, {kRowAngleC, c.angleC}});
        ASSERT_EQ(SolvingCase('C'), 0);
        for (int r : {kRowC, kRowAngleA, kRowAngleB})
            for (int col = 0; col < 2; ++col) {
                EXPECT_TRUE(std::isfinite(Tvar[r][col])) << kRowNames[r];
                EXPECT_GE(Tvar[r][col], 0.0) << kRowNames[r];
                EXPECT_LE(Tvar[r][col], 180.0) << kRowNames[r];
            }
        EXPECT_NEAR(Tvar[kRowC][0], std::fabs(c.a - c.b), 1e-9);
        // A flat triangle: one of A, B is 180 (opposite the longer side), the other 0.
        EXPECT_NEAR(std::max(Tvar[kRowAngleA][0], Tvar[kRowAngleB][0]), 180.0, 1e-6);
        EXPECT_NEAR(std::min(Tvar[kRowAngleA][0], Tvar[kRowAngleB][0]), 0.0, 1e-6);
    }
}

// The polar step keeps the undetermined marker: the degenerate case '5' reached through a 'p'
// sequence (one side and two angles, all 90) ends with -90 in the free pair, not 270.
TEST(SolvingCaseMends, PolarStepKeepsTheMarker) {
    struct Case {
        int mask;
        int freeSide;     // the pair left free: this side and its opposite angle get the marker
        int rightAngle;   // the other computed row: 90
    };
    // Known: one side and two angles. With A = B = 90, C is the pole of c: a = b = 90 and c = C free.
    const Case cases[] = {
        {25, kRowC, kRowB},  // a, A, B
        {26, kRowC, kRowA},  // b, A, B
        {41, kRowB, kRowC},  // a, A, C
        {44, kRowB, kRowA},  // c, A, C
        {50, kRowA, kRowC},  // b, B, C
        {52, kRowA, kRowB},  // c, B, C
    };
    for (const Case& c : cases) {
        SetTriangle({});
        for (int r = 0; r < kTriangleRows; ++r)
            if (c.mask & (1 << r)) Tvar[r][0] = 90;
        ASSERT_NE(std::string(SolvingSequence(c.mask)).find('p'), std::string::npos);
        ASSERT_EQ(SolveTriangle(c.mask), 0) << c.mask;
        for (int col = 0; col < 2; ++col) {
            EXPECT_EQ(Tvar[c.freeSide][col], kUndeterminedMarker) << c.mask;
            EXPECT_EQ(Tvar[c.freeSide + 3][col], kUndeterminedMarker) << c.mask;
            EXPECT_TRUE(IsUndeterminedMarker(Tvar[c.freeSide][col])) << c.mask;
            EXPECT_EQ(Tvar[c.rightAngle][col], 90.0) << c.mask;
        }
        for (int r = 0; r < kTriangleRows; ++r)
            if (c.mask & (1 << r)) {
                EXPECT_EQ(Tvar[r][0], 90.0) << c.mask << " known row " << kRowNames[r];
            }
    }
    // The non-'p' arrangements of the same degenerate data (two sides and the angle opposite
    // one) store the marker directly; a polar step on its own keeps it.
    SetTriangle({{kRowA, 90}, {kRowB, 90}, {kRowAngleA, 90}});
    ASSERT_EQ(SolveTriangle(11), 0);
    EXPECT_EQ(Tvar[kRowC][0], kUndeterminedMarker);
    RelabelStep('p');
    EXPECT_EQ(Tvar[kRowAngleC][0], kUndeterminedMarker);
    EXPECT_EQ(Tvar[kRowC][0], kUndeterminedMarker);
    EXPECT_EQ(Tvar[kRowAngleA][0], 90.0);  // from side a = 90
    // Any value of -45 or less is the marker and becomes exactly -90; above it, 180 - v.
    SetTriangle({{kRowA, -45}, {kRowB, -90.5}, {kRowC, -44.9}, {kRowAngleA, 0}, {kRowAngleB, 179}, {kRowAngleC, 1e-300}});
    RelabelStep('p');
    EXPECT_EQ(Tvar[kRowAngleA][0], -90.0);
    EXPECT_EQ(Tvar[kRowAngleB][0], -90.0);
    EXPECT_EQ(Tvar[kRowAngleC][0], 224.9);
    EXPECT_EQ(Tvar[kRowA][0], 180.0);
    EXPECT_EQ(Tvar[kRowB][0], 1.0);
    EXPECT_EQ(Tvar[kRowC][0], 180.0);
}

// ---------------------------------------------------------------------------------------------
// Relabelling steps and the table of sequences.

void FillDistinct() {
    SetTriangle({});
    for (int r = 0; r < kTriangleRows; ++r) {
        Tvar[r][0] = 10.0 + 13.1 * r;
        Tvar[r][1] = 3.7 + 17.3 * r;
    }
}

TEST(RelabelSteps, ActAsDescribed) {
    FillDistinct();
    const Snapshot s = Take();
    RelabelStep('i');
    const int iMap[6] = {1, 0, 2, 4, 3, 5};
    for (int r = 0; r < 6; ++r) EXPECT_EQ((std::array<double, 2>{Tvar[r][0], Tvar[r][1]}), s[iMap[r]]) << r;
    FillDistinct();
    RelabelStep('j');
    const int jMap[6] = {0, 2, 1, 3, 5, 4};
    for (int r = 0; r < 6; ++r) EXPECT_EQ((std::array<double, 2>{Tvar[r][0], Tvar[r][1]}), s[jMap[r]]) << r;
    FillDistinct();
    RelabelStep('p');
    for (int r = 0; r < 6; ++r)
        for (int col = 0; col < 2; ++col) EXPECT_EQ(Tvar[r][col], 180.0 - s[(r + 3) % 6][col]) << r;
}

TEST(RelabelSteps, EachStepUndoesItself) {
    for (const char* seq : {"ii", "jj", "ijji", "jiij", "ijiiji", "pp", "pijjip", "pjiijp", "pijiijip"}) {
        FillDistinct();
        const Snapshot s = Take();
        for (const char* p = seq; *p; ++p) RelabelStep(*p);
        const bool polar = std::string(seq).find('p') != std::string::npos;
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 2; ++col) {
                if (polar)
                    EXPECT_NEAR(Tvar[r][col], s[r][col], 1e-13) << seq << " " << r;
                else
                    EXPECT_EQ(Tvar[r][col], s[r][col]) << seq << " " << r;
            }
    }
}

// The known rows of each solving case, as a bit mask.
int CaseKnownMask(char c) {
    switch (c) {
        case '1': case 'A': return 0b000111;  // a, b, c
        case '3': case 'C': return 0b100011;  // a, b, C
        case '5': case 'E': return 0b001011;  // a, b, A
        case 'B': return 0b111000;            // A, B, C
        case 'D': return 0b011100;            // c, A, B
        case 'F': return 0b011001;            // a, A, B
        default: return -1;
    }
}

bool IsStep(char c) { return c == 'i' || c == 'j' || c == 'p'; }

TEST(SolvingSequences, TableIsComplete) {
    const auto table = SolvingSequences();
    ASSERT_EQ(table.size(), 40u);
    std::vector<int> masks;
    for (const SolvingSequenceEntry& e : table) {
        masks.push_back(e.mask);
        EXPECT_EQ(std::popcount(static_cast<unsigned>(e.mask & 63)), 3) << e.mask;
        EXPECT_EQ(e.mask & ~127, 0) << e.mask;
        EXPECT_STREQ(SolvingSequence(e.mask), e.sequence);
        // Exactly one solving case, spherical for spherical masks and plane for plane ones,
        // with the steps after it the steps before it in reverse order.
        const std::string seq = e.sequence;
        int cases = 0;
        size_t at = 0;
        for (size_t k = 0; k < seq.size(); ++k)
            if (!IsStep(seq[k])) {
                ++cases;
                at = k;
            }
        ASSERT_EQ(cases, 1) << seq;
        const bool plane = (e.mask & kPlaneMaskFlag) != 0;
        EXPECT_EQ(plane, seq[at] >= 'A' && seq[at] <= 'F') << seq;
        const std::string before = seq.substr(0, at), after = seq.substr(at + 1);
        EXPECT_EQ(std::string(before.rbegin(), before.rend()), after) << seq;
        if (plane) {
            EXPECT_EQ(seq.find('p'), std::string::npos) << seq;
        }
    }
    std::sort(masks.begin(), masks.end());
    EXPECT_EQ(std::adjacent_find(masks.begin(), masks.end()), masks.end());
    // Every choice of three of the six rows, once spherical and once plane.
    int expected = 0;
    for (int m = 0; m < 64; ++m)
        if (std::popcount(static_cast<unsigned>(m)) == 3) {
            EXPECT_NE(SolvingSequence(m), nullptr) << m;
            EXPECT_NE(SolvingSequence(m + kPlaneMaskFlag), nullptr) << m;
            expected += 2;
        }
    EXPECT_EQ(expected, 40);
}

// The steps before the case bring the mask's known rows onto the case's known rows, and the
// steps after it bring every row back: exactly without 'p', up to rounding with it.
TEST(SolvingSequences, StepsCarryKnownRowsToTheCaseAndBack) {
    for (const SolvingSequenceEntry& e : SolvingSequences()) {
        const std::string seq = e.sequence;
        SetTriangle({});
        for (int r = 0; r < kTriangleRows; ++r) {
            const bool known = (e.mask >> r) & 1;
            Tvar[r][0] = known ? 20.0 + r : 70.0;  // 70 and its polar image 110 mark unknown rows
            Tvar[r][1] = known ? 30.0 + r : 70.0;
        }
        const Snapshot s = Take();
        size_t k = 0;
        for (; IsStep(seq[k]); ++k) RelabelStep(seq[k]);
        const int caseKnown = CaseKnownMask(seq[k]);
        ASSERT_GT(caseKnown, 0) << seq;
        for (int r = 0; r < kTriangleRows; ++r) {
            const bool unknownHere = Tvar[r][0] == 70.0 || Tvar[r][0] == 110.0;
            EXPECT_EQ(((caseKnown >> r) & 1) != 0, !unknownHere) << "mask " << e.mask << " " << seq << " row " << r;
        }
        for (++k; k < seq.size(); ++k) RelabelStep(seq[k]);
        const bool polar = seq.find('p') != std::string::npos;
        for (int r = 0; r < kTriangleRows; ++r)
            for (int col = 0; col < 2; ++col) {
                if (polar)
                    EXPECT_NEAR(Tvar[r][col], s[r][col], 1e-13) << seq << " row " << r;
                else
                    EXPECT_EQ(Tvar[r][col], s[r][col]) << seq << " row " << r;
            }
    }
}

// ---------------------------------------------------------------------------------------------
// Property test: random triangles through every mask.

// A portable uniform draw in [0, 1) from a fixed-seed 64-bit Mersenne twister.
struct Random {
    std::mt19937_64 engine;
    explicit Random(std::uint64_t seed) : engine(seed) {}
    Real Uniform() { return static_cast<Real>(engine() >> 11) * 0x1p-53L; }
};

using Triangle = std::array<double, 6>;  // a, b, c, A, B, C

struct Vec3 {
    Real x, y, z;
};
Vec3 Cross(const Vec3& u, const Vec3& v) { return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x}; }
Real Dot(const Vec3& u, const Vec3& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }
Real Norm(const Vec3& u) { return std::sqrt(Dot(u, u)); }

bool WithinLimits(const Triangle& t, int firstAngle, double low, double high) {
    for (int r = firstAngle; r < 6; ++r)
        if (!(t[r] >= low && t[r] <= high)) return false;
    return true;
}

// Spherical triangles from three random points of the unit sphere; sides and angles kept in
// [5, 175] degrees so that no triangle is near-degenerate.
std::vector<Triangle> SphericalTriangles(int count, std::uint64_t seed) {
    Random rnd(seed);
    std::vector<Triangle> out;
    while (static_cast<int>(out.size()) < count) {
        Vec3 p[3];
        for (Vec3& v : p) {
            const Real z = 2 * rnd.Uniform() - 1, phi = 2 * kPi * rnd.Uniform();
            const Real rho = std::sqrt(1 - z * z);
            v = {rho * std::cos(phi), rho * std::sin(phi), z};
        }
        Triangle t{};
        for (int i = 0; i < 3; ++i) {
            const Vec3& u = p[(i + 1) % 3];
            const Vec3& v = p[(i + 2) % 3];
            t[i] = static_cast<double>(std::atan2(Norm(Cross(u, v)), Dot(u, v)) * kRadToDeg);
        }
        const Real det = std::fabs(Dot(p[0], Cross(p[1], p[2])));
        for (int i = 0; i < 3; ++i) {
            const Vec3& vertex = p[i];
            const Vec3 n1 = Cross(vertex, p[(i + 1) % 3]), n2 = Cross(vertex, p[(i + 2) % 3]);
            t[3 + i] = static_cast<double>(std::atan2(det * Norm(vertex), Dot(n1, n2)) * kRadToDeg);
        }
        if (WithinLimits(t, 0, 5, 175)) out.push_back(t);
    }
    return out;
}

// Plane triangles from three random points of a square whose size spans 1e-4 to 1 (the
// internal length unit: 1e-4 is about 11 m); sides kept in [1e-4, 1], angles in [5, 175].
std::vector<Triangle> PlaneTriangles(int count, std::uint64_t seed) {
    Random rnd(seed);
    std::vector<Triangle> out;
    while (static_cast<int>(out.size()) < count) {
        const Real size = std::pow(10.0L, -3.7L + 3.5L * rnd.Uniform());
        Real x[3], y[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = size * rnd.Uniform();
            y[i] = size * rnd.Uniform();
        }
        Triangle t{};
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            t[i] = static_cast<double>(std::hypot(x[j] - x[k], y[j] - y[k]));
            const Real ux = x[j] - x[i], uy = y[j] - y[i], vx = x[k] - x[i], vy = y[k] - y[i];
            t[3 + i] = static_cast<double>(std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * kRadToDeg);
        }
        bool sidesOk = true;
        for (int i = 0; i < 3; ++i) sidesOk = sidesOk && t[i] >= 1e-4 && t[i] <= 1;
        if (sidesOk && WithinLimits(t, 3, 5, 175)) out.push_back(t);
    }
    return out;
}

// Agreement: angles and spherical sides within 1e-9 degree or relative 1e-9; plane sides
// relative 1e-9.
double Error(double got, double want, bool planeSide) {
    const double diff = std::fabs(got - want);
    const double rel = diff / std::fabs(want);
    return planeSide ? rel : std::min(diff, rel);
}
constexpr double kTolerance = 1e-9;

struct PropertyStats {
    double worst = 0;
    int secondColumn = 0;
    int twoSolutions = 0;
};

// Runs every mask of one kind over the triangles and checks the three computed parameters.
void CheckAllMasks(const std::vector<Triangle>& triangles, bool plane, PropertyStats& stats) {
    RecordingDialogs recorder;
    recorder.keepRecords = false;
    ScopedDialogs scoped(recorder);
    for (const SolvingSequenceEntry& e : SolvingSequences()) {
        if (((e.mask & kPlaneMaskFlag) != 0) != plane) continue;
        const int known = e.mask & 63;
        const bool proportional = plane && known == 0b111000;  // mask 120: the scale is fixed to one metre
        for (size_t n = 0; n < triangles.size(); ++n) {
            const Triangle& t = triangles[n];
            SetTriangle({});
            for (int r = 0; r < kTriangleRows; ++r)
                if ((known >> r) & 1) Tvar[r][0] = t[r];
            const std::string what = "mask " + std::to_string(e.mask) + " \"" + e.sequence + "\" triangle " +
                                     std::to_string(n);
            ASSERT_EQ(SolveTriangle(e.mask), 0) << what;
            // Known rows come back: exactly, or up to the rounding of 180 - (180 - v).
            for (int r = 0; r < kTriangleRows; ++r)
                if ((known >> r) & 1) {
                    EXPECT_NEAR(Tvar[r][0], t[r], 1e-12) << what << " known " << kRowNames[r];
                }
            double worstOfColumn[2] = {0, 0};
            for (int col = 0; col < 2; ++col)
                for (int r = 0; r < kTriangleRows; ++r) {
                    if ((known >> r) & 1) continue;
                    const bool planeSide = plane && r < 3;
                    double err = 0;
                    if (proportional)
                        err = r == 0 ? Error(Tvar[0][col], kOneMetre, true)
                                     : Error(Tvar[r][col] / Tvar[0][col], t[r] / t[0], true);
                    else
                        err = Error(Tvar[r][col], t[r], planeSide);
                    if (!(err <= worstOfColumn[col])) worstOfColumn[col] = std::isnan(err) ? INFINITY : err;
                }
            const int best = worstOfColumn[0] <= worstOfColumn[1] ? 0 : 1;
            EXPECT_LE(worstOfColumn[best], kTolerance)
                << what << ": a b c A B C = " << t[0] << " " << t[1] << " " << t[2] << " " << t[3] << " " << t[4] << " "
                << t[5] << "; column 0 error " << worstOfColumn[0] << ", column 1 error " << worstOfColumn[1];
            stats.worst = std::max(stats.worst, worstOfColumn[best]);
            if (best == 1) ++stats.secondColumn;
            bool two = false;
            for (int r = 0; r < kTriangleRows; ++r) two = two || (!((known >> r) & 1) && Tvar[r][0] != Tvar[r][1]);
            if (two) ++stats.twoSolutions;
        }
    }
}

TEST(SolvingProperty, SphericalTrianglesThroughEveryMask) {
    const std::vector<Triangle> triangles = SphericalTriangles(400, 20240601);
    PropertyStats stats;
    CheckAllMasks(triangles, false, stats);
    // Both columns are exercised: some triangles are the second solution of the ambiguous case.
    EXPECT_GT(stats.twoSolutions, 0);
    EXPECT_GT(stats.secondColumn, 0);
    RecordProperty("worst_error", std::to_string(stats.worst));
    std::printf("spherical: worst error %.3g, two solutions %d, matched column 1 %d\n", stats.worst,
                stats.twoSolutions, stats.secondColumn);
}

TEST(SolvingProperty, PlaneTrianglesThroughEveryMask) {
    const std::vector<Triangle> triangles = PlaneTriangles(400, 19700101);
    PropertyStats stats;
    CheckAllMasks(triangles, true, stats);
    EXPECT_GT(stats.twoSolutions, 0);
    EXPECT_GT(stats.secondColumn, 0);
    RecordProperty("worst_error", std::to_string(stats.worst));
    std::printf("plane: worst error %.3g, two solutions %d, matched column 1 %d\n", stats.worst, stats.twoSolutions,
                stats.secondColumn);
}

// Whatever column the generated triangle matched, the other column of a two-solution result
// is a triangle too: it satisfies the law of sines with the known rows.
TEST(SolvingProperty, SecondSolutionsAreTriangles) {
    const std::vector<Triangle> sph = SphericalTriangles(200, 7), pl = PlaneTriangles(200, 8);
    int checked = 0;
    for (const SolvingSequenceEntry& e : SolvingSequences()) {
        const bool plane = (e.mask & kPlaneMaskFlag) != 0;
        if (e.mask == 120) continue;
        for (const Triangle& t : plane ? pl : sph) {
            SetTriangle({});
            for (int r = 0; r < kTriangleRows; ++r)
                if ((e.mask >> r) & 1) Tvar[r][0] = t[r];
            ASSERT_EQ(SolveTriangle(e.mask), 0);
            for (int col = 0; col < 2; ++col) {
                Real ratio[3];
                for (int i = 0; i < 3; ++i) {
                    const Real side = (e.mask >> i) & 1 ? Tvar[i][0] : Tvar[i][col];
                    const Real angle = (e.mask >> (i + 3)) & 1 ? Tvar[i + 3][0] : Tvar[i + 3][col];
                    ratio[i] = (plane ? side : std::sin(side * kDegToRad)) / std::sin(angle * kDegToRad);
                }
                for (int i = 1; i < 3; ++i)
                    EXPECT_NEAR(static_cast<double>(ratio[i] / ratio[0]), 1.0, 1e-8) << "mask " << e.mask << " col " << col;
                if (plane) {
                    Real sum = 0;
                    for (int i = 3; i < 6; ++i) sum += (e.mask >> i) & 1 ? Tvar[i][0] : Tvar[i][col];
                    EXPECT_NEAR(static_cast<double>(sum), 180.0, 1e-9) << "mask " << e.mask << " col " << col;
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace kelvad
