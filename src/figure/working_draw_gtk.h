// Drawing the working of a calculation (a WorkingSheet) with Cairo and Pango: in the figure
// window's frame, and as a printable sheet in PDF (A4 pages) and SVG.
#pragma once

#include <string>

#include <cairo.h>

#include "figure/figure_draw_gtk.h"
#include "figure/working_sheet.h"

namespace kelvad {

// Draws the sheet in the rectangle (x, y, width, height) of `cr`: white background, lines
// wrapped at the rectangle's width at the usual size, the sheet moved up by `scroll` points
// (the top of the part seen, from 0 to WorkingSheetHeight - height), so that a long working
// is read by scrolling. Nothing is drawn outside the rectangle. Without lines, the sheet's
// reason is written in the middle. The state of `cr` is left as it was. Returns the index of
// the last line seen whole, -1 when none is.
int DrawWorkingSheet(cairo_t* cr, const WorkingSheet& sheet, double x, double y, double width, double height,
                     double scroll = 0);

// The height the sheet takes when drawn `width` wide (its margins included).
double WorkingSheetHeight(const WorkingSheet& sheet, double width);

// The A4 sheet the working is printed on, in points, and its margin (20 mm).
inline constexpr double kSheetWidth = 210.0 * kPointsPerMillimetre;
inline constexpr double kSheetHeight = 297.0 * kPointsPerMillimetre;
inline constexpr double kSheetMargin = 20.0 * kPointsPerMillimetre;

// Writes the sheet to `path` as a printable sheet: PDF on as many A4 pages (with margins and
// numbered) as the lines take; SVG as one page of A4's width and the height the lines take.
// The file replaces any file there only once written whole. PNG is not written (false).
bool ExportWorkingSheet(const WorkingSheet& sheet, const std::string& path, FigureFormat format);

// Writes the sheet as plain text (WorkingSheetText), replacing any file there only once
// written whole. False when it could not be written.
bool ExportWorkingText(const WorkingSheet& sheet, const std::string& path);

}  // namespace kelvad
