// The vertical (wall) sundial against the textbook relations of dialling: the hour lines of a
// wall facing the equator and of a declining wall, the style angle and the substyle, the hours
// a wall never sees, the polar dial of a wall facing due east or west, and the view's model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "figure/sundial.h"
#include "figure/sundial_figure.h"
#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// The angle of a straight line from the downward vertical, in degrees, positive toward the
// right of someone facing the wall.
double AngleFromDownward(const DialPolyline& line) {
    double dx = line.back().x - line.front().x, dy = line.back().y - line.front().y;
    if (dy > 0) dx = -dx, dy = -dy;
    return std::atan2(dx, -dy) / kRad;
}

// Distance of p from the straight line through a and b.
double OffLine(DialPoint p, DialPoint a, DialPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

// Difference of two line directions, which have no sense: modulo 180 degrees.
double LineAngleDifference(double a, double b) { return std::fabs(std::remainder(a - b, 180.0)); }

Sundial WallDial(double latitude, double declination, double gnomon = 10, bool halfHours = true) {
    SundialInput in;
    in.latitude = latitude;
    in.gnomon = gnomon;
    in.halfHours = halfHours;
    in.plane = DialPlane::Vertical;
    in.wallDeclination = declination;
    return ComputeSundial(in);
}

// The declining dial's hour line at hour angle H (west positive) on a wall of declination D
// (west positive) at northern latitude φ, from the downward vertical toward the right of
// someone facing the wall: tan θ = cos φ / (cos D · cot H + sin D · sin φ); for D = 0 it is
// tan θ = cos φ · tan H. South of the equator the wall of the same declination faces north and
// carries the mirror image of the northern dial at the same latitude (the sun's path mirrored
// in the equator's plane; right and left swap for the one facing the wall).
double TextbookHourLineAngle(double latitude, double wallDeclination, double hourAngle) {
    const double f = std::fabs(latitude) * kRad, d = wallDeclination * kRad, h = hourAngle * kRad;
    const double north =
        std::atan2(std::cos(f) * std::sin(h), std::cos(d) * std::cos(h) + std::sin(d) * std::sin(f) * std::sin(h)) / kRad;
    return latitude >= 0 ? north : -north;
}

TEST(WallDial, HourLinesFollowTheTextbookRelations) {
    struct Case {
        double latitude, wallDeclination;
    };
    // Walls facing the equator, then walls turned 30 degrees west and 45 degrees east.
    const Case cases[] = {{48.85, 0},  {35, 0},     {-33.9, 0},  {-48.85, 0}, {48.85, 30}, {48.85, -45},
                          {35, 30},    {35, -45},   {-33.9, 30}, {-33.9, -45}, {60, 15},   {-60, -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "latitude " << c.latitude << " wall " << c.wallDeclination);
        const double g = 10;
        const Sundial dial = WallDial(c.latitude, c.wallDeclination, g);
        ASSERT_GE(dial.hourLines.size(), 10u);
        ASSERT_TRUE(dial.centre.has_value());
        for (const DialHourLine& l : dial.hourLines) {
            SCOPED_TRACE(l.hourAngle);
            ASSERT_GE(l.points.size(), 2u);
            EXPECT_NEAR(LineAngleDifference(AngleFromDownward(l.points),
                                            TextbookHourLineAngle(c.latitude, c.wallDeclination, l.hourAngle)),
                        0, 1e-7);
            // Every hour line runs through the centre, and the shadows fall below the horizon.
            EXPECT_LT(OffLine(*dial.centre, l.points.front(), l.points.back()), 1e-8 * g);
            for (const DialPoint& p : l.points) EXPECT_LT(p.y, 0);
        }
        // The noon line is vertical.
        const auto noon = std::find_if(dial.hourLines.begin(), dial.hourLines.end(),
                                       [](const DialHourLine& l) { return l.hourAngle == 0; });
        ASSERT_NE(noon, dial.hourLines.end());
        EXPECT_NEAR(noon->points.front().x, noon->points.back().x, 1e-9 * g);
    }
}

// The centre lies where the polar style through the gnomon's tip meets the wall: the style's
// angle with the wall is the angle at the centre between the wall and the tip, G above the foot
// (tan ψ = G / |OC|), with sin ψ = cos φ · cos D; the substyle joins the centre to the foot at
// tan = sin D / tan φ from the vertical (mirrored in the south).
TEST(WallDial, StyleAngleAndSubstyle) {
    struct Case {
        double latitude, wallDeclination;
    };
    const Case cases[] = {{48.85, 0}, {48.85, 30}, {48.85, -45}, {35, 60}, {-33.9, 30}, {-33.9, -45}, {10, -70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "latitude " << c.latitude << " wall " << c.wallDeclination);
        const double g = 7.5, f = c.latitude * kRad, d = c.wallDeclination * kRad;
        const Sundial dial = WallDial(c.latitude, c.wallDeclination, g);
        const double psi = std::asin(std::cos(f) * std::cos(d)) / kRad;
        EXPECT_NEAR(dial.styleAngle, psi, 1e-9);
        ASSERT_TRUE(dial.centre.has_value());
        const double oc = std::hypot(dial.centre->x, dial.centre->y);
        EXPECT_NEAR(std::atan2(g, oc) / kRad, psi, 1e-9);
        // On a wall facing the equator's side the centre is above the foot.
        EXPECT_GT(dial.centre->y, 0);

        const double substyle = std::atan(std::sin(d) / std::tan(std::fabs(f))) / kRad * (c.latitude >= 0 ? 1 : -1);
        EXPECT_NEAR(dial.substyleAngle, substyle, 1e-9);
        ASSERT_EQ(dial.substyle.size(), 2u);
        EXPECT_NEAR(LineAngleDifference(AngleFromDownward(dial.substyle), substyle), 0, 1e-9);
        EXPECT_LT(OffLine({0, 0}, dial.substyle.front(), dial.substyle.back()), 1e-9 * g);
        EXPECT_LT(OffLine(*dial.centre, dial.substyle.front(), dial.substyle.back()), 1e-9 * g);
        // The horizon is the level line through the foot.
        ASSERT_EQ(dial.horizon.size(), 2u);
        EXPECT_EQ(dial.horizon.front().y, 0);
        EXPECT_EQ(dial.horizon.back().y, 0);
    }
}

// A wall sees the sun only while it is in front of it: the hours it never sees between the
// solstices have no line, and those it sees have one. The sun is in front when its direction
// makes at least the dial's least altitude with the wall, and stands that high in the sky.
TEST(WallDial, HoursTheWallNeverSeesAreLeftOut) {
    struct Case {
        double latitude, wallDeclination;
        double firstHour, lastHour;  // of true solar time
    };
    const Case cases[] = {
        {48.85, -45, 5, 14},  // south-east: no afternoon after 14 h
        {48.85, 45, 10, 19},  // south-west: no morning before 10 h
        {-33.9, -45, 6, 14},  // north-east in the south
        {-33.9, 45, 10, 18},  // north-west in the south
        {48.85, 90, 13, 19},  // due west: afternoon only
        {48.85, 0, 7, 17},    // due south
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "latitude " << c.latitude << " wall " << c.wallDeclination);
        const Sundial dial = WallDial(c.latitude, c.wallDeclination, 10, false);
        std::set<double> hours;
        for (const DialHourLine& l : dial.hourLines) hours.insert(l.hour);
        std::set<double> expected;
        for (double h = c.firstHour; h <= c.lastHour; ++h) expected.insert(h);
        EXPECT_EQ(hours, expected);

        // Each point of the day curves is the shadow of a sun in front of the wall: below the
        // horizon's line, and on the side of the hours seen.
        for (const auto* curves : {&dial.juneSolstice, &dial.equinox, &dial.decemberSolstice})
            for (const DialPolyline& piece : *curves)
                for (const DialPoint& p : piece) EXPECT_LT(p.y, 0);
    }
}

