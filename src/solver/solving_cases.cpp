// The nine solving cases, the three relabelling steps and the table of solving sequences.
// Intermediate expressions are long double (80-bit on x86-64); results are rounded to double
// once, when stored into Tvar.
#include "solver/solving_cases.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "messages/message_tables.h"
#include "messages/working_messages.h"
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

// What a solving run records of its working, when asked. The cases work on relabelled rows
// (exchanges and the polar triangle): `label` gives the row of the user's triangle that each
// working row stands for, and `polar` whether the values are those of the polar triangle, so
// that every step is written with the names the user knows ("A′" is the element of the polar
// triangle that stands for A, 180° − A).
struct Recorder {
    Working& out;
    const TriangleNames& names;
    std::array<int, kTriangleRows> label{0, 1, 2, 3, 4, 5};
    bool polar = false;
    int solution = 0;
    int mask = 0;

    std::string Name(int row) const { return names[label[row]] + (polar ? "′" : ""); }
    // The row of the user's triangle a value of working row `row` belongs to (none in the polar triangle).
    int UserRow(int row) const { return polar ? -1 : label[row]; }
    void Add(std::string quantity, CoreMessage rule, std::string formula, std::optional<std::string> substituted,
             double value, WorkingStep::Kind kind, int row) {
        out.push_back(WorkingStep{std::move(quantity), std::move(rule), std::move(formula), std::move(substituted),
                                  value, kind, row, solution});
    }
    void Note(int message, std::vector<std::string> args = {}) {
        Add({}, CoreMessage{kWorkingUnit, message, MessageKind::Information, -1, std::move(args)}, {}, std::nullopt, 0,
            WorkingStep::Kind::Note, -1);
    }
    static CoreMessage Rule(int message) { return CoreMessage{kWorkingUnit, message, MessageKind::Information, -1, {}}; }
};

// A value of the working in degrees (angles) or metres (plane sides), written exactly.
[[gnu::cold, gnu::noinline]] std::string Deg(long double degrees) { return ExactNumber(static_cast<double>(degrees)); }

// The table a solving run works on, and what it has to tell the user.
struct Work {
    TriangleValues& t;
    std::vector<CoreMessage>& notes;
    Recorder* rec = nullptr;  // the working, when asked
    Real Value(int row) const { return t[row][0]; }
    Real Radians(int row) const { return Value(row) * kDegToRad; }
    void Store(int row, Real col0, Real col1) const {
        t[row][0] = static_cast<double>(col0);
        t[row][1] = static_cast<double>(col1);
    }
    void Store(int row, Real value) const { Store(row, value, value); }
    void StoreDegrees(int row, Real col0, Real col1) const { Store(row, col0 * kRadToDeg, col1 * kRadToDeg); }
    void StoreDegrees(int row, Real radians) const { StoreDegrees(row, radians, radians); }

    // ---- The working's steps (each does nothing unless the working is asked) ----
    std::string Name(int row) const { return rec->Name(row); }
    // The known value of a row as the working writes it: degrees, or metres for a plane side.
    std::string Known(int row) const { return Deg(row < 3 && plane ? Value(row) / kOneMetre : Value(row)); }
    [[gnu::cold, gnu::noinline]] void Step(const std::string& quantity, int rule, const std::string& formula, const std::string& substituted,
              long double value, WorkingStep::Kind kind, int row = -1) const {
        if (!rec) return;
        rec->Add(quantity, Recorder::Rule(rule), formula, substituted, static_cast<double>(value), kind,
                 row < 0 ? -1 : rec->UserRow(row));
    }
    // An angle of working row `row` (radians in, recorded in degrees) by a rule.
    [[gnu::cold, gnu::noinline]] void AngleStep(int row, int rule, const std::string& formula, const std::string& substituted, Real radians) const {
        if (rec) Step(Name(row), rule, formula, substituted, radians * kRadToDeg, WorkingStep::Kind::Angle, row);
    }
    // A plane side of working row `row` (internal unit in, recorded in metres).
    [[gnu::cold, gnu::noinline]] void LengthStep(int row, int rule, const std::string& formula, const std::string& substituted, Real length) const {
        if (rec) Step(Name(row), rule, formula, substituted, length / kOneMetre, WorkingStep::Kind::Length, row);
    }
    // The quantity that admits no triangle, with why.
    [[gnu::cold, gnu::noinline]] void NoTriangle(const std::string& why) const {
        if (rec) rec->Note(kWorkNoTriangle, {why});
    }
    void SetSolution(int k) const {
        if (rec) rec->solution = k;
    }
    bool plane = false;
};

