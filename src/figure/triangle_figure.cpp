// The triangle view: placement of the solved triangle(s), projection, styles and labels.
#include "figure/triangle_figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "figure/label_placement.h"
#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

constexpr FigureColour kShownColour{0.05, 0.25, 0.65, 1.0};
constexpr FigureColour kOtherColour{0.80, 0.25, 0.10, 1.0};
constexpr FigureColour kConstructionColour{0.45, 0.45, 0.45, 1.0};

Vec3 Add(Vec3 p, Vec3 q) { return {p.x + q.x, p.y + q.y, p.z + q.z}; }
Vec3 Sub(Vec3 p, Vec3 q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
Vec3 Scale(Vec3 p, double k) { return {p.x * k, p.y * k, p.z * k}; }
double Dot(Vec3 p, Vec3 q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
Vec3 Cross(Vec3 p, Vec3 q) { return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x}; }
double Norm(Vec3 p) { return std::sqrt(Dot(p, p)); }
Vec3 Unit(Vec3 p) {
    const double n = Norm(p);
    return n > 0 ? Scale(p, 1 / n) : p;
}
FigurePoint Flat(Vec3 p) { return {p.x, p.y}; }

// The two triangles are placed around one vertex V and one side from it to a vertex W, both
// known: then the data fix V, W and the direction of the third side from V, and the two
// solutions differ only by the third vertex U, which slides along that direction.
struct Placement {
    int v = 0;      // vertex at the origin (0 = A, 1 = B, 2 = C)
    int side = 2;   // known side from V to W (its index is the vertex it does not touch)
    int W() const { return 3 - v - side; }
    int U() const { return side; }
};

Placement ChoosePlacement(const std::array<bool, 6>& known) {
    for (int v = 0; v < 3; ++v) {
        if (!known[3 + v]) continue;
        for (int side = 0; side < 3; ++side)
            if (side != v && known[side]) return {v, side};
    }
    return {};
}

// Vertex positions: V at the pole, W on the meridian of azimuth 0, U at the azimuth of the
// angle at V. Sphere: unit vectors; plane: z = 0.
std::array<Vec3, 3> Vertices(const std::array<double, 6>& val, Placement p, bool plane) {
    std::array<Vec3, 3> vert{};
    const double s = val[p.side], t = val[p.W()], alpha = val[3 + p.v] * kDeg;
    if (plane) {
        vert[p.v] = {0, 0, 0};
        vert[p.W()] = {s, 0, 0};
        vert[p.U()] = {t * std::cos(alpha), t * std::sin(alpha), 0};
    } else {
        vert[p.v] = {0, 0, 1};
        vert[p.W()] = {std::sin(s * kDeg), 0, std::cos(s * kDeg)};
        vert[p.U()] = {std::sin(t * kDeg) * std::cos(alpha), std::sin(t * kDeg) * std::sin(alpha), std::cos(t * kDeg)};
    }
    return vert;
}

// The great-circle arc from p to q, about one sample per degree. Two points that are
// opposite (or equal) give no plane: the arc is then just its ends.
std::vector<Vec3> GreatArc(Vec3 p, Vec3 q) {
    const double theta = std::acos(std::clamp(Dot(p, q), -1.0, 1.0));
    const double s = std::sin(theta);
    if (s < 1e-12) return {p, q};
    const int n = std::max(8, static_cast<int>(std::ceil(theta / kDeg)));
    std::vector<Vec3> arc;
    arc.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        const double f = double(k) / n;
        arc.push_back(Add(Scale(p, std::sin((1 - f) * theta) / s), Scale(q, std::sin(f * theta) / s)));
    }
    arc.front() = p;
    arc.back() = q;
    return arc;
}

TriangleGeometry SphereGeometry(const std::array<Vec3, 3>& vert) {
    TriangleGeometry g;
    g.vertex = vert;
    for (int k = 0; k < 3; ++k) g.arc[k] = GreatArc(vert[(k + 1) % 3], vert[(k + 2) % 3]);
    return g;
}

TriangleGeometry PlaneGeometry(const std::array<Vec3, 3>& vert) {
    TriangleGeometry g;
    g.vertex = vert;
    for (int k = 0; k < 3; ++k) g.arc[k] = {vert[(k + 1) % 3], vert[(k + 2) % 3]};
    return g;
}

