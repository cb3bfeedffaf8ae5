// Export of a true-size figure (a sundial to trace) on a sheet of A4 or A3 paper.
#pragma once

#include <string>

#include "figure/figure_draw_gtk.h"
#include "figure/figure_model.h"
#include "figure/paper.h"

namespace kelvad {

// Writes `model` (in millimetres) as SVG or PDF on a page of the sheet's size, centred, at
// 1:paper.reduction. Returns false when the file could not be written.
bool ExportOnPaper(const FigureModel& model, const std::string& path, FigureFormat format,
                   const PaperChoice& paper);

}  // namespace kelvad
