// Export of a figure to a file, shared by the figure window and kelvad-calc so that both write
// the same bytes for the same view: a true-size figure (a sundial to trace) in SVG or PDF on a
// sheet of A4 or A3 paper, any other figure (and every PNG) at its fixed export size.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figure/dial_sheet.h"
#include "figure/figure_draw_gtk.h"
#include "figure/figure_model.h"
#include "figure/paper.h"

namespace kelvad {

// Writes `model` (in millimetres) as SVG or PDF on a page of the sheet's size, centred, at
// 1:paper.reduction. Returns false when the file could not be written.
bool ExportOnPaper(const FigureModel& model, const std::string& path, FigureFormat format,
                   const PaperChoice& paper);

// The resolution of a dial sheet written as PNG, in dots per inch (carried by the file).
inline constexpr double kSheetPngDotsPerInch = 200.0;

// The files a sheet of `pages` pages is written to: `path` itself for a PDF, which holds every
// page; for SVG and PNG, one file a page, the second and later named "name-2.svg"...
std::vector<std::string> SheetFileNames(const std::string& path, FigureFormat format, std::size_t pages);

// Writes the dial sheet's pages at their size on paper (PNG at kSheetPngDotsPerInch). Returns
// false when a file could not be written.
bool ExportDialSheet(const DialSheet& sheet, const std::string& path, FigureFormat format);

// Whether an export of `model` in `format` goes on a sheet of paper at true size (or reduced):
// a model in millimetres, in SVG or PDF.
bool ExportsOnPaper(const FigureModel& model, FigureFormat format);

// The sheet a true-size model is exported on: the smallest that holds it, or A3 reduced.
PaperChoice PaperOfFigure(const FigureModel& model);

// How a view is exported beyond its model and format.
struct FigureExportOptions {
    // The sheet of a true-size figure; none: PaperOfFigure's.
    std::optional<PaperChoice> paper;
};

// Writes a view's model to `path` in `format`: on its sheet when ExportsOnPaper, else through
// ExportFigure. The file replaces any file there only once written whole. False when the file
// could not be written.
bool ExportFigureFile(const FigureModel& model, const std::string& path, FigureFormat format,
                      const FigureExportOptions& options = {});

}  // namespace kelvad