// C = 180 - A - B for cases 'D' and 'F'; false when A + B reaches 180 within the rounding
// of the inputs.
bool ThirdAngle(const Work& w, Real& angleC) {
    const Real sum = w.Value(kRowAngleA) + w.Value(kRowAngleB);
    if (AtLeastDouble(sum, 180)) {
        if (w.rec) [[unlikely]] w.NoTriangle(w.Name(kRowAngleA) + " + " + w.Name(kRowAngleB) + " = " + Deg(sum) + "° ≥ 180°");
        return false;
    }
    angleC = 180 - sum;
    if (w.rec) [[unlikely]]
        w.Step(w.Name(kRowAngleC), kWorkAngleSum,
               w.Name(kRowAngleC) + " = 180° − " + w.Name(kRowAngleA) + " − " + w.Name(kRowAngleB),
               "180-" + w.Known(kRowAngleA) + "-" + w.Known(kRowAngleB), angleC, WorkingStep::Kind::Angle, kRowAngleC);
    return true;
}


// An arc in radians with its sine and cosine, each computed once (the long double functions
// dominate the cost of a case).
struct Arc {
    Real rad, sin, cos;
    explicit Arc(Real radians) : rad(radians), sin(std::sin(radians)), cos(std::cos(radians)) {}
};

// Law of cosines on the sphere: the angle opposite side x, between sides y and z.
[[gnu::always_inline]] inline Real SphericalAngle(const Arc& x, const Arc& y, const Arc& z) {
    return AcosClamped((x.cos - y.cos * z.cos) / y.sin / z.sin);
}

// The working of SphericalAngle: angle `row` opposite side `x` between `y` and `z` (working
// rows), with the sides' values in degrees.
[[gnu::cold, gnu::noinline]] void SphericalAngleStep(const Work& w, int row, int x, int y, int z, const Arc& ax, const Arc& ay, const Arc& az,
                        Real angle) {
    if (!w.rec) return;
    const std::string X = w.Name(x), Y = w.Name(y), Z = w.Name(z);
    const std::string vx = Deg(ax.rad * kRadToDeg), vy = Deg(ay.rad * kRadToDeg), vz = Deg(az.rad * kRadToDeg);
    w.AngleStep(row, kWorkSphericalCosines,
                "cos " + w.Name(row) + " = (cos " + X + " − cos " + Y + " cos " + Z + ") / (sin " + Y + " sin " + Z + ")",
                "acos((cos(" + vx + ")-cos(" + vy + ")*cos(" + vz + "))/(sin(" + vy + ")*sin(" + vz + ")))", angle);
}

// Law of cosines in the plane: the angle opposite side x, between sides y and z (lengths).
[[gnu::always_inline]] inline Real PlaneAngle(Real x, Real y, Real z) { return AcosClamped((y * y + z * z - x * x) / 2 / y / z); }

