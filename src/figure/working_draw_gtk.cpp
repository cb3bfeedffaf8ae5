// The working drawn with Cairo and Pango (see working_draw_gtk.h).
#include "figure/working_draw_gtk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <pango/pangocairo.h>

#include "figure/figure_draw_gtk.h"
#include "figure/file_replacement.h"
#include "messages/figure_messages.h"
#include "messages/message_tables.h"

namespace kelvad {
namespace {

constexpr double kUsualSize = 11.0;    // points, on the screen and on paper
constexpr double kPadding = 12.0;      // free round the text in the window's frame

// Lays out and writes the lines of a sheet at a base size: each line wrapped at the width
// given, indented by its level, in the weight and slant of its style.
class SheetWriter {
public:
    // Unhinted metrics (NewFigureLayout): the lines break at the same places on the screen and on paper.
    SheetWriter(cairo_t* cr, double size) : cr_(cr), size_(size) {
        layout_ = NewFigureLayout(cr, &font_);
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    }
    ~SheetWriter() {
        pango_font_description_free(font_);
        g_object_unref(layout_);
    }
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // The room above a line that opens a part of the sheet.
    double SpaceBefore(const WorkingLine& line) const {
        return line.style == WorkingLine::Style::Heading ? size_ * 0.8 : 0.0;
    }

    // The height the line takes (its space before included) in a column `width` wide.
    double Height(const WorkingLine& line, double width) {
        Set(line, width);
        int w = 0, h = 0;
        pango_layout_get_size(layout_, &w, &h);
        return SpaceBefore(line) + double(h) / PANGO_SCALE;
    }

    // Writes the line with its space before starting at `top`; returns the height taken.
    double Write(const WorkingLine& line, double left, double top, double width) {
        const double height = Height(line, width);
        const double indent = Indent(line);
        const bool grey = line.style == WorkingLine::Style::Rule || line.style == WorkingLine::Style::Note;
        cairo_set_source_rgb(cr_, grey ? 0.25 : 0.0, grey ? 0.25 : 0.0, grey ? 0.3 : 0.0);
        cairo_move_to(cr_, left + indent, top + SpaceBefore(line));
        pango_cairo_show_layout(cr_, layout_);
        return height;
    }

private:
    double Indent(const WorkingLine& line) const { return line.indent * size_ * 1.6; }

    void Set(const WorkingLine& line, double width) {
        using Style = WorkingLine::Style;
        double size = size_;
        PangoWeight weight = PANGO_WEIGHT_NORMAL;
        PangoStyle slant = PANGO_STYLE_NORMAL;
        switch (line.style) {
            case Style::Title: size *= 1.4, weight = PANGO_WEIGHT_BOLD; break;
            case Style::Heading: size *= 1.1, weight = PANGO_WEIGHT_BOLD; break;
            case Style::Formula:
            case Style::Note: slant = PANGO_STYLE_ITALIC; break;
            default: break;
        }
        pango_font_description_set_absolute_size(font_, size * PANGO_SCALE);
        pango_font_description_set_weight(font_, weight);
        pango_font_description_set_style(font_, slant);
        pango_layout_set_font_description(layout_, font_);
        pango_layout_set_width(layout_, int(std::max(width - Indent(line), size) * PANGO_SCALE));
        pango_layout_set_text(layout_, line.text.c_str(), -1);
    }

