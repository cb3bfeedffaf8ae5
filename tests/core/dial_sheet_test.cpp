// The dial sheet as data: the paper it takes, what it says the dial is, the equation-of-time
// table against the solar model, the style's template, the noon gap, the date lines, and
// blocks that never cover the dial or each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ephemeris/solar_model.h"
#include "figure/dial_sheet.h"
#include "figure/paper.h"
#include "figure/sundial.h"
#include "figure/sundial_figure.h"
#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

constexpr double kRad = std::numbers::pi / 180;

class DialSheetTest : public ::testing::Test {
protected:
    void SetUp() override { ResetMessageTables(); }
};

Sundial Dial(double latitude, double gnomon, bool civil = false) {
    SundialInput in;
    in.latitude = latitude;
    in.gnomon = gnomon;
    in.civilTime = civil;
    in.zone = 15;
    in.longitude = -2.35;
    in.year = 2024;
    return ComputeSundial(in);
}

bool HasLabel(const FigureModel& page, const std::string& text) {
    return std::any_of(page.labels.begin(), page.labels.end(), [&](const FigureLabel& l) { return l.text == text; });
}

bool OnSomePage(const DialSheet& sheet, const std::string& text) {
    return std::any_of(sheet.pages.begin(), sheet.pages.end(), [&](const FigureModel& p) { return HasLabel(p, text); });
}

// The paper holds the dial's lines with the room of their numbers and 10 mm margins: a dial
// that fits A4 so is printed on A4, not on the A3 its screen frame would ask for.
TEST_F(DialSheetTest, TheDialGoesOnTheSmallestPaperItsDrawingFits) {
    struct Case {
        double gnomon;
        PaperSize size;
        const char* sheet;
        double width, height;  // of the page, millimetres
        double reduction;
    };
    const Case cases[] = {
        {10, PaperSize::Automatic, "A4", 297, 210, 1},   // its screen frame needs A3
        {10, PaperSize::A3, "A3", 297, 420, 1},          // asked for
        {10, PaperSize::Letter, "Letter", 279.4, 215.9, 1},
        {6.5, PaperSize::A4, "A4", 210, 297, 1},
        {20, PaperSize::A4, "A4", 297, 210, 2},          // too large: reduced on the paper asked for
        {40, PaperSize::Automatic, "A3", 420, 297, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gnomon << " mm on " << c.sheet);
        const Sundial dial = Dial(48.85, c.gnomon);
        DialSheetOptions options;
        options.paper = c.size;
        const DialSheet sheet = ComposeDialSheet(dial, options);
        EXPECT_EQ(sheet.paper.name, c.sheet);
        EXPECT_DOUBLE_EQ(sheet.paper.reduction, c.reduction);
        EXPECT_DOUBLE_EQ(sheet.paper.widthMm, c.width);
        EXPECT_DOUBLE_EQ(sheet.paper.heightMm, c.height);
        ASSERT_FALSE(sheet.pages.empty());
        for (const FigureModel& page : sheet.pages) {
            EXPECT_TRUE(page.trueMillimetres);
            EXPECT_DOUBLE_EQ(page.extent.Width(), c.width);
            EXPECT_DOUBLE_EQ(page.extent.Height(), c.height);
        }
        // Every line of the dial stands within the margins.
        for (const FigurePolyline& l : sheet.pages[0].polylines)
            for (const FigurePoint& p : l.points) {
                EXPECT_GE(p.x, kPaperMargin - 1e-9);
                EXPECT_LE(p.x, c.width - kPaperMargin + 1e-9);
                EXPECT_GE(p.y, kPaperMargin - 1e-9);
                EXPECT_LE(p.y, c.height - kPaperMargin + 1e-9);
            }
    }
    // The case of the issue: the screen's frame of that dial does not fit A4.
    const FigureModel screen = SundialFigure(Dial(48.85, 10));
    EXPECT_EQ(ChoosePaper(screen.extent.Width(), screen.extent.Height()).name, "A3");
}

