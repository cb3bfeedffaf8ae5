// Builds a PDF manual from a plain-text source in a small markup of our own, laid out with
// Pango on Cairo PDF pages: headings, paragraphs, lists, examples, tables and drawn figures.
//
// Usage: make_manual <source.txt> <output.pdf>
//
// Source markup, one construct per line (blank lines end paragraphs and lists):
//   % comment                      ignored
//   @set title|footer|pages|contents <text>
//                                  document texts: title of the running header, footer
//                                  text, page number pattern ("Page %d / %d"), contents heading
//   # Title                        the title on the first page
//   ## Section                     a numbered section heading (listed in the contents)
//   ### Subsection                 a numbered subsection heading (listed in the contents)
//   text lines                     joined into one paragraph
//   - item                         a list item; following indented lines continue it
//   > example                      a line of an example, in a fixed-width font; consecutive
//                                  lines form one block
//   | cell | cell |                a table row; the first row of a table is its header
//   @figure triangle|gnomon <caption>
//                                  triangle: a solved triangle drawn by the figure window's
//                                  own code; gnomon: a diagram of the gnomon's quantities
//   @figure <picture>.png <caption> a PNG picture (a path relative to the source file),
//                                  scaled down to the figure's box when larger
//   @contents                      the table of contents
//   @newpage                       a page break
// Inline: **bold**, *italic*, `fixed width` (taken literally, marks included).
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "figure/figure_draw_gtk.h"
#include "figure/triangle_figure.h"
#include "solver/triangle_calculation.h"
#include "state/value_table.h"
#include "values/notation.h"

namespace {

// ---- Page geometry (PDF points) -----------------------------------------------------------

constexpr double kPageWidth = 595.276;   // A4
constexpr double kPageHeight = 841.890;
constexpr double kMarginLeft = 68;
constexpr double kMarginRight = 68;
constexpr double kMarginTop = 72;
constexpr double kMarginBottom = 72;
constexpr double kTextWidth = kPageWidth - kMarginLeft - kMarginRight;
constexpr double kBodyBottom = kPageHeight - kMarginBottom;
constexpr double kPi = 3.14159265358979323846;

const char* const kBodyFont = "DejaVu Serif 10.5";
const char* const kSansFont = "DejaVu Sans";
const char* const kMonoFont = "DejaVu Sans Mono 9.5";

// ---- Source model ------------------------------------------------------------------------

enum class BlockKind { Title, Section, Subsection, Paragraph, Item, Example, Table, Figure, Contents, NewPage };

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    std::string text;                            // markup source of a text block
    std::vector<std::vector<std::string>> rows;  // table cells
    std::string figure;                          // figure name
    std::string number;                          // "2." or "2.3" for headings
};

struct Document {
    std::map<std::string, std::string> settings;
    std::vector<Block> blocks;
    std::string Setting(const std::string& key, const std::string& fallback) const {
        auto it = settings.find(key);
        return it == settings.end() ? fallback : it->second;
    }
};

std::string Trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::vector<std::string> TableCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string t = Trim(line);
    if (!t.empty() && t.front() == '|') t.erase(0, 1);
    if (!t.empty() && t.back() == '|') t.pop_back();
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = t.find('|', start);
        cells.push_back(Trim(t.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return cells;
}

bool ReadDocument(const std::string& path, Document& doc) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    Block* open = nullptr;  // the paragraph, item, example or table that lines extend
    int section = 0, subsection = 0;
    auto add = [&](BlockKind kind) -> Block& {
        doc.blocks.push_back(Block{});
        doc.blocks.back().kind = kind;
        return doc.blocks.back();
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = Trim(line);
        if (StartsWith(line, "%")) continue;
        if (t.empty()) {
            open = nullptr;
            continue;
        }
        if (StartsWith(line, "@set ")) {
            const std::string rest = Trim(line.substr(5));
            const std::size_t space = rest.find(' ');
            doc.settings[rest.substr(0, space)] = space == std::string::npos ? "" : Trim(rest.substr(space + 1));
            open = nullptr;
        } else if (StartsWith(line, "@figure ")) {
            const std::string rest = Trim(line.substr(8));
            const std::size_t space = rest.find(' ');
            Block& b = add(BlockKind::Figure);
            b.figure = rest.substr(0, space);
            if (b.figure.ends_with(".png")) {
                const std::size_t slash = path.rfind('/');
                if (slash != std::string::npos) b.figure = path.substr(0, slash + 1) + b.figure;
            }
            b.text = space == std::string::npos ? "" : Trim(rest.substr(space + 1));
            open = nullptr;
        } else if (t == "@contents") {
            add(BlockKind::Contents);
            open = nullptr;
        } else if (t == "@newpage") {
            add(BlockKind::NewPage);
            open = nullptr;
        } else if (StartsWith(line, "### ")) {
            Block& b = add(BlockKind::Subsection);
            b.text = Trim(line.substr(4));
            b.number = std::to_string(section) + "." + std::to_string(++subsection);
            open = nullptr;
        } else if (StartsWith(line, "## ")) {
            Block& b = add(BlockKind::Section);
            b.text = Trim(line.substr(3));
            b.number = std::to_string(++section) + ".";
            subsection = 0;
            open = nullptr;
        } else if (StartsWith(line, "# ")) {
            add(BlockKind::Title).text = Trim(line.substr(2));
            open = nullptr;
        } else if (StartsWith(line, "- ")) {
            open = &add(BlockKind::Item);
            open->text = Trim(line.substr(2));
        } else if (StartsWith(line, ">")) {
            const std::string text = line.size() > 1 && line[1] == ' ' ? line.substr(2) : line.substr(1);
            if (!open || open->kind != BlockKind::Example) open = &add(BlockKind::Example);
            open->text += (open->text.empty() ? "" : "\n") + text;
        } else if (StartsWith(t, "|")) {
            if (!open || open->kind != BlockKind::Table) open = &add(BlockKind::Table);
            open->rows.push_back(TableCells(t));
        } else if (open && (open->kind == BlockKind::Paragraph || (open->kind == BlockKind::Item && line[0] == ' '))) {
            open->text += " " + t;
        } else {
            open = &add(BlockKind::Paragraph);
            open->text = t;
        }
    }
    return true;
}