[[gnu::cold, gnu::noinline]] void PlaneAngleStep(const Work& w, int row, int x, int y, int z, Real lx, Real ly, Real lz, Real angle) {
    if (!w.rec) return;
    const std::string X = w.Name(x), Y = w.Name(y), Z = w.Name(z);
    const std::string vx = Deg(lx / kOneMetre), vy = Deg(ly / kOneMetre), vz = Deg(lz / kOneMetre);
    w.AngleStep(row, kWorkPlaneCosines,
                "cos " + w.Name(row) + " = (" + Y + "² + " + Z + "² − " + X + "²) / (2 " + Y + " " + Z + ")",
                "acos((" + vy + "^2+" + vz + "^2-" + vx + "^2)/(2*" + vy + "*" + vz + "))", angle);
}

// Case '1', spherical: a, b, c known; A, B, C computed.
int SphericalThreeSides(const Work& w) {
    const Arc a(w.Radians(kRowA)), b(w.Radians(kRowB)), c(w.Radians(kRowC));
    const Real s = (a.rad + b.rad + c.rad) / 2;
    if (w.rec) [[unlikely]]
        w.Step("s", kWorkSemiPerimeter, "s = (" + w.Name(kRowA) + " + " + w.Name(kRowB) + " + " + w.Name(kRowC) + ") / 2",
               "(" + w.Known(kRowA) + "+" + w.Known(kRowB) + "+" + w.Known(kRowC) + ")/2", s * kRadToDeg,
               WorkingStep::Kind::Angle);
    if (AtLeastExtended(s, kPi)) {
        if (w.rec) [[unlikely]] w.NoTriangle("s = " + Deg(s * kRadToDeg) + "° ≥ 180°");
        return 1;
    }
    for (int row : {kRowA, kRowB, kRowC}) {
        const Real side = row == kRowA ? a.rad : row == kRowB ? b.rad : c.rad;
        if (AtLeastExtended(side, s)) {
            if (w.rec) [[unlikely]] w.NoTriangle(w.Name(row) + " = " + w.Known(row) + "° ≥ s");
            return 1;
        }
    }
    const Real angleA = SphericalAngle(a, b, c);
    const Real angleB = SphericalAngle(b, c, a);
    const Real angleC = SphericalAngle(c, a, b);
    if (w.rec) [[unlikely]] SphericalAngleStep(w, kRowAngleA, kRowA, kRowB, kRowC, a, b, c, angleA);
    if (w.rec) [[unlikely]] SphericalAngleStep(w, kRowAngleB, kRowB, kRowC, kRowA, b, c, a, angleB);
    if (w.rec) [[unlikely]] SphericalAngleStep(w, kRowAngleC, kRowC, kRowA, kRowB, c, a, b, angleC);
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
        if (w.rec) [[unlikely]] {
            const std::string A = w.Name(kRowA), B = w.Name(kRowB), C = w.Name(kRowAngleC);
            const std::string va = w.Known(kRowA), vb = w.Known(kRowB), vC = w.Known(kRowAngleC);
            w.AngleStep(kRowC, kWorkSphericalCosines,
                        "cos " + w.Name(kRowC) + " = sin " + A + " sin " + B + " cos " + C + " + cos " + A + " cos " + B,
                        "acos(sin(" + va + ")*sin(" + vb + ")*cos(" + vC + ")+cos(" + va + ")*cos(" + vb + "))", c);
            if (w.rec) [[unlikely]] SphericalAngleStep(w, kRowAngleA, kRowA, kRowB, kRowC, a, b, side, angleA);
            if (w.rec) [[unlikely]] SphericalAngleStep(w, kRowAngleB, kRowB, kRowC, kRowA, b, side, a, angleB);
        }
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
        if (!SameExtended(a.rad, kHalfPi)) {
            if (w.rec) [[unlikely]] w.NoTriangle(w.Name(kRowB) + " = " + w.Name(kRowAngleA) + " = 90°, " + w.Name(kRowA) + " ≠ 90°");
            return 1;
        }
        // c equals C but is otherwise free.
        if (w.rec) [[unlikely]] w.rec->Note(kWorkUndetermined, {w.Name(kRowC), w.Name(kRowAngleC)});
        w.Store(kRowC, kUndeterminedMarker);
        w.Store(kRowAngleC, kUndeterminedMarker);
        w.Store(kRowAngleB, 90.0L);
        return 0;
    }
    const Real p = b.sin * std::cos(angleA), q = b.cos;
    const Real r = std::sqrt(p * p + q * q);
    const Real x = a.cos / r;
    if (w.rec) [[unlikely]] {
        const std::string B = w.Name(kRowB), A = w.Name(kRowAngleA), vb = w.Known(kRowB), vA = w.Known(kRowAngleA);
        const auto number = WorkingStep::Kind::Number;
        w.Step("p", kWorkAuxiliary, "p = sin " + B + " cos " + A, "sin(" + vb + ")*cos(" + vA + ")", p, number);
        w.Step("q", kWorkAuxiliary, "q = cos " + B, "cos(" + vb + ")", q, number);
        w.Step("r", kWorkAuxiliary, "r = √(p² + q²)", "sqrt(" + Deg(p) + "^2+" + Deg(q) + "^2)", r, number);
        w.Step("x", kWorkAuxiliary, "x = cos " + w.Name(kRowA) + " / r", "cos(" + w.Known(kRowA) + ")/" + Deg(r), x,
               number);
    }
    if (std::fabs(x) > 1) {
        if (w.rec) [[unlikely]] w.NoTriangle("|x| = " + Deg(std::fabs(x)) + " > 1");
        return 1;
    }
    const Real phi = std::atan2(p, q);
    const Real theta = std::acos(x);
    Real c1 = phi + theta;
    if (c1 > kPi || SameExtended(c1, kPi)) c1 -= 2 * kPi;
    Real c2 = phi - theta;
    if (c2 < -kPi && !SameExtended(c2, -kPi)) c2 += 2 * kPi;
    if (c2 > c1) std::swap(c1, c2);
    if (w.rec) [[unlikely]] {
        w.Step("φ", kWorkAuxiliary, "φ = atan2(p, q)", "atan2(" + Deg(p) + "," + Deg(q) + ")", phi * kRadToDeg,
               WorkingStep::Kind::Angle);
        w.Step("θ", kWorkAuxiliary, "θ = acos x", "acos(" + Deg(x) + ")", theta * kRadToDeg, WorkingStep::Kind::Angle);
        // Each root as the computation took it: φ ± θ, brought into (−180°, 180°], the longer first.
        const std::string vphi = Deg(phi * kRadToDeg), vtheta = Deg(theta * kRadToDeg);
        Real plus = phi + theta, minus = phi - theta;
        std::string subPlus = vphi + "+" + vtheta, subMinus = vphi + "-" + vtheta;
        if (plus > kPi || SameExtended(plus, kPi)) {
            plus -= 2 * kPi;
            subPlus += "-360";
        }
        if (minus < -kPi && !SameExtended(minus, -kPi)) {
            minus += 2 * kPi;
            subMinus += "+360";
        }
        if (minus > plus) std::swap(subPlus, subMinus);
        const std::string C = w.Name(kRowC);
        w.Step(C + "₁", kWorkRoots, C + " = φ ± θ", subPlus, c1 * kRadToDeg, WorkingStep::Kind::Angle);
        w.Step(C + "₂", kWorkRoots, C + " = φ ± θ", subMinus, c2 * kRadToDeg, WorkingStep::Kind::Angle);
    }
    const auto usable = [](Real c) { return c > 0 && !NearZero(c); };
    if (!usable(c1) && !usable(c2)) {  // c1 >= c2: c2 usable implies c1 usable
        if (w.rec) [[unlikely]] w.NoTriangle(w.Name(kRowC) + " ≤ 0");
        return 1;
    }
    if (!usable(c2)) c2 = c1;
    if (w.rec) [[unlikely]] w.rec->Note(c2 != c1 ? kWorkTwoSolutions : kWorkOneSolution);
    const Arc side1(c1);
    const Real angleB1 = SphericalAngle(b, side1, a), angleC1 = SphericalAngle(side1, a, b);
    Real angleB2 = angleB1, angleC2 = angleC1;
    const auto record = [&](int k, const Arc& side, Real angleB, Real angleC) __attribute__((cold, noinline)) {
        w.SetSolution(c2 != c1 ? k : 0);
        if (c2 != c1) w.rec->Note(kWorkSolution, {std::to_string(k)});
        w.AngleStep(kRowC, kWorkRoots, w.Name(kRowC) + " = " + w.Name(kRowC) + (k == 1 ? "₁" : "₂"),
                    Deg(side.rad * kRadToDeg), side.rad);
        if (w.rec) [[unlikely]] SphericalAngleStep(w, kRowAngleB, kRowB, kRowC, kRowA, b, side, a, angleB);
        if (w.rec) [[unlikely]] SphericalAngleStep(w, kRowAngleC, kRowC, kRowA, kRowB, side, a, b, angleC);
    };
    if (w.rec) [[unlikely]] record(1, side1, angleB1, angleC1);
    if (c2 != c1) {
        const Arc side2(c2);
        angleB2 = SphericalAngle(b, side2, a);
        angleC2 = SphericalAngle(side2, a, b);
        if (w.rec) [[unlikely]] record(2, side2, angleB2, angleC2);
    }
    w.SetSolution(0);
    w.StoreDegrees(kRowC, c1, c2);
    w.StoreDegrees(kRowAngleB, angleB1, angleB2);
    w.StoreDegrees(kRowAngleC, angleC1, angleC2);
    return 0;
}