// A dial too small for its numbers at true size is drawn enlarged by the least step that
// brings its lines to 100 mm, and the sheet says so; asked for true size, it stays so.
TEST_F(DialSheetTest, ADialTooSmallToReadIsDrawnEnlarged) {
    struct Case {
        double gnomon;
        bool enlarge;
        double enlargement;
    };
    const Case cases[] = {
        {1, true, 5},        // 23 x 14 mm
        {4, true, 2},        // 91 x 55 mm
        {0.01, true, 500},   // a fraction of a millimetre
        {6.5, true, 1},      // 150 mm across: legible as it is
        {1, false, 1},       // true size all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gnomon << " mm" << (c.enlarge ? "" : ", true size asked for"));
        DialSheetOptions options;
        options.enlargeWhenSmall = c.enlarge;
        const DialSheet sheet = ComposeDialSheet(Dial(48.85, c.gnomon), options);
        EXPECT_DOUBLE_EQ(sheet.enlargement, c.enlargement);
        EXPECT_DOUBLE_EQ(sheet.dialScale, c.enlargement);
        EXPECT_DOUBLE_EQ(sheet.paper.reduction, 1);
        EXPECT_EQ(sheet.paper.name, "A4");
        EXPECT_NEAR(sheet.style.height, c.gnomon * c.enlargement, 1e-9);
        const double longer = std::max(sheet.dialLines.Width(), sheet.dialLines.Height()) * c.enlargement;
        if (c.enlarge) {
            EXPECT_GE(longer, kLegibleDialMm);
        }
        const std::string scale = "Échelle " + GeneralFormat(c.enlargement, 6) + ":1";
        const bool said = std::find(sheet.information.begin(), sheet.information.end(), scale) != sheet.information.end();
        EXPECT_EQ(said, c.enlargement > 1) << scale;
        for (const FigurePolyline& l : sheet.pages[0].polylines)
            for (const FigurePoint& p : l.points) {
                EXPECT_GE(p.x, kPaperMargin - 1e-9);
                EXPECT_LE(p.x, sheet.paper.widthMm - kPaperMargin + 1e-9);
                EXPECT_GE(p.y, kPaperMargin - 1e-9);
                EXPECT_LE(p.y, sheet.paper.heightMm - kPaperMargin + 1e-9);
            }
    }
}

// What the dial is, printed on it: latitude, longitude and zone, its time, the gnomon in its
// unit and on paper, the scale when reduced, the shadow point only when asked for.
TEST_F(DialSheetTest, TheInformationBlockSaysWhatTheDialIs) {
    const auto fig = [](int index) { return Msg(kFigureUnit, index); };
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 30;
    in.civilTime = true;
    in.zone = 15;
    in.longitude = -2.35;
    in.shadow = DialPoint{8.77388, 11.443};
    const Sundial dial = ComputeSundial(in);
    DialSheetOptions options;
    options.paper = PaperSize::A4;
    options.gnomonUnit = "cm";
    const DialSheet reduced = ComposeDialSheet(dial, options);
    ASSERT_EQ(reduced.paper.reduction, 3);
    const std::vector<std::string> expected = {
        fig(kMsgFigSheetTitle),
        FormatMsg(fig(kMsgFigSheetLatitude), {"48.85°"}),
        FormatMsg(fig(kMsgFigSheetLongitudeZone), {"-2.35°", "+01:00"}),
        fig(kMsgFigSheetCivilTime),
        FormatMsg(fig(kMsgFigSheetGnomon), {"30", "cm", "10"}),
        FormatMsg(fig(kMsgFigSheetScale), {"1:3"}),
    };
    EXPECT_EQ(reduced.information, expected);
    for (const std::string& line : expected) EXPECT_TRUE(OnSomePage(reduced, line)) << line;
    EXPECT_FALSE(OnSomePage(reduced, fig(kMsgFigShadow)));

    // Asked for, the shadow point is named and drawn; at true size there is no scale line.
    in.gnomon = 6.5;
    in.civilTime = false;
    options.showShadow = true;
    options.gnomonUnit = "mm";
    options.paper = PaperSize::Automatic;
    const DialSheet shown = ComposeDialSheet(ComputeSundial(in), options);
    ASSERT_TRUE(shown.paper.TrueSize());
    const std::vector<std::string> trueSize = {
        fig(kMsgFigSheetTitle),
        FormatMsg(fig(kMsgFigSheetLatitude), {"48.85°"}),
        FormatMsg(fig(kMsgFigSheetLongitudeZone), {"-2.35°", "+01:00"}),
        fig(kMsgFigSheetSolarTime),
        FormatMsg(fig(kMsgFigSheetGnomon), {"6.5", "mm", "6.5"}),
        FormatMsg(fig(kMsgFigSheetShadow), {"8.77388", "11.443"}),
    };
    EXPECT_EQ(shown.information, trueSize);
    EXPECT_TRUE(HasLabel(shown.pages[0], fig(kMsgFigShadow)));
}

