// Draws Kelvad's application icon for the desktop's icon theme: one drawing, written as a
// scalable SVG and as PNG files of the sizes asked for.
//
// Usage: make_icon OUTPUT_DIR SIZE...
// writes OUTPUT_DIR/kelvad.svg and OUTPUT_DIR/kelvad-<SIZE>.png for each size.
//
// The picture: a blue sphere with its equator, and a spherical triangle on it (three
// great-circle arcs with red vertices), as the program's own window icon shows it.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double kDesignSize = 256.0;

struct Point {
    double x, y;
};

void Arc(cairo_t* cr, Point from, Point bend, Point to) {
    // A quadratic curve through the control point `bend`, as a cubic one.
    cairo_move_to(cr, from.x, from.y);
    cairo_curve_to(cr, from.x + 2.0 / 3.0 * (bend.x - from.x), from.y + 2.0 / 3.0 * (bend.y - from.y),
                   to.x + 2.0 / 3.0 * (bend.x - to.x), to.y + 2.0 / 3.0 * (bend.y - to.y), to.x, to.y);
    cairo_stroke(cr);
}

// Draws the icon on a square of `size` units.
void Draw(cairo_t* cr, double size) {
    cairo_scale(cr, size / kDesignSize, size / kDesignSize);
    const double c = kDesignSize / 2, r = 118;

    cairo_pattern_t* shade = cairo_pattern_create_radial(c - 40, c - 40, 10, c, c, r);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.62, 0.82, 1.0);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.10, 0.31, 0.61);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, 0.05, 0.17, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);

    // The equator, seen a little from above.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, 1.0, 40.0 / 118.0);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    const Point a{70, 160}, b{190, 150}, top{128, 50};
    cairo_set_source_rgb(cr, 1.0, 0.82, 0.25);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Arc(cr, a, {132, 198}, b);
    Arc(cr, b, {178, 86}, top);
    Arc(cr, top, {78, 92}, a);

    for (const Point& p : {a, b, top}) {
        cairo_arc(cr, p.x, p.y, 13, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.88, 0.20, 0.17);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.48, 0.06, 0.04);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

bool Finish(cairo_surface_t* surface, cairo_t* cr, const std::string& path) {
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!drawn || !written) std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
    return drawn && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const std::string directory = argv[1];
    const std::string svg = directory + "/kelvad.svg";
    cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), kDesignSize, kDesignSize);
    // Icon themes measure an SVG in pixels.
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    Draw(cr, kDesignSize);
    if (!Finish(surface, cr, svg)) return 1;

    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "make_icon: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string png = directory + "/kelvad-" + std::to_string(size) + ".png";
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cr = cairo_create(surface);
        Draw(cr, size);
        const bool ok = cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS;
        if (!Finish(surface, cr, png) || !ok) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", png.c_str());
            return 1;
        }
    }
    return 0;
}
