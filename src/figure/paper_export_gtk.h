// Export of a true-size figure (a sundial to trace) on a sheet of A4 or A3 paper.
#pragma once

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

}  // namespace kelvad