// The table's equation of time is the solar model's at clock noon; what to add is its
// opposite, plus on a dial of solar time the longitude and zone (a dial of clock time has
// them in its hour lines). Early November the sundial is about 16.4 minutes fast.
TEST_F(DialSheetTest, TheEquationOfTimeTableTurnsTheDialsTimeIntoClockTime) {
    struct Case {
        bool civil;
        double correction;  // minutes: (zone + longitude west) × 4
    };
    for (const Case c : {Case{false, 50.6}, Case{true, 0.0}}) {
        SCOPED_TRACE(c.civil);
        const Sundial dial = Dial(48.85, 6.5, c.civil);
        const DialSheet sheet = ComposeDialSheet(dial, {});
        EXPECT_NEAR(sheet.longitudeCorrection, c.correction, 1e-9);
        ASSERT_EQ(sheet.timeTable.size(), 24u);
        for (std::size_t i = 0; i < sheet.timeTable.size(); ++i) {
            const SheetTimeRow& row = sheet.timeTable[i];
            const int month = static_cast<int>(i / 2) + 1, day = i % 2 == 0 ? 1 : 15;
            EXPECT_DOUBLE_EQ(row.day, DayNumber(2024, month, day));
            const double e = SunQuantity(kCompactSun, SunQuantityKind::EquationOfTime, row.day, 180.0 - 15);
            EXPECT_NEAR(row.equationOfTime, 4 * e, 1e-9);
            EXPECT_NEAR(row.toAdd, -4 * e + c.correction, 1e-9);
            // The row is printed as the date and its two times.
            EXPECT_TRUE(HasLabel(sheet.pages[0], FormatDate(row.day, "d mmm"))) << i;
            EXPECT_TRUE(HasLabel(sheet.pages[0], MinutesSecondsText(row.toAdd))) << i;
        }
        const SheetTimeRow& november = sheet.timeTable[20];  // 1 November
        EXPECT_NEAR(november.equationOfTime, 16.4, 0.2);
        EXPECT_NEAR(november.toAdd, -16.4 + c.correction, 0.2);
    }
}

TEST_F(DialSheetTest, MinutesAndSecondsAreWrittenWithTheirSign) {
    const std::string format = Msg(kFigureUnit, kMsgFigMinutesSeconds);
    const struct {
        double minutes;
        std::vector<std::string> parts;
    } cases[] = {{16.4, {"+", "16", "24"}}, {-14.2, {"−", "14", "12"}}, {0.05, {"+", "0", "03"}},
                 {0.004, {"", "0", "00"}},  {59.999, {"+", "60", "00"}}};
    for (const auto& c : cases) EXPECT_EQ(MinutesSecondsText(c.minutes), FormatMsg(format, c.parts)) << c.minutes;
}

