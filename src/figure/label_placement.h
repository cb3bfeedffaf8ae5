// Placing a figure's labels in the output: each label where it would like to stand when that
// place is free, otherwise on another side of its point, at another of its points, at the end
// of a leader line, with its short text, or (a label the figure can do without) left out, so
// that no two labels cover each other, none covers a mark or a line kept free of labels, and
// none leaves the picture.
//
// Labels keep their size in points whatever the scale, so where they fit depends on the
// rectangle the figure is drawn in: the placement is computed for that rectangle, when the
// figure is drawn. The size of a text depends on the font that draws it, which the core does
// not know: the drawing side hands in a function that measures a text with the very font and
// layout it then draws with. The placement itself stays plain data computed here, so that it
// is the same on the screen and in every file, and tests can run it without a display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "figure/figure_model.h"

namespace kelvad {

// A rectangle of the output (y downwards).
struct FigureRect {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
};

// The size, in output units, of the box a text takes when drawn at `size` points.
struct TextBoxSize {
    double width = 0.0, height = 0.0;
};
using MeasureText = std::function<TextBoxSize(const std::string& text, double size, bool bold)>;

// The title's size and its distance from the top of the rectangle.
inline constexpr double kFigureTitleSize = 12.0;
inline constexpr double kFigureTitleTop = 4.0;

// Free space kept between two labels, and between a label and a mark or a line kept free.
inline constexpr double kLabelGap = 2.0;

struct PlacedLabel {
    int label = -1;  // index in the model's labels; -1 for the title
    std::string text;  // the label's text or its short text
    double size = 11.0;
    bool bold = false;
    FigureColour colour = kFigureBlack;
    FigureRect box;  // where the text is drawn: its box's top-left corner and its size
    // A leader line from near the label's point to its box, when it stands away from it.
    bool hasLeader = false;
    FigurePoint leaderFrom, leaderTo;
};

struct LabelPlacement {
    std::vector<PlacedLabel> placed;  // in drawing order: the title first, then by priority
    std::vector<int> leftOut;         // labels that may be left out and found no room
    std::vector<int> crowded;         // labels drawn where they would like to stand, for want of room
};

// Places the title and the labels of `model`, drawn with transform `t` in `frame`.
LabelPlacement PlaceLabels(const FigureModel& model, const FigureTransform& t, const FigureRect& frame,
                           const MeasureText& measure);

// Top-left corner of a w × h box whose anchor side or corner touches (x, y), y downwards.
FigurePoint BoxCorner(LabelAnchor anchor, double x, double y, double w, double h);

// Which side or corner of a label touches its point when the label lies in direction d from
// it (y upwards): near an axis the label is centred on it.
LabelAnchor AnchorToward(FigurePoint d);

}  // namespace kelvad
