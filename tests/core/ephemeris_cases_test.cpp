// The ephemeris window's calculation cases without a display: every group of masks with
// values checked against an independent almanac, the dialogs they show, values fed back as
// known that give the inputs again, the links to the triangle, and the year and day checks.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "ephemeris/ephemeris_cases.h"
#include "ephemeris/solar_model.h"
#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/row_rules.h"
#include "state/value_table.h"
#include "drivers/ephemeris_driver.h"

namespace kelvad {
namespace {

constexpr int kLeft = 300;
constexpr int kTop = 70;
ScreenPoint TestOrigin(int form) { return form == 2 ? ScreenPoint{kLeft, kTop} : ScreenPoint{-7, -7}; }

// The sun from the Astronomical Almanac's low-precision formulas (about 1'): an independent
// reference for the values the cases write. The model agrees with it to about 0.005 degree.
struct AlmanacSun {
    double declination;
    double equationOfTime;
};
AlmanacSun Almanac(double dayNumber) {
    constexpr double rad = std::numbers::pi / 180.0;
    const double n = dayNumber - 36526.5;
    const double g = (357.529 + 0.98560028 * n) * rad;
    const double q = 280.459 + 0.98564736 * n;
    const double lambda = (q + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * rad;
    const double eps = (23.439 - 0.00000036 * n) * rad;
    const double ra = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda)) / rad;
    return {std::asin(std::sin(eps) * std::sin(lambda)) / rad, std::remainder(q - ra, 360.0)};
}
constexpr double kAlmanacTolerance = 0.01;

double Dec(double day) { return Almanac(day).declination; }
double Eot(double day) { return Almanac(day).equationOfTime; }

// Clock times and zones in degrees.
constexpr double Hours(double h, double m = 0) { return (h + m / 60.0) * 15.0; }

// The numbers written in a message, in order (clock texts are left out).
std::vector<double> NumbersIn(const std::string& text) {
    static const std::regex number(R"((^|[^\d:.])(-?\d+(\.\d+)?(E-?\d+)?)(?![\d:]))");
    std::vector<double> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(std::stod((*it)[2].str()));
    return out;
}

// The rows as the window would show them: which rows, in which order, with which value.
class ShownRows final : public EphemerisOutput {
public:
    std::vector<std::pair<int, double>> shown;
    void ShowRow(int row) override { shown.emplace_back(row, Tvar[row][0]); }
    std::vector<int> Rows() const {
        std::vector<int> rows;
        for (const auto& s : shown) rows.push_back(s.first);
        return rows;
    }
};

class EphemerisCases : public testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        RowUnit[kRowDay] = kDateUnit;
        RowUnit[kRowHour] = kUnitHour;
        RowUnit[kRowZone] = kUnitHour;
        SetFormOriginProvider(TestOrigin);
    }
    void TearDown() override {
        SetFormOriginProvider(nullptr);
        Config() = ConfigurationState{};
    }

    // Makes a row known with a value (the day as a date of the year).
    static void Give(int row, double value) {
        Tvar[row][0] = value;
        Tbol[row] = true;
    }
    static void Forget(int row) { Tbol[row] = false; }

    // Runs the case of the rows' mask in `year`, answering day choices with `answers`.
    void Run(int year = 2014, std::deque<int> answers = {}) {
        dialogs.records.clear();
        dialogs.answers = std::move(answers);
        rows.shown.clear();
        RunEphemerisCase(EphemerisMask(), year, rows);
        for (const RecordingDialogs::Record& r : dialogs.records) {
            EXPECT_EQ(r.left, kLeft) << r.text;
            EXPECT_EQ(r.top, kTop) << r.text;
        }
    }
    // The messages shown (choices left out).
    std::vector<RecordingDialogs::Record> Messages() const {
        std::vector<RecordingDialogs::Record> out;
        for (const auto& r : dialogs.records)
            if (!r.choice) out.push_back(r);
        return out;
    }
    double Shown(int row) const {
        for (const auto& s : rows.shown)
            if (s.first == row) return s.second;
        ADD_FAILURE() << "row " << row << " not shown";
        return std::nan("");
    }

    RecordingDialogs dialogs;
    ScopedDialogs scope{dialogs};
    ShownRows rows;
};

// ---- Day known: the declination and its range over what is left open ------------------------

