// Drawing a figure model with Cairo and Pango, to the screen and to files.
#include "figure/figure_draw_gtk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <pango/pangocairo.h>

#include "figure/file_replacement.h"
#include "figure/label_placement.h"
#include "figure/png_resolution.h"

namespace kelvad {
namespace {

constexpr double kTrueSizeMargin = 10.0 * kPointsPerMillimetre;
constexpr const char* kFontFamily = "DejaVu Sans";

// Faint lines keep their hue but only a quarter of their strength.
void SetColour(cairo_t* cr, const FigureColour& c, bool faint = false) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, faint ? c.a * 0.25 : c.a);
}

void SetStroke(cairo_t* cr, const StrokeStyle& s) {
    SetColour(cr, s.colour, s.faint);
    cairo_set_line_width(cr, s.width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (s.dash) {
        case DashKind::Solid:
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            break;
        case DashKind::Dashed: {
            const double d[] = {6.0 + 2 * s.width, 4.0 + s.width};
            cairo_set_dash(cr, d, 2, 0);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            break;
        }
        case DashKind::Dotted: {
            const double d[] = {0.0, 2.0 + 2 * s.width};
            cairo_set_dash(cr, d, 2, 0);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            break;
        }
    }
}

void PathOf(cairo_t* cr, const std::vector<FigurePoint>& points, const FigureTransform& t, bool closed) {
    cairo_new_path(cr);
    bool first = true;
    for (const FigurePoint& p : points) {
        const FigurePoint o = t.ToOutput(p);
        if (first) {
            cairo_move_to(cr, o.x, o.y);
            first = false;
        } else {
            cairo_line_to(cr, o.x, o.y);
        }
    }
    if (closed) cairo_close_path(cr);
}

// One Pango layout for every text of a drawing, whose font sizes are output units whatever
// the surface's resolution. Hinting follows the device; switching it off makes the screen
// and the files agree.
class TextWriter {
public:
    explicit TextWriter(cairo_t* cr) : cr_(cr) { layout_ = NewFigureLayout(cr, &font_); }
    ~TextWriter() {
        pango_font_description_free(font_);
        g_object_unref(layout_);
    }
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // The box `text` takes: the measure the labels are placed by.
    TextBoxSize Measure(const std::string& text, double size, bool bold) {
        SetText(text, size, bold);
        int w = 0, h = 0;
        pango_layout_get_size(layout_, &w, &h);
        return {double(w) / PANGO_SCALE, double(h) / PANGO_SCALE};
    }

    // Writes `text` with its box's top-left corner at (x, y).
    void WriteAt(const std::string& text, double size, bool bold, const FigureColour& colour, double x, double y) {
        SetText(text, size, bold);
        SetColour(cr_, colour);
        cairo_move_to(cr_, x, y);
        pango_cairo_show_layout(cr_, layout_);
    }

    // Writes `text` with its anchor side or corner at (x, y).
    void Write(const std::string& text, double size, bool bold, const FigureColour& colour, LabelAnchor anchor,
               double x, double y) {
        const TextBoxSize box = Measure(text, size, bold);
        const FigurePoint at = BoxCorner(anchor, x, y, box.width, box.height);
        WriteAt(text, size, bold, colour, at.x, at.y);
    }

private:
    void SetText(const std::string& text, double size, bool bold) {
        pango_font_description_set_absolute_size(font_, size * PANGO_SCALE);
        pango_font_description_set_weight(font_, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout_, font_);
        pango_layout_set_text(layout_, text.c_str(), -1);
    }

    cairo_t* cr_;
    PangoLayout* layout_;
    PangoFontDescription* font_;
};

void DrawMarker(cairo_t* cr, const FigureMarker& m, const FigureTransform& t) {
    const FigurePoint o = t.ToOutput(m.at);
    SetColour(cr, m.colour);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    switch (m.shape) {
        case MarkerShape::Dot:
            cairo_arc(cr, o.x, o.y, m.radius, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        case MarkerShape::Ring:
            cairo_set_line_width(cr, 1.0);
            cairo_arc(cr, o.x, o.y, m.radius, 0, 2 * M_PI);
            cairo_stroke(cr);
            break;
        case MarkerShape::Cross:
            cairo_set_line_width(cr, 1.0);
            cairo_move_to(cr, o.x - m.radius, o.y - m.radius);
            cairo_line_to(cr, o.x + m.radius, o.y + m.radius);
            cairo_move_to(cr, o.x - m.radius, o.y + m.radius);
            cairo_line_to(cr, o.x + m.radius, o.y - m.radius);
            cairo_stroke(cr);
            break;
    }
}

}  // namespace

PangoLayout* NewFigureLayout(cairo_t* cr, PangoFontDescription** font) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(layout);
    pango_cairo_context_set_resolution(context, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);
    *font = pango_font_description_new();
    pango_font_description_set_family(*font, kFontFamily);
    return layout;
}

