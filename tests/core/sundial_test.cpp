// The horizontal sundial's geometry against what the program computes elsewhere: the shadow
// the sundial configuration and the gnomonic window give for the same sun, the textbook angle
// of the hour lines, the straight equinox line and the north-south noon line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ephemeris/solar_model.h"
#include "figure/sundial.h"
#include "gnomonic/gnomonic_projection.h"
#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "solver/configuration_file.h"
#include "solver/solving_cases.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "values/row_rules.h"
#include "drivers/gnomonic_driver.h"
#include "drivers/triangle_driver.h"

namespace kelvad {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// The horizontal sundial block as the shipped configuration file has it.
const char* const kSundialConfiguration =
    "Kelvad1\n"
    "Cadran horizontal\n"
    "h~ST,\xCE\xB4,\xCF\x86,AH,Az~AZ,q\n"
    "OOO-O-\n"
    "RRR\n"
    ",\xC2\xB0\xC2\xB0,\xC2\xB0\xC2\xB0,hv,\xC2\xB0,\xC2\xB0\n"
    ",0,,,,\n"
    "Cadran.\n"
    "---\n";

// Distance of p from the straight line through a and b.
double OffLine(DialPoint p, DialPoint a, DialPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

// The largest distance of the points of the pieces from the line through the first and last.
double Straightness(const std::vector<DialPolyline>& pieces) {
    double worst = 0;
    for (const auto& c : pieces)
        for (const auto& p : c) worst = std::max(worst, OffLine(p, c.front(), c.back()));
    return worst;
}

const DialHourLine* LineAt(const Sundial& dial, double hourAngle) {
    for (const auto& l : dial.hourLines)
        if (std::fabs(l.hourAngle - hourAngle) < 1e-9) return &l;
    return nullptr;
}

class SundialGeometry : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
    }
    void TearDown() override {
        Config() = ConfigurationState{};
        ClearValueTable();
    }
    RecordingDialogs dialogs;
    ScopedDialogs scope{dialogs};

    // Dresses the triangle as the sundial configuration does.
    static void ApplySundialConfiguration() {
        const auto lines = SplitConfigurationLines(kSundialConfiguration);
        const auto list = ParseConfigurationList(lines);
        const auto block = ParseConfigurationBlock(lines, list.blocks.at(0), list.version);
        ConfigurationState& c = Config();
        c.names = block.names;
        c.complement = block.complement;
        c.signCode = block.signCode;
        c.orientation = block.orientation;
        for (int row = 0; row < 6; ++row)
            if (block.linkKind[row] >= 0) c.link[block.linkKind[row]] = row;
    }
    // A value typed in a row of the main window: shown value in, triangle value kept.
    static void Type(int row, double shown) {
        Tvar[row][0] = shown;
        ASSERT_FALSE(CheckRowRange(row).rejected) << row;
        Tbol[row] = true;
    }
};

// A point of the dial is the shadow that the sundial configuration solves in the main window
// (φ, δ, AH give h and Az, passed on through the small check boxes) and that the gnomonic
// window then casts for the gnomon: the same (X, Y), on the hour line of that hour angle.
TEST_F(SundialGeometry, PointIsTheShadowOfTheTriangleAndTheGnomonicWindow) {
    struct Case {
        double latitude, declination, hourAngle, gnomon;
    };
    const Case cases[] = {{48.85, 0, 30, 10},       {48.85, 23.26, -45, 10},   {48.85, -23.26, 45, 33.3},
                          {-33.9, 12.7, -67.5, 146.7}, {10.5, -20.1, 67.5, 2.5}, {66.6, 20.0, -112.5, 7.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.latitude << " " << c.declination << " " << c.hourAngle);
        ClearValueTable();
        Config() = ConfigurationState{};
        ApplySundialConfiguration();
        ASSERT_EQ(Config().link[kLinkST], 0);
        ASSERT_EQ(Config().link[kLinkAZ], 4);
        Type(1, c.declination);
        Type(2, c.latitude);
        Type(3, c.hourAngle);
        ASSERT_EQ(SolveTriangle(2 | 4 | 8), 0);
        // The site and the azimuth go on to the gnomonic window with the gnomon height.
        Tbol2[0] = Tbol2[4] = true;
        Tvar[kRowGnomon][0] = c.gnomon;
        Tbol[kRowGnomon] = true;
        ASSERT_EQ(GnomonicCalculation({[] {}, [](int) {}}), 2);
        const double x = Tvar[kRowX][0], y = Tvar[kRowY][0];

        const auto p = DialShadow(c.latitude, c.gnomon, c.declination, c.hourAngle);
        ASSERT_TRUE(p.has_value());
        const double tol = 1e-9 * c.gnomon * std::max(1.0, std::hypot(x, y) / c.gnomon);
        EXPECT_NEAR(p->x, x, tol);
        EXPECT_NEAR(p->y, y, tol);

        // On the dial's hour line of that hour (every 7.5 degrees is a half hour).
        SundialInput in;
        in.latitude = c.latitude;
        in.gnomon = c.gnomon;
        in.halfHours = true;
        const Sundial dial = ComputeSundial(in);
        const DialHourLine* line = LineAt(dial, c.hourAngle);
        ASSERT_NE(line, nullptr);
        EXPECT_LT(OffLine({x, y}, line->points.front(), line->points.back()), 1e-9 * c.gnomon * 10);
    }
    EXPECT_TRUE(dialogs.records.empty());
}