    cairo_t* cr_;
    PangoLayout* layout_;
    PangoFontDescription* font_;
    double size_;
};

// The total height of the lines in a column `width` wide.
double TotalHeight(SheetWriter& writer, const WorkingSheet& sheet, double width) {
    double total = 0;
    for (const WorkingLine& line : sheet.lines) total += writer.Height(line, width);
    return total;
}

// The index of the first line of each page of `height` points: a page holds the lines that
// fit, and at least one.
std::vector<std::size_t> PageStarts(SheetWriter& writer, const WorkingSheet& sheet, double width, double height) {
    std::vector<std::size_t> starts{0};
    double used = 0;
    for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
        const double h = writer.Height(sheet.lines[i], width);
        if (used > 0 && used + h > height) {
            starts.push_back(i);
            used = 0;
        }
        // A line opening a page leaves out its space before.
        used += used == 0 ? h - writer.SpaceBefore(sheet.lines[i]) : h;
    }
    return starts;
}

// The same writer for every page, with a footer "Page n of N" under each.
void PaintPages(cairo_t* cr, const WorkingSheet& sheet) {
    SheetWriter writer(cr, kUsualSize);
    const double width = kSheetWidth - 2 * kSheetMargin, height = kSheetHeight - 2 * kSheetMargin;
    const std::vector<std::size_t> starts = PageStarts(writer, sheet, width, height);
    const std::string pages = std::to_string(starts.size());
    for (std::size_t p = 0; p < starts.size(); ++p) {
        if (p > 0) cairo_show_page(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        const std::size_t end = p + 1 < starts.size() ? starts[p + 1] : sheet.lines.size();
        double top = kSheetMargin;
        for (std::size_t i = starts[p]; i < end; ++i) {
            const WorkingLine& line = sheet.lines[i];
            const double skip = i == starts[p] ? writer.SpaceBefore(line) : 0.0;
            top += writer.Write(line, kSheetMargin, top - skip, width) - skip;
        }
        const WorkingLine footer{WorkingLine::Style::Note, 0,
                                 FormatMsg(Msg(kFigureUnit, kMsgFigPageOf), {std::to_string(p + 1), pages})};
        writer.Write(footer, kSheetMargin, kSheetHeight - kSheetMargin + kUsualSize, width);
    }
}

}  // namespace

int DrawWorkingSheet(cairo_t* cr, const WorkingSheet& sheet, double x, double y, double width, double height,
                     double scroll) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double w = std::max(width - 2 * kPadding, 1.0);
    if (sheet.Empty()) {
        SheetWriter writer(cr, 13.0);
        const WorkingLine reason{WorkingLine::Style::Note, 0, sheet.nothingToShow};
        writer.Write(reason, x + kPadding, y + std::max((height - writer.Height(reason, w)) / 2, 0.0), w);
        cairo_restore(cr);
        return -1;
    }
    SheetWriter writer(cr, kUsualSize);
    double top = y + kPadding - std::max(scroll, 0.0);
    const double bottom = y + height;
    int lastWhole = -1;
    for (std::size_t i = 0; i < sheet.lines.size() && top < bottom; ++i) {
        const WorkingLine& line = sheet.lines[i];
        const double lineHeight = writer.Height(line, w);
        // Only the lines that reach into the rectangle are drawn; the clip cuts the others.
        if (top + lineHeight > y) writer.Write(line, x + kPadding, top, w);
        if (top + writer.SpaceBefore(line) >= y - 0.5 && top + lineHeight <= bottom + 0.5) lastWhole = static_cast<int>(i);
        top += lineHeight;
    }
    cairo_restore(cr);
    return lastWhole;
}

double WorkingSheetHeight(const WorkingSheet& sheet, double width) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    double total = 0;
    {
        SheetWriter writer(measure, kUsualSize);
        total = TotalHeight(writer, sheet, std::max(width - 2 * kPadding, 1.0));
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    return total + 2 * kPadding;
}

bool ExportWorkingSheet(const WorkingSheet& sheet, const std::string& path, FigureFormat format) {
    if (format == FigureFormat::Pdf)
        return WriteFigureFile(path, format, kSheetWidth, kSheetHeight, [&](cairo_t* cr) { PaintPages(cr, sheet); }, true);
    if (format != FigureFormat::Svg) return false;
    // SVG has no pages: one sheet of A4's width, as tall as the lines (A4 at least).
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    double total = 0;
    {
        SheetWriter writer(measure, kUsualSize);
        total = TotalHeight(writer, sheet, kSheetWidth - 2 * kSheetMargin);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    const double height = std::max(kSheetHeight, std::ceil(total + 2 * kSheetMargin + kUsualSize));
    return WriteFigureFile(
        path, format, kSheetWidth, height,
        [&](cairo_t* cr) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            SheetWriter writer(cr, kUsualSize);
            double top = kSheetMargin;
            for (const WorkingLine& line : sheet.lines)
                top += writer.Write(line, kSheetMargin, top, kSheetWidth - 2 * kSheetMargin);
        },
        true);
}

bool ExportWorkingText(const WorkingSheet& sheet, const std::string& path) {
    FileReplacement file(path);
    const std::string text = WorkingSheetText(sheet);
    return !file.Failed() && file.Write(text.data(), text.size()) && file.Commit();
}

}  // namespace kelvad