// ---- Inline markup to Pango markup ------------------------------------------------------

std::string Escape(const std::string& text) {
    gchar* e = g_markup_escape_text(text.c_str(), static_cast<gssize>(text.size()));
    std::string out(e);
    g_free(e);
    return out;
}

// French punctuation keeps to its word: the blank inside « » and before : ; ? ! becomes a
// no-break space, so that a line never starts with the mark.
std::string KeepPunctuation(std::string text) {
    static const std::pair<const char*, const char*> kRules[] = {
        {"\xC2\xAB ", "\xC2\xAB\xC2\xA0"}, {" \xC2\xBB", "\xC2\xA0\xC2\xBB"}, {" :", "\xC2\xA0:"},
        {" ;", "\xC2\xA0;"},                 {" ?", "\xC2\xA0?"},                 {" !", "\xC2\xA0!"},
    };
    for (const auto& [from, to] : kRules)
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, std::strlen(from), to);
    return text;
}

std::string InlineMarkup(const std::string& source) {
    std::string out, plain;
    bool bold = false, italic = false;
    auto flush = [&] {
        out += Escape(KeepPunctuation(plain));
        plain.clear();
    };
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '`') {
            const std::size_t end = source.find('`', i + 1);
            if (end != std::string::npos) {
                flush();
                out += "<span font_family=\"DejaVu Sans Mono\" size=\"92%\">" +
                       Escape(source.substr(i + 1, end - i - 1)) + "</span>";
                i = end;
                continue;
            }
        }
        if (c == '*' && i + 1 < source.size() && source[i + 1] == '*') {
            flush();
            out += bold ? "</b>" : "<b>";
            bold = !bold;
            ++i;
            continue;
        }
        if (c == '*') {
            flush();
            out += italic ? "</i>" : "<i>";
            italic = !italic;
            continue;
        }
        plain += c;
    }
    flush();
    if (italic) out += "</i>";
    if (bold) out += "</b>";
    return out;
}

// ---- Text layouts --------------------------------------------------------------------------

PangoLayout* MakeLayout(cairo_t* cr, const std::string& markup, const std::string& font, double width,
                        PangoAlignment align = PANGO_ALIGN_LEFT, double spacing = 2.0) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(font.c_str());
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    if (width > 0) {
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, align);
    pango_layout_set_spacing(layout, static_cast<int>(spacing * PANGO_SCALE));
    pango_layout_set_markup(layout, markup.c_str(), -1);
    return layout;
}

double LayoutHeight(PangoLayout* layout) {
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    return static_cast<double>(h) / PANGO_SCALE;
}

double LayoutWidth(PangoLayout* layout) {
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    return static_cast<double>(w) / PANGO_SCALE;
}

// The bottom of each line of a layout, from its top, so that a paragraph can be cut
// between lines at a page end.
std::vector<double> LineBottoms(PangoLayout* layout) {
    std::vector<double> bottoms;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
        bottoms.push_back(static_cast<double>(y1) / PANGO_SCALE);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return bottoms;
}

