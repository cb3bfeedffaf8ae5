// The nine solving cases, the three relabelling steps and the table of solving sequences.
// Intermediate expressions are long double (80-bit on x86-64); results are rounded to double
// once, when stored into Tvar.
#include "solver/solving_cases.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "messages/message_tables.h"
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

// The table a solving run works on, and what it has to tell the user.
struct Work {
    TriangleValues& t;
    std::vector<CoreMessage>& notes;
    Real Value(int row) const { return t[row][0]; }
    Real Radians(int row) const { return Value(row) * kDegToRad; }
    void Store(int row, Real col0, Real col1) const {
        t[row][0] = static_cast<double>(col0);
        t[row][1] = static_cast<double>(col1);
    }
    void Store(int row, Real value) const { Store(row, value, value); }
    void StoreDegrees(int row, Real col0, Real col1) const { Store(row, col0 * kRadToDeg, col1 * kRadToDeg); }
    void StoreDegrees(int row, Real radians) const { StoreDegrees(row, radians, radians); }
};

// C = 180 - A - B for cases 'D' and 'F'; false when A + B reaches 180 within the rounding
// of the inputs.
bool ThirdAngle(const Work& w, Real& angleC) {
    const Real sum = w.Value(kRowAngleA) + w.Value(kRowAngleB);
    if (AtLeastDouble(sum, 180)) return false;
    angleC = 180 - sum;
    return true;
}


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
int SphericalThreeSides(const Work& w) {
    const Arc a(w.Radians(kRowA)), b(w.Radians(kRowB)), c(w.Radians(kRowC));
    const Real s = (a.rad + b.rad + c.rad) / 2;
    if (AtLeastExtended(s, kPi) || AtLeastExtended(a.rad, s) || AtLeastExtended(b.rad, s) ||
        AtLeastExtended(c.rad, s))
        return 1;
    const Real angleA = SphericalAngle(a, b, c);
    const Real angleB = SphericalAngle(b, c, a);
    const Real angleC = SphericalAngle(c, a, b);
    w.StoreDegrees(kRowAngleA, angleA);
    w.StoreDegrees(kRowAngleB, angleB);
    w.StoreDegrees(kRowAngleC, angleC);
    return 0;
}

// Case '3', spherical: a, b, C known; c, A, B computed. Never fails.
int SphericalTwoSidesIncluded(const Work& w) {
    const Arc a(w.Radians(kRowA)), b(w.Radians(kRowB));
    const Real x = a.sin * b.sin * std::cos(w.Radians(kRowAngleC)) + a.cos * b.cos;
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
    w.StoreDegrees(kRowC, c);
    w.StoreDegrees(kRowAngleA, angleA);
    w.StoreDegrees(kRowAngleB, angleB);
    return 0;
}

