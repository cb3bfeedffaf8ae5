// Reading the entries of the window "Point astronomique": the windows' notation and sign
// conventions, empty optional entries, and every refused entry named with its sight and field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "drivers/fix_reading.h"
#include "messages/fix_messages.h"
#include "messages/message_tables.h"

namespace kelvad {
namespace {

FixTexts TwoGoodSights() {
    FixTexts t;
    t.latitude = "-33°52°30";
    t.longitude = "-151.25";
    t.sights = {{"21/6/2024", "09:30:15", "10", "24°12", 2, "-0°1.5", "3.5"},
                {"29/2/2024", "14", "-5", "31.5", 0, "", ""}};
    return t;
}

TEST(FixReading, ReadsTheWindowsNotation) {
    FixTexts t = TwoGoodSights();
    FixReading r = ReadFixTexts(t);
    ASSERT_FALSE(r.fault.has_value()) << r.fault->Text();
    ASSERT_TRUE(r.input.has_value());
    const FixInput& in = *r.input;
    EXPECT_NEAR(in.latitude, -(33 + 52.5 / 60), 1e-12);
    EXPECT_DOUBLE_EQ(in.longitude, -151.25);
    EXPECT_FALSE(in.course.has_value());
    EXPECT_FALSE(in.speed.has_value());
    ASSERT_EQ(in.sights.size(), 2u);
    const SunSight& a = in.sights[0];
    EXPECT_EQ(a.day, 21);
    EXPECT_EQ(a.month, 6);
    EXPECT_EQ(a.year, 2024);
    EXPECT_NEAR(a.time, 9.5 + 15.0 / 3600, 1e-12);
    EXPECT_DOUBLE_EQ(a.zone, 10);
    EXPECT_NEAR(a.instrument, 24.2, 1e-12);
    EXPECT_EQ(a.limbItem, 2);
    EXPECT_NEAR(a.collimation, -1.5 / 60, 1e-12);
    EXPECT_DOUBLE_EQ(a.eyeHeight, 3.5);
    const SunSight& b = in.sights[1];
    EXPECT_EQ(b.day, 29);
    EXPECT_EQ(b.month, 2);
    EXPECT_DOUBLE_EQ(b.time, 14);
    EXPECT_DOUBLE_EQ(b.zone, -5);
    EXPECT_EQ(b.limbItem, 0);
    // Empty collimation and eye height are nought.
    EXPECT_EQ(b.collimation, 0);
    EXPECT_EQ(b.eyeHeight, 0);

    t.course = "225";
    t.speed = "6.5";
    r = ReadFixTexts(t);
    ASSERT_TRUE(r.input.has_value());
    EXPECT_DOUBLE_EQ(*r.input->course, 225);
    EXPECT_DOUBLE_EQ(*r.input->speed, 6.5);
}

// One entry spoiled at a time: the fault names the sight (when it is one), the field as its
// header shows it, and the text typed; no input is given.
struct BadCase {
    const char* name;
    std::function<void(FixTexts&)> spoil;
    int message;
    std::vector<std::string> args;
};

std::string Field(int index) { return Msg(kFixUnit, index); }

TEST(FixReading, RefusesEachBadEntryNamingIt) {
    ResetMessageTables();  // the French texts, whatever a test before left
    const BadCase cases[] = {
        {"latitude at the pole", [](FixTexts& t) { t.latitude = "90"; }, kFixBadValue, {Field(kFixLatitude), "90"}},
        {"unreadable longitude", [](FixTexts& t) { t.longitude = "5x"; }, kFixBadValue, {Field(kFixLongitude), "5x"}},
        {"longitude beyond 180", [](FixTexts& t) { t.longitude = "181"; }, kFixBadValue, {Field(kFixLongitude), "181"}},
        {"empty latitude", [](FixTexts& t) { t.latitude = ""; }, kFixBadValue, {Field(kFixLatitude), ""}},
        {"course without speed", [](FixTexts& t) { t.course = "90"; }, kFixSpeedWithoutCourse, {}},
        {"negative speed", [](FixTexts& t) { t.course = "90", t.speed = "-1"; }, kFixBadValue, {Field(kFixSpeed), "-1"}},
        {"course beyond 360", [](FixTexts& t) { t.course = "361", t.speed = "5"; }, kFixBadValue, {Field(kFixCourse), "361"}},
        {"no sight", [](FixTexts& t) { t.sights.clear(); }, kFixNoSightRow, {}},
        {"30 February", [](FixTexts& t) { t.sights[1].date = "30/2/2024"; }, kFixBadSightValue,
         {"Visée 2", Field(kFixColumnDate), "30/2/2024"}},
        {"29 February of a common year", [](FixTexts& t) { t.sights[1].date = "29/2/2023"; }, kFixBadSightValue,
         {"Visée 2", Field(kFixColumnDate), "29/2/2023"}},
        {"date without its year", [](FixTexts& t) { t.sights[0].date = "21/6"; }, kFixBadSightValue,
         {"Visée 1", Field(kFixColumnDate), "21/6"}},
        {"month 13", [](FixTexts& t) { t.sights[0].date = "1/13/2024"; }, kFixBadSightValue,
         {"Visée 1", Field(kFixColumnDate), "1/13/2024"}},
        {"time 24:00", [](FixTexts& t) { t.sights[0].time = "24:00"; }, kFixBadSightValue,
         {"Visée 1", Field(kFixColumnTime), "24:00"}},
        {"half-hour zone", [](FixTexts& t) { t.sights[1].zone = "5:30"; }, kFixBadSightValue,
         {"Visée 2", Field(kFixColumnZone), "5:30"}},
        {"zone beyond 12 h", [](FixTexts& t) { t.sights[1].zone = "13"; }, kFixBadSightValue,
         {"Visée 2", Field(kFixColumnZone), "13"}},
        {"Hi above 90", [](FixTexts& t) { t.sights[0].instrument = "90°1"; }, kFixBadSightValue,
         {"Visée 1", Field(kFixColumnInstrument), "90°1"}},
        {"empty Hi", [](FixTexts& t) { t.sights[1].instrument = ""; }, kFixBadSightValue,
         {"Visée 2", Field(kFixColumnInstrument), ""}},
        {"collimation beyond a degree", [](FixTexts& t) { t.sights[0].collimation = "1.5"; }, kFixBadSightValue,
         {"Visée 1", Field(kFixColumnCollimation), "1.5"}},
        {"eye height above 100 m", [](FixTexts& t) { t.sights[1].eyeHeight = "101"; }, kFixBadSightValue,
         {"Visée 2", Field(kFixColumnEye), "101"}},
        {"no limb chosen", [](FixTexts& t) { t.sights[1].limbItem = -1; }, kFixBadSightValue,
         {"Visée 2", Field(kFixColumnLimb), "-1"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixTexts t = TwoGoodSights();
        c.spoil(t);
        const FixReading r = ReadFixTexts(t);
        EXPECT_FALSE(r.input.has_value());
        ASSERT_TRUE(r.fault.has_value());
        EXPECT_EQ(r.fault->unit, kFixUnit);
        EXPECT_EQ(r.fault->index, c.message);
        EXPECT_EQ(r.fault->kind, MessageKind::Error);
        EXPECT_EQ(r.fault->args, c.args);
    }
}

}  // namespace
}  // namespace kelvad
