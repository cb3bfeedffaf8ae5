// The printed dial as a maker needs it: the dial at true size (or reduced), what it is, a
// 100 mm check bar, its date lines, the equation-of-time table and the template of its
// style, laid out on pages of paper in millimetres. The exports draw these pages as they are.
#pragma once

#include <string>
#include <vector>

#include "figure/figure_model.h"
#include "figure/paper.h"
#include "figure/sundial.h"

namespace kelvad {

// Free room kept around the dial's lines for its hour numbers, in millimetres of paper.
inline constexpr double kDialLabelRoom = 8.0;
// The placement priority of the sheet's own texts (the information, the table, the
// template's dimensions): they are placed before the dial's labels, which go round them.
inline constexpr int kSheetTextPriority = 5;
// A dial whose lines span less than this on their longer side, in millimetres, has no room
// for its hour numbers and date names at true size: the sheet draws it enlarged.
inline constexpr double kLegibleDialMm = 100.0;
// The check bar's length on paper, in millimetres.
inline constexpr double kCheckBarLength = 100.0;

struct DialSheetOptions {
    PaperSize paper = PaperSize::Automatic;
    // The style's thickness, in the unit of the gnomon height (millimetres at true size): the
    // two half-dials are drawn apart by it at noon.
    double styleThickness = 0;
    // The gnomonic window's shadow point is printed only when asked for.
    bool showShadow = false;
    // The unit the gnomon height was given in, written beside it.
    std::string gnomonUnit = "mm";
    // A dial too small to read at true size is drawn enlarged, unless the maker wants it at
    // true size all the same.
    bool enlargeWhenSmall = true;
};

// One line of the equation-of-time table, in minutes of time.
struct SheetTimeRow {
    double day = 0;             // day number, at clock noon
    double equationOfTime = 0;  // sundial time minus mean time
    double toAdd = 0;           // added to the dial's reading, gives clock time
};

// The triangular style to cut out, in millimetres of paper: the right angle at the gnomon's
// foot, the angle `angle` (the latitude) where the style meets the dial.
struct StyleTemplate {
    double angle = 0;       // degrees
    double height = 0;      // the gnomon's, on paper
    double base = 0;        // along the north-south line, from the style's foot to the gnomon's
    std::vector<FigurePoint> corners;  // on its page: the style's foot, the gnomon's foot, the tip
    int page = 0;
};

struct DialSheet {
    PaperChoice paper;
    // The dial's drawing: its lines and curves (in the unit of the gnomon height, the two
    // halves drawn apart), without the room for its numbers.
    FigureExtent dialLines;
    // The pages in millimetres (x to the right, y upwards from the lower left corner), each
    // with the extent of its whole sheet.
    std::vector<FigureModel> pages;
    std::vector<std::string> information;  // the lines of the block that says what the dial is
    std::vector<SheetTimeRow> timeTable;
    double longitudeCorrection = 0;  // minutes of time counted in every toAdd
    StyleTemplate style;
    // The check bar on its page.
    FigurePoint checkBarFrom, checkBarTo;
    int checkBarPage = 0;
    // Where a point of the dial (in its unit, before the halves are set apart) stands on the
    // first page: page = offset + point × scale, y upwards.
    double dialScale = 1;  // 1 / the reduction, or the enlargement
    // k when the dial is drawn enlarged at k:1 (too small to read at true size), else 1; the
    // paper's reduction is then 1.
    double enlargement = 1;
    FigurePoint dialOffset;
    double noonGap = 0;  // on paper, in millimetres
};

// Lays out the sheet of `dial`. The dial goes on the sheet chosen (ChoosePaper) for its lines
// with the room of its numbers; a dial too small to read at true size is drawn enlarged (2:1,
// 5:1, 10:1...) as far as it still fits its paper. The other blocks go beside or under it
// when they fit, else on a second page.
DialSheet ComposeDialSheet(const Sundial& dial, const DialSheetOptions& options);

// A small dial's size in millimetres as the offer to enlarge it says it: to the tenth.
std::string SmallSizeText(double millimetres);

// Writes minutes of time as "+5 min 03 s" (sign, minutes, seconds rounded).
std::string MinutesSecondsText(double minutes);

}  // namespace kelvad