void ShowText(cairo_t* cr, const std::string& markup, const std::string& font, double x, double y,
              double width = -1, PangoAlignment align = PANGO_ALIGN_LEFT) {
    PangoLayout* layout = MakeLayout(cr, markup, font, width, align);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// A label centred on a point.
void CentredLabel(cairo_t* cr, const std::string& markup, const std::string& font, double x, double y) {
    PangoLayout* layout = MakeLayout(cr, markup, font, -1);
    cairo_move_to(cr, x - LayoutWidth(layout) / 2, y - LayoutHeight(layout) / 2);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// A filled disc, as a path of its own (not joined to the current point).
void Dot(cairo_t* cr, double x, double y, double radius) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_fill(cr);
}

// ---- Figures -------------------------------------------------------------------------------

bool gPictureMissing = false;  // a picture that could not be read fails the build

// A PNG picture centred in the box, never enlarged (a screenshot stays sharp).
void DrawPicture(cairo_t* cr, const std::string& path, double left, double top, double width, double height) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "make_manual: cannot read the picture %s\n", path.c_str());
        gPictureMissing = true;
        cairo_surface_destroy(picture);
        return;
    }
    const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    const double scale = std::min({1.0, width / w, height / h});
    cairo_save(cr);
    cairo_translate(cr, left + (width - w * scale) / 2, top + (height - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(picture);
}

const std::string kLabelFont = "DejaVu Serif Italic 14";

// The spherical triangle ABC as the program's figure window draws it: the core solves a
// triangle (a = 60°, b = 50°, C = 65°), the triangle view makes its model and the window's
// Cairo drawing paints it; the values are written as a row in degrees shows them.
void DrawTriangleFigure(cairo_t* cr, double left, double top, double width, double height) {
    using namespace kelvad;
    TriangleInput in;
    in.mask = (1 << kRowA) | (1 << kRowB) | (1 << kRowAngleC);
    in.values[kRowA][0] = 60;
    in.values[kRowB][0] = 50;
    in.values[kRowAngleC][0] = 65;
    const SolvedTriangle solved{ComputeTriangle(in), 0, in};
    // The rows show the triangle just solved.
    TriangleRows rows;
    for (int i = 0; i < kTriangleRows; ++i) {
        rows.known[i] = (in.mask >> i) & 1;
        rows.value[i] = solved.Shown()[i];
    }
    rows.valueText = [](int row, double value) { return ValToStr(RowNotation{row, kUnitDeg, 0, {}}, 6, value) + "°"; };
    const TriangleFigure figure = BuildTriangleFigure(TriangleFigureInputOf(&solved, rows));
    DrawFigure(cr, figure.model, left, top, width, height);
}

// The gnomon of height G on a horizontal plane, the sun's ray through its tip and the
// shadow whose tip has the coordinates X and Y; the site h at the shadow's tip and the
// azimuth Az from the Y axis to the shadow. A diagram of its own: the figure window has no
// such view (its dial view shows the dial plate from above, without G, h or Az).
void DrawGnomonFigure(cairo_t* cr, double left, double top, double width, double height) {
    // Oblique view: plane coordinates (u along X, v along Y), w upward.
    const double G = 1.0, X = 0.95, Y = 1.3;
    const double r = std::hypot(X, Y);
    const double ext = 0.75;  // how far the ray is drawn beyond the gnomon's tip
    const double sunU = -ext * X / r, sunV = -ext * Y / r, sunW = G + ext * G / r;
    // Oblique view; the scale and the origin fit the plane and the sun into the box.
    auto view = [](double u, double v, double w, double& x, double& y) {
        x = u + 0.38 * v;
        y = -(0.62 * v + w);
    };
    const double corners[][3] = {{-0.8, -0.5, 0}, {1.9, -0.5, 0}, {1.9, 2.0, 0}, {-0.8, 2.0, 0}, {sunU, sunV, sunW}};
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& c : corners) {
        double x, y;
        view(c[0], c[1], c[2], x, y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const double margin = 22;
    const double scale = std::min((width - 2 * margin) / (maxX - minX), (height - 2 * margin) / (maxY - minY));
    const double ox = left + width / 2 - scale * (minX + maxX) / 2, oy = top + height / 2 - scale * (minY + maxY) / 2;
    auto project = [&](double u, double v, double w, double& x, double& y) {
        view(u, v, w, x, y);
        x = ox + scale * x;
        y = oy + scale * y;
    };
    auto moveTo = [&](double u, double v, double w) {
        double x, y;
        project(u, v, w, x, y);
        cairo_move_to(cr, x, y);
    };
    auto lineTo = [&](double u, double v, double w) {
        double x, y;
        project(u, v, w, x, y);
        cairo_line_to(cr, x, y);
    };
    auto label = [&](const std::string& text, double u, double v, double w, double dx, double dy) {
        double x, y;
        project(u, v, w, x, y);
        CentredLabel(cr, text, kLabelFont, x + dx, y + dy);
    };
    // The horizontal plane.
    moveTo(-0.8, -0.5, 0);
    lineTo(1.9, -0.5, 0);
    lineTo(1.9, 2.0, 0);
    lineTo(-0.8, 2.0, 0);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.93, 0.95, 0.90);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.6, 0.65, 0.55);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);

    // Axes from the foot of the gnomon.
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 0.9);
    moveTo(0, 0, 0);
    lineTo(1.75, 0, 0);
    moveTo(0, 0, 0);
    lineTo(0, 1.85, 0);
    cairo_stroke(cr);
    auto arrowHead = [&](double u, double v, double du, double dv) {
        double x0, y0, x1, y1;
        project(u, v, 0, x1, y1);
        project(u - du, v - dv, 0, x0, y0);
        const double ang = std::atan2(y1 - y0, x1 - x0);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x1 - 8 * std::cos(ang - 0.35), y1 - 8 * std::sin(ang - 0.35));
        cairo_line_to(cr, x1 - 8 * std::cos(ang + 0.35), y1 - 8 * std::sin(ang + 0.35));
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    arrowHead(1.75, 0, 0.1, 0);
    arrowHead(0, 1.85, 0, 0.1);
    label("X", 1.75, 0, 0, 12, 4);
    label("Y", 0, 1.85, 0, -4, -12);

    // Projections of the shadow's tip on the axes.
    const double dash[] = {3.0, 3.0};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 0.7);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    moveTo(X, Y, 0);
    lineTo(X, 0, 0);
    moveTo(X, Y, 0);
    lineTo(0, Y, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    label("X", X / 2, 0, 0, 0, 11);
    label("Y", 0, Y / 2, 0, -16, 2);

    // The shadow, the gnomon and the sun's ray through the gnomon's tip.
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    cairo_set_line_width(cr, 3.2);
    moveTo(0, 0, 0);
    lineTo(X, Y, 0);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.45, 0.25, 0.1);
    cairo_set_line_width(cr, 4.0);
    moveTo(0, 0, 0);
    lineTo(0, 0, G);
    cairo_stroke(cr);
    label("G", 0, 0, G / 2, -12, 0);
    cairo_set_source_rgb(cr, 0.9, 0.55, 0.0);
    cairo_set_line_width(cr, 1.1);
    cairo_set_dash(cr, dash, 2, 0);
    moveTo(X, Y, 0);
    lineTo(sunU, sunV, sunW);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    double sx, sy;
    project(sunU, sunV, sunW, sx, sy);
    cairo_new_path(cr);
    cairo_arc(cr, sx, sy, 9, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 1.0, 0.8, 0.1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.85, 0.5, 0.0);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    for (int k = 0; k < 8; ++k) {
        const double ang = k * kPi / 4;
        cairo_move_to(cr, sx + 12 * std::cos(ang), sy + 12 * std::sin(ang));
        cairo_line_to(cr, sx + 16 * std::cos(ang), sy + 16 * std::sin(ang));
    }
    cairo_stroke(cr);

    // The site h: the angle at the shadow's tip between the shadow and the ray.
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 0.9);
    const double h = std::atan2(G, r);
    const double rr = 0.38;
    for (int k = 0; k <= 20; ++k) {
        const double t = h * k / 20;
        const double back = rr * std::cos(t), up = rr * std::sin(t);
        if (k == 0) {
            moveTo(X - back * X / r, Y - back * Y / r, up);
        } else {
            lineTo(X - back * X / r, Y - back * Y / r, up);
        }
    }
    cairo_stroke(cr);
    label("h", X - 0.55 * X / r, Y - 0.55 * Y / r, 0.1, 0, -5);

    // The azimuth Az: from the Y axis to the shadow, around the foot.
    const double az = std::atan2(X, Y);
    for (int k = 0; k <= 20; ++k) {
        const double t = az * k / 20;
        if (k == 0) {
            moveTo(0.42 * std::sin(t), 0.42 * std::cos(t), 0);
        } else {
            lineTo(0.42 * std::sin(t), 0.42 * std::cos(t), 0);
        }
    }
    cairo_stroke(cr);
    label("Az", 0.6 * std::sin(az / 2), 0.6 * std::cos(az / 2), 0, 2, -4);
    double fx, fy;
    project(0, 0, 0, fx, fy);
    Dot(cr, fx, fy, 2.2);
}

