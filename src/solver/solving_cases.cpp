// The nine solving cases, the three relabelling steps and the table of solving sequences.
// Intermediate expressions are long double (80-bit on x86-64); results are rounded to double
// once, when stored into Tvar.
#include "solver/solving_cases.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

using Real = long double;

constexpr Real kPi = 3.141592653589793238462643383279502884L;
constexpr Real kHalfPi = kPi / 2;
// Both factors are formed in the extended type, so conversions keep the 64-bit mantissa.
constexpr Real kDegToRad = kPi / 180.0L;
constexpr Real kRadToDeg = 180.0L / kPi;

// One metre in the internal length unit: case 'B' fixes side a to it.
constexpr double kOneMetre = 9e-06;

// "near zero", on radians.
bool NearZero(Real x) { return std::fabs(x) <= 1e-12L; }

// "same (extended)", on radians.
bool SameExtended(Real x, Real y) {
    return std::fabs(x - y) <= std::max(std::min(std::fabs(x), std::fabs(y)) * 1e-16L, 1e-16L);
}

// "same (double)", on degrees.
bool SameDouble(double x, double y) {
    return std::fabs(x - y) <= std::max(std::min(std::fabs(x), std::fabs(y)) * 1e-12, 1e-12);
}

// x >= y, counting "same (extended)" as equal. Case '1' uses it for its no-triangle test: the
// radian conversion can leave a degenerate triangle one unit in the last place inside, e.g.
// a = b = c = 120 gives s one ulp below pi, which geometry calls no solution.
bool AtLeastExtended(Real x, Real y) { return x >= y || SameExtended(x, y); }

// x >= y, counting "same (double)" as equal. The plane cases compare sums of typed values
// with it: 33.3 + 146.7 is 180 less 1.4e-14 in binary and a = b + c in metres misses by a
// few ulps, which must read as the flat triangle they are, not as a thin one.
bool AtLeastDouble(Real x, Real y) {
    return x >= y || SameDouble(static_cast<double>(x), static_cast<double>(y));
}

// acos*: the clamped arc cosine. Every case uses it, the plane cases too: the plain arc
// cosine gives NaN for an argument pushed just outside [-1, 1] by rounding.
Real AcosClamped(Real x) {
    if (x >= 1) return 0;
    if (x <= -1) return kPi;
    return std::acos(x);
}

// A computed plane side that a case divides by is taken as zero (a mend: no solution) when it
// is not above this fraction of the longer known side. Rounding leaves a side that should be
// zero at a few 1e-19 of the known sides, of either sign (case 'E' with A obtuse and a = b gives
// c1 = +-1e-19 * b), while the smallest real c1 of case 'E', (a - b) / |cos A| with a one ulp
// above b, is above 1.1e-16 of them.
constexpr Real kZeroSideFraction = 1e-16L;
bool IsZeroSide(Real side, Real a, Real b) { return !(side > kZeroSideFraction * std::max(a, b)); }

Real Value(int row) { return Tvar[row][0]; }
Real Radians(int row) { return Value(row) * kDegToRad; }

// C = 180 - A - B for cases 'D' and 'F'; false when A + B reaches 180 within the rounding
// of the inputs.
bool ThirdAngle(Real& angleC) {
    const Real sum = Value(kRowAngleA) + Value(kRowAngleB);
    if (AtLeastDouble(sum, 180)) return false;
    angleC = 180 - sum;
    return true;
}

void Store(int row, Real col0, Real col1) {
    Tvar[row][0] = static_cast<double>(col0);
    Tvar[row][1] = static_cast<double>(col1);
}
void Store(int row, Real value) { Store(row, value, value); }
void StoreDegrees(int row, Real col0, Real col1) { Store(row, col0 * kRadToDeg, col1 * kRadToDeg); }
void StoreDegrees(int row, Real radians) { StoreDegrees(row, radians, radians); }

// An arc in radians with its sine and cosine, each computed once (the long double functions
// dominate the cost of a case).
struct Arc {
    Real rad, sin, cos;
    explicit Arc(Real radians) : rad(radians), sin(std::sin(radians)), cos(std::cos(radians)) {}
};

// Law of cosines on the sphere: the angle opposite side x, between sides y and z.
Real SphericalAngle(const Arc& x, const Arc& y, const Arc& z) {
    return AcosClamped((x.cos - y.cos * z.cos) / y.sin / z.sin);
}