// The view's frame: the centre of the figure towards the viewer (+z), V → W to the right,
// and U above (a mirror image where needed: lengths and angles are the same).
struct Frame {
    Vec3 ex, ey, ez;
    Vec3 To(Vec3 p) const { return {Dot(p, ex), Dot(p, ey), Dot(p, ez)}; }
};

// The first moment of the triangle's area, the integral of the position vector over it: by
// Stokes' theorem half the sum, over the sides, of each side's length times the unit normal
// of its great circle on the triangle's side. Its direction is the middle of the area; the
// mean of the vertices is not, and for a large triangle it can even point away from it.
Vec3 AreaMoment(const std::array<Vec3, 3>& v) {
    const double orientation = Dot(v[0], Cross(v[1], v[2]));
    if (std::abs(orientation) < 1e-15) return {};  // the vertices on one great circle: no area
    const double inward = orientation > 0 ? 0.5 : -0.5;
    Vec3 moment{};
    for (int k = 0; k < 3; ++k) {
        const Vec3 p = v[k], q = v[(k + 1) % 3];
        const Vec3 normal = Cross(p, q);
        const double length = std::atan2(Norm(normal), Dot(p, q));
        moment = Add(moment, Scale(Unit(normal), inward * length));
    }
    return moment;
}

Frame ViewFrame(const std::array<Vec3, 3>& shown, const std::array<Vec3, 3>* other, Placement p) {
    // Facing the middle of the area (of both triangles); a flat triangle, which has none,
    // faces the middle of its vertices.
    Vec3 sum = AreaMoment(shown);
    if (other) sum = Add(sum, AreaMoment(*other));
    if (Norm(sum) < 1e-12) {
        sum = Add(Add(shown[0], shown[1]), shown[2]);
        if (other) sum = Add(sum, Add(Add((*other)[0], (*other)[1]), (*other)[2]));
    }
    Frame f;
    f.ez = Norm(sum) > 1e-9 ? Unit(sum) : shown[p.v];
    auto across = [&f](Vec3 d) { return Sub(d, Scale(f.ez, Dot(d, f.ez))); };
    Vec3 d = across(Sub(shown[p.W()], shown[p.v]));
    if (Norm(d) < 1e-12) d = across(Sub(shown[p.U()], shown[p.v]));
    if (Norm(d) < 1e-12) d = across(Vec3{1, 0, 0});
    if (Norm(d) < 1e-12) d = across(Vec3{0, 1, 0});
    f.ex = Unit(d);
    f.ey = Cross(f.ez, f.ex);
    if (Dot(Sub(shown[p.U()], shown[p.v]), f.ey) < 0) f.ey = Scale(f.ey, -1);
    return f;
}

TriangleGeometry InFrame(const TriangleGeometry& g, const Frame& f) {
    TriangleGeometry out;
    for (int k = 0; k < 3; ++k) {
        out.vertex[k] = f.To(g.vertex[k]);
        for (const Vec3& p : g.arc[k]) out.arc[k].push_back(f.To(p));
    }
    return out;
}

// Adds the points of a 3-D line as polylines: the parts in front (z ≥ 0) with `front`, the
// hidden parts with `back`; the parts meet on the sphere's outline.
void AddSplit(FigureModel& m, const std::vector<Vec3>& pts, const StrokeStyle& front, const StrokeStyle& back) {
    if (pts.empty()) return;
    FigurePolyline run;
    bool visible = pts.front().z >= 0;
    run.style = visible ? front : back;
    run.points.push_back(Flat(pts.front()));
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const Vec3 p = pts[i - 1], q = pts[i];
        const bool v = q.z >= 0;
        if (v != visible) {
            const double f = p.z / (p.z - q.z);
            const Vec3 cut = Add(p, Scale(Sub(q, p), f));
            const double r = std::hypot(cut.x, cut.y);
            const FigurePoint onLimb = r > 0 ? FigurePoint{cut.x / r, cut.y / r} : Flat(cut);
            run.points.push_back(onLimb);
            if (run.points.size() >= 2) m.polylines.push_back(run);
            run = FigurePolyline{};
            run.style = v ? front : back;
            run.points.push_back(onLimb);
            visible = v;
        }
        run.points.push_back(Flat(q));
    }
    if (run.points.size() >= 2) m.polylines.push_back(run);
}