// The style to cut: a right triangle whose upright side is the gnomon's height and whose
// angle on the dial is the latitude, north or south, at true size or reduced.
TEST_F(DialSheetTest, TheStyleTemplateHasTheLatitudeAndTheGnomonsHeight) {
    struct Case {
        double latitude, gnomon;
        PaperSize paper;
        double reduction;
    };
    for (const Case& c : {Case{48.85, 6.5, PaperSize::Automatic, 1}, Case{-33.9, 10, PaperSize::Automatic, 1},
                          Case{60, 20, PaperSize::A4, 3}}) {
        SCOPED_TRACE(c.latitude);
        const DialSheet sheet = ComposeDialSheet(Dial(c.latitude, c.gnomon), {c.paper});
        ASSERT_EQ(sheet.paper.reduction, c.reduction);
        const StyleTemplate& st = sheet.style;
        EXPECT_DOUBLE_EQ(st.angle, std::fabs(c.latitude));
        EXPECT_NEAR(st.height, c.gnomon / c.reduction, 1e-12);
        ASSERT_EQ(st.corners.size(), 3u);
        const FigurePoint foot = st.corners[0], gnomonFoot = st.corners[1], tip = st.corners[2];
        EXPECT_NEAR(tip.y - gnomonFoot.y, c.gnomon / c.reduction, 1e-9);
        EXPECT_NEAR(tip.x, gnomonFoot.x, 1e-9);  // upright
        EXPECT_NEAR(gnomonFoot.y, foot.y, 1e-9);
        EXPECT_NEAR(std::atan2(tip.y - foot.y, tip.x - foot.x) / kRad, std::fabs(c.latitude), 1e-9);
        // The base is where the hour lines meet: the polar style's foot on the dial.
        EXPECT_NEAR(gnomonFoot.x - foot.x, std::fabs(sheet.dialScale * Dial(c.latitude, c.gnomon).centre->y), 1e-9);
        const FigureModel& page = sheet.pages[static_cast<std::size_t>(st.page)];
        EXPECT_TRUE(HasLabel(page, FormatMsg(Msg(kFigureUnit, kMsgFigStyleHeight), {GeneralFormat(std::round(st.height * 100) / 100, 6)})));
        const bool triangleDrawn = std::any_of(page.polylines.begin(), page.polylines.end(), [&](const FigurePolyline& l) {
            return l.closed && l.points.size() == 3 && l.points[2].x == tip.x && l.points[2].y == tip.y;
        });
        EXPECT_TRUE(triangleDrawn);
    }
    // On the equator the style lies flat: no triangle.
    EXPECT_TRUE(ComposeDialSheet(Dial(0.5, 5), {}).style.corners.empty());
}

// A wall dial's sheet: its title names the wall, the style to cut meets the wall at the style
// angle (sin ψ = cos φ · cos D), and the date lines are traced on the wall: at noon on a wall
// facing the equator the tip's shadow falls G · tan(h) under the foot, h the noon altitude.
TEST_F(DialSheetTest, AWallDialsSheetHasItsStyleAngleAndItsDateLinesOnTheWall) {
    struct Case {
        double latitude, declination;
    };
    for (const Case& c : {Case{48.85, 0}, Case{48.85, 30}, Case{-33.9, -45}}) {
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.declination);
        SundialInput in;
        in.latitude = c.latitude;
        in.gnomon = 20;
        in.year = 2024;
        in.plane = DialPlane::Vertical;
        in.wallDeclination = c.declination;
        const Sundial dial = ComputeSundial(in);
        const DialSheet sheet = ComposeDialSheet(dial, {PaperSize::A3, 2.0});
        const double psi = std::asin(std::cos(c.latitude * kRad) * std::cos(c.declination * kRad)) / kRad;
        EXPECT_NEAR(sheet.style.angle, psi, 1e-9);
        ASSERT_FALSE(sheet.information.empty());
        EXPECT_NE(sheet.information.front().find(GeneralFormat(c.declination, 6) + "°"), std::string::npos)
            << sheet.information.front();
        // A thick style sets the half-dials apart only when the noon line is the substyle.
        EXPECT_EQ(sheet.noonGap > 0, c.declination == 0);
        if (c.declination != 0) continue;
        for (const DialDateLine& d : DialDateLines(in)) {
            double y = 0, best = 1e300;
            for (const DialPolyline& p : d.pieces)
                for (const DialPoint& q : p)
                    if (std::fabs(q.x) < best) best = std::fabs(q.x), y = q.y;
            if (best > 0.05) continue;  // no noon on the wall that day
            const double noonAltitude = 90 - std::fabs(c.latitude - d.declination);
            EXPECT_NEAR(y, -in.gnomon * std::tan(noonAltitude * kRad), 0.05) << d.month;
        }
    }
}