// ---- Layout ---------------------------------------------------------------------------------

struct Placed {
    const Block* block = nullptr;
    int page = 0;
    double y = 0;          // top on the page
    double height = 0;     // height used on this page
    double cutTop = 0;     // for a paragraph cut across pages: the part's offset in the layout
    int firstRow = 0;      // for a table cut across pages: its rows on this page
    int lastRow = 0;
};

struct Style {
    std::string font;
    double indent = 0;
    double before = 0;
    double after = 0;
};

Style StyleOf(BlockKind kind) {
    switch (kind) {
        case BlockKind::Title: return {std::string(kSansFont) + " Bold 26", 0, 40, 18};
        case BlockKind::Section: return {std::string(kSansFont) + " Bold 16", 0, 16, 8};
        case BlockKind::Subsection: return {std::string(kSansFont) + " Bold 12.5", 0, 10, 5};
        case BlockKind::Item: return {kBodyFont, 16, 0, 4};
        case BlockKind::Example: return {kMonoFont, 14, 2, 8};
        case BlockKind::Table: return {std::string(kSansFont) + " 9", 0, 4, 10};
        case BlockKind::Figure: return {std::string(kSansFont) + " Oblique 9.5", 0, 6, 12};
        default: return {kBodyFont, 0, 0, 7};
    }
}