// The whole great circle through the ends of an arc.
std::vector<Vec3> GreatCircle(Vec3 p, Vec3 q) {
    const Vec3 n = Cross(p, q);
    if (Norm(n) < 1e-12) return {};
    const Vec3 u = Unit(p), w = Unit(Cross(Unit(n), u));
    std::vector<Vec3> circle;
    for (int k = 0; k <= 360; ++k)
        circle.push_back(Add(Scale(u, std::cos(k * kDeg)), Scale(w, std::sin(k * kDeg))));
    return circle;
}

FigurePoint Direction(FigurePoint from, FigurePoint to, FigurePoint fallback) {
    const double dx = to.x - from.x, dy = to.y - from.y, n = std::hypot(dx, dy);
    return n > 1e-9 ? FigurePoint{dx / n, dy / n} : fallback;
}

// Placement order: the scale bar's length, the shown triangle's names and values, the other's.
constexpr int kScaleLabel = 2, kShownLabel = 1, kOtherLabel = 0;

FigureLabel& AddLabel(FigureModel& m, FigurePoint at, FigurePoint dir, std::string text, const FigureColour& colour,
                      bool bold) {
    FigureLabel l;
    l.at = at;
    l.text = std::move(text);
    l.anchor = AnchorToward(dir);
    l.offset = {dir.x * 7, dir.y * 7};
    l.colour = colour;
    l.bold = bold;
    m.labels.push_back(std::move(l));
    return m.labels.back();
}

std::string NameOf(const TriangleFigureInput& in, int row) {
    static const char* const kLetters[6] = {"a", "b", "c", "A", "B", "C"};
    return in.names[row].empty() ? std::string(kLetters[row]) : in.names[row];
}

// Names and values of one triangle: vertices outwards from its centre, sides outside the
// middle of their arcs. For the other triangle only what differs from the shown one, primed.
void AddLabels(FigureModel& m, const TriangleFigureInput& in, const TriangleGeometry& g, bool other) {
    FigurePoint centre{};
    for (const Vec3& v : g.vertex) centre = {centre.x + v.x / 3, centre.y + v.y / 3};
    const FigureColour colour = other ? kOtherColour : kFigureBlack;
    auto differs = [&](int row) { return !other || std::abs((*in.other)[row] - in.shown[row]) > 1e-9; };
    auto name = [&](int row) { return NameOf(in, row) + (other ? "′" : ""); };
    auto text = [&](int row) {
        const std::string& value = other ? in.otherText[row] : in.shownText[row];
        return name(row) + " = " + value;
    };
    // Where there is no room for a name and its value, the name alone.
    auto finish = [&](FigureLabel& l, int row) {
        l.shortText = name(row);
        l.priority = other ? kOtherLabel : kShownLabel;
    };
    for (int k = 0; k < 3; ++k) {
        if (!differs(3 + k)) continue;
        const FigurePoint at = Flat(g.vertex[k]);
        finish(AddLabel(m, at, Direction(centre, at, {0, 1}), text(3 + k), colour, true), 3 + k);
    }
    for (int k = 0; k < 3; ++k) {
        if (!differs(k)) continue;
        const std::vector<Vec3>& arc = g.arc[k];
        const FigurePoint mid = arc.size() > 2 ? Flat(arc[arc.size() / 2])
                                               : FigurePoint{(arc.front().x + arc.back().x) / 2,
                                                             (arc.front().y + arc.back().y) / 2};
        // Outwards: away from the opposite vertex, across the side.
        const FigurePoint ends = Direction(Flat(arc.front()), Flat(arc.back()), {1, 0});
        FigurePoint normal{-ends.y, ends.x};
        const FigurePoint opposite = Flat(g.vertex[k]);
        if ((opposite.x - mid.x) * normal.x + (opposite.y - mid.y) * normal.y > 0) normal = {-normal.x, -normal.y};
        FigureLabel& l = AddLabel(m, mid, normal, text(k), colour, false);
        finish(l, k);
        // Or elsewhere along the side.
        for (const double f : {0.3, 0.7, 0.15, 0.85}) {
            const FigurePoint a = Flat(arc.front()), b = Flat(arc.back());
            if (arc.size() > 2)
                l.alsoAt.push_back(Flat(arc[static_cast<std::size_t>(f * double(arc.size() - 1))]));
            else
                l.alsoAt.push_back({a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)});
        }
    }
}