// Hour lines meet at the foot of the polar style, G / tan φ from the gnomon's foot, at the
// angle θ from the noon line with tan θ = sin φ tan H; on the equator they are parallel to it,
// G tan H away. The noon line itself runs north-south, and so does the drawn meridian.
TEST_F(SundialGeometry, HourLinesFollowTheTextbookRelation) {
    for (double latitude : {48.85, -33.9, 10.5, 70.2, 0.0}) {
        SCOPED_TRACE(latitude);
        SundialInput in;
        in.latitude = latitude;
        in.gnomon = 33.3;
        in.halfHours = true;
        const Sundial dial = ComputeSundial(in);
        ASSERT_FALSE(dial.hourLines.empty());
        const double s = std::sin(latitude * kRad);
        for (const auto& l : dial.hourLines) {
            ASSERT_GE(l.points.size(), 2u);
            const double h = l.hourAngle * kRad;
            for (const auto& p : l.points) {
                if (latitude == 0) {
                    EXPECT_NEAR(p.x, in.gnomon * std::tan(h), 1e-9 * in.gnomon);
                    continue;
                }
                ASSERT_TRUE(dial.centre.has_value());
                EXPECT_NEAR(dial.centre->y, -in.gnomon / std::tan(latitude * kRad), 1e-12 * in.gnomon);
                // tan θ = x / (y - yc) = sin φ tan H, multiplied out so that 6 h is no exception.
                const double dy = p.y - dial.centre->y, r = std::hypot(p.x, dy);
                EXPECT_NEAR((p.x * std::cos(h) - dy * s * std::sin(h)) / r, 0, 1e-9) << l.hour;
            }
        }
        const DialHourLine* noon = LineAt(dial, 0);
        ASSERT_NE(noon, nullptr);
        for (const auto& p : noon->points) EXPECT_NEAR(p.x, 0, 1e-12 * in.gnomon);
        for (const auto& p : dial.meridian) EXPECT_EQ(p.x, 0);
        EXPECT_GT(dial.northTip.y, dial.northArrow.front().y);  // the arrow points north (+Y)
    }
}

// The shadow's tip at the equinox runs along a straight line; at a solstice it does not.
TEST_F(SundialGeometry, EquinoxLineIsStraightSolsticeCurvesAreNot) {
    for (double latitude : {48.85, -33.9, 10.5}) {
        SCOPED_TRACE(latitude);
        SundialInput in;
        in.latitude = latitude;
        in.gnomon = 10;
        const Sundial dial = ComputeSundial(in);
        ASSERT_EQ(dial.equinox.size(), 1u);
        ASSERT_GT(dial.equinox[0].size(), 50u);
        EXPECT_LT(Straightness(dial.equinox), 1e-9 * 10 * in.gnomon);
        EXPECT_GT(Straightness(dial.juneSolstice), 0.01 * in.gnomon);
        EXPECT_GT(Straightness(dial.decemberSolstice), 0.01 * in.gnomon);
        // Winter's shadow is the longer one at noon: December's in the north, June's in the south.
        const auto noonY = [](const std::vector<DialPolyline>& c) {
            double best = 0, y = 0;
            for (const auto& p : c.at(0))
                if (best == 0 || std::fabs(p.x) < best) best = std::fabs(p.x), y = p.y;
            return std::fabs(y);
        };
        if (latitude > 30) {
            EXPECT_GT(noonY(dial.decemberSolstice), noonY(dial.juneSolstice));
        } else if (latitude < -30) {
            EXPECT_GT(noonY(dial.juneSolstice), noonY(dial.decemberSolstice));
        }
    }
}

// The solstice curves stand at the declination the solar model reaches at its solstice.
TEST_F(SundialGeometry, SolsticeCurvesAtTheModelsSolstice) {
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 10;
    in.year = 2014;
    const Sundial dial = ComputeSundial(in);
    const double june = SunQuantity(SunQuantityKind::Declination, FindExtremum(1, SunQuantityKind::Declination, 2014), 0);
    EXPECT_DOUBLE_EQ(dial.solsticeDeclination, june);
    EXPECT_NEAR(june, 23.4397, 1e-4);
    // The noon point of the June curve is the shadow at that declination.
    const auto p = DialShadow(48.85, 10, june, 0);
    ASSERT_TRUE(p.has_value());
    bool found = false;
    for (const auto& q : dial.juneSolstice.at(0))
        if (std::fabs(q.x) < 1e-12) found = std::fabs(q.y - p->y) < 1e-12;
    EXPECT_TRUE(found);
}