// The x of each vertical line of a page (a north-south line), with its y span.
std::vector<double> UprightLines(const FigureModel& page, double minLength) {
    std::vector<double> xs;
    for (const FigurePolyline& l : page.polylines) {
        if (l.points.size() != 2 && l.points.size() < 3) continue;
        const FigurePoint a = l.points.front(), b = l.points.back();
        if (std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) >= minLength && l.style.dash == DashKind::Solid &&
            l.style.width > 1)
            xs.push_back(a.x);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// A style of thickness t sets the morning and afternoon halves t apart: two noon lines t
// apart on paper (t/k when reduced) either side of the gnomon's foot, every other hour line
// moved by half of it, and no gap without a thickness.
TEST_F(DialSheetTest, AThickStyleSetsTheHalfDialsApartAtNoon) {
    struct Case {
        double gnomon, thickness;
        PaperSize paper;
        double gapOnPaper;
    };
    for (const Case& c : {Case{6.5, 3, PaperSize::Automatic, 3}, Case{20, 6, PaperSize::A4, 3},
                          Case{6.5, 0, PaperSize::Automatic, 0}}) {
        SCOPED_TRACE(c.thickness);
        const Sundial dial = Dial(48.85, c.gnomon);
        DialSheetOptions options;
        options.paper = c.paper;
        options.styleThickness = c.thickness;
        const DialSheet sheet = ComposeDialSheet(dial, options);
        EXPECT_NEAR(sheet.noonGap, c.gapOnPaper, 1e-12);
        const double footX = sheet.dialOffset.x;
        const std::vector<double> uprights = UprightLines(sheet.pages[0], 5);
        if (c.thickness > 0) {
            ASSERT_EQ(uprights.size(), 2u);
            EXPECT_NEAR(uprights[0], footX - c.gapOnPaper / 2, 1e-9);
            EXPECT_NEAR(uprights[1], footX + c.gapOnPaper / 2, 1e-9);
        } else {
            ASSERT_EQ(uprights.size(), 1u);
            EXPECT_NEAR(uprights[0], footX, 1e-9);
        }
        // The 10 h and 14 h lines: their dial points moved west and east by half the gap.
        for (const DialHourLine& l : dial.hourLines) {
            if (l.hour != 10 && l.hour != 14) continue;
            const double shift = (l.hour < 12 ? -1 : 1) * c.gapOnPaper / 2;
            const FigurePoint want{sheet.dialOffset.x + l.points[0].x * sheet.dialScale + shift,
                                   sheet.dialOffset.y + l.points[0].y * sheet.dialScale};
            const bool found = std::any_of(
                sheet.pages[0].polylines.begin(), sheet.pages[0].polylines.end(), [&](const FigurePolyline& p) {
                    return !p.points.empty() && std::fabs(p.points[0].x - want.x) < 1e-9 && std::fabs(p.points[0].y - want.y) < 1e-9;
                });
            EXPECT_TRUE(found) << l.hour;
        }
    }
}

// The date lines: the sun's path on the first of each month, at the declination the model
// gives that day, between the solstice curves and named.
TEST_F(DialSheetTest, DateLinesFollowTheSunOnTheFirstOfEachMonth) {
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 6.5;
    in.year = 2024;
    const Sundial dial = ComputeSundial(in);
    const std::vector<DialDateLine> lines = DialDateLines(in);
    ASSERT_EQ(lines.size(), 12u);
    const auto noonY = [](const std::vector<DialPolyline>& pieces) {
        double y = 0, best = 1e300;
        for (const DialPolyline& p : pieces)
            for (const DialPoint& q : p)
                if (std::fabs(q.x) < best) best = std::fabs(q.x), y = q.y;
        return y;
    };
    // The noon shadow of a gnomon of height G for the sun at declination d: G tan(φ − d),
    // northward, longest in December.
    const double juneY = noonY(dial.juneSolstice), decemberY = noonY(dial.decemberSolstice);
    for (const DialDateLine& d : lines) {
        SCOPED_TRACE(d.month);
        EXPECT_DOUBLE_EQ(d.day, DayNumber(2024, d.month, 1));
        EXPECT_NEAR(d.declination, SunQuantity(kCompactSun, SunQuantityKind::Declination, d.day, 180), 1e-12);
        const double y = noonY(d.pieces);
        EXPECT_NEAR(y, 6.5 * std::tan((48.85 - d.declination) * kRad), 0.01);
        EXPECT_GE(y, juneY - 1e-9);
        EXPECT_LE(y, decemberY + 1e-9);
    }
    // The first of June is near the June solstice, the first of December near December's.
    EXPECT_GT(lines[5].declination, 21.9);
    EXPECT_LT(lines[11].declination, -21.6);
    const DialSheet sheet = ComposeDialSheet(dial, {});
    for (const DialDateLine& d : lines) EXPECT_TRUE(HasLabel(sheet.pages[0], FormatDate(d.day, "d mmm"))) << d.month;
}

// The blocks lie inside the margins, away from the dial's frame and from each other, for a
// small dial, one that fills A4 and one reduced; the blocks that find no room beside the
// dial go on a second page.
TEST_F(DialSheetTest, BlocksFitTheirPageAndLeaveTheDialFree) {
    struct Case {
        double latitude, gnomon;
        PaperSize paper;
        std::size_t pages;
    };
    for (const Case& c : {Case{48.85, 6.5, PaperSize::Automatic, 1}, Case{48.85, 9.5, PaperSize::A4, 2},
                          Case{-33.9, 30, PaperSize::A4, 2}}) {
        SCOPED_TRACE(c.gnomon);
        const DialSheet sheet = ComposeDialSheet(Dial(c.latitude, c.gnomon), {c.paper});
        EXPECT_EQ(sheet.pages.size(), c.pages);
        // The check bar is one stroke of 100 mm in its colour, inside the margins.
        const FigureModel& barPage = sheet.pages[static_cast<std::size_t>(sheet.checkBarPage)];
        const bool bar = std::any_of(barPage.polylines.begin(), barPage.polylines.end(), [&](const FigurePolyline& l) {
            return l.points.size() == 2 && l.style.colour.r == kScaleBarColour.r &&
                   std::fabs(l.points[1].x - l.points[0].x - kCheckBarLength) < 1e-9 &&
                   std::fabs(l.points[0].x - sheet.checkBarFrom.x) < 1e-9 && std::fabs(l.points[0].y - sheet.checkBarFrom.y) < 1e-9;
        });
        EXPECT_TRUE(bar);
        EXPECT_GE(sheet.checkBarFrom.x, kPaperMargin);
        EXPECT_LE(sheet.checkBarTo.x, sheet.paper.widthMm - kPaperMargin);
        // The dial's frame on the first page, and what the blocks drew: none of their points
        // inside the frame.
        const double left = kPaperMargin, top = sheet.paper.heightMm - kPaperMargin;
        const double right = left + sheet.dialLines.Width() * sheet.dialScale + 2 * kDialLabelRoom;
        const double bottom = top - sheet.dialLines.Height() * sheet.dialScale - 2 * kDialLabelRoom;
        EXPECT_LE(right, sheet.paper.widthMm - kPaperMargin + 1e-9);
        EXPECT_GE(bottom, kPaperMargin - 1e-9);
        for (const FigureLabel& l : sheet.pages[0].labels) {
            if (l.priority != kSheetTextPriority) continue;  // the sheet's own texts
            const bool inFrame = l.at.x > left + 1e-9 && l.at.x < right - 1e-9 && l.at.y > bottom + 1e-9 && l.at.y < top - 1e-9;
            EXPECT_FALSE(inFrame) << l.text;
        }
        for (const FigureModel& page : sheet.pages)
            for (const FigureLabel& l : page.labels) {
                EXPECT_GE(l.at.x, kPaperMargin / 2 - 1e-9) << l.text;
                EXPECT_LE(l.at.x, sheet.paper.widthMm - kPaperMargin + 1e-9) << l.text;
            }
    }
}

}  // namespace
}  // namespace kelvad
