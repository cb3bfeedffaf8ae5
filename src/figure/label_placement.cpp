// Placing a figure's labels so that none covers another or leaves the picture.
#include "figure/label_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace kelvad {
namespace {

// A label's box may come this close to the picture's edge, and to a mark.
constexpr double kEdgeGap = 1.0;
constexpr double kMarkGap = 1.0;
// Distances of a leader's far end from the label's point, tried from the nearest.
constexpr double kLeaderLengths[] = {14.0, 22.0, 32.0, 46.0, 64.0, 90.0};
constexpr int kLeaderDirections = 32;

bool Overlap(const FigureRect& a, const FigureRect& b, double gap) {
    return a.x < b.Right() + gap && b.x < a.Right() + gap && a.y < b.Bottom() + gap && b.y < a.Bottom() + gap;
}

bool Inside(const FigureRect& box, const FigureRect& frame) {
    return box.x >= frame.x + kEdgeGap && box.y >= frame.y + kEdgeGap && box.Right() <= frame.Right() - kEdgeGap &&
           box.Bottom() <= frame.Bottom() - kEdgeGap;
}

// Whether the segment p–q passes through the box grown by `gap` (Liang–Barsky clipping).
bool SegmentCrosses(FigurePoint p, FigurePoint q, const FigureRect& box, double gap) {
    const double x0 = box.x - gap, x1 = box.Right() + gap, y0 = box.y - gap, y1 = box.Bottom() + gap;
    const double dx = q.x - p.x, dy = q.y - p.y;
    double t0 = 0.0, t1 = 1.0;
    const double pk[4] = {-dx, dx, -dy, dy};
    const double qk[4] = {p.x - x0, x1 - p.x, p.y - y0, y1 - p.y};
    for (int k = 0; k < 4; ++k) {
        if (pk[k] == 0) {
            if (qk[k] < 0) return false;
            continue;
        }
        const double r = qk[k] / pk[k];
        if (pk[k] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    return true;
}

struct Segment {
    FigurePoint p, q;
};

// What a new label must keep clear of: the labels placed so far, the marks, the lines kept
// free of labels, and the leaders drawn so far.
struct Occupied {
    FigureRect frame;
    std::vector<FigureRect> boxes;
    std::vector<FigureRect> marks;
    std::vector<Segment> lines;

    bool Free(const FigureRect& box) const {
        if (!Inside(box, frame)) return false;
        for (const FigureRect& b : boxes)
            if (Overlap(box, b, kLabelGap)) return false;
        for (const FigureRect& b : marks)
            if (Overlap(box, b, kMarkGap)) return false;
        for (const Segment& s : lines)
            if (SegmentCrosses(s.p, s.q, box, kLabelGap / 2)) return false;
        return true;
    }
    // A leader must not run through a label.
    bool LeaderFree(FigurePoint p, FigurePoint q) const {
        for (const FigureRect& b : boxes)
            if (SegmentCrosses(p, q, b, 0.5)) return false;
        return true;
    }
};

// The direction (y downwards) in which a label anchored so lies from its point.
FigurePoint AnchorDirection(LabelAnchor anchor) {
    constexpr double d = std::numbers::sqrt2 / 2;
    switch (anchor) {
        case LabelAnchor::Centre: return {0, -1};
        case LabelAnchor::Left: return {1, 0};
        case LabelAnchor::Right: return {-1, 0};
        case LabelAnchor::Top: return {0, 1};
        case LabelAnchor::Bottom: return {0, -1};
        case LabelAnchor::TopLeft: return {d, d};
        case LabelAnchor::TopRight: return {-d, d};
        case LabelAnchor::BottomLeft: return {d, -d};
        case LabelAnchor::BottomRight: return {-d, -d};
    }
    return {0, -1};
}

FigureRect BoxAt(LabelAnchor anchor, FigurePoint at, TextBoxSize size) {
    const FigurePoint c = BoxCorner(anchor, at.x, at.y, size.width, size.height);
    return {c.x, c.y, size.width, size.height};
}

// The point of the box nearest to p.
FigurePoint NearestOnBox(const FigureRect& b, FigurePoint p) {
    return {std::clamp(p.x, b.x, b.Right()), std::clamp(p.y, b.y, b.Bottom())};
}

// `count` directions around the circle (y downwards), the one nearest `first` first, then
// alternately the next ones on either side.
std::vector<FigurePoint> DirectionsFrom(FigurePoint first, int count) {
    const double start = std::atan2(first.y, first.x);
    const double step = 2 * std::numbers::pi / count;
    std::vector<FigurePoint> dirs;
    dirs.push_back({std::cos(start), std::sin(start)});
    for (int k = 1; k <= count / 2; ++k) {
        for (int sign : {1, -1}) {
            if (k == count / 2 && sign < 0) break;  // the opposite direction only once
            const double a = start + sign * k * step;
            dirs.push_back({std::cos(a), std::sin(a)});
        }
    }
    return dirs;
}

// The anchor of a label lying in output direction d (y downwards).
LabelAnchor AnchorTowardOutput(FigurePoint d) { return AnchorToward({d.x, -d.y}); }

struct Candidate {
    FigureRect box;
    bool hasLeader = false;
    FigurePoint leaderFrom{}, leaderTo{};
};

// The first free place for a text of `size` beside one of the label's points: where it would
// like to stand, then on the other sides of its point, then at its other points.
std::optional<Candidate> BesideItsPoints(const FigureLabel& l, const std::vector<FigurePoint>& points,
                                         TextBoxSize size, const Occupied& occupied) {
    const FigurePoint offset{l.offset.x, -l.offset.y};
    const double distance = std::max(std::hypot(offset.x, offset.y), 2.0);
    const FigurePoint preferred = AnchorDirection(l.anchor);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const FigurePoint o = points[i];
        const FigureRect wanted = BoxAt(l.anchor, {o.x + offset.x, o.y + offset.y}, size);
        if (occupied.Free(wanted)) return Candidate{wanted};
        for (const FigurePoint& d : DirectionsFrom(preferred, 8)) {
            const FigureRect box = BoxAt(AnchorTowardOutput(d), {o.x + d.x * distance, o.y + d.y * distance}, size);
            if (occupied.Free(box)) return Candidate{box};
        }
    }
    return std::nullopt;
}

// The first free place at the end of a leader from one of the label's points, nearest first:
// the label beyond the leader's end, centred on its line or, where that leaves no room, by a
// corner or a side that still keeps it beyond the end.
std::optional<Candidate> AtALeader(const FigureLabel& l, const std::vector<FigurePoint>& points, TextBoxSize size,
                                   const Occupied& occupied) {
    constexpr LabelAnchor kAnchors[] = {LabelAnchor::Left,     LabelAnchor::Right,       LabelAnchor::Top,
                                        LabelAnchor::Bottom,   LabelAnchor::TopLeft,     LabelAnchor::TopRight,
                                        LabelAnchor::BottomLeft, LabelAnchor::BottomRight};
    const FigurePoint preferred = AnchorDirection(l.anchor);
    for (double length : kLeaderLengths) {
        for (const FigurePoint& o : points) {
            for (const FigurePoint& d : DirectionsFrom(preferred, kLeaderDirections)) {
                const FigurePoint end{o.x + d.x * length, o.y + d.y * length};
                std::vector<LabelAnchor> anchors{AnchorTowardOutput(d)};
                for (LabelAnchor a : kAnchors) {
                    const FigurePoint ad = AnchorDirection(a);
                    if (a != anchors[0] && ad.x * d.x + ad.y * d.y > 0.3) anchors.push_back(a);
                }
                for (LabelAnchor a : anchors) {
                    const FigureRect box = BoxAt(a, end, size);
                    if (!occupied.Free(box)) continue;
                    // From just off the point to the box's nearest point.
                    const FigurePoint from{o.x + d.x * 2, o.y + d.y * 2};
                    const FigurePoint to = NearestOnBox(box, o);
                    if (!occupied.LeaderFree(from, to)) continue;
                    return Candidate{box, true, from, to};
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

FigurePoint BoxCorner(LabelAnchor anchor, double x, double y, double w, double h) {
    switch (anchor) {
        case LabelAnchor::Centre: return {x - w / 2, y - h / 2};
        case LabelAnchor::Left: return {x, y - h / 2};
        case LabelAnchor::Right: return {x - w, y - h / 2};
        case LabelAnchor::Top: return {x - w / 2, y};
        case LabelAnchor::Bottom: return {x - w / 2, y - h};
        case LabelAnchor::TopLeft: return {x, y};
        case LabelAnchor::TopRight: return {x - w, y};
        case LabelAnchor::BottomLeft: return {x, y - h};
        case LabelAnchor::BottomRight: return {x - w, y - h};
    }
    return {x, y};
}

LabelAnchor AnchorToward(FigurePoint d) {
    constexpr double kStraight = 0.38;  // about 22°: closer to an axis, the label is centred on it
    if (std::abs(d.x) < kStraight) return d.y >= 0 ? LabelAnchor::Bottom : LabelAnchor::Top;
    if (std::abs(d.y) < kStraight) return d.x >= 0 ? LabelAnchor::Left : LabelAnchor::Right;
    if (d.x > 0) return d.y > 0 ? LabelAnchor::BottomLeft : LabelAnchor::TopLeft;
    return d.y > 0 ? LabelAnchor::BottomRight : LabelAnchor::TopRight;
}

LabelPlacement PlaceLabels(const FigureModel& model, const FigureTransform& t, const FigureRect& frame,
                           const MeasureText& measure) {
    LabelPlacement result;
    Occupied occupied;
    occupied.frame = frame;

    if (!model.title.empty()) {
        const TextBoxSize size = measure(model.title, kFigureTitleSize, true);
        PlacedLabel title;
        title.text = model.title;
        title.size = kFigureTitleSize;
        title.bold = true;
        title.box = BoxAt(LabelAnchor::Top, {frame.x + frame.width / 2, frame.y + kFigureTitleTop}, size);
        occupied.boxes.push_back(title.box);
        result.placed.push_back(std::move(title));
    }
    for (const FigureMarker& m : model.markers) {
        const FigurePoint o = t.ToOutput(m.at);
        occupied.marks.push_back({o.x - m.radius, o.y - m.radius, 2 * m.radius, 2 * m.radius});
    }
    for (const FigurePolyline& line : model.polylines) {
        if (!line.keepLabelsOff) continue;
        for (std::size_t i = 1; i < line.points.size(); ++i)
            occupied.lines.push_back({t.ToOutput(line.points[i - 1]), t.ToOutput(line.points[i])});
        if (line.closed && line.points.size() > 2)
            occupied.lines.push_back({t.ToOutput(line.points.back()), t.ToOutput(line.points.front())});
    }

    std::vector<int> order(model.labels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return model.labels[a].priority > model.labels[b].priority; });

    for (int index : order) {
        const FigureLabel& l = model.labels[index];
        if (l.text.empty()) continue;
        std::vector<FigurePoint> points{t.ToOutput(l.at)};
        for (const FigurePoint& p : l.alsoAt) points.push_back(t.ToOutput(p));

        const TextBoxSize size = measure(l.text, l.size, l.bold);
        std::string text = l.text;
        std::optional<Candidate> place = BesideItsPoints(l, points, size, occupied);
        if (!place) place = AtALeader(l, points, size, occupied);
        if (!place && !l.shortText.empty()) {
            const TextBoxSize shortSize = measure(l.shortText, l.size, l.bold);
            place = BesideItsPoints(l, points, shortSize, occupied);
            if (!place) place = AtALeader(l, points, shortSize, occupied);
            if (place) text = l.shortText;
        }
        if (!place) {
            if (l.mayDrop) {
                result.leftOut.push_back(index);
                continue;
            }
            result.crowded.push_back(index);
            place = Candidate{BoxAt(l.anchor, {points[0].x + l.offset.x, points[0].y - l.offset.y}, size)};
        }
        PlacedLabel p;
        p.label = index;
        p.text = std::move(text);
        p.size = l.size;
        p.bold = l.bold;
        p.colour = l.colour;
        p.box = place->box;
        p.hasLeader = place->hasLeader;
        p.leaderFrom = place->leaderFrom;
        p.leaderTo = place->leaderTo;
        occupied.boxes.push_back(p.box);
        if (p.hasLeader) occupied.lines.push_back({p.leaderFrom, p.leaderTo});
        result.placed.push_back(std::move(p));
    }
    return result;
}

}  // namespace kelvad