// A wall facing due east or west is parallel to the earth's axis: the style is parallel to the
// wall, there is no centre, and every hour line is parallel to the substyle, G · |cot H| from it
// (the substyle is the line of 6 h on an east wall, of 18 h on a west one).
TEST(WallDial, AWallFacingDueEastOrWestCarriesAPolarDial) {
    for (const double latitude : {48.85, -33.9}) {
        for (const double wall : {90.0, -90.0}) {
            SCOPED_TRACE(::testing::Message() << "latitude " << latitude << " wall " << wall);
            const double g = 5;
            const Sundial dial = WallDial(latitude, wall, g);
            EXPECT_FALSE(dial.centre.has_value());
            EXPECT_NEAR(dial.styleAngle, 0, 1e-9);
            // The style lies along the axis, at the latitude's complement from the vertical.
            EXPECT_NEAR(std::fabs(dial.substyleAngle), 90 - std::fabs(latitude), 1e-9);
            ASSERT_GE(dial.hourLines.size(), 8u);
            for (const DialHourLine& l : dial.hourLines) {
                SCOPED_TRACE(l.hourAngle);
                EXPECT_NEAR(LineAngleDifference(AngleFromDownward(l.points), dial.substyleAngle), 0, 1e-7);
                const double apart = OffLine(l.points.front(), dial.substyle.front(), dial.substyle.back());
                EXPECT_NEAR(apart, g * std::fabs(1 / std::tan(l.hourAngle * kRad)), 1e-8 * g);
            }
        }
    }
}