// Law of cosines in the plane: the angle opposite side x, between sides y and z (lengths).
Real PlaneAngle(Real x, Real y, Real z) { return AcosClamped((y * y + z * z - x * x) / 2 / y / z); }

// Case '1', spherical: a, b, c known; A, B, C computed.
int SphericalThreeSides() {
    const Arc a(Radians(kRowA)), b(Radians(kRowB)), c(Radians(kRowC));
    const Real s = (a.rad + b.rad + c.rad) / 2;
    if (AtLeastExtended(s, kPi) || AtLeastExtended(a.rad, s) || AtLeastExtended(b.rad, s) ||
        AtLeastExtended(c.rad, s))
        return 1;
    const Real angleA = SphericalAngle(a, b, c);
    const Real angleB = SphericalAngle(b, c, a);
    const Real angleC = SphericalAngle(c, a, b);
    StoreDegrees(kRowAngleA, angleA);
    StoreDegrees(kRowAngleB, angleB);
    StoreDegrees(kRowAngleC, angleC);
    return 0;
}

// Case '3', spherical: a, b, C known; c, A, B computed. Never fails.
int SphericalTwoSidesIncluded() {
    const Arc a(Radians(kRowA)), b(Radians(kRowB));
    const Real x = a.sin * b.sin * std::cos(Radians(kRowAngleC)) + a.cos * b.cos;
    Real c = 0, angleA = kHalfPi, angleB = kHalfPi;
    if (x >= 1) {
        c = 0;
    } else if (x <= -1) {
        c = kPi;
    } else {
        const Arc side(std::acos(x));
        c = side.rad;
        angleA = SphericalAngle(a, b, side);
        angleB = SphericalAngle(b, side, a);
    }
    StoreDegrees(kRowC, c);
    StoreDegrees(kRowAngleA, angleA);
    StoreDegrees(kRowAngleB, angleB);
    return 0;
}

// Case '5', spherical: a, b, A known; c, B, C computed, with two solutions when the data
// admit two (column 0 holds the longer c).
int SphericalTwoSidesOpposite() {
    const Arc a(Radians(kRowA)), b(Radians(kRowB));
    const Real angleA = Radians(kRowAngleA);
    if (SameExtended(b.rad, kHalfPi) && SameExtended(angleA, kHalfPi)) {
        if (!SameExtended(a.rad, kHalfPi)) return 1;
        // c equals C but is otherwise free.
        Store(kRowC, kUndeterminedMarker);
        Store(kRowAngleC, kUndeterminedMarker);
        Store(kRowAngleB, 90.0L);
        return 0;
    }
    const Real p = b.sin * std::cos(angleA), q = b.cos;
    const Real r = std::sqrt(p * p + q * q);
    const Real x = a.cos / r;
    if (std::fabs(x) > 1) return 1;
    const Real phi = std::atan2(p, q);
    const Real theta = std::acos(x);
    Real c1 = phi + theta;
    if (c1 > kPi || SameExtended(c1, kPi)) c1 -= 2 * kPi;
    Real c2 = phi - theta;
    if (c2 < -kPi && !SameExtended(c2, -kPi)) c2 += 2 * kPi;
    if (c2 > c1) std::swap(c1, c2);
    const auto usable = [](Real c) { return c > 0 && !NearZero(c); };
    if (!usable(c1) && !usable(c2)) return 1;  // c1 >= c2: c2 usable implies c1 usable
    if (!usable(c2)) c2 = c1;
    const Arc side1(c1);
    const Real angleB1 = SphericalAngle(b, side1, a), angleC1 = SphericalAngle(side1, a, b);
    Real angleB2 = angleB1, angleC2 = angleC1;
    if (c2 != c1) {
        const Arc side2(c2);
        angleB2 = SphericalAngle(b, side2, a);
        angleC2 = SphericalAngle(side2, a, b);
    }
    StoreDegrees(kRowC, c1, c2);
    StoreDegrees(kRowAngleB, angleB1, angleB2);
    StoreDegrees(kRowAngleC, angleC1, angleC2);
    return 0;
}