TEST_F(EphemerisCases, DeclinationOfADayWithTheRangeTheMissingDataLeave) {
    // Around the March equinox the declination moves 0.4 degree a day, so a quarter of a day
    // in the instant shows; 21 June gives the yearly peak. Instants are fractions of the day
    // in universal time: where the value is taken and where the two bounds are.
    struct Case {
        const char* name;
        int month, day;
        bool hour, zone, longitude, hourAngle;
        double h, z;
        double at, lo, hi;
    };
    const Case cases[] = {
        {"day alone: noon UT, bounds a day either side", 3, 21, false, false, false, false, 0, 0, 0.5, -0.5, 1.5},
        {"a longitude alone is not used", 3, 21, false, false, true, false, 0, 0, 0.5, -0.5, 1.5},
        {"an hour angle alone is not used", 3, 21, false, false, false, true, 0, 0, 0.5, -0.5, 1.5},
        {"hour read as UT, bounds 12 h either side", 3, 21, true, false, false, false, Hours(6), 0, 0.25, -0.25,
         0.75},
        {"hour with longitude", 3, 21, true, false, true, false, Hours(6), 0, 0.25, -0.25, 0.75},
        {"zone: local noon, bounds the local day", 3, 21, false, true, false, false, 0, Hours(-5), 0.5 + 5 / 24.0,
         5 / 24.0, 1 + 5 / 24.0},
        {"zone with hour angle", 3, 21, false, true, false, true, 0, Hours(10), 0.5 - 10 / 24.0, -10 / 24.0,
         1 - 10 / 24.0},
        {"21 June, the yearly peak", 6, 21, false, false, false, false, 0, 0, 0.5, -0.5, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearValueTable();
        RowUnit[kRowDay] = kDateUnit;
        RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
        const double d = DayNumber(2014, c.month, c.day);
        Give(kRowDay, d);
        if (c.hour) Give(kRowHour, c.h);
        if (c.zone) Give(kRowZone, c.z);
        if (c.longitude) Give(kRowLongitude, 40);
        if (c.hourAngle) Give(kRowHourAngle, -30);
        Run();
        ASSERT_EQ(rows.Rows(), std::vector<int>{kRowDeclination});
        EXPECT_NEAR(Shown(kRowDeclination), Dec(d + c.at), kAlmanacTolerance);
        ASSERT_EQ(dialogs.records.size(), 1u);
        EXPECT_EQ(dialogs.records[0].kind, MessageKind::Information);
        const std::string& text = dialogs.records[0].text;
        EXPECT_EQ(text.rfind("Déclinaison entre ", 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - 3), " °");
        const std::vector<double> bounds = NumbersIn(text);
        ASSERT_EQ(bounds.size(), 2u) << text;
        EXPECT_NEAR(bounds[0], std::min(Dec(d + c.lo), Dec(d + c.hi)), kAlmanacTolerance);
        EXPECT_NEAR(bounds[1], std::max(Dec(d + c.lo), Dec(d + c.hi)), kAlmanacTolerance);
        if (c.month == 6) {
            EXPECT_NEAR(Shown(kRowDeclination), 23.44, 0.005);
        }
    }
}

// ---- Day, hour and zone: the instant is known -----------------------------------------------

TEST_F(EphemerisCases, KnownInstantGivesHourAngleOrLongitudeAndDeclination) {
    // 10 February 2015, 13:00 in zone +1 h: noon UT, when the equation of time is near its
    // yearly minimum (-14 min). Expected values come from the almanac at that instant.
    const double d = DayNumber(2015, 2, 10);
    const double e = Eot(d + 0.5);
    struct Case {
        const char* name;
        bool longitude, hourAngle;
        double given;  // the longitude or the hour angle
        int written;   // the row written before the declination, or -1
        double expected;
    };
    const Case cases[] = {
        {"day, hour, zone", false, false, 0, -1, 0},
        {"longitude 2.3375 E: the hour angle", true, false, -2.3375, kRowHourAngle, e + 2.3375},
        {"longitude 179 W: the hour angle wraps", true, false, 179, kRowHourAngle, e - 179 + 360},
        {"hour angle 10: the longitude", false, true, 10, kRowLongitude, e - 10},
        {"hour angle 179: the longitude wraps", false, true, 179, kRowLongitude, e - 179 + 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearValueTable();
        RowUnit[kRowDay] = kDateUnit;
        RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
        Give(kRowDay, d);
        Give(kRowHour, Hours(13));
        Give(kRowZone, Hours(1));
        if (c.longitude) Give(kRowLongitude, c.given);
        if (c.hourAngle) Give(kRowHourAngle, c.given);
        Run();
        EXPECT_TRUE(dialogs.records.empty());
        std::vector<int> expectedRows;
        if (c.written >= 0) expectedRows.push_back(c.written);
        expectedRows.push_back(kRowDeclination);
        ASSERT_EQ(rows.Rows(), expectedRows);
        if (c.written >= 0) {
            EXPECT_NEAR(Shown(c.written), c.expected, kAlmanacTolerance);
            EXPECT_GT(Shown(c.written), -180);
            EXPECT_LE(Shown(c.written), 180);
        }
        EXPECT_NEAR(Shown(kRowDeclination), Dec(d + 0.5), kAlmanacTolerance);
    }
}

// Hour angle <-> longitude <-> hour <-> zone: a value computed, fed back as known with the
// value it came from made unknown, gives that value back.
TEST_F(EphemerisCases, HourAngleLongitudeHourAndZoneGiveEachOtherBack) {
    struct Case {
        int year, month, day;
        double hour, zone, longitude;
    };
    const Case cases[] = {
        {2015, 2, 10, Hours(13), Hours(1), -2.3375},
        {2014, 11, 3, Hours(9, 30), Hours(-5), 77.0365},
        {2020, 7, 26, Hours(23, 50), Hours(9), -139.69},
        {2031, 5, 14, Hours(0, 10), Hours(-10), 155.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        ClearValueTable();
        RowUnit[kRowDay] = kDateUnit;
        RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
        const double d = DayNumber(c.year, c.month, c.day);
        Give(kRowDay, d);
        Give(kRowHour, c.hour);
        Give(kRowZone, c.zone);
        Give(kRowLongitude, c.longitude);
        Run(c.year);  // mask 15: the hour angle
        const double hourAngle = Shown(kRowHourAngle);
        const double declination = Shown(kRowDeclination);

        Forget(kRowLongitude);
        Give(kRowHourAngle, hourAngle);
        Run(c.year);  // mask 23: the longitude
        EXPECT_NEAR(Shown(kRowLongitude), c.longitude, 1e-9);

        Give(kRowLongitude, c.longitude);
        Forget(kRowHour);
        Run(c.year);  // mask 29: the hour, found by the hour-angle search
        EXPECT_NEAR(Shown(kRowHour), c.hour, 1e-6);
        EXPECT_NEAR(Shown(kRowDeclination), declination, 1e-7);
        EXPECT_TRUE(dialogs.records.empty());

        Give(kRowHour, c.hour);
        Forget(kRowZone);
        Run(c.year);  // mask 27: the whole-hour zone, and the hour angle it really gives
        ASSERT_EQ(rows.Rows(), (std::vector<int>{kRowZone, kRowDeclination}));
        EXPECT_DOUBLE_EQ(Shown(kRowZone), c.zone);
        EXPECT_NEAR(Shown(kRowDeclination), declination, 1e-9);
        ASSERT_EQ(dialogs.records.size(), 1u);
        EXPECT_EQ(dialogs.records[0].text,
                  "Angle horaire effectif : " + ValToStr(NotationOf(kRowHourAngle), 6, hourAngle) + " °");
    }
}

TEST_F(EphemerisCases, ZoneFromHourAndHourAngleIsAlwaysAWholeHour) {
    // 37.3 degrees west is 2 h 29 min of time: the zone is rounded to the nearest hour and
    // the message says which hour angle the sun then has at the given hour.
    const double d = DayNumber(2014, 8, 1);
    Give(kRowDay, d);
    Give(kRowHour, Hours(12));
    Give(kRowLongitude, 37.3);
    Give(kRowHourAngle, 0);
    Run();
    // The sun crosses 37.3 W at about 14:35 UT: noon is nearest in zone -3 h (15:00 UT).
    EXPECT_DOUBLE_EQ(Shown(kRowZone), Hours(-3));
    ASSERT_EQ(dialogs.records.size(), 1u);
    const std::vector<double> effective = NumbersIn(dialogs.records[0].text);
    ASSERT_EQ(effective.size(), 1u);
    EXPECT_NEAR(effective[0], Eot(d + 15 / 24.0) + Hours(3) - 37.3, kAlmanacTolerance);
}

// ---- Day, longitude and hour angle, no zone: found in universal time ------------------------

TEST_F(EphemerisCases, InstantOfAnHourAngleInUniversalTimeWithTheFarZoneAlternative) {
    // 10 February 2015, the sun on the meridian (equation of time -14 min). At Greenwich it
    // transits at 12:14 UT; at 170 E at 00:54 UT, so local dates in zones west of -1 h are the
    // day before; at 170 W at 23:34 UT, so zones of +1 h and more are on the next day.
    const double d = DayNumber(2015, 2, 10);
    struct Case {
        double longitude;
        double transitUt;  // fraction of the day
        bool below;        // message 12 (else 13)
        const char* zone;
        double otherDay;   // the day of the alternative's transit, relative to d
    };
    const Case cases[] = {
        {0, (12 + 14.2 / 60) / 24, false, "12:00", -1},
        {-170, (12 + 14.2 / 60 - 170 / 15.0) / 24, true, "-01:00", 1},
        // 10 E: 11:34 UT, just before noon; only a zone of -12 h puts it on the day before.
        {-10, (12 + 14.2 / 60 - 10 / 15.0) / 24, true, "-12:00", 1},
        {170, (12 + 14.2 / 60 + 170 / 15.0) / 24, false, "01:00", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longitude);
        ClearValueTable();
        RowUnit[kRowDay] = kDateUnit;
        RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
        Give(kRowDay, d);
        Give(kRowLongitude, c.longitude);
        Give(kRowHourAngle, 0);
        Run();
        ASSERT_EQ(rows.Rows(), std::vector<int>{kRowDeclination});
        EXPECT_NEAR(Shown(kRowDeclination), Dec(d + c.transitUt), kAlmanacTolerance);
        ASSERT_EQ(dialogs.records.size(), 1u);
        const std::string& text = dialogs.records[0].text;
        EXPECT_EQ(text.rfind("Ou déclinaison = ", 0), 0u) << text;
        const std::string tail = std::string(c.below ? "inférieur" : "supérieur") + " ou égal à " + c.zone;
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
        const std::vector<double> numbers = NumbersIn(text);
        ASSERT_GE(numbers.size(), 1u) << text;
        EXPECT_NEAR(numbers[0], Dec(d + c.otherDay + c.transitUt), kAlmanacTolerance);
    }
}

// ---- No day: the range that the year's equation of time leaves ------------------------------

TEST_F(EphemerisCases, WithoutTheDayTheRangeOverTheYearsEquationOfTime) {
    // The almanac's extremes of the equation of time in 2014.
    double eMin = 1e9, eMax = -1e9;
    for (double t = DayNumber(2014, 1, 1); t < DayNumber(2015, 1, 1); t += 1 / 96.0) {
        eMin = std::min(eMin, Eot(t));
        eMax = std::max(eMax, Eot(t));
    }
    struct Case {
        const char* name;
        double hour, zone, longitude, hourAngle;
        bool knowHour, knowLongitude, knowHourAngle;
        int written;
        double value;   // written, for a zero equation of time
        const char* head;
        double lo, hi;  // the bounds of the message, in degrees or clock degrees
    };
    const Case cases[] = {
        {"noon at Greenwich: the hour angle", Hours(12), 0, 0, 0, true, true, false, kRowHourAngle, 0,
         "Angle horaire entre ", eMin, eMax},
        {"the hour angle wraps", Hours(1), Hours(2), 100, 0, true, true, false, kRowHourAngle, 65,
         "Angle horaire entre ", 65 + eMin, 65 + eMax},
        {"the longitude", Hours(15), Hours(1), 0, 20, true, false, true, kRowLongitude, 10, "Longitude entre ",
         10 + eMin, 10 + eMax},
        {"the hour, near midnight: its bounds wrap", 0, 0, 0, -178, false, true, true, kRowHour, 2,
         "Heure entre ", 2 - eMax + 360, 2 - eMin},
        {"the hour wraps", 0, Hours(-4), -100, -175, false, true, true, kRowHour, 205, "Heure entre ",
         205 - eMax, 205 - eMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearValueTable();
        RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
        if (c.knowHour) Give(kRowHour, c.hour);
        Give(kRowZone, c.zone);
        if (c.knowLongitude) Give(kRowLongitude, c.longitude);
        if (c.knowHourAngle) Give(kRowHourAngle, c.hourAngle);
        Run();
        ASSERT_EQ(rows.Rows(), std::vector<int>{c.written});
        EXPECT_NEAR(Shown(c.written), c.value, 1e-9);
        ASSERT_EQ(dialogs.records.size(), 1u);
        const std::string& text = dialogs.records[0].text;
        EXPECT_EQ(dialogs.records[0].kind, MessageKind::Information);
        EXPECT_EQ(text.rfind(c.head, 0), 0u) << text;
        if (c.written == kRowHour) {
            // Clock texts: the earlier and the later hour of the year.
            EXPECT_EQ(text, std::string(c.head) + ValToStr(NotationOf(kRowHour), 6, c.lo) + " et " +
                                ValToStr(NotationOf(kRowHour), 6, c.hi) + " h");
            const std::string lo = text.substr(std::string(c.head).size(), 8);
            const double loDegrees = (std::stod(lo.substr(0, 2)) + std::stod(lo.substr(3, 2)) / 60 +
                                      std::stod(lo.substr(6, 2)) / 3600) * 15;
            EXPECT_NEAR(loDegrees, c.lo, kAlmanacTolerance);
        } else {
            const std::vector<double> bounds = NumbersIn(text);
            ASSERT_EQ(bounds.size(), 2u) << text;
            EXPECT_NEAR(bounds[0], c.lo, kAlmanacTolerance);
            EXPECT_NEAR(bounds[1], c.hi, kAlmanacTolerance);
        }
    }
}

// With the equation of time unknown, the three rows are tied exactly: each gives the others.
TEST_F(EphemerisCases, WithoutTheDayHourAngleLongitudeAndHourGiveEachOtherBack) {
    const double hour = Hours(16, 20), zone = Hours(-3), longitude = 58.38;
    RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
    Give(kRowHour, hour);
    Give(kRowZone, zone);
    Give(kRowLongitude, longitude);
    Run();  // mask 14
    const double hourAngle = Shown(kRowHourAngle);
    Forget(kRowLongitude);
    Give(kRowHourAngle, hourAngle);
    Run();  // mask 22
    EXPECT_NEAR(Shown(kRowLongitude), longitude, 1e-9);
    Give(kRowLongitude, longitude);
    Forget(kRowHour);
    Run();  // mask 28
    EXPECT_NEAR(Shown(kRowHour), hour, 1e-9);
}

// ---- Hour, longitude and hour angle: the days of that equation of time -----------------------

TEST_F(EphemerisCases, DaysOfAnEquationOfTimeWithEachButton) {
    // Noon at Greenwich with the hour angle -1: the equation of time is -1 degree (-4 min),
    // which it is on four days of 2014; the January one, of the December branch, first.
    const char* days[] = {"2 janv.", "1 avr.", "2 juil.", "17 août"};
    const int months[] = {1, 4, 7, 8};
    const int dayOfMonth[] = {2, 1, 2, 17};
    for (bool zoneKnown : {true, false}) {
        for (int answer = 1; answer <= 4; ++answer) {
            SCOPED_TRACE(testing::Message() << (zoneKnown ? "mask 30" : "mask 26") << ", button " << answer);
            ClearValueTable();
            RowUnit[kRowDay] = kDateUnit;
            RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
            Give(kRowHour, Hours(12));
            if (zoneKnown) Give(kRowZone, 0);
            Give(kRowLongitude, 0);
            Give(kRowHourAngle, -1);
            Run(2014, {answer});
            ASSERT_EQ(dialogs.records.size(), 2u);
            const RecordingDialogs::Record& choice = dialogs.records[0];
            ASSERT_TRUE(choice.choice);
            EXPECT_EQ(choice.caption, "Solution multiple");
            EXPECT_EQ(choice.text, "Choix du jour :");
            EXPECT_EQ(choice.buttons, std::vector<std::string>(std::begin(days), std::end(days)));
            const double d = DayNumber(2014, months[answer - 1], dayOfMonth[answer - 1]);
            std::vector<int> expectedRows = {kRowDay, kRowDeclination};
            if (!zoneKnown) expectedRows = {kRowDay, kRowZone, kRowDeclination};
            ASSERT_EQ(rows.Rows(), expectedRows);
            EXPECT_EQ(Shown(kRowDay), d);
            if (!zoneKnown) {
                EXPECT_EQ(Shown(kRowZone), 0);
            }
            EXPECT_NEAR(Shown(kRowDeclination), Dec(d + 0.5), kAlmanacTolerance);
            // The hour angle the sun really has at noon of that day: -1 within a day's change.
            const std::vector<double> effective = NumbersIn(dialogs.records[1].text);
            ASSERT_EQ(effective.size(), 1u);
            EXPECT_NEAR(effective[0], Eot(d + 0.5), kAlmanacTolerance);
            EXPECT_NEAR(effective[0], -1, 0.07);
        }
    }
}

TEST_F(EphemerisCases, ZoneFoundFromTheEquationOfTimeOrNoDateAtAll) {
    struct Case {
        const char* name;
        bool zoneKnown;
        double zone, hourAngle;
        bool found;
        double zoneWritten;
    };
    // 15:00 at 2.3375 E: with a zero equation of time the zone would be +3 h 13 min.
    const Case cases[] = {
        {"the one whole-hour zone in reach: +3 h", false, 0, -1, true, Hours(3)},
        {"no whole-hour zone in reach", false, 0, 9, false, 0},
        {"zone given, equation of time beyond its range", true, Hours(2), -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearValueTable();
        RowUnit[kRowDay] = kDateUnit;
        RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
        Give(kRowHour, Hours(15));
        if (c.zoneKnown) Give(kRowZone, c.zone);
        Give(kRowLongitude, -2.3375);
        Give(kRowHourAngle, c.hourAngle);
        Run(2014, {1});
        if (!c.found) {
            EXPECT_TRUE(rows.shown.empty());
            ASSERT_EQ(dialogs.records.size(), 1u);
            EXPECT_EQ(dialogs.records[0].text, "Aucune date ne peut fournir ces valeurs");
            EXPECT_EQ(dialogs.records[0].kind, MessageKind::Error);
            continue;
        }
        ASSERT_EQ(rows.Rows(), (std::vector<int>{kRowDay, kRowZone, kRowDeclination}));
        EXPECT_EQ(Shown(kRowZone), c.zoneWritten);
        // The equation of time -3.34 degrees: in February, below the July minimum (two days).
        const double d = Shown(kRowDay);
        EXPECT_EQ(DateOfDayNumber(d).month, 1);
        const std::vector<double> effective = NumbersIn(dialogs.records.back().text);
        ASSERT_EQ(effective.size(), 1u);
        EXPECT_NEAR(effective[0], -1, 0.07);
    }
}

// ---- Declination known, no day ------------------------------------------------------------------

TEST_F(EphemerisCases, DaysOfADeclinationWithHourZoneLongitudeOrHourAngle) {
    // Declination 0 in 2014: the equinoxes, published at 20 March 16:57 UT and 23 September
    // 02:29 UT. Button 1 is March, button 2 September. The expected days, zones and messages
    // are worked from the published instants; the instant the rows describe is then compared
    // with the model's own crossing.
    const double longitude = -2.3375, hourAngle = 30;
    struct Case {
        const char* name;
        int answer;
        bool hour, zone, longitude, hourAngle;
        double h, z;
        int month, day;      // the day row
        bool writesZone;
        double zoneHours;    // the zone written
        const char* second;  // the second button
        const char* messageStart;  // "" for no message
        const char* messageEnd;
    };
    const Case cases[] = {
        // In universal time: a zone far enough east or west moves the local date.
        {"alone, March", 1, false, false, false, false, 0, 0, 3, 20, false, 0, "23 sept.", "Ou le jour suivant",
         "égal à 08:00"},
        {"alone, September", 2, false, false, false, false, 0, 0, 9, 23, false, 0, "23 sept.",
         "Ou le jour précédent", "égal à -03:00"},
        {"zone +2 h: the local hour", 1, false, true, false, false, 0, Hours(2), 3, 20, false, 0, "23 sept.", "", ""},
        {"zone -5 h, September: the evening before", 2, false, true, false, false, 0, Hours(-5), 9, 22, false, 0,
         "22 sept.", "", ""},
        // The hour: the nearest whole-hour zone, then the declination really reached then.
        {"hour 13:00: zone -4 h", 1, true, false, false, false, Hours(13), 0, 3, 20, true, -4, "23 sept.",
         "Déclinaison effective : ", " °"},
        {"hour 05:00: zone +12 h on the next day", 1, true, false, false, false, Hours(5), 0, 3, 21, true, 12,
         "23 sept.", "Déclinaison effective : ", " °"},
        {"hour 20:30 with the longitude: zone -6 h the day before", 2, true, false, true, false, Hours(20, 30), 0, 9,
         22, true, -6, "23 sept.", "Déclinaison effective : ", " °"},
        // Hour and zone: the day whose given hour lies nearer the crossing.
        {"hour 23:00 zone +3 h: the same day", 1, true, true, false, false, Hours(23), Hours(3), 3, 20, false, 0,
         "23 sept.", "Déclinaison effective : ", " °"},
        {"hour 01:00 zone +3 h: the next day", 1, true, true, false, false, Hours(1), Hours(3), 3, 21, false, 0,
         "23 sept.", "Déclinaison effective : ", " °"},
        {"with the longitude: the hour angle", 1, false, false, true, false, 0, 0, 3, 20, false, 0, "23 sept.",
         "Ou le jour suivant", "égal à 08:00"},
        {"with the hour angle: the longitude", 2, false, false, false, true, 0, 0, 9, 23, false, 0, "23 sept.",
         "Ou le jour précédent", "égal à -03:00"},
        {"zone and hour angle", 1, false, true, false, true, 0, Hours(-5), 3, 20, false, 0, "22 sept.", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearValueTable();
        RowUnit[kRowDay] = kDateUnit;
        RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
        Give(kRowDeclination, 0);
        if (c.hour) Give(kRowHour, c.h);
        if (c.zone) Give(kRowZone, c.z);
        if (c.longitude) Give(kRowLongitude, longitude);
        if (c.hourAngle) Give(kRowHourAngle, hourAngle);
        Run(2014, {c.answer});
        ASSERT_FALSE(dialogs.records.empty());
        EXPECT_EQ(dialogs.records[0].buttons, (std::vector<std::string>{"20 mars", c.second}));
        const double day = DayNumber(2014, c.month, c.day);
        EXPECT_EQ(Shown(kRowDay), day);
        double zone = c.zone ? c.z : 0;
        if (c.writesZone) {
            EXPECT_EQ(Shown(kRowZone), Hours(c.zoneHours));
            zone = Hours(c.zoneHours);
        }
        for (const auto& s : rows.shown) {
            EXPECT_FALSE(s.first == kRowZone && !c.writesZone);
            EXPECT_FALSE(s.first == kRowHour && (c.hour || !c.zone));
        }

        // The instant the rows describe, in universal time.
        const double crossing = FindCrossing(c.answer, SunQuantityKind::Declination, 0, 0, 2014);
        double ut = crossing;
        if (c.hour) {
            ut = day + (c.h - zone) / 360;
            // The whole-hour zone is within half an hour of the crossing; with both given, the
            // nearer of two days is within twelve hours.
            EXPECT_LE(std::fabs(ut - crossing), (c.zone ? 12.0 : 0.5) / 24 + 1e-9);
        } else if (c.zone) {
            ut = day + (Shown(kRowHour) - zone) / 360;
            EXPECT_NEAR(ut, crossing, 1e-6);
        }
        const double clock = (ut - std::floor(ut)) * 360;
        const auto wrapped = [](double v) { return std::remainder(v, 360.0); };
        if (c.longitude) {
            EXPECT_NEAR(Shown(kRowHourAngle), wrapped(Eot(ut) + clock - 180 - longitude), kAlmanacTolerance);
        }
        if (c.hourAngle) {
            EXPECT_NEAR(Shown(kRowLongitude), wrapped(Eot(ut) + clock - 180 - hourAngle), kAlmanacTolerance);
        }

        const auto messages = Messages();
        if (std::string(c.messageStart).empty()) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        const std::string& text = messages[0].text;
        EXPECT_EQ(text.rfind(c.messageStart, 0), 0u) << text;
        const std::string end = c.messageEnd;
        EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
        if (c.hour) {
            // The declination at the given hour: near zero (0.4 degree a day).
            const std::vector<double> effective = NumbersIn(text);
            ASSERT_EQ(effective.size(), 1u);
            EXPECT_NEAR(effective[0], Dec(ut), kAlmanacTolerance);
            EXPECT_NEAR(effective[0], 0, 0.4 * std::fabs(ut - crossing) + 1e-5);
        }
    }
}

// Declination <-> day: the day and hour found for a declination give it back.
TEST_F(EphemerisCases, DayFoundForADeclinationGivesItBack) {
    struct Case {
        int year;
        double declination, zone;
        int answer;
    };
    const Case cases[] = {
        {2014, 0, Hours(2), 1}, {2014, 0, Hours(2), 2}, {2023, -12.25, Hours(-7), 1},
        {2023, 20.5, Hours(10), 2}, {2099, -23.4, 0, 1}, {1900, 5, Hours(12), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.declination << " button " << c.answer);
        ClearValueTable();
        RowUnit[kRowDay] = kDateUnit;
        RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
        Give(kRowDeclination, c.declination);
        Give(kRowZone, c.zone);
        Run(c.year, {c.answer});  // mask 36: day and local hour
        ASSERT_EQ(rows.Rows(), (std::vector<int>{kRowDay, kRowHour}));
        const double day = Shown(kRowDay), hour = Shown(kRowHour);
        EXPECT_GE(hour, 0);
        EXPECT_LT(hour, 360);
        Forget(kRowDeclination);
        Give(kRowDay, day);
        Give(kRowHour, hour);
        Run(c.year);  // mask 7
        // The crossing search stops within 1e-5 day; the declination moves 0.4 degree a day.
        EXPECT_NEAR(Shown(kRowDeclination), c.declination, 0.4 * 1e-5);
    }
}

TEST_F(EphemerisCases, DeclinationBeyondTheYearsRangeIsRefused) {
    for (double declination : {30.0, 23.5, -23.45}) {
        for (int extra : {0, int{kRowHour}, int{kRowZone}, int{kRowLongitude}}) {
            SCOPED_TRACE(testing::Message() << declination << " with row " << extra);
            ClearValueTable();
            Give(kRowDeclination, declination);
            if (extra) Give(extra, 15);
            if (extra == kRowLongitude) Give(kRowHourAngle, 15);
            Run();
            EXPECT_TRUE(rows.shown.empty());
            ASSERT_EQ(dialogs.records.size(), 1u);
            EXPECT_FALSE(dialogs.records[0].choice);
            EXPECT_EQ(dialogs.records[0].text, "La déclinaison est hors de ses limites");
            EXPECT_EQ(dialogs.records[0].kind, MessageKind::Error);
        }
    }
}

// ---- Declination, longitude and hour angle ------------------------------------------------------

TEST_F(EphemerisCases, DayAndInstantOfAnHourAngleNearTheDeclination) {
    // The sun on the meridian of 2.3375 E near the March equinox 2014 (16:57 UT): the
    // nearest transit is on 20 March at about 11:59 UT.
    const double march = DayNumber(2014, 3, 20);
    const double longitude = -2.3375;
    struct Case {
        const char* name;
        bool hour, zone;
        double given;
        std::vector<int> rows;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"universal time", false, false, 0, {kRowDay}, {"Ou le jour précédent", "Déclinaison effective"}},
        {"zone +1 h: the hour", false, true, Hours(1), {kRowDay, kRowHour}, {"Déclinaison effective"}},
        {"hour 13:00: the zone", true, false, Hours(13), {kRowDay, kRowZone},
         {"Angle horaire effectif", "Déclinaison effective"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearValueTable();
        RowUnit[kRowDay] = kDateUnit;
        RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
        Give(kRowDeclination, 0);
        Give(kRowLongitude, longitude);
        Give(kRowHourAngle, 0);
        if (c.hour) Give(kRowHour, c.given);
        if (c.zone) Give(kRowZone, c.given);
        Run(2014, {1});
        ASSERT_EQ(rows.Rows(), c.rows);
        EXPECT_EQ(Shown(kRowDay), march);
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), c.messages.size());
        for (std::size_t k = 0; k < messages.size(); ++k)
            EXPECT_EQ(messages[k].text.rfind(c.messages[k], 0), 0u) << messages[k].text;
        const double transitUt = march + 0.5 - Eot(march + 0.5) / 360 + longitude / 360;
        if (c.zone) {
            EXPECT_NEAR(Shown(kRowHour), (transitUt - march) * 360 + c.given, kAlmanacTolerance);
        }
        if (c.hour) {
            EXPECT_EQ(Shown(kRowZone), Hours(1));
        }
        // The declination at the instant found: five hours before the equinox.
        const std::vector<double> effective = NumbersIn(messages.back().text);
        ASSERT_EQ(effective.size(), 1u);
        const double at = c.hour ? march + (c.given - Hours(1)) / 360 : transitUt;
        EXPECT_NEAR(effective[0], Dec(at), kAlmanacTolerance);
        if (!c.hour && !c.zone) {
            EXPECT_NE(messages[0].text.find("égal à -12:00"), std::string::npos);
        }
        // Fed back: the hour angle at the instant found is the one given.
        if (c.zone) {
            const double hour = Shown(kRowHour);
            ClearValueTable();
            RowUnit[kRowDay] = kDateUnit;
            RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
            Give(kRowDay, march);
            Give(kRowHour, hour);
            Give(kRowZone, c.given);
            Give(kRowLongitude, longitude);
            Run();  // mask 15
            EXPECT_NEAR(Shown(kRowHourAngle), 0, 1e-6);
        }
    }
}

// ---- Masks without a case ---------------------------------------------------------------------

TEST_F(EphemerisCases, EveryMaskIsTooFewACaseOrTooMany) {
    for (int mask = 0; mask < 64; ++mask) {
        SCOPED_TRACE(mask);
        const bool day = mask & kBitDay, declination = mask & kBitDeclination;
        const int others = ((mask & kBitHour) != 0) + ((mask & kBitZone) != 0) + ((mask & kBitLongitude) != 0) +
                           ((mask & kBitHourAngle) != 0);
        const bool tooFew = !day && !declination && others < 3;
        const bool tooMany = (day && declination) || mask == 31 || mask == 62;
        EXPECT_EQ(TooFewEphemerisData(mask), tooFew);
        if (!tooMany && !tooFew) continue;
        ClearValueTable();
        for (int row = kRowDay; row <= kRowDeclination; ++row)
            if (mask & (1 << (row - kRowDay))) Give(row, row == kRowDay ? DayNumber(2014, 5, 5) : 0);
        ASSERT_EQ(EphemerisMask(), mask);
        Run();
        EXPECT_TRUE(rows.shown.empty());
        ASSERT_EQ(dialogs.records.size(), 1u);
        EXPECT_EQ(dialogs.records[0].kind, MessageKind::Error);
        EXPECT_EQ(dialogs.records[0].text, tooFew ? "Données insuffisantes pour en calculer d’autres"
                                                  : "Trop de données, elles peuvent être incohérentes");
    }
}

// ---- Links to the triangle ---------------------------------------------------------------------

TEST_F(EphemerisCases, LinkedParametersAreReadAndWrittenInsteadOfTheOwnRows) {
    // The declination as side b shown as its complement (a polar distance of 90 - b), the
    // hour angle as angle A under the sign code "S" with the orientation 1 (shown as -A).
    Config().link[kLinkDC] = kRowB;
    Config().complement[kRowB] = true;
    Config().link[kLinkAH] = kRowAngleA;
    Config().signCode = {-1, 0, 0};
    Config().orientation = 1;
    RowUnit[kRowB] = kUnitDeg;
    RowUnit[kRowAngleA] = kUnitHour;
    EXPECT_EQ(DeclinationRow(), kRowB);
    EXPECT_EQ(HourAngleRow(), kRowAngleA);

    // The own rows' flags no longer count; the secondary flags do.
    Tbol[kRowDeclination] = Tbol[kRowHourAngle] = true;
    Give(kRowDay, DayNumber(2014, 6, 21));
    EXPECT_EQ(EphemerisMask(), kBitDay);
    Tbol2[kRowB] = true;
    EXPECT_EQ(EphemerisMask(), kBitDay | kBitDeclination);
    Tbol2[kRowB] = false;

    // Written: the value shown goes to the parameter's row.
    Run();
    ASSERT_EQ(rows.Rows(), std::vector<int>{kRowB});
    EXPECT_NEAR(Shown(kRowB), 23.44, 0.005);

    // The hour angle written into angle A, in its unit "h".
    Give(kRowHour, Hours(13));
    Give(kRowZone, Hours(1));
    Give(kRowLongitude, 0);
    Run();
    ASSERT_EQ(rows.Rows(), (std::vector<int>{kRowAngleA, kRowB}));
    EXPECT_NEAR(Shown(kRowAngleA), Eot(DayNumber(2014, 6, 21) + 0.5), kAlmanacTolerance);

    // Read: the declination as the parameter shows it, 90 - b; side b = 90 means 0.
    ClearValueTable();
    RowUnit[kRowDay] = kDateUnit;
    Tvar[kRowB][0] = 90;
    Tbol2[kRowB] = true;
    ASSERT_EQ(EphemerisMask(), kBitDeclination);
    Run(2014, {2});
    ASSERT_EQ(rows.Rows(), std::vector<int>{kRowDay});
    EXPECT_EQ(Shown(kRowDay), DayNumber(2014, 9, 23));

    // The hour angle as angle A shows it (-A under "S"): A = 15 reads as -15, 1 h before noon.
    ClearValueTable();
    RowUnit[kRowDay] = kDateUnit;
    RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
    RowUnit[kRowAngleA] = kUnitHour;
    Tvar[kRowAngleA][0] = 15;
    Tbol2[kRowAngleA] = true;
    Give(kRowDay, DayNumber(2015, 2, 10));
    Give(kRowZone, 0);
    Give(kRowLongitude, 0);
    Run(2015);  // mask 29
    ASSERT_EQ(rows.Rows(), (std::vector<int>{kRowB, kRowHour}));
    EXPECT_NEAR(Shown(kRowHour), Hours(11) - Eot(DayNumber(2015, 2, 10) + 11 / 24.0), kAlmanacTolerance);
}

// ---- The year box and the day in the selected year ----------------------------------------------

TEST(EphemerisYear, YearBoxTextIsCheckedAndCompleted) {
    struct Case {
        const char* text;
        int currentYear;
        const char* result;
        int message;
        bool noDate;
    };
    const Case cases[] = {
        {"2014", 2026, "2014", 0, false},
        {" 2099 ", 2026, "2099", 0, false},
        {"1900", 2026, "1900", 0, false},
        // Two digits: among the 100 years that begin 50 years before the current one.
        {"15", 1966, "2015", 0, false},
        {"15", 2065, "2015", 0, false},
        {"15", 2066, "2066", 4, false},  // 2115, out of range: the current year
        {"76", 2026, "1976", 0, false},
        {"75", 2026, "2075", 0, false},
        {"0", 2026, "2000", 0, false},
        {"015", 2026, "2015", 0, false},
        {"1899", 2026, "2026", 3, false},
        {"123", 2026, "2026", 3, false},
        {"2100", 2026, "2026", 4, false},
        {"9999", 2026, "2026", 4, false},
        {"abc", 2026, "2026", 0, false},
        {"", 2031, "2031", 0, false},
        {"20 14", 2026, "2026", 0, false},
        {"-5", 2026, "", 0, true},
        {"12345", 2026, "", 0, true},
        {"99999999999999999999", 2026, "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.currentYear);
        const YearCheck r = CheckYearText(c.text, c.currentYear);
        EXPECT_EQ(r.noDate, c.noDate);
        if (c.noDate) continue;
        EXPECT_EQ(r.text, c.result);
        EXPECT_EQ(r.message, c.message);
    }
}

TEST(EphemerisYear, DayMovesIntoTheSelectedYearWhenItExistsThere) {
    ResetMessageTables();
    struct Case {
        int year, month, day;
        const char* yearText;
        bool moved;
        int toYear;
    };
    const Case cases[] = {
        {2014, 6, 21, "2020", true, 2020},
        {2024, 2, 29, "2028", true, 2028},
        {2024, 2, 29, "2023", false, 0},
        {2024, 2, 29, "2000", true, 2000},
        {2024, 2, 29, "1900", false, 0},
        {2014, 12, 31, "2099", true, 2099},
        {2014, 6, 21, "-5", false, 0},
        {2014, 6, 21, "12345", false, 0},
        {2014, 6, 21, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "/" << c.month << " into " << c.yearText);
        const double before = DayNumber(c.year, c.month, c.day);
        Tvar[kRowDay][0] = before;
        EXPECT_EQ(PutDayInYear(c.yearText), c.moved);
        EXPECT_EQ(Tvar[kRowDay][0], c.moved ? DayNumber(c.toYear, c.month, c.day) : before);
    }
    Tvar[kRowDay][0] = DayNumber(2024, 2, 29);
    EXPECT_EQ(DayNotInYearText("2023"), "Le 29/2 n’existe pas en 2023 :\r\nchanger le jour ou l’année");
    EXPECT_NE(YearFormsNoDateText("-5").find("« -5 »"), std::string::npos);
}

// The calculation as data: a declination with a zone offers the two days of the year on which
// the sun has it, and each day's steps (the day, the hour at which it is reached) come back
// apart, computed without a dialog and without writing a row. The window then plays the steps of
// the day chosen, as the answers of the tests above show.
TEST_F(EphemerisCases, TheDaysOfADeclinationAndWhatFollowsEachComeBackAsData) {
    EphemerisInput in;
    in.mask = kBitDeclination | kBitZone;
    in.year = 2024;
    in.declination = 10;
    in.zone = 15;
    const EphemerisResult r = ComputeEphemeris(in);
    EXPECT_TRUE(dialogs.records.empty());
    EXPECT_EQ(Tvar[kRowDay][0], 0.0);
    ASSERT_TRUE(r.dayOffer.has_value());
    ASSERT_EQ(r.dayOffer->size(), 2u);
    // Mid-April and late August (the sun passes +10 degrees going north, then south).
    EXPECT_EQ(DateOfDayNumber((*r.dayOffer)[0]).month, 4);
    EXPECT_EQ(DateOfDayNumber((*r.dayOffer)[1]).month, 8);
    ASSERT_EQ(r.afterChoice.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const std::vector<EphemerisEvent>& steps = r.afterChoice[k];
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps[0].row, kRowDay);
        EXPECT_EQ(steps[0].value, std::floor((*r.dayOffer)[k]));
        EXPECT_EQ(steps[1].row, kRowHour);
        // The hour is the clock time in the zone at which the declination is reached.
        EXPECT_NEAR(SunQuantity(SunQuantityKind::Declination, steps[0].value, steps[1].value - 15), 10, 1e-6);
    }

    // Too many data: one message, no offer.
    in.mask = kBitDay | kBitDeclination;
    const EphemerisResult refused = ComputeEphemeris(in);
    EXPECT_FALSE(refused.dayOffer.has_value());
    ASSERT_EQ(refused.events.size(), 1u);
    EXPECT_EQ(refused.events[0].row, -1);
    EXPECT_EQ(refused.events[0].message.Text(), "Trop de données, elles peuvent être incohérentes");
}

}  // namespace
}  // namespace kelvad
