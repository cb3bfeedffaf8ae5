// Value notation: reading and writing in every unit, the number formats, clock texts,
// dates, and texts that must fail cleanly whatever bytes they hold.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

constexpr double kTol = 1e-9;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

RowNotation InUnit(int unit, int row = 0, int signCode = 0, std::string year = "2015") {
    return RowNotation{row, unit, signCode, std::move(year)};
}

class NotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        SetUserRadius(1);
        SetTodayProvider([] { return CivilDate{2026, 12, 12}; });
    }
    void TearDown() override { SetTodayProvider(nullptr); }
};

TEST_F(NotationTest, SexagesimalReader) {
    struct Case { const char* text; bool fails; double value; };
    const Case cases[] = {
        {"12°30°15", false, 12 + 30 / 60.0 + 15 / 3600.0},
        {"-12°30", false, -12.5},
        {"12.5", false, 12.5},
        {"12°", false, 12},
        {"0°90", false, 1.5},
        {"- 12°30", false, -12.5},
        {"  12°30", false, 12.5},
        {"1°0°0°36", false, 1 + 36 / 216000.0},
        {"12°°30", true, 0},
        {"12° ", true, 0},
        {"°30", true, 0},
        {"12,5", true, 0},
        {"1.5e1", false, 15},
        {"", true, 0},
        {"-", true, 0},
        {"12°3x", true, 0},
    };
    for (const Case& c : cases) {
        const ReadResult r = SexaToVal(c.text, "°");
        EXPECT_EQ(r.failed, c.fails) << c.text;
        if (!c.fails) {
            EXPECT_NEAR(r.value, c.value, kTol) << c.text;
        }
    }
}

TEST_F(NotationTest, DecimalNumberGrammar) {
    struct Case { const char* text; bool fails; double value; };
    const Case cases[] = {
        {"12.5", false, 12.5}, {" +12.5\t", false, 12.5}, {"-.5", false, -0.5}, {"5.", false, 5},
        {"1.5e1", false, 15}, {"1E-3", false, 0.001}, {"2e+2", false, 200},
        {"12,5", true, 0}, {"1,000", true, 0}, {".", true, 0}, {"+", true, 0}, {"1e", true, 0},
        {"1.2.3", true, 0}, {"e5", true, 0}, {"0x10", true, 0}, {"1 2", true, 0}, {"inf", true, 0},
        {"nan", true, 0}, {"1e999", true, 0}, {"", true, 0}, {"   ", true, 0},
    };
    for (const Case& c : cases) {
        const ReadResult r = DecimalNumber(c.text);
        EXPECT_EQ(r.failed, c.fails) << c.text;
        if (!c.fails) {
            EXPECT_NEAR(r.value, c.value, kTol) << c.text;
        }
    }
}

TEST_F(NotationTest, ReadingByUnit) {
    struct Case { int unit; int row; int sign; const char* text; bool fails; double value; };
    const double pi = std::acos(-1.0);
    const Case cases[] = {
        {kUnitDeg, 0, 0, "12°30", false, 12.5},
        {kUnitDms, 0, 0, "12.5", false, 12.5},
        {kUnitRad, 0, 0, "1", false, 180 / pi},
        {kUnitGrad, 0, 0, "100", false, 90},
        {kUnitMetre, 0, 0, "10000000", false, 90},
        {kUnitKm, 0, 0, "10000", false, 90},
        {kUnitNauticalMile, 0, 0, "5400", false, 90},
        {kUnitArc, 0, 0, "1", false, 180 / pi},
        {kUnitChord, 0, 0, "2", false, 180},
        {kUnitChord, 0, 0, "2.0001", true, 0},
        {kUnitChord, 0, 0, "-2.0001", true, 0},
        {kUnitYard, 0, 0, "1", false, 0.0000082296},
        {kUnitMile, 0, 0, "1", false, 0.014484096},
        {kUnitHour, 7, 0, "6:30", false, 97.5},
        {kUnitHour, 8, 0, "-3", false, -45},
        {kUnitHourAngle, 10, 0, "09:00:00", false, -45},
        {kUnitHourAngle, 3, 2, "09:00:00", false, 315},
        {kUnitHourAngle, 4, -2, "09:00:00", false, 315},
        {kUnitHourAngle, 3, 1, "09:00:00", false, -45},
        {kUnitHourAngle, 10, 2, "09:00:00", false, -45},
        {kUnitRad, 0, 0, "12,5", true, 0},
        {kUnitRad, 0, 0, "1e308", true, 0},
        {kNoUnit, 0, 0, "1", true, 0},
    };
    for (const Case& c : cases) {
        const ReadResult r = StrToVal(c.text, InUnit(c.unit, c.row, c.sign));
        EXPECT_EQ(r.failed, c.fails) << c.unit << " " << c.text;
        if (!c.fails) {
            EXPECT_NEAR(r.value, c.value, kTol) << c.unit << " " << c.text;
        }
    }
    // Only "Au" and "Cu" depend on the user radius.
    SetUserRadius(6371);
    EXPECT_NEAR(StrToVal("6371", InUnit(kUnitArc)).value, 180 / pi, kTol);
    EXPECT_NEAR(StrToVal("12742", InUnit(kUnitChord)).value, 180, kTol);
    EXPECT_NEAR(StrToVal("10000", InUnit(kUnitKm)).value, 90, kTol);
    SetUserRadius(-5);
    EXPECT_EQ(UserRadius(), 1);
}