// The hour lines are those of every hour the sun can reach the dial's least altitude.
TEST_F(SundialGeometry, HoursTheSunCanBeUp) {
    struct Case {
        double latitude;
        double firstHour, lastHour;
    };
    // Paris: 4 h and 20 h never see the sun, 5 h does in June (7.9 degrees high). At 33.9
    // south 5 h reaches 1.4 degrees, and on the equator the sun rises at 6 h all the year:
    // too low for the dial. Beyond the polar circle the sun is high enough at every hour of
    // the summer, midnight included (8.9 degrees at 75.5 north).
    const Case cases[] = {{48.85, 5, 19}, {-33.9, 6, 18}, {0.5, 7, 17}, {75.5, 0, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        SundialInput in;
        in.latitude = c.latitude;
        in.gnomon = 1;
        const Sundial dial = ComputeSundial(in);
        std::vector<double> hours;
        for (const auto& l : dial.hourLines) hours.push_back(l.hour);
        std::vector<double> expected;
        for (double h = c.firstHour; h <= c.lastHour; ++h) expected.push_back(h);
        EXPECT_EQ(hours, expected);
        for (const auto& l : dial.hourLines) EXPECT_TRUE(l.wholeHour);
    }
    SundialInput in;
    in.latitude = 48.85;
    in.halfHours = true;
    const Sundial dial = ComputeSundial(in);
    ASSERT_EQ(dial.hourLines.size(), 29u);  // 5 h to 19 h by half hours
    EXPECT_EQ(dial.hourLines[1].hour, 5.5);
    EXPECT_FALSE(dial.hourLines[1].wholeHour);
}

// Civil time: the clock's hour lines for a zone and a longitude, and the noon figure-eight of
// the equation of time across the clock's noon line.
TEST_F(SundialGeometry, CivilTimeShiftsTheLinesAndDrawsTheNoonEight) {
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 10;
    in.civilTime = true;
    in.zone = 15;           // UT + 1 h
    in.longitude = -2.35;   // east of Greenwich
    in.year = 2014;
    const Sundial dial = ComputeSundial(in);
    const DialHourLine* noon = nullptr;
    for (const auto& l : dial.hourLines)
        if (l.hour == 12) noon = &l;
    ASSERT_NE(noon, nullptr);
    // At 12:00 on the clock of UT + 1 the mean sun has 12.65 degrees to go to Paris' meridian.
    EXPECT_NEAR(noon->hourAngle, -12.65, 1e-12);
    ASSERT_EQ(dial.noonEight.size(), 1u);
    const auto& eight = dial.noonEight[0];
    EXPECT_EQ(eight.size(), 366u);  // 1 January 2014 to 1 January 2015
    // The equation of time carries the sun to both sides of the noon line: ahead of it in
    // November, behind it in February, on it where the equation of time is zero.
    int ahead = 0, behind = 0;
    for (const auto& p : eight) {
        const double side = (p.x - noon->points.front().x) * (noon->points.back().y - noon->points.front().y) -
                            (p.y - noon->points.front().y) * (noon->points.back().x - noon->points.front().x);
        (side > 0 ? ahead : behind)++;
    }
    EXPECT_GT(ahead, 50);
    EXPECT_GT(behind, 50);
    for (int which = 1; which <= 4; ++which) {
        const double zero = FindCrossing(which, SunQuantityKind::EquationOfTime, 0, 0, 2014);
        const double d = SunQuantity(SunQuantityKind::Declination, zero, 0);
        const auto p = DialShadow(48.85, 10, d, -12.65);
        ASSERT_TRUE(p.has_value());
        EXPECT_LT(OffLine(*p, noon->points.front(), noon->points.back()), 1e-9);
        // The eight passes within a day's motion of that point.
        double nearest = 1e9;
        for (const auto& q : eight) nearest = std::min(nearest, std::hypot(q.x - p->x, q.y - p->y));
        EXPECT_LT(nearest, 0.05 * in.gnomon) << which;
    }
}

// The scale bar is a round length, and everything drawn lies inside the dial's bounds.
TEST_F(SundialGeometry, ScaleBarAndBounds) {
    struct Case {
        double width, scale;
    };
    const Case cases[] = {{23.0, 2}, {100.0, 20}, {0.7, 0.1}, {249.9, 20}, {250.1, 50}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundScaleLength(c.width), c.scale) << c.width;

    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 33.3;
    in.shadow = DialPoint{8.77, 11.44};
    const Sundial dial = ComputeSundial(in);
    EXPECT_NEAR(std::hypot(dial.scaleBar[1].x - dial.scaleBar[0].x, dial.scaleBar[1].y - dial.scaleBar[0].y),
                dial.scaleLength, 1e-12);
    const auto inside = [&](DialPoint p) {
        return p.x >= dial.bounds.minX && p.x <= dial.bounds.maxX && p.y >= dial.bounds.minY && p.y <= dial.bounds.maxY;
    };
    for (const auto& l : dial.hourLines) {
        for (const auto& p : l.points) EXPECT_TRUE(inside(p));
        EXPECT_TRUE(inside(l.labelAt));
    }
    for (const auto& p : dial.scaleBar) EXPECT_TRUE(inside(p));
    for (const auto& p : dial.northArrow) EXPECT_TRUE(inside(p));
    EXPECT_TRUE(inside(*in.shadow));
}

}  // namespace
}  // namespace kelvad
