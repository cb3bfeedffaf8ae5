// The projection formulas of a horizontal sundial and the calculation of the gnomonic window,
// driven by a table of the known-quantity masks.
#include "gnomonic/gnomonic_projection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "messages/message_tables.h"
#include "messages/working_messages.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/row_rules.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180;
constexpr double kDegPerRad = 180 / std::numbers::pi;

double Sin(double deg) { return std::sin(deg * kRadPerDeg); }
double Cos(double deg) { return std::cos(deg * kRadPerDeg); }
double Tan(double deg) { return std::tan(deg * kRadPerDeg); }

// The five quantities as the calculation sees them.
struct Quantities {
    double g = 0, x = 0, y = 0, h = 0, az = 0;
};

using Quantity = GnomonQuantity;

using Formula = double (*)(const Quantities&);
using Condition = bool (*)(const Quantities&);

// One line of the mask table: what the first pass computes and when it has a solution, and
// what the second pass computes from the values the first one has just stored. `askSign`
// marks a first value that is a square root whose sign the user chooses.
struct ProjectionCase {
    int mask;
    Quantity first;
    Formula firstValue;
    Condition solvable;  // nullptr: always
    bool askSign;
    Quantity second;
    Formula secondValue;
};

double T(const Quantities& q) { return ShadowLength(q.g, q.h); }

// The other leg of a right triangle, sqrt(t² - leg²), for |leg| <= |t|: factored and scaled,
// so that neither the squares overflow for large lengths nor underflow for small ones.
double OtherLeg(double t, double leg) {
    const double scale = std::max(std::fabs(t), std::fabs(leg));
    if (!(scale > 0) || !std::isfinite(scale)) return std::sqrt(t * t - leg * leg);
    const double u = t / scale, v = leg / scale;
    return scale * std::sqrt((u - v) * (u + v));
}

// Mask 22 (X, Y and azimuth) is missing on purpose: X and Y fix the azimuth already.
constexpr ProjectionCase kCases[] = {
    {kBitG | kBitX | kBitY, Quantity::Azimuth, [](const Quantities& q) { return AzimuthOfShadow(q.x, q.y); },
     nullptr, false, Quantity::Site, [](const Quantities& q) { return SiteOfShadow(q.g, q.x, q.y); }},
    {kBitG | kBitX | kBitSite, Quantity::Y, [](const Quantities& q) { return OtherLeg(T(q), q.x); },
     [](const Quantities& q) { return std::fabs(T(q)) >= std::fabs(q.x); }, true, Quantity::Azimuth,
     [](const Quantities& q) { return AzimuthOfShadow(q.x, q.y); }},
    {kBitG | kBitY | kBitSite, Quantity::X, [](const Quantities& q) { return OtherLeg(T(q), q.y); },
     [](const Quantities& q) { return std::fabs(T(q)) > std::fabs(q.y); }, true, Quantity::Azimuth,
     [](const Quantities& q) { return AzimuthOfShadow(q.x, q.y); }},
    {kBitX | kBitY | kBitSite, Quantity::Azimuth, [](const Quantities& q) { return AzimuthOfShadow(q.x, q.y); },
     nullptr, false, Quantity::G, [](const Quantities& q) { return GnomonOfShadow(q.h, q.x, q.y); }},
    {kBitG | kBitX | kBitAzimuth, Quantity::Y, [](const Quantities& q) { return q.x * Cos(q.az) / Sin(q.az); },
     [](const Quantities& q) { return q.x * Sin(q.az) > 0; }, false, Quantity::Site,
     [](const Quantities& q) { return SiteOfShadow(q.g, q.x, q.y); }},
    {kBitG | kBitY | kBitAzimuth, Quantity::X, [](const Quantities& q) { return q.y * Tan(q.az); },
     [](const Quantities& q) { return q.y * Cos(q.az) > 0; }, false, Quantity::Site,
     [](const Quantities& q) { return SiteOfShadow(q.g, q.x, q.y); }},
    {kBitG | kBitSite | kBitAzimuth, Quantity::X, [](const Quantities& q) { return Sin(q.az) * T(q); }, nullptr,
     false, Quantity::Y, [](const Quantities& q) { return Cos(q.az) * T(q); }},
    {kBitX | kBitSite | kBitAzimuth, Quantity::Y, [](const Quantities& q) { return q.x * Cos(q.az) / Sin(q.az); },
     [](const Quantities& q) { return q.x * Sin(q.az) > 0; }, false, Quantity::G,
     [](const Quantities& q) { return GnomonOfShadow(q.h, q.x, q.y); }},
    {kBitY | kBitSite | kBitAzimuth, Quantity::X, [](const Quantities& q) { return q.y * Tan(q.az); },
     [](const Quantities& q) { return q.y * Cos(q.az) > 0; }, false, Quantity::G,
     [](const Quantities& q) { return GnomonOfShadow(q.h, q.x, q.y); }},
};

