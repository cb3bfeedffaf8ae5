// The horizontal sundial: every point is the shadow of the gnomon's tip for one position of
// the sun, so the dial agrees with the gnomonic window by construction; lines are traced by
// sampling the sun's path and cut where the sun sinks below the dial's least altitude.
#include "figure/sundial.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "ephemeris/solar_model.h"
#include "gnomonic/gnomonic_projection.h"
#include "values/notation.h"

namespace kelvad {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// The sun's direction in the horizontal frame: east, north, up.
struct SunDirection {
    double east, north, up;
};
SunDirection Direction(double latitude, double declination, double hourAngle) {
    const double f = latitude * kRad, d = declination * kRad, h = hourAngle * kRad;
    return {-std::cos(d) * std::sin(h), std::cos(f) * std::sin(d) - std::sin(f) * std::cos(d) * std::cos(h),
            std::sin(f) * std::sin(d) + std::cos(f) * std::cos(d) * std::cos(h)};
}

// The shadow of the tip: its length from the gnomonic projection, its direction opposite
// the sun's.
DialPoint ShadowOf(double gnomon, const SunDirection& s) {
    const double horizontal = std::hypot(s.east, s.north);
    const double site = std::atan2(s.up, horizontal) / kRad;
    const double r = ShadowLength(gnomon, site);
    if (horizontal == 0) return {0, 0};
    return {-r * s.east / horizontal, -r * s.north / horizontal};
}

// Traces the shadow along a path of the sun, the parameter running from t0 to t1 in `steps`
// steps; each stretch where the sun stands at least minAltitude high becomes one polyline,
// its ends found by bisection on the altitude.
using SunPath = std::function<SunDirection(double)>;
std::vector<DialPolyline> Trace(const SunPath& path, double t0, double t1, int steps, double gnomon) {
    const double limit = std::sin(kDialMinAltitude * kRad);
    const auto visible = [&](double t) { return path(t).up >= limit; };
    // The parameter between a and b (visible at a, not at b) where the sun crosses the limit.
    const auto edge = [&](double a, double b) {
        for (int i = 0; i < 50; ++i) {
            const double m = 0.5 * (a + b);
            (visible(m) ? a : b) = m;
        }
        return a;
    };
    std::vector<DialPolyline> pieces;
    DialPolyline current;
    double prev = t0;
    bool prevVisible = false;
    for (int i = 0; i <= steps; ++i) {
        const double t = i == steps ? t1 : t0 + (t1 - t0) * i / steps;
        const bool v = visible(t);
        if (v && !prevVisible && i > 0) current.push_back(ShadowOf(gnomon, path(edge(t, prev))));
        if (v) current.push_back(ShadowOf(gnomon, path(t)));
        if (!v && prevVisible) {
            current.push_back(ShadowOf(gnomon, path(edge(prev, t))));
            pieces.push_back(std::move(current));
            current.clear();
        }
        prev = t;
        prevVisible = v;
    }
    if (current.size() >= 2) pieces.push_back(std::move(current));
    return pieces;
}

void Extend(FigureExtent& b, bool& empty, const DialPoint& p) {
    if (empty) {
        b = {p.x, p.y, p.x, p.y};
        empty = false;
        return;
    }
    b.minX = std::min(b.minX, p.x);
    b.maxX = std::max(b.maxX, p.x);
    b.minY = std::min(b.minY, p.y);
    b.maxY = std::max(b.maxY, p.y);
}

double WrapHourAngle(double h) { return WrapAngle(false, h, -180.0, 180.0); }

}  // namespace

std::optional<DialPoint> DialShadow(double latitude, double gnomon, double declination, double hourAngle,
                                    double minAltitude) {
    const SunDirection s = Direction(latitude, declination, hourAngle);
    if (s.up < std::sin(minAltitude * kRad) || s.up <= 0) return std::nullopt;
    return ShadowOf(gnomon, s);
}

std::vector<DialPolyline> DialDayCurve(double latitude, double gnomon, double declination) {
    return Trace([&](double h) { return Direction(latitude, declination, h); }, -180.0, 180.0, 360, gnomon);
}

std::vector<DialDateLine> DialDateLines(const SundialInput& input) {
    const int year = std::clamp(input.year, 1900, 2099);
    std::vector<DialDateLine> lines;
    for (int month = 1; month <= 12; ++month) {
        DialDateLine line;
        line.month = month;
        line.day = DayNumber(year, month, 1);
        // Clock noon: universal time 12 h minus the zone.
        line.declination = SunQuantity(input.sun, SunQuantityKind::Declination, line.day, 180.0 - input.zone);
        line.pieces = DialDayCurve(input.latitude, input.gnomon, line.declination);
        lines.push_back(std::move(line));
    }
    return lines;
}