// Case 'A', plane: a, b, c known; A, B, C computed.
int PlaneThreeSides() {
    const Real a = Value(kRowA), b = Value(kRowB), c = Value(kRowC);
    const Real s = (a + b + c) / 2;
    if (AtLeastDouble(a, s) || AtLeastDouble(b, s) || AtLeastDouble(c, s)) return 1;
    const Real angleA = PlaneAngle(a, b, c);
    const Real angleB = PlaneAngle(b, c, a);
    const Real angleC = PlaneAngle(c, a, b);
    StoreDegrees(kRowAngleA, angleA);
    StoreDegrees(kRowAngleB, angleB);
    StoreDegrees(kRowAngleC, angleC);
    return 0;
}

// Case 'B', plane: A, B, C known; a, b, c computed in proportion, with a fixed to one metre.
int PlaneThreeAngles() {
    const double sum = static_cast<double>(Value(kRowAngleA) + Value(kRowAngleB) + Value(kRowAngleC));
    if (!SameDouble(sum, 180.0)) return 1;
    const ScreenPoint origin = FormOrigin(1);
    Dialogs().ShowMsg(Msg(1, 14), MessageKind::Information, origin.left, origin.top);
    const Real a = kOneMetre;
    const Real sinA = std::sin(Radians(kRowAngleA));
    const Real b = a * std::sin(Radians(kRowAngleB)) / sinA;
    const Real c = a * std::sin(Radians(kRowAngleC)) / sinA;
    Store(kRowA, a);
    Store(kRowB, b);
    Store(kRowC, c);
    return 0;
}

// Case 'C', plane: a, b, C known; c, A, B computed. Fails (a mend) only when c is zero, as
// with a = b and C = 0, since A and B divide by it.
int PlaneTwoSidesIncluded() {
    const Real a = Value(kRowA), b = Value(kRowB);
    const Real c = std::sqrt(a * a + b * b - 2 * a * b * std::cos(Radians(kRowAngleC)));
    if (IsZeroSide(c, a, b)) return 1;
    const Real angleA = PlaneAngle(a, b, c);
    const Real angleB = PlaneAngle(b, c, a);
    Store(kRowC, c);
    StoreDegrees(kRowAngleA, angleA);
    StoreDegrees(kRowAngleB, angleB);
    return 0;
}

// Case 'D', plane: c, A, B known; a, b, C computed.
int PlaneSideAdjacentAngles() {
    Real angleC = 0;
    if (!ThirdAngle(angleC)) return 1;
    const Real c = Value(kRowC);
    const Real sinC = std::sin(angleC * kDegToRad);
    const Real a = c * std::sin(Radians(kRowAngleA)) / sinC;
    const Real b = c * std::sin(Radians(kRowAngleB)) / sinC;
    Store(kRowA, a);
    Store(kRowB, b);
    Store(kRowAngleC, angleC);
    return 0;
}

// Case 'E', plane: a, b, A known; c, B, C computed, with two solutions when a < b.
// B divides by the computed side: a first root of zero (A of 90 degrees or more with a = b)
// fails (a mend); a second root of zero (only by rounding, a within a few ulps below b)
// leaves the one solution, as case '5' does with an unusable root.
int PlaneTwoSidesOpposite() {
    const Real a = Value(kRowA), b = Value(kRowB), angleA = Radians(kRowAngleA);
    const Real cosA = std::cos(angleA), bSinA = b * std::sin(angleA);
    if (cosA < 0 && a < b) return 1;
    if (a < bSinA) return 1;
    const Real h = std::sqrt(a * a - bSinA * bSinA);
    const Real c1 = b * cosA + h;
    if (IsZeroSide(c1, a, b)) return 1;
    const Real angleB1 = PlaneAngle(b, c1, a), angleC1 = PlaneAngle(c1, a, b);
    Real c2 = c1, angleB2 = angleB1, angleC2 = angleC1;
    if (a < b) {
        const Real root = b * cosA - h;
        if (!IsZeroSide(root, a, b)) {
            c2 = root;
            angleB2 = PlaneAngle(b, c2, a);
            angleC2 = PlaneAngle(c2, a, b);
        }
    }
    Store(kRowC, c1, c2);
    StoreDegrees(kRowAngleB, angleB1, angleB2);
    StoreDegrees(kRowAngleC, angleC1, angleC2);
    return 0;
}

// Case 'F', plane: a, A, B known; b, c, C computed.
int PlaneSideOppositeAngles() {
    Real angleC = 0;
    if (!ThirdAngle(angleC)) return 1;
    const Real a = Value(kRowA);
    const Real sinA = std::sin(Radians(kRowAngleA));
    const Real b = a * std::sin(Radians(kRowAngleB)) / sinA;
    const Real c = a * std::sin(angleC * kDegToRad) / sinA;
    Store(kRowB, b);
    Store(kRowC, c);
    Store(kRowAngleC, angleC);
    return 0;
}