// Case 'A', plane: a, b, c known; A, B, C computed.
int PlaneThreeSides(const Work& w) {
    const Real a = w.Value(kRowA), b = w.Value(kRowB), c = w.Value(kRowC);
    const Real s = (a + b + c) / 2;
    for (int row : {kRowA, kRowB, kRowC}) {
        if (AtLeastDouble(w.Value(row), s)) {
            if (w.rec) [[unlikely]]
                w.NoTriangle(w.Name(row) + " = " + w.Known(row) + " m ≥ (" + w.Name(kRowA) + " + " + w.Name(kRowB) +
                             " + " + w.Name(kRowC) + ") / 2 = " + Deg(s / kOneMetre) + " m");
            return 1;
        }
    }
    const Real angleA = PlaneAngle(a, b, c);
    const Real angleB = PlaneAngle(b, c, a);
    const Real angleC = PlaneAngle(c, a, b);
    if (w.rec) [[unlikely]] PlaneAngleStep(w, kRowAngleA, kRowA, kRowB, kRowC, a, b, c, angleA);
    if (w.rec) [[unlikely]] PlaneAngleStep(w, kRowAngleB, kRowB, kRowC, kRowA, b, c, a, angleB);
    if (w.rec) [[unlikely]] PlaneAngleStep(w, kRowAngleC, kRowC, kRowA, kRowB, c, a, b, angleC);
    w.StoreDegrees(kRowAngleA, angleA);
    w.StoreDegrees(kRowAngleB, angleB);
    w.StoreDegrees(kRowAngleC, angleC);
    return 0;
}