constexpr double kFigureHeight = 230;

// The header row of a table is bold.
std::string TableFont(std::size_t row) { return std::string(kSansFont) + (row == 0 ? " Bold 9" : " 9"); }
constexpr double kCellPad = 4;

class Manual {
public:
    Manual(Document doc, cairo_t* cr) : doc_(std::move(doc)), cr_(cr) {}

    void Layout() {
        pages_ = 1;
        placed_.clear();
        y_ = kMarginTop;
        for (std::size_t i = 0; i < doc_.blocks.size(); ++i) PlaceBlock(i);
    }

    // Heading numbers, texts and pages, for the contents.
    std::vector<std::array<std::string, 3>> Headings() const {
        std::vector<std::array<std::string, 3>> out;
        for (const Placed& p : placed_)
            if (p.block->kind == BlockKind::Section || p.block->kind == BlockKind::Subsection)
                out.push_back({p.block->number, p.block->text, std::to_string(p.page + 1)});
        return out;
    }
    void SetContents(std::vector<std::array<std::string, 3>> c) { contents_ = std::move(c); }
    int Pages() const { return pages_; }

    void Render() {
        for (int page = 0; page < pages_; ++page) {
            for (const Placed& p : placed_)
                if (p.page == page) Draw(p);
            DrawPageFrame(page);
            cairo_show_page(cr_);
        }
    }

private:
    std::string TextMarkup(const Block& b) const {
        switch (b.kind) {
            case BlockKind::Section:
            case BlockKind::Subsection: return Escape(b.number) + "  " + InlineMarkup(b.text);
            case BlockKind::Example: return Escape(b.text);
            default: return InlineMarkup(b.text);
        }
    }

    PangoLayout* BlockLayout(const Block& b) const {
        const Style s = StyleOf(b.kind);
        double width = kTextWidth - s.indent;
        if (b.kind == BlockKind::Example) width -= 12;
        return MakeLayout(cr_, TextMarkup(b), s.font, width, PANGO_ALIGN_LEFT,
                          b.kind == BlockKind::Example ? 1.0 : 2.0);
    }