double RoundScaleLength(double width) {
    const double target = width / 5.0;
    if (!(target > 0) || !std::isfinite(target)) return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(target)));
    for (double m : {5.0, 2.0, 1.0})
        if (m * power <= target) return m * power;
    return power;
}

Sundial ComputeSundial(const SundialInput& input) {
    Sundial dial;
    dial.input = input;
    const double phi = input.latitude, g = input.gnomon;
    const int year = std::clamp(input.year, 1900, 2099);
    dial.solsticeDeclination = SunQuantity(input.sun, SunQuantityKind::Declination,
                                           FindExtremum(input.sun, 1, SunQuantityKind::Declination, year), 0.0);
    const double eps = dial.solsticeDeclination;

    // Hour lines: the shadow of one hour angle over the declinations of the year.
    const double step = input.halfHours ? 0.5 : 1.0;
    for (double hour = 0; hour < 24; hour += step) {
        double h = 15.0 * (hour - 12.0);
        if (input.civilTime) h = WrapHourAngle(15.0 * hour - 180.0 - input.zone - input.longitude);
        const auto pieces =
            Trace([&](double d) { return Direction(phi, d, h); }, -eps, eps, 24, g);
        if (pieces.empty()) continue;
        DialHourLine line{h, hour, std::floor(hour) == hour, pieces.front(), {}};
        dial.hourLines.push_back(std::move(line));
    }

    // Day curves: one declination over the whole day.
    const auto dayCurve = [&](double d) {
        return Trace([&](double h) { return Direction(phi, d, h); }, -180.0, 180.0, 360, g);
    };
    dial.juneSolstice = dayCurve(eps);
    dial.equinox = dayCurve(0.0);
    dial.decemberSolstice = dayCurve(-eps);

    if (input.civilTime) {
        // Clock noon of each day, from 1 January to 1 January of the next year: the sun's
        // hour angle is the mean one plus the equation of time.
        const double first = DayNumber(year, 1, 1), last = DayNumber(year + 1, 1, 1);
        const double utNoon = 180.0 - input.zone;
        dial.noonEight = Trace(
            [&](double day) {
                const SunDeclinationAndTime sun = SunQuantities(input.sun, day, utNoon);
                return Direction(phi, sun.declination,
                                 WrapHourAngle(-input.zone - input.longitude + sun.equationOfTime));
            },
            first, last, static_cast<int>(last - first), g);
    }

    if (std::fabs(std::tan(phi * kRad)) > 1e-12) dial.centre = DialPoint{0, -g / std::tan(phi * kRad)};

    // What is drawn decides the size of the dial.
    FigureExtent b;
    bool empty = true;
    Extend(b, empty, {0, 0});
    for (const auto& l : dial.hourLines)
        for (const auto& p : l.points) Extend(b, empty, p);
    for (const auto* curves : {&dial.juneSolstice, &dial.equinox, &dial.decemberSolstice, &dial.noonEight})
        for (const auto& c : *curves)
            for (const auto& p : c) Extend(b, empty, p);
    if (input.shadow) Extend(b, empty, *input.shadow);
    const double size = std::max({b.Width(), b.Height(), g});
    const double margin = 0.12 * size;

    // Hour labels just beyond the outer end of each line.
    for (auto& l : dial.hourLines) {
        const DialPoint a = l.points.front(), z = l.points.back();
        const bool zOuter = std::hypot(z.x, z.y) >= std::hypot(a.x, a.y);
        const DialPoint outer = zOuter ? z : a, inner = zOuter ? a : z;
        const double len = std::hypot(outer.x - inner.x, outer.y - inner.y);
        const double k = len > 0 ? 0.04 * size / len : 0;
        l.labelAt = {outer.x + k * (outer.x - inner.x), outer.y + k * (outer.y - inner.y)};
    }

    dial.meridian = {{0, b.minY - 0.5 * margin}, {0, b.maxY + 0.5 * margin}};
    // North arrow in the upper right corner, scale bar below the dial.
    const double arrow = 0.6 * margin;
    const DialPoint base{b.maxX + 0.6 * margin, b.maxY - arrow};
    dial.northTip = {base.x, b.maxY};
    dial.northArrow = {base, dial.northTip, {base.x - 0.25 * arrow, b.maxY - 0.35 * arrow}, dial.northTip,
                       {base.x + 0.25 * arrow, b.maxY - 0.35 * arrow}};
    dial.scaleLength = RoundScaleLength(b.Width() > 0 ? b.Width() : g);
    dial.scaleBar = {{b.minX, b.minY - 0.7 * margin}, {b.minX + dial.scaleLength, b.minY - 0.7 * margin}};

    dial.bounds = {b.minX - margin, b.minY - margin, std::max(b.maxX, b.minX + dial.scaleLength) + margin,
                   b.maxY + margin};
    return dial;
}

}  // namespace kelvad
