// Every figure legible: across the views (dials from pole to pole in solar and civil time,
// thin, large and two-solution triangles, the sun's year of several years), the exported SVG
// shows no two labels on each other, none outside the picture, and none on a line kept free
// of labels (a scale bar, a panel's frame). The boxes are read from
// the SVG itself: cairo writes each glyph's outline once as a symbol and each text drawn as a
// group of uses of those symbols at the glyph's origin, so the ink of a label is the union of
// its glyphs' outlines moved to their origins, and the picture is the clip it is drawn in.
#include <gtest/gtest.h>

#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/solar_model.h"
#include "figure/dial_sheet.h"
#include "figure/figure_draw_gtk.h"
#include "figure/paper_export_gtk.h"
#include "figure/plotting_sheet.h"
#include "figure/sun_year_figure.h"
#include "figure/sundial.h"
#include "figure/sundial_figure.h"
#include "figure/triangle_figure.h"
#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "values/notation.h"

namespace kelvad {
namespace {

// Two labels' ink closer than this (in points) reads as one.
constexpr double kMinInkGap = 1.0;

struct Box {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    bool Empty() const { return x0 > x1; }
    void Take(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    void Take(const Box& b) {
        if (b.Empty()) return;
        Take(b.x0, b.y0);
        Take(b.x1, b.y1);
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

// The value of attribute `name` in the tag that starts at `tag` (up to its '>').
std::optional<std::string> Attribute(const std::string& svg, std::size_t tag, const std::string& name) {
    const std::size_t end = svg.find('>', tag);
    const std::size_t at = svg.find(" " + name + "=\"", tag);
    if (at == std::string::npos || at > end) return std::nullopt;
    const std::size_t from = at + name.size() + 3;
    return svg.substr(from, svg.find('"', from) - from);
}

std::vector<double> Numbers(const std::string& text) {
    std::vector<double> v;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            v.push_back(std::strtod(p, &end));
            p = end > p ? end : p + 1;
        } else {
            ++p;
        }
    }
    return v;
}

// The box of every coordinate pair of the path data in [from, to) (control points too: a
// curve lies within them, so the box is never too small).
Box PathBox(const std::string& svg, std::size_t from, std::size_t to) {
    Box b;
    for (std::size_t at = svg.find(" d=\"", from); at != std::string::npos && at < to; at = svg.find(" d=\"", at + 1)) {
        const std::size_t start = at + 4;
        const std::vector<double> n = Numbers(svg.substr(start, svg.find('"', start) - start));
        for (std::size_t i = 0; i + 1 < n.size(); i += 2) b.Take(n[i], n[i + 1]);
    }
    return b;
}

struct Label {
    Box ink;
    Box frame;  // the clip it is drawn in, or the page
};

// The labels of a cairo SVG: each group of glyph uses, with its ink and its clip.
std::vector<Label> LabelsOf(const std::string& svg) {
    // The glyphs' outlines, by id (a symbol, or a group in newer cairo).
    std::map<std::string, Box> glyphs;
    for (std::size_t at = svg.find("id=\"glyph"); at != std::string::npos; at = svg.find("id=\"glyph", at + 1)) {
        const std::size_t start = at + 4;
        const std::string id = svg.substr(start, svg.find('"', start) - start);
        const std::size_t tag = svg.rfind('<', at);
        const bool symbol = svg.compare(tag, 7, "<symbol") == 0;
        const std::size_t end = svg.find(symbol ? "</symbol>" : "</g>", at);
        glyphs[id] = PathBox(svg, at, end);
    }
    // The clips' rectangles, by id.
    std::map<std::string, Box> clips;
    for (std::size_t at = svg.find("<clipPath"); at != std::string::npos; at = svg.find("<clipPath", at + 1)) {
        const std::optional<std::string> id = Attribute(svg, at, "id");
        if (id) clips[*id] = PathBox(svg, at, svg.find("</clipPath>", at));
        std::size_t rect = svg.find("<rect", at);
        if (id && rect < svg.find("</clipPath>", at)) {
            const double x = std::atof(Attribute(svg, rect, "x").value_or("0").c_str());
            const double y = std::atof(Attribute(svg, rect, "y").value_or("0").c_str());
            clips[*id].Take(x, y);
            clips[*id].Take(x + std::atof(Attribute(svg, rect, "width").value_or("0").c_str()),
                            y + std::atof(Attribute(svg, rect, "height").value_or("0").c_str()));
        }
    }
    Box page;
    const std::size_t root = svg.find("<svg");
    const std::vector<double> view = Numbers(Attribute(svg, root, "viewBox").value_or(""));
    if (view.size() == 4) {
        page.Take(view[0], view[1]);
        page.Take(view[0] + view[2], view[1] + view[3]);
    }

    // Walk the body's groups: each group holding glyph uses is one text drawn.
    struct Open {
        Box frame;
        std::size_t label;  // index in `labels` + 1 once the group holds a glyph
    };
    std::vector<Open> open{{page, 0}};
    std::vector<Label> labels;
    const std::size_t body = svg.find("</defs>") == std::string::npos ? root : svg.find("</defs>");
    for (std::size_t at = svg.find('<', body); at != std::string::npos; at = svg.find('<', at + 1)) {
        if (svg.compare(at, 3, "<g ") == 0 || svg.compare(at, 3, "<g>") == 0) {
            Open o{open.back().frame, 0};
            const std::optional<std::string> clip = Attribute(svg, at, "clip-path");
            if (clip && clip->size() > 6) {
                const std::string id = clip->substr(5, clip->size() - 6);  // url(#id)
                if (clips.count(id)) o.frame = clips[id];
            }
            if (svg[svg.find('>', at) - 1] != '/') open.push_back(o);
        } else if (svg.compare(at, 4, "</g>") == 0) {
            if (open.size() > 1) open.pop_back();
        } else if (svg.compare(at, 4, "<use") == 0) {
            const std::string href = Attribute(svg, at, "xlink:href").value_or(Attribute(svg, at, "href").value_or(""));
            if (href.compare(0, 6, "#glyph") != 0) continue;
            double x = std::atof(Attribute(svg, at, "x").value_or("0").c_str());
            double y = std::atof(Attribute(svg, at, "y").value_or("0").c_str());
            if (const auto transform = Attribute(svg, at, "transform")) {
                const std::vector<double> m = Numbers(*transform);
                if (m.size() == 6) x += m[4], y += m[5];
            }
            Open& group = open.back();
            if (group.label == 0) {
                labels.push_back({{}, group.frame});
                group.label = labels.size();
            }
            const Box& g = glyphs[href.substr(1)];
            if (!g.Empty()) labels[group.label - 1].ink.Take(Box{g.x0 + x, g.y0 + y, g.x1 + x, g.y1 + y});
        }
    }
    labels.erase(std::remove_if(labels.begin(), labels.end(), [](const Label& l) { return l.ink.Empty(); }),
                 labels.end());
    return labels;
}

// Every pair of labels closer than kMinInkGap and every label outside its frame, as text.
std::vector<std::string> Faults(const std::vector<Label>& labels) {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Box& a = labels[i].ink;
        const Box& f = labels[i].frame;
        if (a.x0 < f.x0 - 0.01 || a.y0 < f.y0 - 0.01 || a.x1 > f.x1 + 0.01 || a.y1 > f.y1 + 0.01) {
            std::ostringstream s;
            s << "label " << i << " " << a << " leaves its frame " << f;
            faults.push_back(s.str());
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const Box& b = labels[j].ink;
            if (a.x0 < b.x1 + kMinInkGap && b.x0 < a.x1 + kMinInkGap && a.y0 < b.y1 + kMinInkGap &&
                b.y0 < a.y1 + kMinInkGap) {
                std::ostringstream s;
                s << "labels " << i << " " << a << " and " << j << " " << b << " touch";
                faults.push_back(s.str());
            }
        }
    }
    return faults;
}

// Whether the segment p–q passes through the box (Liang–Barsky clipping).
bool Crosses(FigurePoint p, FigurePoint q, const Box& b) {
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double pk[4] = {-dx, dx, -dy, dy};
    const double qk[4] = {p.x - b.x0, b.x1 - p.x, p.y - b.y0, b.y1 - p.y};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 4; ++k) {
        if (pk[k] == 0) {
            if (qk[k] < 0) return false;
            continue;
        }
        const double r = qk[k] / pk[k];
        if (pk[k] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    return true;
}

// The points of every path the SVG strokes or fills, in drawing order.
std::vector<std::vector<FigurePoint>> PathsOf(const std::string& svg) {
    std::vector<std::vector<FigurePoint>> paths;
    const std::size_t body = svg.find("</defs>") == std::string::npos ? 0 : svg.find("</defs>");
    for (std::size_t at = svg.find("<path", body); at != std::string::npos; at = svg.find("<path", at + 1)) {
        const std::vector<double> n = Numbers(Attribute(svg, at, "d").value_or(""));
        std::vector<FigurePoint> points;
        for (std::size_t i = 0; i + 1 < n.size(); i += 2) points.push_back({n[i], n[i + 1]});
        paths.push_back(std::move(points));
    }
    return paths;
}

// Every label whose ink touches a line the model keeps free of labels (a scale bar, a panel's
// frame), as text. The lines are looked up in the SVG itself: the path drawn through the
// points where the drawing puts the line's points, in the rectangle the SVG clips it to.
std::vector<std::string> OnLinesKeptFree(const std::string& svg, const std::vector<Label>& labels,
                                         const FigureModel& model) {
    std::vector<std::string> faults;
    // The rectangle drawn in: the clip of the drawing's first group (the white background),
    // or the page when it fills it (cairo leaves out a clip that clips nothing).
    Box r;
    const std::size_t clip = svg.find("clip-path=\"url(#", svg.find("</defs>"));
    if (clip != std::string::npos) {
        const std::string id = svg.substr(clip + 16, svg.find(')', clip) - clip - 16);
        const std::size_t def = svg.find("<clipPath id=\"" + id + "\"");
        r = PathBox(svg, def, svg.find("</clipPath>", def));
    } else {
        const std::vector<double> view = Numbers(Attribute(svg, svg.find("<svg"), "viewBox").value_or(""));
        if (view.size() == 4) r = {view[0], view[1], view[0] + view[2], view[1] + view[3]};
    }
    const FigureTransform t = FigurePlacement(model, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    const std::vector<std::vector<FigurePoint>> drawn = PathsOf(svg);
    for (const FigurePolyline& line : model.polylines) {
        if (!line.keepLabelsOff) continue;
        std::vector<FigurePoint> want;
        for (const FigurePoint& p : line.points) want.push_back(t.ToOutput(p));
        const auto same = [&want](const std::vector<FigurePoint>& path) {
            if (path.size() < want.size()) return false;
            for (std::size_t i = 0; i < want.size(); ++i)
                if (std::abs(path[i].x - want[i].x) > 0.01 || std::abs(path[i].y - want[i].y) > 0.01) return false;
            return true;
        };
        const auto path = std::find_if(drawn.begin(), drawn.end(), same);
        if (path == drawn.end()) {
            faults.push_back("a line kept free of labels is not drawn where the model puts it");
            continue;
        }
        std::vector<FigurePoint> points(path->begin(), path->begin() + long(want.size()));
        if (line.closed) points.push_back(points.front());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Box& a = labels[i].ink;
            const Box grown{a.x0 - 1, a.y0 - 1, a.x1 + 1, a.y1 + 1};
            for (std::size_t k = 1; k < points.size(); ++k) {
                if (!Crosses(points[k - 1], points[k], grown)) continue;
                std::ostringstream s;
                s << "label " << i << " " << a << " on a line kept free, at " << points[k - 1].x << ", "
                  << points[k - 1].y;
                faults.push_back(s.str());
                break;
            }
        }
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    return all;
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class FigureLabels : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        gchar* d = g_dir_make_tmp("kelvad-labels-XXXXXX", nullptr);
        ASSERT_NE(d, nullptr);
        dir_ = d;
        g_free(d);
    }
    void TearDown() override {
        g_remove(File().c_str());
        g_rmdir(dir_.c_str());
    }
    std::string File() const { return dir_ + "/figure.svg"; }

    // Exports the model as SVG and returns what is wrong with its labels (nothing when the
    // figure is legible); the count of labels read is checked against the model's.
    std::vector<std::string> Check(const FigureModel& model) {
        EXPECT_TRUE(ExportFigure(model, File(), FigureFormat::Svg));
        const std::string svg = ReadFile(File());
        const std::vector<Label> labels = LabelsOf(svg);
        // Every label the model has is drawn as one text, unless it may be left out.
        std::size_t least = model.title.empty() ? 0 : 1;
        for (const FigureLabel& l : model.labels)
            if (!l.mayDrop && l.text.find_first_not_of(' ') != std::string::npos) ++least;
        EXPECT_GE(labels.size(), least);
        std::vector<std::string> faults = Faults(labels);
        for (std::string& f : OnLinesKeptFree(svg, labels, model)) faults.push_back(std::move(f));
        return faults;
    }

    // Draws the model as the figure window does into a drawing of width × height, written as
    // SVG, and returns its labels.
    std::vector<Label> DrawnInWindow(const FigureModel& model, double width, double height) {
        EXPECT_TRUE(WriteFigureFile(File(), FigureFormat::Svg, width, height,
                                    [&](cairo_t* cr) { DrawFigure(cr, model, 0, 0, width, height); }));
        return LabelsOf(ReadFile(File()));
    }

    // Keeps a PNG of the model for people to look at when the test command asks for screenshots.
    static void Keep(const FigureModel& model, const std::string& name) {
        const char* shots = std::getenv("KELVAD_SCREENSHOTS");
        if (shots && *shots) ExportFigure(model, std::string(shots) + "/" + name, FigureFormat::Png);
    }

    std::string dir_;
    RecordingDialogs dialogs;
    ScopedDialogs scope{dialogs};
};

// The reader itself: two texts drawn apart are read as two labels of about their size inside
// the page; glyphs drawn on each other, or past the edge of their clip, are faults.
TEST_F(FigureLabels, TheSvgReaderFindsLabelsOnEachOtherAndOutside) {
    FigureModel m;
    m.extent = {0, 0, 10, 10};
    m.polylines.push_back({{{0, 0}, {10, 10}}, {}});
    m.labels.push_back({{0, 0}, "Ombre", LabelAnchor::Centre, 10, {}});
    m.labels.push_back({{10, 10}, "Équinoxes", LabelAnchor::Centre, 10, {}});
    EXPECT_TRUE(Check(m).empty());
    const std::vector<Label> two = LabelsOf(ReadFile(File()));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_GT(two[0].ink.x1 - two[0].ink.x0, 20);  // "Ombre" at 10 points is some 30 wide
    EXPECT_LT(two[0].ink.y1 - two[0].ink.y0, 12);
    EXPECT_GT(two[1].ink.x0, two[0].ink.x1);

    // Two texts of one glyph, 4 points wide: 3 points apart, then 0.5 apart and past the clip.
    auto svg = [](double secondX) {
        return "<svg width=\"100pt\" height=\"50pt\" viewBox=\"0 0 100 50\"><defs><g>"
               "<symbol overflow=\"visible\" id=\"glyph0-1\"><path d=\"M 0 0 L 4 0 L 4 -6 Z\"/></symbol>"
               "</g><clipPath id=\"clip1\"><path d=\"M 0 0 L 60 0 L 60 50 L 0 50 Z\"/></clipPath></defs>"
               "<g id=\"surface1\"><g clip-path=\"url(#clip1)\" clip-rule=\"nonzero\">"
               "<g style=\"fill:rgb(0%,0%,0%);\"><use xlink:href=\"#glyph0-1\" x=\"10\" y=\"20\"/></g>"
               "<g style=\"fill:rgb(0%,0%,0%);\"><use xlink:href=\"#glyph0-1\" x=\"" +
               std::to_string(secondX) + "\" y=\"20\"/></g></g></g></svg>";
    };
    EXPECT_TRUE(Faults(LabelsOf(svg(17))).empty());
    EXPECT_EQ(Faults(LabelsOf(svg(14.5))).size(), 1u);
    EXPECT_EQ(Faults(LabelsOf(svg(58))).size(), 1u);
}

TEST_F(FigureLabels, DialsFromPoleToPoleInSolarAndCivilTime) {
    const double latitudes[] = {-89.9, -80, -66, -55, -48.85, -40, -33.9, -25, -15, -8, -4.9, -2, -0.5, 0,
                                0.5,   2,   4.9, 8,   15,     25,  33.9,  40,  48.85, 55, 66,  80, 89.9};
    for (double latitude : latitudes) {
        for (int variant = 0; variant < 4; ++variant) {
            SundialInput in;
            in.latitude = latitude;
            in.gnomon = 6.5;
            in.halfHours = variant & 1;
            in.civilTime = variant & 2;
            in.zone = 15;
            in.longitude = -2.35;
            // The shadow at noon on an equinox, or on a morning in spring or autumn.
            in.shadow = (variant & 1) ? DialShadow(latitude, in.gnomon, latitude >= 0 ? 10 : -10, -40)
                                      : DialShadow(latitude, in.gnomon, 0, 0);
            SCOPED_TRACE(testing::Message() << "latitude " << latitude << (in.halfHours ? ", half hours" : "")
                                            << (in.civilTime ? ", civil time" : ", solar time"));
            const FigureModel model = SundialFigure(ComputeSundial(in));
            if (variant == 0 && (latitude == 48.85 || latitude == 0.5 || latitude == -33.9))
                Keep(model, "labels-dial-" + std::to_string(int(std::lround(latitude * 100))) + ".png");
            const std::vector<std::string> faults = Check(model);
            EXPECT_TRUE(faults.empty()) << Joined(faults);
        }
    }
}

// Texts of a triangle's values as a row in degrees (and metres for a plane one) shows them.
std::array<std::string, 6> Texts(const std::array<double, 6>& v, bool plane) {
    std::array<std::string, 6> t;
    for (int i = 0; i < 6; ++i) t[i] = GeneralFormat(v[i], 6) + (plane && i < 3 ? " m" : "°");
    return t;
}

TEST_F(FigureLabels, TrianglesThinLargeAndWithTwoSolutions) {
    struct Case {
        const char* name;
        bool plane;
        std::array<bool, 6> known;
        std::array<double, 6> shown;
        std::optional<std::array<double, 6>> other;
    };
    using V = std::array<double, 6>;
    const Case cases[] = {
        {"thin plane a = 1, b = 100, C = 1", true, {1, 1, 0, 0, 0, 1}, V{1, 100, 99.0001, 0.0101, 178.989, 1}, {}},
        {"thin sphere", false, {1, 1, 0, 0, 0, 1}, V{0.5, 120, 119.5, 0.00501, 179.502, 0.5}, {}},
        {"large sphere", false, {1, 1, 0, 0, 0, 1}, V{150, 160, 49.8054, 173.473, 175.54, 170}, {}},
        {"large and thin sphere", false, {1, 1, 0, 0, 0, 1}, V{170, 10, 160.006, 178.476, 1.52312, 3}, {}},
        {"two solutions, sphere", false, {1, 1, 0, 1, 0, 0}, V{50, 60, 13.6881, 40, 133.391, 11.4529},
         V{50, 60, 92.3028, 40, 46.6089, 123.026}},
        {"two solutions, plane", true, {1, 1, 0, 1, 0, 0}, V{5, 8, 3.9282, 30, 126.869, 23.1301},
         V{5, 8, 9.9282, 30, 53.1301, 96.8698}},
        {"plane 3, 4, 5", true, {1, 1, 1, 0, 0, 0}, V{3, 4, 5, 36.8699, 53.1301, 90}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriangleFigureInput in;
        in.plane = c.plane;
        in.known = c.known;
        in.shown = c.shown;
        in.shownText = Texts(c.shown, c.plane);
        if (c.other) {
            in.other = c.other;
            in.otherText = Texts(*c.other, c.plane);
        }
        const FigureModel model = BuildTriangleFigure(in).model;
        if (c.name[0] == 't')  // the thin ones and those with two solutions
            Keep(model, std::string("labels-") + (c.plane ? "plane-" : "sphere-") + (c.name[1] == 'h' ? "thin" : "two") +
                            ".png");
        const std::vector<std::string> faults = Check(model);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
}

TEST_F(FigureLabels, TheSunsYearOfSeveralYears) {
    struct Case {
        int year;
        std::optional<double> selected;
    };
    const Case cases[] = {{1900, {}},
                          {1950, DayNumber(1950, 12, 21)},
                          {2014, DayNumber(2014, 7, 14)},
                          {2024, DayNumber(2024, 1, 1)},
                          {2057, DayNumber(2057, 3, 20)},
                          {2099, DayNumber(2099, 12, 31)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const FigureModel model = SunYearFigure(ComputeSunYear(c.year, c.selected));
        if (c.year == 1950) Keep(model, "labels-sun-year.png");
        const std::vector<std::string> faults = Check(model);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
}

}  // namespace
}  // namespace kelvad

namespace kelvad {
namespace {

// The figure window from its smallest size to a large screen: the labels keep their size in
// points, and still none touches another or leaves the drawing.
TEST_F(FigureLabels, EveryWindowSizeKeepsTheTextSizeAndTheLabelsApart) {
    SundialInput dial;
    dial.latitude = 48.85;
    dial.gnomon = 6.5;
    dial.shadow = DialShadow(dial.latitude, dial.gnomon, 0, 0);
    SundialInput equator = dial;
    equator.latitude = 0.5;
    equator.shadow.reset();
    TriangleFigureInput thin;
    thin.plane = true;
    thin.known = {true, true, false, false, false, true};
    thin.shown = {1, 100, 99.0001, 0.0101, 178.989, 1};
    thin.shownText = Texts(thin.shown, true);
    const struct {
        const char* name;
        FigureModel model;
    } views[] = {{"dial at 48.85°", SundialFigure(ComputeSundial(dial))},
                 {"dial at 0.5°", SundialFigure(ComputeSundial(equator))},
                 {"thin plane triangle", BuildTriangleFigure(thin).model},
                 {"sun's year", SunYearFigure(ComputeSunYear(2024, DayNumber(2024, 12, 21)))}};
    const double sizes[][2] = {{320, 224}, {640, 484}, {1280, 968}, {1920, 1400}};
    for (const auto& view : views) {
        double textHeight = 0;  // of the tallest label, the same at every size
        for (const auto& size : sizes) {
            SCOPED_TRACE(testing::Message() << view.name << " in " << size[0] << " × " << size[1]);
            const std::vector<Label> labels = DrawnInWindow(view.model, size[0], size[1]);
            ASSERT_FALSE(labels.empty());
            double tallest = 0;
            for (const Label& l : labels) tallest = std::max(tallest, l.ink.y1 - l.ink.y0);
            if (textHeight == 0) textHeight = tallest;
            EXPECT_NEAR(tallest, textHeight, 0.01);
            EXPECT_TRUE(Faults(labels).empty()) << Joined(Faults(labels));
        }
    }
}

// The plotting sheet of fixes from two sights to a morning's series of nearly parallel lines,
// intercepts from none to hundreds of miles, and a single line.
TEST_F(FigureLabels, PlottingSheetsOfFewAndManyLines) {
    struct SheetCase {
        const char* name;
        double north, east;               // the fix from the DR, miles
        std::vector<double> azimuths;     // one line each, through the fix
        std::vector<FigurePoint> assumed; // each line's assumed position from the DR, miles
    };
    const SheetCase cases[] = {
        {"two lines", 3, 4, {120, 230}, {{0, 0}, {0, 0}}},
        {"three lines, two close", -6, 2.5, {100, 108, 250}, {{0, 0}, {0, 0}, {-3, 1}}},
        {"a morning's series", 1, -2, {88, 92, 96, 100, 104}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"opposite sights", 0.5, 0.2, {85, 275}, {{0, 0}, {0, 0}}},
        {"far from the DR", 150, -200, {140, 220, 300}, {{0, 0}, {10, 0}, {0, 10}}},
        {"on the DR", 0, 0, {45, 135, 225, 315}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"one line", 0, 0, {200}, {{-4, -7}}},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixResult fix;
        fix.status = c.azimuths.size() >= 2 ? FixStatus::Fixed : FixStatus::OneLine;
        fix.drLatitude = 47.5;
        fix.drLongitude = 5.2;
        const double cosine = std::cos(fix.drLatitude * std::numbers::pi / 180);
        fix.latitude = fix.drLatitude + c.north / 60;
        fix.longitude = fix.drLongitude - c.east / (60 * cosine);
        for (std::size_t i = 0; i < c.azimuths.size(); ++i) {
            ReducedSight s;
            s.azimuth = c.azimuths[i];
            s.assumedLatitude = fix.drLatitude + c.assumed[i].y / 60;
            s.assumedLongitude = fix.drLongitude - c.assumed[i].x / (60 * cosine);
            const double z = s.azimuth * std::numbers::pi / 180;
            const double east = (c.azimuths.size() >= 2 ? c.east : 3.0) - c.assumed[i].x;
            const double north = (c.azimuths.size() >= 2 ? c.north : 3.0) - c.assumed[i].y;
            s.intercept = east * std::sin(z) + north * std::cos(z);
            fix.sights.push_back(s);
        }
        const FigureModel model = BuildPlottingSheet(fix, "Point du 21/6/2024 à 13:30", "").model;
        const std::vector<std::string> faults = Check(model);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
}

// The printed sheet puts the dial at true size: its labels keep their size on paper while the
// dial shrinks with its gnomon, and the sheet's own blocks stand beside it. Every page is read
// back from its SVG file.
TEST_F(FigureLabels, DialSheetsFromSmallToLarge) {
    struct SheetCase {
        double latitude, gnomon;
        std::optional<double> wall;
        bool clock;  // clock time with half hours: the noon figure-eight and twice the lines
    };
    std::vector<SheetCase> cases;
    const std::optional<double> walls[] = {std::nullopt, 0.0, 60.0, -90.0};
    for (double latitude : {0.5, 48.85, -33.9, 66.0})
        for (double gnomon : {1.0, 2.0, 5.0, 10.0, 30.0, 100.0})
            for (const std::optional<double>& wall : walls)
                cases.push_back({latitude, gnomon, wall, cases.size() % 3 == 1});
    for (const SheetCase& c : cases) {
        SundialInput in;
        in.latitude = c.latitude;
        in.gnomon = c.gnomon;
        in.halfHours = in.civilTime = c.clock;
        in.zone = 15;
        in.longitude = -2.35;
        if (c.wall) {
            in.plane = DialPlane::Vertical;
            in.wallDeclination = *c.wall;
        }
        SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << ", gnomon " << c.gnomon << " mm"
                                        << (c.wall ? ", wall " + std::to_string(*c.wall) : std::string())
                                        << (in.civilTime ? ", clock time, half hours" : ""));
        const DialSheet sheet = ComposeDialSheet(ComputeSundial(in), {});
        const std::string svg = dir_ + "/sheet.svg";
        ASSERT_TRUE(ExportDialSheet(sheet, svg, FigureFormat::Svg));
        for (std::size_t page = 0; page < sheet.pages.size(); ++page) {
            const std::string file = page == 0 ? svg : dir_ + "/sheet-" + std::to_string(page + 1) + ".svg";
            const std::vector<std::string> faults = Faults(LabelsOf(ReadFile(file)));
            EXPECT_TRUE(faults.empty()) << "page " << page + 1 << "\n" << Joined(faults);
            g_remove(file.c_str());
        }
    }
}

}  // namespace
}  // namespace kelvad