// Case '5', spherical: a, b, A known; c, B, C computed, with two solutions when the data
// admit two (column 0 holds the longer c).
int SphericalTwoSidesOpposite(const Work& w) {
    const Arc a(w.Radians(kRowA)), b(w.Radians(kRowB));
    const Real angleA = w.Radians(kRowAngleA);
    if (SameExtended(b.rad, kHalfPi) && SameExtended(angleA, kHalfPi)) {
        if (!SameExtended(a.rad, kHalfPi)) return 1;
        // c equals C but is otherwise free.
        w.Store(kRowC, kUndeterminedMarker);
        w.Store(kRowAngleC, kUndeterminedMarker);
        w.Store(kRowAngleB, 90.0L);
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
    w.StoreDegrees(kRowC, c1, c2);
    w.StoreDegrees(kRowAngleB, angleB1, angleB2);
    w.StoreDegrees(kRowAngleC, angleC1, angleC2);
    return 0;
}

// Case 'A', plane: a, b, c known; A, B, C computed.
int PlaneThreeSides(const Work& w) {
    const Real a = w.Value(kRowA), b = w.Value(kRowB), c = w.Value(kRowC);
    const Real s = (a + b + c) / 2;
    if (AtLeastDouble(a, s) || AtLeastDouble(b, s) || AtLeastDouble(c, s)) return 1;
    const Real angleA = PlaneAngle(a, b, c);
    const Real angleB = PlaneAngle(b, c, a);
    const Real angleC = PlaneAngle(c, a, b);
    w.StoreDegrees(kRowAngleA, angleA);
    w.StoreDegrees(kRowAngleB, angleB);
    w.StoreDegrees(kRowAngleC, angleC);
    return 0;
}

// Case 'B', plane: A, B, C known; a, b, c computed in proportion, with a fixed to one metre.
int PlaneThreeAngles(const Work& w) {
    const double sum = static_cast<double>(w.Value(kRowAngleA) + w.Value(kRowAngleB) + w.Value(kRowAngleC));
    if (!SameDouble(sum, 180.0)) return 1;
    w.notes.push_back(CoreMessage{1, kMsgProportionalGeometry, MessageKind::Information, -1, {}});
    const Real a = kOneMetre;
    const Real sinA = std::sin(w.Radians(kRowAngleA));
    const Real b = a * std::sin(w.Radians(kRowAngleB)) / sinA;
    const Real c = a * std::sin(w.Radians(kRowAngleC)) / sinA;
    w.Store(kRowA, a);
    w.Store(kRowB, b);
    w.Store(kRowC, c);
    return 0;
}

// Case 'C', plane: a, b, C known; c, A, B computed. Fails (a mend) only when c is zero, as
// with a = b and C = 0, since A and B divide by it.
int PlaneTwoSidesIncluded(const Work& w) {
    const Real a = w.Value(kRowA), b = w.Value(kRowB);
    const Real c = std::sqrt(a * a + b * b - 2 * a * b * std::cos(w.Radians(kRowAngleC)));
    if (IsZeroSide(c, a, b)) return 1;
    const Real angleA = PlaneAngle(a, b, c);
    const Real angleB = PlaneAngle(b, c, a);
    w.Store(kRowC, c);
    w.StoreDegrees(kRowAngleA, angleA);
    w.StoreDegrees(kRowAngleB, angleB);
    return 0;
}

// Case 'D', plane: c, A, B known; a, b, C computed.
int PlaneSideAdjacentAngles(const Work& w) {
    Real angleC = 0;
    if (!ThirdAngle(w, angleC)) return 1;
    const Real c = w.Value(kRowC);
    const Real sinC = std::sin(angleC * kDegToRad);
    const Real a = c * std::sin(w.Radians(kRowAngleA)) / sinC;
    const Real b = c * std::sin(w.Radians(kRowAngleB)) / sinC;
    w.Store(kRowA, a);
    w.Store(kRowB, b);
    w.Store(kRowAngleC, angleC);
    return 0;
}

// Case 'E', plane: a, b, A known; c, B, C computed, with two solutions when a < b.
// B divides by the computed side: a first root of zero (A of 90 degrees or more with a = b)
// fails (a mend); a second root of zero (only by rounding, a within a few ulps below b)
// leaves the one solution, as case '5' does with an unusable root.
int PlaneTwoSidesOpposite(const Work& w) {
    const Real a = w.Value(kRowA), b = w.Value(kRowB), angleA = w.Radians(kRowAngleA);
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
    w.Store(kRowC, c1, c2);
    w.StoreDegrees(kRowAngleB, angleB1, angleB2);
    w.StoreDegrees(kRowAngleC, angleC1, angleC2);
    return 0;
}

// Case 'F', plane: a, A, B known; b, c, C computed.
int PlaneSideOppositeAngles(const Work& w) {
    Real angleC = 0;
    if (!ThirdAngle(w, angleC)) return 1;
    const Real a = w.Value(kRowA);
    const Real sinA = std::sin(w.Radians(kRowAngleA));
    const Real b = a * std::sin(w.Radians(kRowAngleB)) / sinA;
    const Real c = a * std::sin(angleC * kDegToRad) / sinA;
    w.Store(kRowB, b);
    w.Store(kRowC, c);
    w.Store(kRowAngleC, angleC);
    return 0;
}

void SwapRows(TriangleValues& t, int r, int s) { std::swap(t[r], t[s]); }

// 'i': exchange a and b, A and B.
void ExchangeAB(TriangleValues& t) {
    SwapRows(t, kRowA, kRowB);
    SwapRows(t, kRowAngleA, kRowAngleB);
}

// 'j': exchange b and c, B and C.
void ExchangeBC(TriangleValues& t) {
    SwapRows(t, kRowB, kRowC);
    SwapRows(t, kRowAngleB, kRowAngleC);
}

// 'p': the polar triangle, v -> 180 - v, then each side exchanged with its opposite angle.
// An undetermined marker stays the marker (a mend: 180 - (-90) = 270 would read as a value).
void PolarStep(TriangleValues& t) {
    for (auto& row : t)
        for (double& v : row) v = IsUndeterminedMarker(v) ? kUndeterminedMarker : 180.0 - v;
    for (int row = 0; row < 3; ++row) SwapRows(t, row, row + 3);
}

struct SolvingCaseEntry {
    char name;
    int (*run)(const Work&);
};

constexpr SolvingCaseEntry kSolvingCases[] = {
    {'1', SphericalThreeSides},   {'3', SphericalTwoSidesIncluded}, {'5', SphericalTwoSidesOpposite},
    {'A', PlaneThreeSides},       {'B', PlaneThreeAngles},          {'C', PlaneTwoSidesIncluded},
    {'D', PlaneSideAdjacentAngles}, {'E', PlaneTwoSidesOpposite},   {'F', PlaneSideOppositeAngles},
};

struct RelabelStepEntry {
    char name;
    void (*run)(TriangleValues&);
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

int SolvingCase(char c, TriangleValues& values, std::vector<CoreMessage>& notes) {
    const Work w{values, notes};
    for (const SolvingCaseEntry& e : kSolvingCases)
        if (e.name == c) return e.run(w);
    return 1;
}

void RelabelStep(char c, TriangleValues& values) {
    for (const RelabelStepEntry& e : kRelabelSteps)
        if (e.name == c) {
            e.run(values);
            return;
        }
}

TriangleSolution SolveTriangleValues(int mask, const TriangleValues& known) {
    TriangleSolution solution{1, known, {}};
    const char* sequence = SolvingSequence(mask);
    if (!sequence) return solution;
    // The sequence runs to its end even after a failing case: the closing steps put the rows back.
    for (const char* p = sequence; *p; ++p) {
        if (*p == 'i' || *p == 'j' || *p == 'p')
            RelabelStep(*p, solution.values);
        else
            solution.status = SolvingCase(*p, solution.values, solution.notes);
    }
    return solution;
}

}  // namespace kelvad
