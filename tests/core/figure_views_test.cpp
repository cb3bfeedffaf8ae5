// The sun's year and sundial views as figure models: marks on the curves they mark, the dial
// in millimetres with its scale bar, the sheet a dial is printed on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "messages/figure_messages.h"
#include "figure/paper.h"
#include "figure/sun_year_figure.h"
#include "figure/sundial_figure.h"
#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "values/notation.h"

namespace kelvad {
namespace {

bool Same(const FigureColour& a, const FigureColour& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// y of a polyline (x increasing) at x, by linear interpolation.
double YAt(const FigurePolyline& line, double x) {
    const auto& p = line.points;
    for (std::size_t i = 1; i < p.size(); ++i)
        if (p[i].x >= x) {
            const double t = (x - p[i - 1].x) / (p[i].x - p[i - 1].x);
            return p[i - 1].y + t * (p[i].y - p[i - 1].y);
        }
    return NAN;
}

class FigureViews : public ::testing::Test {
protected:
    void SetUp() override { ResetMessageTables(); }
    RecordingDialogs dialogs;
    ScopedDialogs scope{dialogs};
};

// Each date the searches found is marked on the curve it belongs to, and the ephemeris
// window's day on all three; the months stand in order along the time axis.
TEST_F(FigureViews, SunYearMarksStandOnTheirCurves) {
    const SunYear year = ComputeSunYear(2014, DayNumber(2014, 7, 14) + 0.25);
    const FigureModel m = SunYearFigure(year);
    EXPECT_TRUE(m.nothingToDraw.empty());
    // The two curves are the polylines of one point a day.
    std::vector<const FigurePolyline*> curves;
    for (const auto& l : m.polylines)
        if (l.points.size() == year.days.size()) curves.push_back(&l);
    ASSERT_EQ(curves.size(), 3u);  // declination, equation of time, analemma
    for (const SunYearMark& mark : year.marks) {
        const double x = SunYearX(year, mark.day);
        const auto marker = std::find_if(m.markers.begin(), m.markers.end(), [&](const FigureMarker& k) {
            return std::fabs(k.at.x - x) < 1e-9;
        });
        ASSERT_NE(marker, m.markers.end());
        const FigurePolyline& curve = *curves[mark.declination ? 0 : 1];
        // Within what a day's chord can differ from the curve (0.05 degree of declination).
        EXPECT_NEAR(marker->at.y, YAt(curve, x), 0.2) << FormatDate(mark.day, "d/m");
        EXPECT_TRUE(std::any_of(m.labels.begin(), m.labels.end(), [&](const FigureLabel& l) {
            return l.text == FormatDate(mark.day, Msg(1, 29)) && l.at.x == marker->at.x;
        }));
    }
    // The day of the ephemeris window: three rings at its date's noon values.
    int rings = 0;
    for (const auto& k : m.markers)
        if (k.shape == MarkerShape::Ring) {
            ++rings;
            EXPECT_TRUE(std::fabs(k.at.x - SunYearX(year, DayNumber(2014, 7, 14) + 0.5)) < 1e-9 ||
                        std::fabs(k.at.x - AnalemmaX(year.selected->equationOfTime)) < 1e-9);
        }
    EXPECT_EQ(rings, 3);
    EXPECT_NE(m.title.find("2014"), std::string::npos);
}

// One unit of the model is one millimetre of paper per unit of the gnomon height: the scale
// bar is a stroke of its stated length, in a colour only it uses, and the extent holds it.
TEST_F(FigureViews, SundialModelIsInMillimetres) {
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 33.3;
    in.shadow = DialPoint{8.77, 11.44};
    const Sundial dial = ComputeSundial(in);
    const FigureModel m = SundialFigure(dial);
    EXPECT_TRUE(m.trueMillimetres);
    int bars = 0;
    for (const auto& l : m.polylines)
        if (Same(l.style.colour, kScaleBarColour)) {
            ++bars;
            ASSERT_EQ(l.points.size(), 2u);
            EXPECT_DOUBLE_EQ(std::hypot(l.points[1].x - l.points[0].x, l.points[1].y - l.points[0].y),
                             dial.scaleLength);
        }
    EXPECT_EQ(bars, 1);
    EXPECT_TRUE(std::any_of(m.labels.begin(), m.labels.end(), [&](const FigureLabel& l) {
        return l.text == GeneralFormat(dial.scaleLength, 6) + " mm";
    }));
    const FigureExtent inner = ExtentOfContents(m);
    EXPECT_GE(inner.minX, m.extent.minX);
    EXPECT_LE(inner.maxX, m.extent.maxX);
    EXPECT_GE(inner.minY, m.extent.minY);
    EXPECT_LE(inner.maxY, m.extent.maxY);
    // Every whole hour labelled, the shadow ringed.
    for (const auto& h : dial.hourLines)
        EXPECT_TRUE(std::any_of(m.labels.begin(), m.labels.end(), [&](const FigureLabel& l) {
            return l.text == std::to_string(static_cast<int>(h.hour)) && l.at.x == h.labelAt.x;
        }));
    EXPECT_TRUE(std::any_of(m.markers.begin(), m.markers.end(), [](const FigureMarker& k) {
        return k.shape == MarkerShape::Ring && k.at.x == 8.77 && k.at.y == 11.44;
    }));
}

TEST(Paper, SmallestSheetThatHoldsTheDial) {
    struct Case {
        double w, h;
        const char* name;
        double sheetW, sheetH, reduction;
    };
    const Case cases[] = {
        {180, 250, "A4", 210, 297, 1},      {250, 180, "A4", 297, 210, 1},
        {189.9, 277, "A4", 210, 297, 1},    {190.1, 277, "A3", 297, 420, 1},  // 10 mm margins
        {33.3 + 146.7, 277, "A4", 210, 297, 1},
        {400, 277, "A3", 420, 297, 1},      {400.1, 277, "A3", 297, 420, 2},
        {600, 790, "A3", 297, 420, 3},      {1500, 900, "A3", 420, 297, 4},
        {12000, 3000, "A3", 297, 420, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        const PaperChoice p = ChoosePaper(c.w, c.h);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.widthMm, c.sheetW);
        EXPECT_EQ(p.heightMm, c.sheetH);
        EXPECT_EQ(p.reduction, c.reduction);
        EXPECT_LE(c.w / p.reduction + 2 * kPaperMargin, p.widthMm);
        EXPECT_LE(c.h / p.reduction + 2 * kPaperMargin, p.heightMm);
    }
}

}  // namespace
}  // namespace kelvad