TEST_F(NotationTest, GeneralNumberFormat) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {90, "90"}, {12.5, "12.5"}, {1.0 / 3, "0.33333"}, {2.0 / 3, "0.66666"}, {12.3456789, "12.3456"},
        {99999.99, "99999.9"}, {123456.7, "123456.7"}, {1234567, "1.23457E6"}, {-123456, "-1.23456E5"},
        {0.000002, "2E-6"}, {0.00001234, "0.00001"}, {1e7, "1E7"}, {0, "0"}, {-12.5, "-12.5"},
        {-1.0 / 3, "-0.33333"}, {-0.0000015, "-1.5E-6"}, {1e-300, "1E-300"},
    };
    for (const Case& c : cases) EXPECT_EQ(GeneralFormat(c.value, 6), c.text) << c.value;
}

// The fixed-decimals writer does its own exact rounding instead of calling the general
// conversion: it must write what std::to_chars writes, halves to even included.
TEST_F(NotationTest, FixedTextWritesWhatToCharsWrites) {
    const auto reference = [](double x, int decimals) {
        char buf[512];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
        return std::string(buf, end);
    };
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        // Exact halves in binary: 7812.5 and 0.5 millionths round to even, 0.125 to two places too.
        {0.0078125, 6, "0.007812"}, {0.125, 2, "0.12"}, {0.375, 2, "0.38"},
        {2.5, 0, "2"}, {3.5, 0, "4"}, {-2.5, 0, "-2"},
        // Decimal halves that sit just below a half in binary round down.
        {0.0078135, 6, "0.007813"}, {17.3015485, 6, "17.301548"}, {146.7, 6, "146.700000"}, {33.3 + 146.7, 6, "180.000000"},
        {-0.0, 6, "-0.000000"}, {-1e-9, 6, "-0.000000"}, {0.0, 0, "0"}, {1e-310, 6, "0.000000"},
        {9007199254740991.0, 6, "9007199254740991.000000"}, {0x1p53, 6, "9007199254740992.000000"},
        {1e20, 2, "100000000000000000000.00"}, {59.999999999, 2, "60.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
        EXPECT_EQ(FixedText(c.value, c.decimals), reference(c.value, c.decimals)) << c.value;
    }
    // Values over the magnitudes the windows show, and the ties of every decimal count.
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> exponent(-30, 17);
    for (int i = 0; i < 200000; ++i) {
        const double x = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
        const int decimals = i % 7;
        ASSERT_EQ(FixedText(x, decimals), reference(x, decimals)) << x << " " << decimals;
        const double tie = (static_cast<double>(random() % 2000001) + 0.5) / std::pow(10.0, decimals);
        ASSERT_EQ(FixedText(tie, decimals), reference(tie, decimals)) << tie << " " << decimals;
    }
}