void AddMarkers(FigureModel& m, const TriangleGeometry& g, const FigureColour& colour) {
    for (const Vec3& v : g.vertex)
        m.markers.push_back(FigureMarker{Flat(v), v.z >= 0 ? MarkerShape::Dot : MarkerShape::Ring, 3.0, colour});
}

StrokeStyle Stroke(FigureColour colour, double width, DashKind dash, bool faint) {
    return StrokeStyle{colour, width, dash, faint};
}

// The shown triangle's area, drawn only when it lies wholly in front (a point on the
// outline, to rounding, counts as in front).
void AddArea(FigureModel& m, const TriangleGeometry& g) {
    FigureArea area;
    area.fill = {kShownColour.r, kShownColour.g, kShownColour.b, 0.12};
    for (int k : {2, 0, 1}) {  // c from A to B, a from B to C, b from C to A
        for (const Vec3& p : g.arc[k]) {
            if (p.z < -1e-12) return;
            area.points.push_back(Flat(p));
        }
    }
    m.areas.push_back(std::move(area));
}

FigureExtent ExtentAround(const std::vector<const TriangleGeometry*>& triangles, double clampTo) {
    FigureModel points;
    FigurePolyline all;
    for (const TriangleGeometry* g : triangles)
        for (const auto& arc : g->arc)
            for (const Vec3& p : arc) all.points.push_back(Flat(p));
    points.polylines.push_back(all);
    FigureExtent e = ExtentOfContents(points);
    const double margin = 0.04 * std::max(e.Width(), e.Height()) + 0.01 * clampTo;
    e = {e.minX - margin, e.minY - margin, e.maxX + margin, e.maxY + margin};
    if (clampTo > 0) {
        e.minX = std::max(e.minX, -clampTo);
        e.minY = std::max(e.minY, -clampTo);
        e.maxX = std::min(e.maxX, clampTo);
        e.maxY = std::min(e.maxY, clampTo);
    }
    return e;
}

// The vertices' marks and every label over the lines, the other triangle's beneath the shown
// one's; returns the extent around both triangles.
FigureExtent AddMarksAndLabels(TriangleFigure& fig, const TriangleFigureInput& in, double clampTo) {
    FigureModel& m = fig.model;
    if (fig.other) AddMarkers(m, *fig.other, kOtherColour);
    AddMarkers(m, *fig.shown, kShownColour);
    if (fig.other) AddLabels(m, in, *fig.other, true);
    AddLabels(m, in, *fig.shown, false);
    std::vector<const TriangleGeometry*> both{&*fig.shown};
    if (fig.other) both.push_back(&*fig.other);
    return ExtentAround(both, clampTo);
}

void BuildSphere(TriangleFigure& fig, const TriangleFigureInput& in, Placement p) {
    FigureModel& m = fig.model;
    const std::array<Vec3, 3> shownVert = Vertices(in.shown, p, false);
    std::optional<std::array<Vec3, 3>> otherVert;
    if (in.other) otherVert = Vertices(*in.other, p, false);
    const Frame frame = ViewFrame(shownVert, otherVert ? &*otherVert : nullptr, p);
    fig.shown = InFrame(SphereGeometry(shownVert), frame);
    if (otherVert) fig.other = InFrame(SphereGeometry(*otherVert), frame);

    // The sphere, the great circles of the sides (their hidden halves faint), then the
    // triangles over them.
    FigurePolyline outline;
    for (int k = 0; k <= 360; ++k) outline.points.push_back({std::cos(k * kDeg), std::sin(k * kDeg)});
    outline.style = Stroke(kConstructionColour, 1.2, DashKind::Solid, false);
    m.polylines.push_back(outline);
    for (const auto& arc : fig.shown->arc)
        AddSplit(m, GreatCircle(arc.front(), arc.back()), Stroke(kConstructionColour, 0.7, DashKind::Solid, false),
                 Stroke(kConstructionColour, 0.7, DashKind::Dotted, true));
    AddArea(m, *fig.shown);
    if (fig.other)
        for (const auto& arc : fig.other->arc)
            AddSplit(m, arc, Stroke(kOtherColour, 1.8, DashKind::Dashed, false),
                     Stroke(kOtherColour, 1.8, DashKind::Dashed, true));
    for (const auto& arc : fig.shown->arc)
        AddSplit(m, arc, Stroke(kShownColour, 2.5, DashKind::Solid, false),
                 Stroke(kShownColour, 2.5, DashKind::Solid, true));
    m.extent = AddMarksAndLabels(fig, in, 1.12);
}