const ProjectionCase* FindCase(int mask) {
    for (const ProjectionCase& c : kCases)
        if (c.mask == mask) return &c;
    return nullptr;
}

bool IsMainRow(int row) { return row >= 0 && row < kTriangleRows; }

bool KnownAt(int row) { return IsMainRow(row) ? Tbol2[row] : Tbol[row]; }

int RowOf(Quantity q) {
    switch (q) {
        case Quantity::G: return kRowGnomon;
        case Quantity::X: return kRowX;
        case Quantity::Y: return kRowY;
        case Quantity::Site: return SiteRow();
        case Quantity::Azimuth: return AzimuthRow();
    }
    return -1;
}

double& Slot(Quantities& v, Quantity q) {
    switch (q) {
        case Quantity::G: return v.g;
        case Quantity::X: return v.x;
        case Quantity::Y: return v.y;
        case Quantity::Site: return v.h;
        case Quantity::Azimuth: break;
    }
    return v.az;
}

// The two quantities of case `c` when its first value is `first`: the second one is computed
// from the first as it will be stored.
std::array<GnomonValue, 2> Solution(const ProjectionCase& c, Quantities v, double first) {
    Slot(v, c.first) = first;
    return {GnomonValue{c.first, first}, GnomonValue{c.second, c.secondValue(v)}};
}

}  // namespace

double ShadowLength(double gnomon, double site) { return gnomon / Tan(site); }

double AzimuthOfShadow(double x, double y) { return std::atan2(x, y) * kDegPerRad; }

double SiteOfShadow(double gnomon, double x, double y) {
    // The angle of the gnomon over the shadow's length, all three scaled by the largest so
    // that the shadow's length neither overflows nor underflows.
    const double scale = std::max({std::fabs(gnomon), std::fabs(x), std::fabs(y)});
    if (!(scale > 0) || !std::isfinite(scale)) return std::atan(gnomon / std::hypot(x, y)) * kDegPerRad;
    return std::atan2(gnomon / scale, std::hypot(x / scale, y / scale)) * kDegPerRad;
}

double GnomonOfShadow(double site, double x, double y) { return Tan(site) * std::hypot(x, y); }

int SiteRow() { return Config().link[kLinkST]; }
int AzimuthRow() { return Config().link[kLinkAZ]; }

int GnomonMask(int* count) {
    int mask = 0;
    if (Tbol[kRowGnomon]) mask |= kBitG;
    if (Tbol[kRowX]) mask |= kBitX;
    if (Tbol[kRowY]) mask |= kBitY;
    if (KnownAt(SiteRow())) mask |= kBitSite;
    if (KnownAt(AzimuthRow())) mask |= kBitAzimuth;
    if (count) *count = std::popcount(static_cast<unsigned>(mask));
    return mask;
}