// The gnomonic window's shadow is on the ground; the wall dial shows the same sun's shadow on
// the wall, where the hour line of that hour passes.
TEST(WallDial, TheGnomonicShadowIsCarriedOntoTheWall) {
    struct Case {
        double latitude, wallDeclination, declination, hourAngle;
    };
    const Case cases[] = {{48.85, 0, 0, 30}, {48.85, -45, 20, -45}, {-33.9, 30, -10, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "latitude " << c.latitude << " wall " << c.wallDeclination);
        const double g = 10;
        SundialInput in;
        in.latitude = c.latitude;
        in.gnomon = g;
        in.plane = DialPlane::Vertical;
        in.wallDeclination = c.wallDeclination;
        in.shadow = DialShadow(c.latitude, g, c.declination, c.hourAngle);
        ASSERT_TRUE(in.shadow.has_value());
        const Sundial dial = ComputeSundial(in);
        const auto onWall = WallShadow(c.latitude, c.wallDeclination, g, c.declination, c.hourAngle);
        ASSERT_TRUE(onWall.has_value());
        ASSERT_TRUE(dial.shadow.has_value());
        EXPECT_NEAR(dial.shadow->x, onWall->x, 1e-9 * g);
        EXPECT_NEAR(dial.shadow->y, onWall->y, 1e-9 * g);
        // On the hour line of that hour angle, seen from the centre.
        const double angle = std::atan2(onWall->x - dial.centre->x, -(onWall->y - dial.centre->y)) / kRad;
        EXPECT_NEAR(LineAngleDifference(angle, TextbookHourLineAngle(c.latitude, c.wallDeclination, c.hourAngle)), 0,
                    1e-7);
    }
    // A sun behind the wall casts no shadow on it: the morning sun on a west wall.
    EXPECT_FALSE(WallShadow(48.85, 90, 10, 10, -45).has_value());
}

// The view of a wall dial: its caption gives the wall, the latitude, the gnomon and the style
// angle; the substyle and the horizon are named; a wall has no north arrow.
TEST(WallDial, TheViewNamesTheSubstyleTheHorizonAndTheStyleAngle) {
    ResetMessageTables();
    const Sundial dial = WallDial(48.85, 30);
    const FigureModel m = SundialFigure(dial);
    const auto hasLabel = [&](const std::string& text) {
        return std::any_of(m.labels.begin(), m.labels.end(), [&](const FigureLabel& l) { return l.text == text; });
    };
    const std::string psi = GeneralFormat(dial.styleAngle, 6) + "°";
    EXPECT_TRUE(hasLabel(FormatMsg(Msg(kFigureUnit, kMsgFigWallDialCaption), {"30°", "48.85°", "10", psi})));
    EXPECT_TRUE(hasLabel(Msg(kFigureUnit, kMsgFigSubstyle)));
    EXPECT_TRUE(hasLabel(Msg(kFigureUnit, kMsgFigHorizon)));
    EXPECT_FALSE(hasLabel(Msg(kFigureUnit, kMsgFigNorthLetter)));
    EXPECT_TRUE(m.trueMillimetres);
    // The substyle is drawn where the core puts it.
    EXPECT_TRUE(std::any_of(m.polylines.begin(), m.polylines.end(),
                            [&](const FigurePolyline& l) {
                                return l.points.size() == 2 && l.points[0].x == dial.substyle[0].x &&
                                       l.points[0].y == dial.substyle[0].y && l.points[1].x == dial.substyle[1].x &&
                                       l.points[1].y == dial.substyle[1].y;
                            }));
}

}  // namespace
}  // namespace kelvad