// A round length near `target` (1, 2 or 5 times a power of ten).
double RoundLength(double target) {
    if (!(target > 0) || !std::isfinite(target)) return 1;
    const double p = std::pow(10.0, std::floor(std::log10(target)));
    for (double k : {5.0, 2.0, 1.0})
        if (k * p <= target) return k * p;
    return p;
}

void AddScaleBar(TriangleFigure& fig, const TriangleFigureInput& in, double width, double y) {
    FigureModel& m = fig.model;
    const ReadResult one = StrToVal("1", in.sideNotation);
    if (one.failed || !(one.value > 0)) return;
    const double units = RoundLength(width / 3 / fig.modelPerLength / one.value);
    const ReadResult bar = StrToVal(GeneralFormat(units, 6), in.sideNotation);
    if (bar.failed || !(bar.value > 0)) return;
    fig.scaleBarLength = bar.value;
    const double x0 = 0, x1 = bar.value * fig.modelPerLength, tick = 0.02;
    FigurePolyline line;
    line.points = {{x0, y + tick}, {x0, y}, {x1, y}, {x1, y + tick}};
    line.style = Stroke(kFigureBlack, 1.5, DashKind::Solid, false);
    line.keepLabelsOff = true;
    m.polylines.push_back(line);
    std::string label = ValToStr(in.sideNotation, 6, bar.value);
    const std::string unit = UnitLabel(in.sideNotation.unit);
    if (!unit.empty()) label += " " + unit;
    FigureLabel l;
    l.at = {(x0 + x1) / 2, y};
    l.text = label;
    l.anchor = LabelAnchor::Top;
    l.offset = {0, -4};
    l.priority = kScaleLabel;
    m.labels.push_back(l);
}

void BuildPlane(TriangleFigure& fig, const TriangleFigureInput& in, Placement p) {
    FigureModel& m = fig.model;
    double longest = 0;
    for (int k = 0; k < 3; ++k) {
        longest = std::max(longest, in.shown[k]);
        if (in.other) longest = std::max(longest, (*in.other)[k]);
    }
    fig.modelPerLength = longest > 0 ? 1 / longest : 1;
    auto scaled = [&fig](std::array<double, 6> v) {
        for (int k = 0; k < 3; ++k) v[k] *= fig.modelPerLength;
        return v;
    };
    fig.shown = PlaneGeometry(Vertices(scaled(in.shown), p, true));
    if (in.other) fig.other = PlaneGeometry(Vertices(scaled(*in.other), p, true));

    FigureArea area;
    area.fill = {kShownColour.r, kShownColour.g, kShownColour.b, 0.12};
    for (const Vec3& v : fig.shown->vertex) area.points.push_back(Flat(v));
    m.areas.push_back(area);
    auto outline = [](const TriangleGeometry& g, StrokeStyle style) {
        FigurePolyline l;
        for (const Vec3& v : g.vertex) l.points.push_back(Flat(v));
        l.closed = true;
        l.style = style;
        return l;
    };
    if (fig.other) m.polylines.push_back(outline(*fig.other, Stroke(kOtherColour, 1.8, DashKind::Dashed, false)));
    m.polylines.push_back(outline(*fig.shown, Stroke(kShownColour, 2.5, DashKind::Solid, false)));
    FigureExtent e = AddMarksAndLabels(fig, in, 0);
    const double barY = e.minY;
    AddScaleBar(fig, in, e.Width(), barY);
    e.minY -= 0.12 * std::max(e.Width(), e.Height());
    m.extent = e;
}