void SwapRows(int r, int s) {
    std::swap(Tvar[r][0], Tvar[s][0]);
    std::swap(Tvar[r][1], Tvar[s][1]);
}

// 'i': exchange a and b, A and B.
void ExchangeAB() {
    SwapRows(kRowA, kRowB);
    SwapRows(kRowAngleA, kRowAngleB);
}

// 'j': exchange b and c, B and C.
void ExchangeBC() {
    SwapRows(kRowB, kRowC);
    SwapRows(kRowAngleB, kRowAngleC);
}

// 'p': the polar triangle, v -> 180 - v, then each side exchanged with its opposite angle.
// An undetermined marker stays the marker (a mend: 180 - (-90) = 270 would read as a value).
void PolarStep() {
    for (int row = 0; row < kTriangleRows; ++row)
        for (double& v : Tvar[row]) v = IsUndeterminedMarker(v) ? kUndeterminedMarker : 180.0 - v;
    for (int row = 0; row < 3; ++row) SwapRows(row, row + 3);
}

struct SolvingCaseEntry {
    char name;
    int (*run)();
};

constexpr SolvingCaseEntry kSolvingCases[] = {
    {'1', SphericalThreeSides},   {'3', SphericalTwoSidesIncluded}, {'5', SphericalTwoSidesOpposite},
    {'A', PlaneThreeSides},       {'B', PlaneThreeAngles},          {'C', PlaneTwoSidesIncluded},
    {'D', PlaneSideAdjacentAngles}, {'E', PlaneTwoSidesOpposite},   {'F', PlaneSideOppositeAngles},
};

struct RelabelStepEntry {
    char name;
    void (*run)();
};

constexpr RelabelStepEntry kRelabelSteps[] = {{'i', ExchangeAB}, {'j', ExchangeBC}, {'p', PolarStep}};

// Known mask, spherical sequence; the plane entries follow with the plane flag added.
constexpr SolvingSequenceEntry kSequences[] = {
    {7, "1"},          {11, "5"},          {13, "j5j"},       {14, "ij3ji"},       {19, "i5i"},
    {21, "j3j"},       {22, "ij5ji"},      {25, "p5p"},       {26, "pi5ip"},       {28, "p3p"},
    {35, "3"},         {37, "ji5ij"},      {38, "iji5iji"},   {41, "pj5jp"},       {42, "pj3jp"},
    {44, "pji5ijp"},   {49, "pij3jip"},    {50, "pij5jip"},   {52, "piji5ijip"},   {56, "p1p"},
    {71, "A"},         {75, "E"},          {77, "jEj"},       {78, "ijCji"},       {83, "iEi"},
    {85, "jCj"},       {86, "ijEji"},      {89, "F"},         {90, "iFi"},         {92, "D"},
    {99, "C"},         {101, "jiEij"},     {102, "ijiEiji"},  {105, "jFj"},        {106, "jDj"},
    {108, "jiFij"},    {113, "ijDji"},     {114, "ijFji"},    {116, "ijiFiji"},    {120, "B"},
};

static_assert(std::size(kSequences) == 40);

}  // namespace

std::span<const SolvingSequenceEntry> SolvingSequences() { return kSequences; }

const char* SolvingSequence(int mask) {
    for (const SolvingSequenceEntry& e : kSequences)
        if (e.mask == mask) return e.sequence;
    return nullptr;
}

int SolvingCase(char c) {
    for (const SolvingCaseEntry& e : kSolvingCases)
        if (e.name == c) return e.run();
    return 1;
}

void RelabelStep(char c) {
    for (const RelabelStepEntry& e : kRelabelSteps)
        if (e.name == c) {
            e.run();
            return;
        }
}

int SolveTriangle(int mask) {
    const char* sequence = SolvingSequence(mask);
    if (!sequence) return 1;
    int result = 0;
    // The sequence runs to its end even after a failing case: the closing steps put the rows back.
    for (const char* p = sequence; *p; ++p) {
        if (*p == 'i' || *p == 'j' || *p == 'p')
            RelabelStep(*p);
        else
            result = SolvingCase(*p);
    }
    return result;
}

}  // namespace kelvad
