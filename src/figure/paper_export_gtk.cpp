// A figure written to its file, a true-size one on a sheet of paper, drawn by the one figure
// drawing function.
#include "figure/paper_export_gtk.h"

#include <cmath>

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

std::vector<std::string> SheetFileNames(const std::string& path, FigureFormat format, std::size_t pages) {
    if (format == FigureFormat::Pdf || pages <= 1) return {path};
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? path.substr(0, dot) : path;
    const std::string extension = hasExtension ? path.substr(dot) : std::string();
    std::vector<std::string> names{path};
    for (std::size_t i = 2; i <= pages; ++i) names.push_back(stem + "-" + std::to_string(i) + extension);
    return names;
}

bool ExportDialSheet(const DialSheet& sheet, const std::string& path, FigureFormat format) {
    if (sheet.pages.empty()) return false;
    const double pageW = sheet.paper.widthMm * kPointsPerMillimetre;
    const double pageH = sheet.paper.heightMm * kPointsPerMillimetre;
    const auto drawPage = [&](cairo_t* cr, const FigureModel& page) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        DrawFigure(cr, page, 0, 0, pageW, pageH);
    };
    if (format == FigureFormat::Pdf)
        return WriteFigureFile(path, format, pageW, pageH, [&](cairo_t* cr) {
            for (std::size_t i = 0; i < sheet.pages.size(); ++i) {
                if (i > 0) cairo_show_page(cr);
                drawPage(cr, sheet.pages[i]);
            }
        });
    // A file a page, all written before any replaces an older one.
    const std::vector<std::string> names = SheetFileNames(path, format, sheet.pages.size());
    if (format == FigureFormat::Svg)
        return WriteFigureFiles(names, format, pageW, pageH,
                                [&](cairo_t* cr, std::size_t i) { drawPage(cr, sheet.pages[i]); }, true);
    const double dpi = kSheetPngDotsPerInch, pixels = dpi / 72.0;
    return WriteFigureFiles(
        names, format, std::round(pageW * pixels), std::round(pageH * pixels),
        [&](cairo_t* cr, std::size_t i) {
            cairo_scale(cr, pixels, pixels);
            drawPage(cr, sheet.pages[i]);
        },
        false, dpi);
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
