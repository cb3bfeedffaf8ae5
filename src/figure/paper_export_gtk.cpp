// A figure written to its file, a true-size one on a sheet of paper, drawn by the one figure
// drawing function.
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

bool ExportsOnPaper(const FigureModel& model, FigureFormat format) {
    return model.trueMillimetres && model.nothingToDraw.empty() && format != FigureFormat::Png;
}

PaperChoice PaperOfFigure(const FigureModel& model) {
    return ChoosePaper(model.extent.Width(), model.extent.Height());
}

bool ExportFigureFile(const FigureModel& model, const std::string& path, FigureFormat format,
                      const FigureExportOptions& options) {
    if (!ExportsOnPaper(model, format)) return ExportFigure(model, path, format);
    return ExportOnPaper(model, path, format, options.paper ? *options.paper : PaperOfFigure(model));
}

}  // namespace kelvad
