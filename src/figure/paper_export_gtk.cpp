// A true-size figure on a sheet of paper, drawn by the one figure drawing function.
#include "figure/paper_export_gtk.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

namespace kelvad {

bool ExportOnPaper(const FigureModel& model, const std::string& path, FigureFormat format,
                   const PaperChoice& paper) {
    if (format == FigureFormat::Png) return false;
    const double pageW = paper.widthMm * kPointsPerMillimetre;
    const double pageH = paper.heightMm * kPointsPerMillimetre;
    cairo_surface_t* surface = format == FigureFormat::Pdf
                                   ? cairo_pdf_surface_create(path.c_str(), pageW, pageH)
                                   : cairo_svg_surface_create(path.c_str(), pageW, pageH);
    // Points, written as such: a size without a unit would be read as pixels of 1/96 inch.
    if (format == FigureFormat::Svg) cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // A rectangle of exactly the extent's size at the chosen scale: the drawing fits the
    // extent into it, so one model millimetre becomes 1/reduction millimetre of paper.
    const double w = model.extent.Width() * kPointsPerMillimetre / paper.reduction;
    const double h = model.extent.Height() * kPointsPerMillimetre / paper.reduction;
    DrawFigure(cr, model, (pageW - w) / 2, (pageH - h) / 2, w, h);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace kelvad