TEST_F(NotationTest, SexagesimalFormat) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {12.5, "12°30°0.00"}, {-0.5, "-0°30°0.00"}, {45.2625, "45°15°45.00"}, {12.999999, "13°0°0.00"},
        {12 + 59.0 / 60 + 59.99 / 3600, "12°59°59.99"}, {0, "0°0°0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(SexaFormat(c.value), c.text) << c.value;
}

TEST_F(NotationTest, DisplayByUnit) {
    struct Case { int unit; int row; double value; const char* text; };
    const Case cases[] = {
        {kUnitDeg, 0, 12.5, "12.5"},
        {kUnitDms, 0, 12.5, "12°30°0.00"},
        {kUnitNauticalMile, 0, 90, "5400"},
        {kUnitKm, 0, 90, "10000"},
        {kUnitMetre, 0, 90, "1E7"},
        {kUnitChord, 0, 60, "1"},
        {kUnitGrad, 0, 90, "100"},
        {kUnitRad, 0, 180, "3.14159"},
        {kUnitHour, 7, 97.5, "06:30:00"},
        {kUnitHour, 7, -45, "-03:00:00"},
        {kUnitHour, 8, -45, "-03:00"},
        {kUnitHour, 7, 370, "00:40:00"},
        {kUnitHourAngle, 10, -45, "09:00:00"},
        {kUnitHourAngle, 10, 45, "15:00:00"},
        {kNoUnit, 0, 45, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ValToStr(InUnit(c.unit, c.row), 6, c.value), c.text) << c.unit << " " << c.value;
}

TEST_F(NotationTest, ReadAndDisplayRoundTrip) {
    // What is displayed reads back to the displayed precision, in every unit of the table.
    const double values[] = {1, 12.5, 45.2625, 89.999, 123.456};
    for (int unit = 0; unit < kUnitCount; ++unit) {
        for (double v : values) {
            const RowNotation row = InUnit(unit, unit == kUnitHour ? 7 : 0);
            const std::string text = ValToStr(row, 6, v);
            const ReadResult r = StrToVal(text, row);
            ASSERT_FALSE(r.failed) << unit << " " << text;
            // Six characters and whole seconds of time bound what a displayed text can hold.
            EXPECT_NEAR(r.value, v, 1e-4 * std::fabs(v) + 0.005) << unit << " " << text;
        }
    }
}

TEST_F(NotationTest, UnitLabelsAndHints) {
    EXPECT_EQ(UnitIndex("°"), 0);
    EXPECT_EQ(UnitIndex("°°"), 1);
    EXPECT_EQ(UnitIndex("mi"), 12);
    EXPECT_EQ(UnitIndex("km"), -1);  // labels are case-sensitive
    EXPECT_EQ(UnitIndex(""), -1);
    EXPECT_EQ(UnitHint(kUnitDms), "Format : [-]dd°mm°ss");
    EXPECT_EQ(UnitHint(kUnitHour), "Format : [-]hh:mm:ss");
    EXPECT_EQ(UnitHint(kUnitHourAngle), "Format : hh:mm:ss");
    EXPECT_EQ(UnitHint(kUnitKm), "");
    // A language file that renames a unit changes what UnitIndex recognises.
    MessageTable(1)[36] = "km";
    EXPECT_EQ(UnitIndex("km"), 5);
    EXPECT_EQ(UnitIndex("Km"), -1);
}

TEST_F(NotationTest, DegreeSeparatorFollowsTheMessageTable) {
    MessageTable(1)[50] = "d";
    EXPECT_EQ(ValToStr(InUnit(kUnitDms), 6, 12.5), "12d30d0.00");
    EXPECT_NEAR(StrToVal("12d30", InUnit(kUnitDeg)).value, 12.5, kTol);
    EXPECT_TRUE(StrToVal("12°30", InUnit(kUnitDeg)).failed);
}

TEST_F(NotationTest, Dates) {
    const RowNotation day = InUnit(kDateUnit, 6, 0, "2015");
    const double june21 = DayNumber(2015, 6, 21);
    EXPECT_EQ(june21, 42176);  // a well-known serial date
    EXPECT_EQ(DayNumber(1899, 12, 30), 0);
    struct Case { const char* text; const char* year; bool fails; double value; };
    const Case cases[] = {
        {"21/6", "2015", false, june21},
        {"21/6/1990", "2015", false, june21},
        {" 21 / 6 ", "2015", false, june21},
        {"21", "2015", false, DayNumber(2015, 12, 21)},  // the current month
        {"29/2", "2016", false, DayNumber(2016, 2, 29)},  // tested in the year box's year
        {"29/2/2015", "2016", false, DayNumber(2016, 2, 29)},
        {"29/2", "2015", true, 0},
        {"31/4", "2015", true, 0},
        {"0/4", "2015", true, 0},
        {"21/13", "2015", true, 0},
        {"21-6", "2015", true, 0},
        {"21/6/2015/1", "2015", true, 0},
        {"21//6", "2015", true, 0},
        {"", "2015", true, 0},
        {"21/6", "20x5", true, 0},
        {"21/6", "", true, 0},
        {"99999999999/6", "2015", true, 0},
    };
    for (const Case& c : cases) {
        const ReadResult r = StrToVal(c.text, InUnit(kDateUnit, 6, 0, c.year));
        EXPECT_EQ(r.failed, c.fails) << c.text << " in " << c.year;
        if (!c.fails) {
            EXPECT_EQ(r.value, c.value) << c.text;
        }
    }
    EXPECT_EQ(ValToStr(day, 6, june21), "21/6");
    EXPECT_EQ(ValToStr(day, 0, june21 + 0.75), "21 juin");
    EXPECT_EQ(FormatDate(DayNumber(2100, 2, 28), "d/m/yyyy"), "28/2/2100");
    EXPECT_EQ(FormatDate(DayNumber(1900, 3, 1), "dd mmm yyyy"), "01 mars 1900");
    const CivilDate back = DateOfDayNumber(DayNumber(2024, 2, 29) + 0.99);
    EXPECT_EQ(back.year, 2024);
    EXPECT_EQ(back.month, 2);
    EXPECT_EQ(back.day, 29);
}

TEST_F(NotationTest, ClockTexts) {
    EXPECT_EQ(ClockText(0.5, true), "12:00:00");
    EXPECT_EQ(ClockText(0.9999999999, true), "00:00:00");  // rounds to the next day, dropped
    EXPECT_EQ(ClockText(1.25, false), "06:00");
    EXPECT_EQ(ClockText(-0.25, true), "18:00:00");
    EXPECT_EQ(ClockText(1e300, true).size(), 8u);
}

// Whatever bytes a user types, reading fails or succeeds cleanly (the sanitizer build
// turns an out-of-bounds read into a failure).
TEST_F(NotationTest, HostileTextsFailCleanly) {
    std::mt19937 rng(12345);
    std::vector<std::string> texts = {std::string(10000, '9'), std::string(10000, '-'),
                                      std::string("12\0" "30", 5), std::string("\xff\xfe\xc3", 3),
                                      std::string("\x01\x02\x1f", 3), Repeat("12°", 3000),
                                      "\xc2", "°", "::::", "1:2:3:4:5:6:7:8", "9" + std::string(400, '0') + ".5"};
    for (int i = 0; i < 300; ++i) {
        std::string s(static_cast<std::size_t>(rng() % 40), '\0');
        for (char& c : s) c = static_cast<char>(rng() % 256);
        texts.push_back(s);
    }
    for (const std::string& t : texts) {
        for (int unit = -1; unit <= kDateUnit; ++unit) {
            const ReadResult r = StrToVal(t, InUnit(unit, 3, 2));
            if (!r.failed) {
                EXPECT_TRUE(std::isfinite(r.value));
            }
        }
        SexaToVal(t, "");
        SexaToVal(t, t);
    }
    EXPECT_TRUE(StrToVal(std::string(10000, '9'), InUnit(kUnitDeg)).failed);  // 1e10000 overflows
    EXPECT_FALSE(StrToVal("1:2:3:4:5:6:7:8", InUnit(kUnitHour, 7)).failed);
}

}  // namespace
}  // namespace kelvad