bool Finite(const std::array<double, 6>& v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

}  // namespace

std::string TriangleGapText(TriangleGap gap) {
    switch (gap) {
        case TriangleGap::None: return {};
        case TriangleGap::FewValues: return Msg(kFigureUnit, kMsgFigFewValues);
        case TriangleGap::Undetermined: return Msg(kFigureUnit, kMsgFigUndetermined);
        case TriangleGap::NoSolution: return Msg(kFigureUnit, kMsgFigNoSolution);
        case TriangleGap::Stale: return Msg(kFigureUnit, kMsgFigStale);
    }
    return {};
}

TriangleFigure BuildTriangleFigure(const TriangleFigureInput& in) {
    TriangleFigure fig;
    // Room for the names and values around the vertices and sides.
    fig.model.padding = 90.0;
    TriangleGap gap = in.gap;
    const auto undetermined = [](const std::array<double, 6>& v) {
        return std::any_of(v.begin(), v.end(), [](double x) { return IsUndeterminedMarker(x); });
    };
    if (gap == TriangleGap::None && (!Finite(in.shown) || (in.other && !Finite(*in.other))))
        gap = TriangleGap::FewValues;
    if (gap == TriangleGap::None && (undetermined(in.shown) || (in.other && undetermined(*in.other))))
        gap = TriangleGap::Undetermined;
    if (gap != TriangleGap::None) {
        fig.model.nothingToDraw = TriangleGapText(gap);
        return fig;
    }
    const Placement p = ChoosePlacement(in.known);
    if (in.plane)
        BuildPlane(fig, in, p);
    else
        BuildSphere(fig, in, p);
    return fig;
}

std::string TriangleValueText(int row, double value) {
    const RowNotation n = NotationOf(row);
    std::string text = ValToStr(n, 6, DisplayValOf(row, value));
    // Sexagesimal and clock notations carry their own marks; degrees stick to the number.
    if (n.unit == kUnitDms || n.unit == kUnitHour || n.unit == kUnitHourAngle) return text;
    const std::string unit = UnitLabel(n.unit);
    if (unit.empty()) return text;
    return text + (n.unit == kUnitDeg ? "" : " ") + unit;
}

TriangleRows TriangleRowsNow() {
    TriangleRows rows;
    const ConfigurationState& conf = Config();
    for (int i = 0; i < kTriangleRows; ++i) {
        rows.known[i] = Tbol[i];
        rows.value[i] = Tvar[i][0];
        rows.names[i] = conf.names[i];
    }
    rows.valueText = TriangleValueText;
    rows.sideNotation = NotationOf(0);
    return rows;
}

TriangleFigureInput TriangleFigureInputOf(const SolvedTriangle* handed, const TriangleRows& rows) {
    TriangleFigureInput in;
    if (!handed) {
        in.gap = TriangleGap::FewValues;
        return in;
    }
    if (!handed->Solved()) {
        in.gap = TriangleGap::NoSolution;
        return in;
    }
    const TriangleResult& result = handed->result;
    in.plane = handed->Plane();
    in.shown = handed->Shown();
    // The known rows are common to both solutions.
    const std::array<double, 6> other = result.Triangle(1 - handed->shownColumn);
    for (int i = 0; i < kTriangleRows; ++i) {
        in.known[i] = (result.mask >> i) & 1;
        in.names[i] = rows.names[i];
        // The rows must still show this triangle: known rows their values, the others the results.
        if (rows.known[i] != in.known[i] || rows.value[i] != in.shown[i]) in.gap = TriangleGap::Stale;
    }
    if (in.gap != TriangleGap::None) return in;
    if (other != in.shown) in.other = other;
    for (int i = 0; i < kTriangleRows; ++i) {
        in.shownText[i] = rows.valueText(i, in.shown[i]);
        in.otherText[i] = rows.valueText(i, other[i]);
    }
    in.sideNotation = rows.sideNotation;
    return in;
}

}  // namespace kelvad
