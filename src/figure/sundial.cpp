// The sundial, horizontal or on a wall: every point is the shadow of the gnomon's tip for one
// position of the sun, so the horizontal dial agrees with the gnomonic window by construction
// and the wall dial is the same sun's shadow on another plane; lines are traced by sampling
// the sun's path and cut where the sun sinks below the dial's least altitude or, on a wall,
// passes behind it.
#include "figure/sundial.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>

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

double Dot(const SunDirection& a, const SunDirection& b) { return a.east * b.east + a.north * b.north + a.up * b.up; }

// The plane the shadow falls on: the ground, or a wall with its outward normal `normal` and
// `right`, the horizontal direction to the right of someone facing it (up the wall is up).
struct Face {
    double gnomon = 1;
    double limit = 0;  // the sine of the least altitude, and on a wall of the least incidence
    bool wall = false;
    SunDirection normal{0, 0, 1}, right{1, 0, 0};

    bool Visible(const SunDirection& s) const { return s.up >= limit && (!wall || Dot(s, normal) >= limit); }
    // The tip G·normal above the foot casts its shadow along -s onto the plane.
    DialPoint Shadow(const SunDirection& s) const {
        if (!wall) return ShadowOf(gnomon, s);
        const double k = gnomon / Dot(s, normal);
        return {-k * Dot(s, right), -k * s.up};
    }
};

Face HorizontalFace(double gnomon, double minAltitude) { return {gnomon, std::sin(minAltitude * kRad)}; }

// A wall of declination D facing the equator's side when D = 0, turned toward the west for
// D > 0; in the southern hemisphere the equator lies to the north.
Face WallFace(double latitude, double wallDeclination, double gnomon, double minAltitude) {
    const double side = latitude >= 0 ? 1.0 : -1.0, d = wallDeclination * kRad;
    Face f{gnomon, std::sin(minAltitude * kRad), true};
    f.normal = {-std::sin(d), -side * std::cos(d), 0};
    f.right = {side * std::cos(d), -std::sin(d), 0};
    return f;
}

// Traces the shadow along a path of the sun, the parameter running from t0 to t1 in `steps`
// steps; each stretch where the face sees the sun becomes one polyline, its ends found by
// bisection.
using SunPath = std::function<SunDirection(double)>;
std::vector<DialPolyline> Trace(const SunPath& path, double t0, double t1, int steps, const Face& face) {
    const auto visible = [&](double t) { return face.Visible(path(t)); };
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
        if (v && !prevVisible && i > 0) current.push_back(face.Shadow(path(edge(t, prev))));
        if (v) current.push_back(face.Shadow(path(t)));
        if (!v && prevVisible) {
            current.push_back(face.Shadow(path(edge(prev, t))));
            pieces.push_back(std::move(current));
            current.clear();
        }
        prev = t;
        prevVisible = v;
    }
    if (current.size() >= 2) pieces.push_back(std::move(current));
    return pieces;
}

double WrapHourAngle(double h) { return WrapAngle(false, h, -180.0, 180.0); }

}  // namespace

std::optional<DialPoint> DialShadow(double latitude, double gnomon, double declination, double hourAngle,
                                    double minAltitude) {
    const SunDirection s = Direction(latitude, declination, hourAngle);
    if (s.up < std::sin(minAltitude * kRad) || s.up <= 0) return std::nullopt;
    return ShadowOf(gnomon, s);
}

std::optional<DialPoint> WallShadow(double latitude, double wallDeclination, double gnomon, double declination,
                                    double hourAngle, double minAltitude) {
    const SunDirection s = Direction(latitude, declination, hourAngle);
    const Face wall = WallFace(latitude, wallDeclination, gnomon, minAltitude);
    if (!wall.Visible(s) || s.up <= 0 || Dot(s, wall.normal) <= 0) return std::nullopt;
    return wall.Shadow(s);
}

