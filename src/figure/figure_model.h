// A figure as plain data: points, polylines, filled areas, markers and text labels in model
// coordinates (x to the right, y upwards), with the extent to show. The core builds it from
// what it computes; the windows and the exporters only draw it.
#pragma once

#include <string>
#include <vector>

namespace kelvad {

struct FigurePoint {
    double x = 0.0;
    double y = 0.0;
};

// Red, green, blue and opacity, each 0..1.
struct FigureColour {
    double r = 0.0, g = 0.0, b = 0.0, a = 1.0;
};

inline constexpr FigureColour kFigureBlack{0.0, 0.0, 0.0, 1.0};

enum class DashKind {
    Solid,
    Dashed,  // long dashes: an alternative (the other solution)
    Dotted,  // short dots: a construction line
};

// How a line is stroked. The width is in points of the output (one pixel on the screen), so
// lines keep their weight whatever the scale; a faint line is drawn light (hidden parts,
// grid lines) whatever its colour.
struct StrokeStyle {
    FigureColour colour = kFigureBlack;
    double width = 1.0;
    DashKind dash = DashKind::Solid;
    bool faint = false;
};

struct FigurePolyline {
    std::vector<FigurePoint> points;
    StrokeStyle style;
    bool closed = false;
    // No label may be placed across this line (a scale bar, a panel's frame).
    bool keepLabelsOff = false;
};

// A filled polygon, drawn beneath every line.
struct FigureArea {
    std::vector<FigurePoint> points;
    FigureColour fill{0.5, 0.5, 0.5, 0.2};
};

enum class MarkerShape { Dot, Ring, Cross };

// A mark at a point; its radius is in points of the output.
struct FigureMarker {
    FigurePoint at;
    MarkerShape shape = MarkerShape::Dot;
    double radius = 3.0;
    FigureColour colour = kFigureBlack;
};

// Where a label stands relative to its point: the label's side or corner that touches it.
enum class LabelAnchor {
    Centre, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight,
};

// A text at a point. The size is in points of the output; `offset` (points, y upwards) moves
// the text away from its point, so that a name does not sit on its vertex. That is where the
// label would like to stand; the drawing places every label (see PlaceLabels) so that none
// covers another or leaves the picture, trying in turn the other sides of its point, the
// other points it may stand at, a leader line to a free place, its short text, and, for a
// label that may be left out, leaving it out.
struct FigureLabel {
    FigurePoint at;
    std::string text;
    LabelAnchor anchor = LabelAnchor::Centre;
    double size = 11.0;
    FigurePoint offset;
    FigureColour colour = kFigureBlack;
    bool bold = false;
    // Other points the label may name the same thing from (the other end of an hour line,
    // other points of a curve), tried in order after `at`.
    std::vector<FigurePoint> alsoAt{};
    // A shorter text saying the same (a triangle's name without its value), used only when
    // the whole text finds no room.
    std::string shortText{};
    // Placed before the labels of lower priority (those of equal priority in their order).
    int priority = 0;
    // A label the figure can do without (one of many hour numbers) is left out when it finds
    // no room; any other is drawn where it would like to stand.
    bool mayDrop = false;
};

struct FigureExtent {
    double minX = 0.0, minY = 0.0, maxX = 1.0, maxY = 1.0;
    double Width() const { return maxX - minX; }
    double Height() const { return maxY - minY; }
};

// Grows `b` to hold `p`; `empty` says that `b` holds nothing yet (the first point sets it).
inline void ExtendExtent(FigureExtent& b, bool& empty, const FigurePoint& p) {
    if (empty) {
        b = {p.x, p.y, p.x, p.y};
        empty = false;
        return;
    }
    b.minX = p.x < b.minX ? p.x : b.minX;
    b.maxX = p.x > b.maxX ? p.x : b.maxX;
    b.minY = p.y < b.minY ? p.y : b.minY;
    b.maxY = p.y > b.maxY ? p.y : b.maxY;
}

struct FigureModel {
    // What to show: the drawing keeps the aspect ratio and fits this box into its rectangle.
    FigureExtent extent;
    // True when model units are millimetres on paper: a file exported at true size then
    // measures on paper what the model says (a sundial to trace). False: units are arbitrary
    // and the figure is scaled to fit.
    bool trueMillimetres = false;
    // A figure that cannot be drawn says why in one line; the drawing then shows only this.
    std::string nothingToDraw;
    // Room kept free around the extent, in points of the output, for the labels that stand
    // outside the drawing (a model in millimetres drawn at true size has none).
    double padding = 24.0;
    // Optional title, drawn at the top of the rectangle.
    std::string title;

    // Drawn in this order: areas, polylines, markers, labels.
    std::vector<FigureArea> areas;
    std::vector<FigurePolyline> polylines;
    std::vector<FigureMarker> markers;
    std::vector<FigureLabel> labels;

    bool Empty() const { return areas.empty() && polylines.empty() && markers.empty() && labels.empty(); }
};

// The smallest extent holding every point, area, marker and label point of the model
// (the margin is added on each side, in model units). An empty model gives the unit box.
FigureExtent ExtentOfContents(const FigureModel& model, double margin = 0.0);

// Where the drawing puts model coordinates in a rectangle of the output (y downwards):
// uniform scale, the extent centred. Shared by the drawing and by tests that look for a
// model point in a picture.
struct FigureTransform {
    double scale = 1.0;  // output units per model unit
    double offsetX = 0.0, offsetY = 0.0;
    FigurePoint ToOutput(FigurePoint p) const { return {offsetX + p.x * scale, offsetY - p.y * scale}; }
};

// The transform that fits `extent` into the rectangle (x, y, width, height), keeping
// `padding` output units free on each side.
FigureTransform FitExtent(const FigureExtent& extent, double x, double y, double width, double height,
                          double padding = 0.0);

// Output units per millimetre for a true-size drawing in points (PDF, SVG): 72 / 25.4.
inline constexpr double kPointsPerMillimetre = 72.0 / 25.4;

}  // namespace kelvad