namespace {

// The working of a projection: the formulas of the case, in the symbols G (gnomon), X, Y
// (the shadow's end), h (the sun's altitude) and Az (the shadow's direction), with the
// numbers of solution `v` put in.
struct GnomonWorking {
    Working& out;
    int solution = 0;
    void Step(const std::string& quantity, int rule, const std::string& formula, const std::string& substituted,
              double value, WorkingStep::Kind kind, int row) {
        out.push_back(WorkingStep{quantity, CoreMessage{kWorkingUnit, rule, MessageKind::Information, -1, {}}, formula,
                                  substituted, value, kind, row, solution});
    }
    // T = G / tan h, the shadow's length, for the cases that know G and h.
    void ShadowLength(const Quantities& v) {
        Step("T", kWorkShadowLength, "T = G / tan h", N(v.g) + "/tan(" + N(v.h) + ")", T(v), WorkingStep::Kind::Number, -1);
    }
    static std::string N(double x) { return ExactNumber(x); }
    // The step of quantity `q` of solution `v` (both values already in `v`).
    void Quantity(GnomonQuantity q, const Quantities& v, int mask, bool negativeRoot) {
        const int row = RowOf(q);
        const auto number = WorkingStep::Kind::Number, angle = WorkingStep::Kind::Angle;
        const std::string sign = negativeRoot ? "-" : "";
        switch (q) {
            case GnomonQuantity::Azimuth:
                Step("Az", kWorkShadowDirection, "Az = atan2(X, Y)", "atan2(" + N(v.x) + "," + N(v.y) + ")", v.az, angle, row);
                break;
            case GnomonQuantity::Site:
                Step("h", kWorkSunSite, "h = atan(G / √(X² + Y²))",
                     "atan(" + N(v.g) + "/sqrt(" + N(v.x) + "^2+" + N(v.y) + "^2))", v.h, angle, row);
                break;
            case GnomonQuantity::G:
                Step("G", kWorkGnomonHeight, "G = tan h · √(X² + Y²)",
                     "tan(" + N(v.h) + ")*sqrt(" + N(v.x) + "^2+" + N(v.y) + "^2)", v.g, number, row);
                break;
            case GnomonQuantity::X:
                if ((mask & kBitAzimuth) && (mask & kBitSite) && (mask & kBitG))
                    Step("X", kWorkShadowX, "X = T sin Az", "sin(" + N(v.az) + ")*" + N(T(v)), v.x, number, row);
                else if (mask & kBitAzimuth)
                    Step("X", kWorkShadowX, "X = Y tan Az", N(v.y) + "*tan(" + N(v.az) + ")", v.x, number, row);
                else
                    Step("X", kWorkShadowX, "X = ±√(T² − Y²)", sign + "sqrt(" + N(T(v)) + "^2-" + N(v.y) + "^2)", v.x,
                         number, row);
                break;
            case GnomonQuantity::Y:
                if ((mask & kBitAzimuth) && (mask & kBitSite) && (mask & kBitG))
                    Step("Y", kWorkShadowY, "Y = T cos Az", "cos(" + N(v.az) + ")*" + N(T(v)), v.y, number, row);
                else if (mask & kBitAzimuth)
                    Step("Y", kWorkShadowY, "Y = X cos Az / sin Az", N(v.x) + "*cos(" + N(v.az) + ")/sin(" + N(v.az) + ")",
                         v.y, number, row);
                else
                    Step("Y", kWorkShadowY, "Y = ±√(T² − X²)", sign + "sqrt(" + N(T(v)) + "^2-" + N(v.x) + "^2)", v.y,
                         number, row);
                break;
        }
    }
};

// Records the working of every solution of case `c`.
[[gnu::cold, gnu::noinline]] void RecordProjection(const ProjectionCase& c, const Quantities& given,
                                                  GnomonicResult& r) {
    GnomonWorking w{r.working};
    const bool two = r.solutions.size() > 1;
    if (two) w.out.push_back(WorkingStep{{}, CoreMessage{kWorkingUnit, kWorkSignChoice, MessageKind::Information, -1, {}},
                                         {}, std::nullopt, 0, WorkingStep::Kind::Note, -1, 0});
    for (std::size_t k = 0; k < r.solutions.size(); ++k) {
        w.solution = two ? static_cast<int>(k) + 1 : 0;
        if (two) w.out.push_back(WorkingStep{{}, CoreMessage{kWorkingUnit, kWorkSolution, MessageKind::Information, -1,
                                                             {std::to_string(k + 1)}},
                                             {}, std::nullopt, 0, WorkingStep::Kind::Note, -1, w.solution});
        Quantities v = given;
        for (const GnomonValue& value : r.solutions[k]) Slot(v, value.quantity) = value.value;
        if ((c.mask & kBitG) && (c.mask & kBitSite)) w.ShadowLength(v);
        w.Quantity(c.first, v, c.mask, k == 1);
        w.Quantity(c.second, v, c.mask, false);
    }
}

}  // namespace

GnomonicResult ProjectGnomon(const GnomonicInput& in) {
    GnomonicResult r;
    const auto fail = [&r](int unit, int message, MessageKind kind) {
        r.messages.push_back(CoreMessage{unit, message, kind, -1, {}});
        return r;
    };
    const int count = std::popcount(static_cast<unsigned>(in.mask));
    if (count < 3) return fail(4, 0, MessageKind::Error);
    const Quantities v{in.gnomon, in.x, in.y, in.site, in.azimuth};
    if (count == 3 && (in.mask & kBitSite) && !(v.h > 0)) return fail(4, 2, MessageKind::Error);
    const ProjectionCase* c = count == 3 ? FindCase(in.mask) : nullptr;
    if (!c) return fail(4, 1, MessageKind::Error);
    if (c->solvable && !c->solvable(v)) return fail(1, kMsgNoSolution, MessageKind::Warning);

    const double first = c->firstValue(v);
    r.solutions.push_back(Solution(*c, v, first));
    if (c->askSign) {
        // A square root: the user picks the positive or the negative value.
        const int text = c->first == Quantity::Y ? 4 : 3;  // "Valeur de Y :" / "Valeur de X :"
        r.signQuestion = CoreMessage{4, text, MessageKind::Confirmation, -1, {}};
        r.solutions.push_back(Solution(*c, v, -first));
    }
    if (in.working) [[unlikely]] RecordProjection(*c, v, r);
    return r;
}

GnomonicInput GnomonicInputOfRows(int mask) {
    const int count = std::popcount(static_cast<unsigned>(mask));
    GnomonicInput in;
    in.mask = mask;
    in.gnomon = Tvar[kRowGnomon][0];
    in.x = Tvar[kRowX][0];
    in.y = Tvar[kRowY][0];
    // The site and azimuth as their rows show them (a linked parameter may be a complement).
    if (count >= 3) {
        in.site = DisplayVal(SiteRow());
        in.azimuth = DisplayVal(AzimuthRow());
    }
    return in;
}

int GnomonicRowOf(GnomonQuantity quantity) { return RowOf(quantity); }

}  // namespace kelvad