std::vector<DialPolyline> DialDayCurve(double latitude, double gnomon, double declination) {
    return Trace([&](double h) { return Direction(latitude, declination, h); }, -180.0, 180.0, 360,
                 HorizontalFace(gnomon, kDialMinAltitude));
}

std::vector<DialDateLine> DialDateLines(const SundialInput& input) {
    const int year = std::clamp(input.year, 1900, 2099);
    std::vector<DialDateLine> lines;
    // On the dial's own plane: the ground, or the wall of a vertical dial.
    const Face face = input.plane == DialPlane::Vertical
                          ? WallFace(input.latitude, input.wallDeclination, input.gnomon, kDialMinAltitude)
                          : HorizontalFace(input.gnomon, kDialMinAltitude);
    for (int month = 1; month <= 12; ++month) {
        DialDateLine line;
        line.month = month;
        line.day = DayNumber(year, month, 1);
        // Clock noon: universal time 12 h minus the zone.
        line.declination = SunQuantity(input.sun, SunQuantityKind::Declination, line.day, 180.0 - input.zone);
        line.pieces = Trace([&](double h) { return Direction(input.latitude, line.declination, h); }, -180.0, 180.0,
                            360, face);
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
    const bool vertical = input.plane == DialPlane::Vertical;
    const Face face = vertical ? WallFace(phi, input.wallDeclination, g, kDialMinAltitude)
                               : HorizontalFace(g, kDialMinAltitude);

    // Hour lines: the shadow of one hour angle over the declinations of the year.
    const double step = input.halfHours ? 0.5 : 1.0;
    for (double hour = 0; hour < 24; hour += step) {
        double h = 15.0 * (hour - 12.0);
        if (input.civilTime) h = WrapHourAngle(15.0 * hour - 180.0 - input.zone - input.longitude);
        const auto pieces =
            Trace([&](double d) { return Direction(phi, d, h); }, -eps, eps, 24, face);
        if (pieces.empty()) continue;
        DialHourLine line{h, hour, std::floor(hour) == hour, pieces.front(), {}};
        dial.hourLines.push_back(std::move(line));
    }

    // Day curves: one declination over the whole day.
    const auto dayCurve = [&](double d) {
        return Trace([&](double h) { return Direction(phi, d, h); }, -180.0, 180.0, 360, face);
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
            first, last, static_cast<int>(last - first), face);
    }

    // The polar style runs through the gnomon's tip parallel to the earth's axis.
    const SunDirection axis{0, std::cos(phi * kRad), std::sin(phi * kRad)};
    if (!vertical) {
        if (std::fabs(std::tan(phi * kRad)) > 1e-12) dial.centre = DialPoint{0, -g / std::tan(phi * kRad)};
        dial.shadow = input.shadow;
    } else {
        // It meets the wall at the centre C = T - G·axis / (axis·n), the tip T being G·n.
        const double across = Dot(axis, face.normal);
        dial.styleAngle = std::asin(std::min(1.0, std::fabs(across))) / kRad;
        if (std::fabs(across) > 1e-12)
            dial.centre = DialPoint{-g * Dot(axis, face.right) / across, -g * axis.up / across};
        // The substyle is the style's projection on the wall, taken downward (to the right
        // when it lies level).
        double dx = Dot(axis, face.right), dy = axis.up;
        if (dy > 1e-12 || (std::fabs(dy) <= 1e-12 && dx < 0)) dx = -dx, dy = -dy;
        dial.substyleAngle = std::atan2(dx, -dy) / kRad;
        // The gnomonic window's shadow tells the sun's direction: from the tip (0, 0, G) of its
        // horizontal gnomon to the shadow (X, Y, 0), reversed.
        if (input.shadow) {
            const double x = input.shadow->x, y = input.shadow->y, n = std::hypot(x, y, g);
            const SunDirection s{-x / n, -y / n, g / n};
            if (s.up > 0 && Dot(s, face.normal) > 0) dial.shadow = face.Shadow(s);
        }
    }

    // What is drawn decides the size of the dial.
    FigureExtent b;
    bool empty = true;
    ExtendExtent(b, empty, {0, 0});
    for (const auto& l : dial.hourLines)
        for (const auto& p : l.points) ExtendExtent(b, empty, p);
    for (const auto* curves : {&dial.juneSolstice, &dial.equinox, &dial.decemberSolstice, &dial.noonEight})
        for (const auto& c : *curves)
            for (const auto& p : c) ExtendExtent(b, empty, p);
    if (dial.shadow) ExtendExtent(b, empty, *dial.shadow);
    // A wall's centre belongs on the dial unless it lies far off (a wall turned far from the
    // equator's side).
    if (vertical && dial.centre &&
        std::hypot(dial.centre->x, dial.centre->y) <= std::max({b.Width(), b.Height(), g}))
        ExtendExtent(b, empty, *dial.centre);
    const double size = std::max({b.Width(), b.Height(), g});
    const double margin = 0.12 * size;

    // Hour labels just beyond the outer end of each line: the end farther from the gnomon's
    // foot, on a wall from the centre where the lines meet.
    const DialPoint from = vertical && dial.centre ? *dial.centre : DialPoint{0, 0};
    for (auto& l : dial.hourLines) {
        const DialPoint a = l.points.front(), z = l.points.back();
        const bool zOuter = std::hypot(z.x - from.x, z.y - from.y) >= std::hypot(a.x - from.x, a.y - from.y);
        const DialPoint outer = zOuter ? z : a, inner = zOuter ? a : z;
        const double len = std::hypot(outer.x - inner.x, outer.y - inner.y);
        const double k = len > 0 ? 0.04 * size / len : 0;
        l.labelAt = {outer.x + k * (outer.x - inner.x), outer.y + k * (outer.y - inner.y)};
    }

    if (!vertical) {
        dial.meridian = {{0, b.minY - 0.5 * margin}, {0, b.maxY + 0.5 * margin}};
        // North arrow in the upper right corner.
        const double arrow = 0.6 * margin;
        const DialPoint base{b.maxX + 0.6 * margin, b.maxY - arrow};
        dial.northTip = {base.x, b.maxY};
        dial.northArrow = {base, dial.northTip, {base.x - 0.25 * arrow, b.maxY - 0.35 * arrow}, dial.northTip,
                           {base.x + 0.25 * arrow, b.maxY - 0.35 * arrow}};
    } else {
        const double x0 = b.minX - 0.5 * margin, x1 = b.maxX + 0.5 * margin;
        const double y0 = b.minY - 0.5 * margin, y1 = b.maxY + 0.5 * margin;
        dial.horizon = {{x0, 0}, {x1, 0}};
        // The substyle through the foot, cut at the frame around the dial.
        const double a = dial.substyleAngle * kRad, dx = std::sin(a), dy = -std::cos(a);
        double lo = -1e300, hi = 1e300;
        for (const auto& [d, low, high] : {std::tuple{dx, x0, x1}, std::tuple{dy, y0, y1}}) {
            if (std::fabs(d) < 1e-12) continue;
            const double t0 = low / d, t1 = high / d;
            lo = std::max(lo, std::min(t0, t1));
            hi = std::min(hi, std::max(t0, t1));
        }
        dial.substyle = {{lo * dx, lo * dy}, {hi * dx, hi * dy}};
    }
    // Scale bar below the dial.
    dial.scaleLength = RoundScaleLength(b.Width() > 0 ? b.Width() : g);
    dial.scaleBar = {{b.minX, b.minY - 0.7 * margin}, {b.minX + dial.scaleLength, b.minY - 0.7 * margin}};

    dial.bounds = {b.minX - margin, b.minY - margin, std::max(b.maxX, b.minX + dial.scaleLength) + margin,
                   b.maxY + margin};
    return dial;
}

}  // namespace kelvad