FigureTransform FigurePlacement(const FigureModel& model, double x, double y, double width, double height) {
    return FitExtent(model.extent, x, y, width, height, model.trueMillimetres ? 0.0 : model.padding);
}

void DrawFigure(cairo_t* cr, const FigureModel& model, double x, double y, double width, double height) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    if (!model.nothingToDraw.empty()) {
        TextWriter(cr).Write(model.nothingToDraw, 13.0, false, kFigureBlack, LabelAnchor::Centre, x + width / 2,
                             y + height / 2);
        cairo_restore(cr);
        return;
    }

    const FigureTransform t = FigurePlacement(model, x, y, width, height);
    for (const FigureArea& a : model.areas) {
        if (a.points.size() < 3) continue;
        PathOf(cr, a.points, t, true);
        SetColour(cr, a.fill);
        cairo_fill(cr);
    }
    for (const FigurePolyline& l : model.polylines) {
        if (l.points.size() < 2) continue;
        PathOf(cr, l.points, t, l.closed);
        SetStroke(cr, l.style);
        cairo_stroke(cr);
    }
    for (const FigureMarker& m : model.markers) DrawMarker(cr, m, t);

    // The labels where the placement puts them, measured by the layout that draws them; a
    // label standing away from its point is joined to it by a thin line.
    TextWriter writer(cr);
    const LabelPlacement placement =
        PlaceLabels(model, t, FigureRect{x, y, width, height},
                    [&writer](const std::string& text, double size, bool bold) { return writer.Measure(text, size, bold); });
    for (const PlacedLabel& l : placement.placed) {
        if (!l.hasLeader) continue;
        StrokeStyle leader;
        leader.colour = l.colour;
        leader.width = 0.6;
        SetStroke(cr, leader);
        cairo_new_path(cr);
        cairo_move_to(cr, l.leaderFrom.x, l.leaderFrom.y);
        cairo_line_to(cr, l.leaderTo.x, l.leaderTo.y);
        cairo_stroke(cr);
    }
    for (const PlacedLabel& l : placement.placed) writer.WriteAt(l.text, l.size, l.bold, l.colour, l.box.x, l.box.y);
    cairo_restore(cr);
}

std::optional<FigureFormat> FormatOfFileName(const std::string& path) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    auto endsWith = [&lower](const char* ext) {
        const std::string e(ext);
        return lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".svg")) return FigureFormat::Svg;
    if (endsWith(".pdf")) return FigureFormat::Pdf;
    if (endsWith(".png")) return FigureFormat::Png;
    return std::nullopt;
}

ExportSize ExportSizeOf(const FigureModel& model, FigureFormat format) {
    if (model.trueMillimetres && model.nothingToDraw.empty() && format != FigureFormat::Png)
        return {model.extent.Width() * kPointsPerMillimetre + 2 * kTrueSizeMargin,
                model.extent.Height() * kPointsPerMillimetre + 2 * kTrueSizeMargin};
    return {};
}

