// The plotting sheet's model measured back against the fix it draws: the fix and the dead
// reckoning where their latitudes and longitudes put them (a mile per minute of latitude,
// cos(latitude) miles per minute of longitude, west positive), each line of position
// perpendicular to its azimuth at its intercept from its assumed position, the labels and
// scales, and the results with nothing to plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "figure/plotting_sheet.h"
#include "messages/fix_messages.h"
#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

constexpr double kRadian = std::numbers::pi / 180;

FigurePoint Toward(double azimuth) { return {std::sin(azimuth * kRadian), std::cos(azimuth * kRadian)}; }
double Dot(FigurePoint a, FigurePoint b) { return a.x * b.x + a.y * b.y; }
FigurePoint Minus(FigurePoint a, FigurePoint b) { return {a.x - b.x, a.y - b.y}; }

bool HasLabel(const FigureModel& m, const std::string& text) {
    return std::any_of(m.labels.begin(), m.labels.end(), [&](const FigureLabel& l) { return l.text == text; });
}

// A fix `north` and `east` miles from the DR, crossed by lines of the given azimuths whose
// assumed positions are `assumedOffsets` (miles east, north) from the DR: each intercept is
// what puts its line through the fix.
struct SheetCase {
    const char* name;
    double drLatitude, drLongitude;
    double north, east;
    std::vector<double> azimuths;
    std::vector<FigurePoint> assumedOffsets;
};

FixResult FixOf(const SheetCase& c) {
    FixResult r;
    r.status = c.azimuths.size() >= 2 ? FixStatus::Fixed : FixStatus::OneLine;
    r.drLatitude = c.drLatitude;
    r.drLongitude = c.drLongitude;
    const double milesPerDegreeOfLongitude = 60 * std::cos(c.drLatitude * kRadian);
    r.latitude = c.drLatitude + c.north / 60;
    r.longitude = c.drLongitude - c.east / milesPerDegreeOfLongitude;  // west positive
    for (std::size_t i = 0; i < c.azimuths.size(); ++i) {
        ReducedSight s;
        s.azimuth = c.azimuths[i];
        const FigurePoint a = c.assumedOffsets[i];
        s.assumedLatitude = c.drLatitude + a.y / 60;
        s.assumedLongitude = c.drLongitude - a.x / milesPerDegreeOfLongitude;
        s.intercept = Dot(Minus({c.east, c.north}, a), Toward(s.azimuth));
        r.sights.push_back(s);
    }
    return r;
}

const SheetCase kCases[] = {
    {"two lines, assumed at the DR", 47.0, 5.0, 3.0, 4.0, {120, 230}, {{0, 0}, {0, 0}}},
    {"three lines, one away", -33.5, -151.2, -6.0, 2.5, {10, 100, 265}, {{1, -2}, {0, 0}, {-3, 1}}},
    {"across the date line", 10.0, 179.9, 1.0, 9.0, {45, 315}, {{0, 0}, {5, 0}}},
    {"running fix, one line", 50.0, 0.0, 0.0, 0.0, {200}, {{-4, -7}}},
    {"fix on the DR", 20.0, 60.0, 0.0, 0.0, {80, 170}, {{0, 0}, {0, 0}}},
};

