// A true-size figure on a sheet of paper, drawn by the one figure drawing function.
#include "figure/paper_export_gtk.h"

namespace kelvad {

bool ExportOnPaper(const FigureModel& model, const std::string& path, FigureFormat format,
                   const PaperChoice& paper) {
    if (format == FigureFormat::Png) return false;
    const double pageW = paper.widthMm * kPointsPerMillimetre;
    const double pageH = paper.heightMm * kPointsPerMillimetre;
    // A rectangle of exactly the extent's size at the chosen scale: the drawing fits the
    // extent into it, so one model millimetre becomes 1/reduction millimetre of paper.
    const double w = model.extent.Width() * kPointsPerMillimetre / paper.reduction;
    const double h = model.extent.Height() * kPointsPerMillimetre / paper.reduction;
    return WriteFigureFile(
        path, format, pageW, pageH,
        [&](cairo_t* cr) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            DrawFigure(cr, model, (pageW - w) / 2, (pageH - h) / 2, w, h);
        },
        true);
}

}  // namespace kelvad