// The working of a side by the law of sines: side `row` = side `known` · sin(angle opposite
// `row`) / sin(angle opposite `known`), angles given in degrees.
[[gnu::cold, gnu::noinline]] void SineRuleStep(const Work& w, int row, int known, Real knownLength, Real angleDeg, Real knownAngleDeg, Real length) {
    if (!w.rec) return;
    w.LengthStep(row, kWorkSines,
                 w.Name(row) + " = " + w.Name(known) + " sin " + w.Name(row + 3) + " / sin " + w.Name(known + 3),
                 Deg(knownLength / kOneMetre) + "*sin(" + Deg(angleDeg) + ")/sin(" + Deg(knownAngleDeg) + ")", length);
}

// Case 'B', plane: A, B, C known; a, b, c computed in proportion, with a fixed to one metre.
int PlaneThreeAngles(const Work& w) {
    const double sum = static_cast<double>(w.Value(kRowAngleA) + w.Value(kRowAngleB) + w.Value(kRowAngleC));
    if (!SameDouble(sum, 180.0)) {
        if (w.rec) [[unlikely]]
            w.NoTriangle(w.Name(kRowAngleA) + " + " + w.Name(kRowAngleB) + " + " + w.Name(kRowAngleC) + " = " +
                         Deg(sum) + "° ≠ 180°");
        return 1;
    }
    w.notes.push_back(CoreMessage{1, kMsgProportionalGeometry, MessageKind::Information, -1, {}});
    const Real a = kOneMetre;
    const Real sinA = std::sin(w.Radians(kRowAngleA));
    const Real b = a * std::sin(w.Radians(kRowAngleB)) / sinA;
    const Real c = a * std::sin(w.Radians(kRowAngleC)) / sinA;
    if (w.rec) [[unlikely]] {
        w.rec->Note(kWorkProportional);
        w.LengthStep(kRowA, kWorkProportional, w.Name(kRowA) + " = 1 m", "1", a);
        if (w.rec) [[unlikely]] SineRuleStep(w, kRowB, kRowA, a, w.Value(kRowAngleB), w.Value(kRowAngleA), b);
        if (w.rec) [[unlikely]] SineRuleStep(w, kRowC, kRowA, a, w.Value(kRowAngleC), w.Value(kRowAngleA), c);
    }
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
    if (w.rec) [[unlikely]] {
        const std::string A = w.Name(kRowA), B = w.Name(kRowB), va = w.Known(kRowA), vb = w.Known(kRowB);
        w.LengthStep(kRowC, kWorkPlaneCosines,
                     w.Name(kRowC) + " = √(" + A + "² + " + B + "² − 2 " + A + " " + B + " cos " + w.Name(kRowAngleC) + ")",
                     "sqrt(" + va + "^2+" + vb + "^2-2*" + va + "*" + vb + "*cos(" + w.Known(kRowAngleC) + "))", c);
    }
    if (IsZeroSide(c, a, b)) {
        if (w.rec) [[unlikely]] w.NoTriangle(w.Name(kRowC) + " = 0");
        return 1;
    }
    const Real angleA = PlaneAngle(a, b, c);
    const Real angleB = PlaneAngle(b, c, a);
    if (w.rec) [[unlikely]] PlaneAngleStep(w, kRowAngleA, kRowA, kRowB, kRowC, a, b, c, angleA);
    if (w.rec) [[unlikely]] PlaneAngleStep(w, kRowAngleB, kRowB, kRowC, kRowA, b, c, a, angleB);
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
    if (w.rec) [[unlikely]] SineRuleStep(w, kRowA, kRowC, c, w.Value(kRowAngleA), angleC, a);
    if (w.rec) [[unlikely]] SineRuleStep(w, kRowB, kRowC, c, w.Value(kRowAngleB), angleC, b);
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
    if (cosA < 0 && a < b) {
        if (w.rec) [[unlikely]] w.NoTriangle(w.Name(kRowAngleA) + " > 90°, " + w.Name(kRowA) + " < " + w.Name(kRowB));
        return 1;
    }
    if (w.rec) [[unlikely]]
        w.Step(w.Name(kRowB) + " sin " + w.Name(kRowAngleA), kWorkAuxiliary,
               "h₀ = " + w.Name(kRowB) + " sin " + w.Name(kRowAngleA),
               w.Known(kRowB) + "*sin(" + w.Known(kRowAngleA) + ")", bSinA / kOneMetre, WorkingStep::Kind::Length);
    if (a < bSinA) {
        if (w.rec) [[unlikely]]
            w.NoTriangle(w.Name(kRowA) + " = " + w.Known(kRowA) + " m < " + w.Name(kRowB) + " sin " +
                         w.Name(kRowAngleA) + " = " + Deg(bSinA / kOneMetre) + " m");
        return 1;
    }
    const Real h = std::sqrt(a * a - bSinA * bSinA);
    const Real c1 = b * cosA + h;
    if (w.rec) [[unlikely]] {
        const std::string vb = w.Known(kRowB), vA = w.Known(kRowAngleA);
        w.Step("h", kWorkAuxiliary, "h = √(" + w.Name(kRowA) + "² − h₀²)",
               "sqrt(" + w.Known(kRowA) + "^2-" + Deg(bSinA / kOneMetre) + "^2)", h / kOneMetre,
               WorkingStep::Kind::Length);
        w.Step(w.Name(kRowC) + "₁", kWorkRoots, w.Name(kRowC) + " = " + w.Name(kRowB) + " cos " + w.Name(kRowAngleA) + " ± h",
               vb + "*cos(" + vA + ")+" + Deg(h / kOneMetre), c1 / kOneMetre, WorkingStep::Kind::Length);
        if (a < b)
            w.Step(w.Name(kRowC) + "₂", kWorkRoots,
                   w.Name(kRowC) + " = " + w.Name(kRowB) + " cos " + w.Name(kRowAngleA) + " ± h",
                   vb + "*cos(" + vA + ")-" + Deg(h / kOneMetre), (b * cosA - h) / kOneMetre, WorkingStep::Kind::Length);
    }
    if (IsZeroSide(c1, a, b)) {
        if (w.rec) [[unlikely]] w.NoTriangle(w.Name(kRowC) + " = 0");
        return 1;
    }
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
    if (w.rec) [[unlikely]] {
        const bool two = c2 != c1;
        w.rec->Note(two ? kWorkTwoSolutions : kWorkOneSolution);
        const auto record = [&](int k, Real c, Real angleB, Real angleC) {
            w.SetSolution(two ? k : 0);
            if (two) w.rec->Note(kWorkSolution, {std::to_string(k)});
            w.LengthStep(kRowC, kWorkRoots, w.Name(kRowC) + " = " + w.Name(kRowC) + (k == 1 ? "₁" : "₂"),
                         Deg(c / kOneMetre), c);
            if (w.rec) [[unlikely]] PlaneAngleStep(w, kRowAngleB, kRowB, kRowC, kRowA, b, c, a, angleB);
            if (w.rec) [[unlikely]] PlaneAngleStep(w, kRowAngleC, kRowC, kRowA, kRowB, c, a, b, angleC);
        };
        record(1, c1, angleB1, angleC1);
        if (two) record(2, c2, angleB2, angleC2);
        w.SetSolution(0);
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
    if (w.rec) [[unlikely]] SineRuleStep(w, kRowB, kRowA, a, w.Value(kRowAngleB), w.Value(kRowAngleA), b);
    if (w.rec) [[unlikely]] SineRuleStep(w, kRowC, kRowA, a, angleC, w.Value(kRowAngleA), c);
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

namespace {

int RunCase(char c, const Work& w) {
    for (const SolvingCaseEntry& e : kSolvingCases)
        if (e.name == c) return e.run(w);
    return 1;
}

bool IsPlaneCase(char c) { return c >= 'A' && c <= 'F'; }

// The working of a relabelling step: the exchanges only rename the rows; the polar step
// writes each known value of the polar triangle, and the way back each computed one.
// `before` and `after` are the rows around the step.
[[gnu::cold, gnu::noinline]] void RecordRelabel(char c, Recorder& rec, const TriangleValues& before, const TriangleValues& after) {
    const auto swapLabels = [&](int r, int s) { std::swap(rec.label[r], rec.label[s]); };
    if (c == 'i') {
        swapLabels(kRowA, kRowB);
        swapLabels(kRowAngleA, kRowAngleB);
        return;
    }
    if (c == 'j') {
        swapLabels(kRowB, kRowC);
        swapLabels(kRowAngleB, kRowAngleC);
        return;
    }
    if (c != 'p') return;
    for (int row = 0; row < 3; ++row) swapLabels(row, row + 3);
    rec.polar = !rec.polar;
    rec.Note(rec.polar ? kWorkPolar : kWorkBackFromPolar);
    for (int row = 0; row < kTriangleRows; ++row) {
        const int user = rec.label[row];
        const bool known = (rec.mask >> user) & 1;
        // Into the polar triangle, the known values; out of it, the computed ones.
        if (known != rec.polar) continue;
        const int partner = row < 3 ? row + 3 : row - 3;  // where the step took the value from
        const std::string from = rec.names[user] + (rec.polar ? "" : "′");
        const bool two = !rec.polar && after[row][1] != after[row][0];
        for (int column = 0; column < (two ? 2 : 1); ++column) {
            const double value = after[row][column];
            if (IsUndeterminedMarker(value)) break;
            rec.solution = two ? column + 1 : 0;
            rec.Add(rec.Name(row), Recorder::Rule(rec.polar ? kWorkPolar : kWorkBackFromPolar),
                    rec.Name(row) + " = 180° − " + from, "180-" + ExactNumber(before[partner][column]), value,
                    WorkingStep::Kind::Angle, rec.UserRow(row));
        }
        rec.solution = 0;
    }
}

// The same run as SolveTriangleValues, recording its working under `names`.
[[gnu::cold, gnu::noinline]] void RunRecorded(const char* sequence, int mask, const TriangleNames& names,
                                             TriangleSolution& solution) {
    Recorder recorder{solution.working, names};
    recorder.mask = mask & 63;
    for (const char* p = sequence; *p; ++p) {
        if (*p == 'i' || *p == 'j' || *p == 'p') {
            const TriangleValues before = solution.values;
            for (const RelabelStepEntry& e : kRelabelSteps)
                if (e.name == *p) e.run(solution.values);
            if (solution.status == 0 || *p != 'p' || !recorder.polar) {
                RecordRelabel(*p, recorder, before, solution.values);
            } else {
                // Nothing comes back from the polar triangle of a case that failed.
                recorder.polar = false;
                for (int row = 0; row < 3; ++row) std::swap(recorder.label[row], recorder.label[row + 3]);
            }
            continue;
        }
        Work w{solution.values, solution.notes, &recorder};
        w.plane = IsPlaneCase(*p);
        std::string knownNames;
        for (int row = 0; row < kTriangleRows; ++row)
            if ((recorder.mask >> row) & 1) knownNames += (knownNames.empty() ? "" : ", ") + names[row];
        recorder.Note(kWorkCase, {std::string(1, *p), knownNames});
        solution.status = RunCase(*p, w);
    }
}

}  // namespace

int SolvingCase(char c, TriangleValues& values, std::vector<CoreMessage>& notes) {
    Work w{values, notes};
    w.plane = IsPlaneCase(c);
    return RunCase(c, w);
}

void RelabelStep(char c, TriangleValues& values) {
    for (const RelabelStepEntry& e : kRelabelSteps)
        if (e.name == c) {
            e.run(values);
            return;
        }
}

TriangleSolution SolveTriangleValues(int mask, const TriangleValues& known, const TriangleNames* workingNames) {
    TriangleSolution solution{1, known, {}, {}};
    const char* sequence = SolvingSequence(mask);
    if (!sequence) return solution;
    if (workingNames) [[unlikely]] {
        RunRecorded(sequence, mask, *workingNames, solution);
        return solution;
    }
    // The sequence runs to its end even after a failing case: the closing steps put the rows back.
    for (const char* p = sequence; *p; ++p) {
        if (*p == 'i' || *p == 'j' || *p == 'p')
            RelabelStep(*p, solution.values);
        else
            solution.status = RunCase(*p, Work{solution.values, solution.notes});
    }
    return solution;
}

}  // namespace kelvad