    // Natural column widths when they fit; otherwise every column keeps at least its
    // longest word and the rest of the line is shared in proportion to what each column
    // would need beyond that.
    std::vector<double> ColumnWidths(const Block& b) const {
        std::size_t columns = 0;
        for (const auto& row : b.rows) columns = std::max(columns, row.size());
        std::vector<double> natural(columns, 0), least(columns, 0);
        for (std::size_t r = 0; r < b.rows.size(); ++r)
            for (std::size_t c = 0; c < b.rows[r].size(); ++c) {
                const std::string& cell = b.rows[r][c];
                natural[c] = std::max(natural[c], TextWidth(InlineMarkup(cell), TableFont(r)) + 2 * kCellPad);
                std::size_t start = 0;
                while (start <= cell.size()) {
                    std::size_t end = cell.find(' ', start);
                    if (end == std::string::npos) end = cell.size();
                    // A word of a code span is measured in the span's font, its marks removed.
                    std::string word = cell.substr(start, end - start);
                    const bool code = word.find('`') != std::string::npos;
                    std::erase(word, '`');
                    least[c] = std::max(least[c], TextWidth(code ? "`" + word + "`" : word, TableFont(r), true) +
                                                      2 * kCellPad);
                    start = end + 1;
                }
            }
        double total = 0, floor = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            least[c] = std::min(least[c], natural[c]);
            total += natural[c];
            floor += least[c];
        }
        if (total <= kTextWidth) return natural;
        std::vector<double> widths = least;
        const double spare = std::max(0.0, kTextWidth - floor);
        for (std::size_t c = 0; c < columns; ++c) widths[c] += spare * (natural[c] - least[c]) / (total - floor);
        return widths;
    }

    double TextWidth(const std::string& source, const std::string& font, bool inlineSource = false) const {
        PangoLayout* l = MakeLayout(cr_, inlineSource ? InlineMarkup(source) : source, font, -1);
        const double w = LayoutWidth(l);
        g_object_unref(l);
        return w;
    }

    double RowHeight(const Block& b, std::size_t row, const std::vector<double>& widths) const {
        double h = 0;
        const std::string font = TableFont(row);
        for (std::size_t c = 0; c < b.rows[row].size(); ++c) {
            PangoLayout* l = MakeLayout(cr_, InlineMarkup(b.rows[row][c]), font, widths[c] - 2 * kCellPad);
            h = std::max(h, LayoutHeight(l));
            g_object_unref(l);
        }
        return h + 2 * kCellPad;
    }

    void NewPage() {
        ++pages_;
        y_ = kMarginTop;
    }

    // Height of the first lines of a block, to keep a heading with what follows it.
    double LeadHeight(std::size_t index) const {
        if (index >= doc_.blocks.size()) return 0;
        const Block& b = doc_.blocks[index];
        const Style s = StyleOf(b.kind);
        switch (b.kind) {
            case BlockKind::Figure: return s.before + kFigureHeight + 30;
            case BlockKind::Table: {
                const auto widths = ColumnWidths(b);
                return s.before + RowHeight(b, 0, widths) + (b.rows.size() > 1 ? RowHeight(b, 1, widths) : 0);
            }
            case BlockKind::Paragraph:
            case BlockKind::Item:
            case BlockKind::Example: {
                PangoLayout* l = BlockLayout(b);
                const auto bottoms = LineBottoms(l);
                g_object_unref(l);
                return s.before + bottoms[std::min<std::size_t>(bottoms.size() - 1, 2)];
            }
            case BlockKind::Section:
            case BlockKind::Subsection: {
                // A heading followed by a heading: both go with the first lines after them.
                PangoLayout* l = BlockLayout(b);
                const double h = LayoutHeight(l);
                g_object_unref(l);
                return s.before + h + s.after + LeadHeight(index + 1);
            }
            default: return 0;
        }
    }

    void PlaceBlock(std::size_t index) {
        const Block& b = doc_.blocks[index];
        const Style s = StyleOf(b.kind);
        if (b.kind == BlockKind::NewPage) {
            if (y_ > kMarginTop) NewPage();
            return;
        }
        if (b.kind == BlockKind::Contents) {
            PlaceContents(b);
            return;
        }
        if (y_ > kMarginTop) y_ += s.before;
        if (b.kind == BlockKind::Figure) {
            PangoLayout* caption = MakeLayout(cr_, InlineMarkup(b.text), s.font, kTextWidth, PANGO_ALIGN_CENTER);
            const double h = kFigureHeight + 6 + LayoutHeight(caption);
            g_object_unref(caption);
            if (y_ + h > kBodyBottom) NewPage();
            placed_.push_back({&b, pages_ - 1, y_, h});
            y_ += h + s.after;
            return;
        }
        if (b.kind == BlockKind::Table) {
            PlaceTable(b, s);
            return;
        }
        PangoLayout* layout = BlockLayout(b);
        const std::vector<double> bottoms = LineBottoms(layout);
        g_object_unref(layout);
        const double total = bottoms.back();
        const bool heading = b.kind == BlockKind::Section || b.kind == BlockKind::Subsection;
        if (heading) {
            // A heading never ends a page: it goes with the first lines of what follows.
            if (y_ + total + s.after + LeadHeight(index + 1) > kBodyBottom) NewPage();
        }
        if (b.kind == BlockKind::Title) {
            placed_.push_back({&b, pages_ - 1, y_, total});
            y_ += total + s.after;
            return;
        }
        // Cut between lines at the page end; at least two lines stay together on each side.
        double done = 0;
        std::size_t line = 0;
        while (line < bottoms.size()) {
            std::size_t fit = line;
            while (fit < bottoms.size() && y_ + bottoms[fit] - done <= kBodyBottom) ++fit;
            const std::size_t remaining = bottoms.size() - line;
            std::size_t take = fit - line;
            if (take < remaining) {
                if (take < 2 || remaining < 4) take = 0;
                else if (remaining - take < 2) take = remaining - 2;
            }
            if (take == 0) {
                if (y_ > kMarginTop) {
                    NewPage();
                    continue;
                }
                take = std::max<std::size_t>(1, fit - line);  // a block taller than a page
            }
            const double end = bottoms[line + take - 1];
            placed_.push_back({&b, pages_ - 1, y_, end - done, done});
            y_ += end - done;
            done = end;
            line += take;
            if (line < bottoms.size()) NewPage();
        }
        y_ += s.after;
    }

    void PlaceTable(const Block& b, const Style& s) {
        const auto widths = ColumnWidths(b);
        const double header = RowHeight(b, 0, widths);
        std::size_t row = 0;
        while (row < b.rows.size()) {
            // A table that goes on from the previous page repeats its header row.
            double h = row > 0 ? header : 0;
            std::size_t end = row;
            while (end < b.rows.size() && y_ + h + RowHeight(b, end, widths) <= kBodyBottom) h += RowHeight(b, end++, widths);
            // Never a header alone, nor fewer than two rows of a long table at a page end.
            if (end == row || (row == 0 && end <= std::min<std::size_t>(2, b.rows.size() - 1))) {
                if (y_ > kMarginTop) {
                    NewPage();
                    continue;
                }
                end = row + 1;
                h = (row > 0 ? header : 0) + RowHeight(b, row, widths);
            }
            Placed p{&b, pages_ - 1, y_, h};
            p.firstRow = static_cast<int>(row);
            p.lastRow = static_cast<int>(end);
            placed_.push_back(p);
            y_ += h;
            row = end;
            if (row < b.rows.size()) NewPage();
        }
        y_ += s.after;
    }

    void PlaceContents(const Block& b) {
        const double lineHeight = 15;
        if (y_ > kMarginTop) y_ += 10;
        Placed heading{&b, pages_ - 1, y_, 28};
        heading.firstRow = -1;
        placed_.push_back(heading);
        y_ += 28;
        // The contents lists every heading; their number is known before the pages are.
        int count = 0;
        for (const Block& other : doc_.blocks)
            if (other.kind == BlockKind::Section || other.kind == BlockKind::Subsection) ++count;
        for (int i = 0; i < count; ++i) {
            if (y_ + lineHeight > kBodyBottom) NewPage();
            Placed p{&b, pages_ - 1, y_, lineHeight};
            p.firstRow = i;
            placed_.push_back(p);
            y_ += lineHeight;
        }
        NewPage();
    }

    void Draw(const Placed& p) {
        const Block& b = *p.block;
        const Style s = StyleOf(b.kind);
        cairo_set_source_rgb(cr_, 0.08, 0.08, 0.08);
        switch (b.kind) {
            case BlockKind::Title: {
                PangoLayout* l = BlockLayout(b);
                cairo_move_to(cr_, kMarginLeft, p.y);
                pango_cairo_show_layout(cr_, l);
                g_object_unref(l);
                cairo_set_source_rgb(cr_, 0.55, 0.1, 0.1);
                cairo_rectangle(cr_, kMarginLeft, p.y + p.height + 6, kTextWidth, 1.5);
                cairo_fill(cr_);
                return;
            }
            case BlockKind::Figure: {
                if (b.figure == "triangle") DrawTriangleFigure(cr_, kMarginLeft, p.y, kTextWidth, kFigureHeight);
                if (b.figure == "gnomon") DrawGnomonFigure(cr_, kMarginLeft, p.y, kTextWidth, kFigureHeight);
                if (b.figure.ends_with(".png")) DrawPicture(cr_, b.figure, kMarginLeft, p.y, kTextWidth, kFigureHeight);
                cairo_set_source_rgb(cr_, 0.2, 0.2, 0.2);
                ShowText(cr_, InlineMarkup(b.text), s.font, kMarginLeft, p.y + kFigureHeight + 6, kTextWidth,
                         PANGO_ALIGN_CENTER);
                return;
            }
            case BlockKind::Table: DrawTableRows(p); return;
            case BlockKind::Contents: DrawContentsLine(p); return;
            default: break;
        }
        PangoLayout* l = BlockLayout(b);
        double x = kMarginLeft + s.indent;
        if (b.kind == BlockKind::Example) {
            cairo_set_source_rgb(cr_, 0.94, 0.94, 0.91);
            cairo_rectangle(cr_, x - 6, p.y - 3, kTextWidth - s.indent, p.height + 6);
            cairo_fill(cr_);
            cairo_set_source_rgb(cr_, 0.55, 0.1, 0.1);
            cairo_rectangle(cr_, x - 6, p.y - 3, 2, p.height + 6);
            cairo_fill(cr_);
            cairo_set_source_rgb(cr_, 0.08, 0.08, 0.08);
            x += 4;
        }
        if (b.kind == BlockKind::Item && p.cutTop == 0) {
            Dot(cr_, kMarginLeft + s.indent - 8, p.y + 7.2, 1.9);
        }
        if (b.kind == BlockKind::Section) cairo_set_source_rgb(cr_, 0.55, 0.1, 0.1);
        cairo_save(cr_);
        cairo_rectangle(cr_, kMarginLeft - 10, p.y, kTextWidth + 20, p.height + 0.5);
        cairo_clip(cr_);
        cairo_move_to(cr_, x, p.y - p.cutTop);
        pango_cairo_show_layout(cr_, l);
        cairo_restore(cr_);
        g_object_unref(l);
    }

    void DrawTableRows(const Placed& p) {
        const Block& b = *p.block;
        const auto widths = ColumnWidths(b);
        double y = p.y;
        double tableWidth = 0;
        for (double w : widths) tableWidth += w;
        std::vector<int> rows;
        if (p.firstRow > 0) rows.push_back(0);
        for (int row = p.firstRow; row < p.lastRow; ++row) rows.push_back(row);
        for (int row : rows) {
            const std::size_t r = static_cast<std::size_t>(row);
            const double h = RowHeight(b, r, widths);
            if (row == 0) {
                cairo_set_source_rgb(cr_, 0.88, 0.86, 0.82);
                cairo_rectangle(cr_, kMarginLeft, y, tableWidth, h);
                cairo_fill(cr_);
            } else if (row % 2 == 0) {
                cairo_set_source_rgb(cr_, 0.965, 0.96, 0.95);
                cairo_rectangle(cr_, kMarginLeft, y, tableWidth, h);
                cairo_fill(cr_);
            }
            double x = kMarginLeft;
            const std::string font = TableFont(r);
            cairo_set_source_rgb(cr_, 0.08, 0.08, 0.08);
            for (std::size_t c = 0; c < b.rows[r].size(); ++c) {
                ShowText(cr_, InlineMarkup(b.rows[r][c]), font, x + kCellPad, y + kCellPad, widths[c] - 2 * kCellPad);
                x += widths[c];
            }
            cairo_set_source_rgb(cr_, 0.7, 0.68, 0.64);
            cairo_set_line_width(cr_, 0.5);
            cairo_move_to(cr_, kMarginLeft, y + h);
            cairo_line_to(cr_, kMarginLeft + tableWidth, y + h);
            cairo_stroke(cr_);
            y += h;
        }
    }

    void DrawContentsLine(const Placed& p) {
        if (p.firstRow < 0) {
            cairo_set_source_rgb(cr_, 0.55, 0.1, 0.1);
            ShowText(cr_, Escape(doc_.Setting("contents", "Contents")), std::string(kSansFont) + " Bold 16",
                     kMarginLeft, p.y);
            return;
        }
        if (p.firstRow >= static_cast<int>(contents_.size())) return;
        const auto& entry = contents_[static_cast<std::size_t>(p.firstRow)];
        const bool sub = entry[0].find('.') + 1 < entry[0].size();
        const double indent = sub ? 22 : 0;
        const std::string font = sub ? kBodyFont : std::string("DejaVu Serif Bold 10.5");
        cairo_set_source_rgb(cr_, 0.08, 0.08, 0.08);
        PangoLayout* left = MakeLayout(cr_, Escape(entry[0]) + "  " + InlineMarkup(entry[1]), font, -1);
        PangoLayout* right = MakeLayout(cr_, Escape(entry[2]), font, -1);
        const double leftEnd = kMarginLeft + indent + LayoutWidth(left);
        const double rightStart = kMarginLeft + kTextWidth - LayoutWidth(right);
        cairo_move_to(cr_, kMarginLeft + indent, p.y);
        pango_cairo_show_layout(cr_, left);
        cairo_move_to(cr_, rightStart, p.y);
        pango_cairo_show_layout(cr_, right);
        // Dot leaders between the heading and its page.
        cairo_set_source_rgb(cr_, 0.5, 0.5, 0.5);
        for (double x = leftEnd + 6; x < rightStart - 6; x += 5) {
            Dot(cr_, x, p.y + 11, 0.5);
        }
        g_object_unref(left);
        g_object_unref(right);
    }

    void DrawPageFrame(int page) {
        cairo_set_source_rgb(cr_, 0.45, 0.45, 0.45);
        const std::string font = std::string(kSansFont) + " 8.5";
        if (page > 0) {
            ShowText(cr_, Escape(doc_.Setting("title", "Kelvad")), font, kMarginLeft, kMarginTop - 30, kTextWidth,
                     PANGO_ALIGN_RIGHT);
            cairo_rectangle(cr_, kMarginLeft, kMarginTop - 16, kTextWidth, 0.5);
            cairo_fill(cr_);
        }
        cairo_rectangle(cr_, kMarginLeft, kPageHeight - 52, kTextWidth, 0.5);
        cairo_fill(cr_);
        ShowText(cr_, Escape(doc_.Setting("footer", "Kelvad")), font, kMarginLeft, kPageHeight - 46);
        char number[128];
        std::snprintf(number, sizeof number, "%d / %d", page + 1, pages_);
        std::string pattern = doc_.Setting("pages", "");
        std::string text = number;
        const std::size_t first = pattern.find("%d");
        const std::size_t second = first == std::string::npos ? first : pattern.find("%d", first + 2);
        if (second != std::string::npos)
            text = pattern.substr(0, first) + std::to_string(page + 1) + pattern.substr(first + 2, second - first - 2) +
                   std::to_string(pages_) + pattern.substr(second + 2);
        ShowText(cr_, Escape(text), font, kMarginLeft, kPageHeight - 46, kTextWidth, PANGO_ALIGN_RIGHT);
    }

    Document doc_;
    cairo_t* cr_;
    std::vector<Placed> placed_;
    std::vector<std::array<std::string, 3>> contents_;
    int pages_ = 1;
    double y_ = kMarginTop;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source.txt> <output.pdf>\n", argv[0]);
        return 2;
    }
    // Font sizes are in points on the page: one point per PDF unit, not the 96 dots per
    // inch that Pango assumes for a screen.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(pango_cairo_font_map_get_default()), 72.0);
    Document doc;
    if (!ReadDocument(argv[1], doc)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    // Written to a temporary name and renamed, so that a failed run never leaves a
    // half-written manual that the build would take for an up-to-date one.
    const std::string temporary = std::string(argv[2]) + ".part";
    cairo_surface_t* surface = cairo_pdf_surface_create(temporary.c_str(), kPageWidth, kPageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, doc.Setting("title", "Kelvad").c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Kelvad make_manual");
    cairo_t* cr = cairo_create(surface);
    Manual manual(doc, cr);
    manual.Layout();
    manual.SetContents(manual.Headings());
    manual.Render();
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (gPictureMissing) {
        std::remove(temporary.c_str());
        return 1;
    }
    if (status != CAIRO_STATUS_SUCCESS || std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[2], cairo_status_to_string(status));
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
