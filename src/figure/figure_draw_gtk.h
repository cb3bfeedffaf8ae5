// Drawing a figure model with Cairo: the one drawing function of every figure, used by the
// figure window on the screen and, unchanged, by the PNG, SVG and PDF exporters.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "figure/figure_model.h"

namespace kelvad {

// Draws `model` into the rectangle (x, y, width, height) of `cr`, in output units: white
// background, the model's extent fitted and centred (with a small padding unless the model
// is in millimetres, so that a rectangle of the extent's size in points draws it at true
// size), or the model's one-line reason when there is nothing to draw. The state of `cr` is
// left as it was.
void DrawFigure(cairo_t* cr, const FigureModel& model, double x, double y, double width, double height);

// A Pango layout on `cr` whose font sizes are output units at any resolution, in the figures'
// font family (the caller owns both: g_object_unref, pango_font_description_free). Its metrics
// are unhinted, so that the screen and the files break and place text alike.
PangoLayout* NewFigureLayout(cairo_t* cr, PangoFontDescription** font);

// The transform DrawFigure uses for that rectangle.
FigureTransform FigurePlacement(const FigureModel& model, double x, double y, double width, double height);

enum class FigureFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension (".png", ".svg" or ".pdf", in any case),
// none when it ends otherwise.
std::optional<FigureFormat> FormatOfFileName(const std::string& path);

// Size of an exported figure in output units (pixels for PNG, points for SVG and PDF). A model
// in millimetres is exported at true size in SVG and PDF (plus a margin); otherwise the size
// is fixed, so a file never depends on the window it came from.
struct ExportSize {
    double width = 800.0;
    double height = 600.0;
};
ExportSize ExportSizeOf(const FigureModel& model, FigureFormat format);

// Writes one page of width × height output units in `format` to `path`, painted by `paint`;
// SVG sizes are written in points when `svgInPoints`; a PNG carries `pngDotsPerInch` as its
// resolution when it is given (above 0). The file takes the place of any file at
// `path` only once written whole (see FileReplacement): when a step fails, the old file stays
// as it was and no partial file is left. Returns false when the file could not be written.
bool WriteFigureFile(const std::string& path, FigureFormat format, double width, double height,
                     const std::function<void(cairo_t*)>& paint, bool svgInPoints = false,
                     double pngDotsPerInch = 0);

// Writes the pages of one export, page i to paths[i] painted by paint(cr, i), as
// WriteFigureFile writes one; every page is written whole before any replaces its file, so a
// disk that fills on a later page leaves every old file as it was.
bool WriteFigureFiles(const std::vector<std::string>& paths, FigureFormat format, double width, double height,
                      const std::function<void(cairo_t*, std::size_t)>& paint, bool svgInPoints = false,
                      double pngDotsPerInch = 0);

// Writes the model to `path` in `format` (through WriteFigureFile). Returns false when the
// file could not be written.
bool ExportFigure(const FigureModel& model, const std::string& path, FigureFormat format);

}  // namespace kelvad