TEST(PlottingSheet, FixAndLinesLieWhereTheNumbersSay) {
    for (const SheetCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const FixResult fix = FixOf(c);
        const PlottingSheet sheet = BuildPlottingSheet(fix, "title", "nothing");
        const FigureModel& m = sheet.model;
        EXPECT_TRUE(m.nothingToDraw.empty());
        EXPECT_EQ(m.title, "title");

        // The fix at its miles from the DR, with its mark; the DR at the origin with its cross.
        if (fix.status == FixStatus::Fixed) {
            ASSERT_TRUE(sheet.fix.has_value());
            EXPECT_NEAR(sheet.fix->x, c.east, 1e-6);
            EXPECT_NEAR(sheet.fix->y, c.north, 1e-6);
            EXPECT_TRUE(std::any_of(m.markers.begin(), m.markers.end(), [&](const FigureMarker& k) {
                return k.shape == MarkerShape::Ring && std::hypot(k.at.x - c.east, k.at.y - c.north) < 1e-6;
            }));
            EXPECT_TRUE(HasLabel(m, Msg(kFixUnit, kFixSheetFix)));
        } else {
            EXPECT_FALSE(sheet.fix.has_value());
            EXPECT_FALSE(HasLabel(m, Msg(kFixUnit, kFixSheetFix)));
        }
        EXPECT_TRUE(std::any_of(m.markers.begin(), m.markers.end(), [](const FigureMarker& k) {
            return k.shape == MarkerShape::Cross && std::hypot(k.at.x, k.at.y) < 1e-12;
        }));

        ASSERT_EQ(sheet.lines.size(), c.azimuths.size());
        for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
            SCOPED_TRACE(i);
            const SheetLine& line = sheet.lines[i];
            const FigurePoint d = Toward(c.azimuths[i]);
            EXPECT_NEAR(line.assumed.x, c.assumedOffsets[i].x, 1e-6);
            EXPECT_NEAR(line.assumed.y, c.assumedOffsets[i].y, 1e-6);
            // The foot is the intercept along the azimuth; the line is across the azimuth there
            // and passes through the fix.
            const FigurePoint run = Minus(line.foot, line.assumed);
            EXPECT_NEAR(Dot(run, d), fix.sights[i].intercept, 1e-9);
            EXPECT_NEAR(run.x * d.y - run.y * d.x, 0, 1e-9);
            EXPECT_NEAR(Dot(Minus(line.to, line.from), d), 0, 1e-9);
            EXPECT_NEAR(Dot(Minus(line.from, line.foot), d), 0, 1e-9);
            EXPECT_NEAR(Dot(Minus({c.east, c.north}, line.foot), d), 0, 1e-9);
            // Both ends and the fix inside the extent drawn.
            for (const FigurePoint p : {line.from, line.to, line.assumed, line.foot}) {
                EXPECT_GE(p.x, m.extent.minX);
                EXPECT_LE(p.x, m.extent.maxX);
                EXPECT_GE(p.y, m.extent.minY);
                EXPECT_LE(p.y, m.extent.maxY);
            }
            const double miles = std::fabs(fix.sights[i].intercept);
            const std::string text = FormatMsg(
                Msg(kFixUnit, kFixSheetLine),
                {FixedText(c.azimuths[i], 0), FixedText(miles, 1) == "-0.0" ? "0.0" : FixedText(miles, 1),
                 Msg(kFixUnit, fix.sights[i].intercept >= 0 ? kFixToward : kFixAway)});
            EXPECT_TRUE(HasLabel(m, text)) << text;
        }

        // One scale bar, its length in miles = minutes of latitude, and a minute of longitude's
        // bar shortened by the cosine of the latitude.
        EXPECT_GT(sheet.scaleMiles, 0);
        const std::string miles = GeneralFormat(sheet.scaleMiles, 6);
        EXPECT_TRUE(HasLabel(m, FormatMsg(Msg(kFixUnit, kFixSheetLatitudeScale), {miles, miles})));
        EXPECT_TRUE(HasLabel(m, FormatMsg(Msg(kFixUnit, kFixSheetLongitudeScale), {miles})));
        std::vector<double> barLengths;
        for (const FigurePolyline& p : m.polylines)
            if (p.keepLabelsOff && p.points.size() == 4 && p.points[1].y == p.points[2].y)
                barLengths.push_back(p.points[2].x - p.points[1].x);
        ASSERT_EQ(barLengths.size(), 2u);
        EXPECT_NEAR(barLengths[0], sheet.scaleMiles, 1e-9);
        EXPECT_NEAR(barLengths[1], sheet.scaleMiles * std::cos(c.drLatitude * kRadian), 1e-9);
    }
}

TEST(PlottingSheet, NorthIsUp) {
    // East of the DR is to the right, north is up: a fix north-east plots up and right, and
    // the north arrow points up the page.
    const SheetCase c{"north-east", 40.0, 70.0, 2.0, 3.0, {0, 90}, {{0, 0}, {0, 0}}};
    const PlottingSheet sheet = BuildPlottingSheet(FixOf(c), "", "");
    ASSERT_TRUE(sheet.fix.has_value());
    EXPECT_GT(sheet.fix->x, 0);
    EXPECT_GT(sheet.fix->y, 0);
    // Longitude west positive: a smaller west longitude is east, to the right.
    EXPECT_GT(SheetPoint({40, 70}, 40, 69.5).x, 0);
    EXPECT_LT(SheetPoint({40, 70}, 40, 70.5).x, 0);
    const auto north = std::find_if(sheet.model.labels.begin(), sheet.model.labels.end(),
                                    [](const FigureLabel& l) { return l.text == Msg(kFixUnit, kFixSheetNorth); });
    ASSERT_NE(north, sheet.model.labels.end());
    EXPECT_GE(north->at.y, sheet.fix->y);
}

TEST(PlottingSheet, NothingToPlotSaysWhy) {
    FixResult failed;
    failed.status = FixStatus::Failed;
    FixResult empty;
    empty.status = FixStatus::OneLine;
    for (const FixResult& r : {failed, empty}) {
        const PlottingSheet sheet = BuildPlottingSheet(r, "title", "no fix yet");
        EXPECT_EQ(sheet.model.nothingToDraw, "no fix yet");
        EXPECT_TRUE(sheet.model.Empty());
        EXPECT_FALSE(sheet.fix.has_value());
    }
}

TEST(PlottingSheet, ScaleBarIsARoundNumberAboutAFifthOfTheSpan) {
    const struct {
        double span, length;
    } cases[] = {{4, 1}, {10, 2}, {25, 5}, {50, 10}, {100, 20}, {0.3, 0.05}, {8, 2}, {30, 5}};
    for (const auto& c : cases) EXPECT_NEAR(SheetScaleLength(c.span), c.length, 1e-12 * c.length) << c.span;
}

}  // namespace
}  // namespace kelvad