namespace {

// Cairo's writer of a file's bytes: a failed write stops the output and marks the surface as
// failed, which is how a full disk becomes an error.
cairo_status_t WriteToReplacement(void* replacement, const unsigned char* data, unsigned int length) {
    return static_cast<FileReplacement*>(replacement)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                           : CAIRO_STATUS_WRITE_ERROR;
}

cairo_status_t AppendToString(void* bytes, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG with its resolution: Cairo writes none, so its bytes get the chunk before going out.
bool WritePngWithResolution(cairo_surface_t* surface, FileReplacement& file, double dotsPerInch) {
    std::string png;
    if (cairo_surface_write_to_png_stream(surface, AppendToString, &png) != CAIRO_STATUS_SUCCESS) return false;
    return SetPngResolution(png, dotsPerInch) && file.Write(png.data(), png.size());
}

// Paints one page into the new file of `file`, which stays unfinished; false when any step failed.
bool PaintFigureFile(FileReplacement& file, FigureFormat format, double width, double height,
                     const std::function<void(cairo_t*)>& paint, bool svgInPoints, double pngDotsPerInch) {
    if (file.Failed()) return false;
    cairo_surface_t* surface = nullptr;
    switch (format) {
        case FigureFormat::Png:
            surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(std::ceil(width)), int(std::ceil(height)));
            break;
        case FigureFormat::Svg:
            surface = cairo_svg_surface_create_for_stream(WriteToReplacement, &file, width, height);
            // Points, written as such: a size without a unit would be read as pixels of 1/96 inch.
            if (svgInPoints) cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
            break;
        case FigureFormat::Pdf:
            surface = cairo_pdf_surface_create_for_stream(WriteToReplacement, &file, width, height);
            break;
    }
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_t* cr = cairo_create(surface);
        paint(cr);
        ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        if (ok && format == FigureFormat::Png)
            ok = pngDotsPerInch > 0
                     ? WritePngWithResolution(surface, file, pngDotsPerInch)
                     : cairo_surface_write_to_png_stream(surface, WriteToReplacement, &file) == CAIRO_STATUS_SUCCESS;
        // Finishing a PDF or SVG surface writes the rest of the file; its status tells whether
        // every byte went out.
        cairo_surface_finish(surface);
        ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_destroy(surface);
    return ok && !file.Failed();
}

}  // namespace

bool WriteFigureFile(const std::string& path, FigureFormat format, double width, double height,
                     const std::function<void(cairo_t*)>& paint, bool svgInPoints, double pngDotsPerInch) {
    FileReplacement file(path);
    return PaintFigureFile(file, format, width, height, paint, svgInPoints, pngDotsPerInch) && file.Commit();
}

bool WriteFigureFiles(const std::vector<std::string>& paths, FigureFormat format, double width, double height,
                      const std::function<void(cairo_t*, std::size_t)>& paint, bool svgInPoints,
                      double pngDotsPerInch) {
    std::vector<std::unique_ptr<FileReplacement>> files;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        files.push_back(std::make_unique<FileReplacement>(paths[i]));
        FileReplacement& file = *files.back();
        const auto page = [&](cairo_t* cr) { paint(cr, i); };
        if (!PaintFigureFile(file, format, width, height, page, svgInPoints, pngDotsPerInch) || !file.Finish())
            return false;
    }
    for (const auto& file : files)
        if (!file->Commit()) return false;
    return true;
}

bool ExportFigure(const FigureModel& model, const std::string& path, FigureFormat format) {
    const ExportSize size = ExportSizeOf(model, format);
    return WriteFigureFile(path, format, size.width, size.height, [&](cairo_t* cr) {
        if (model.trueMillimetres && format != FigureFormat::Png)
            DrawFigure(cr, model, kTrueSizeMargin, kTrueSizeMargin, size.width - 2 * kTrueSizeMargin,
                       size.height - 2 * kTrueSizeMargin);
        else
            DrawFigure(cr, model, 0, 0, size.width, size.height);
    });
}

}  // namespace kelvad
