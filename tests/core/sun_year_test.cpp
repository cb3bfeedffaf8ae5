// The sun's year: its curves are the solar model's values, its marks the dates the ephemeris
// searches find, and no year of the year box makes a search give up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ephemeris/solar_model.h"
#include "figure/sun_year.h"
#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "values/notation.h"

namespace kelvad {
namespace {

using K = SunQuantityKind;

class SunYearTest : public ::testing::Test {
protected:
    void SetUp() override { ResetMessageTables(); }
    RecordingDialogs dialogs;
    ScopedDialogs scope{dialogs};
};

TEST_F(SunYearTest, CurvesAreTheSolarModelsDayByDay) {
    struct Case {
        int year;
        std::size_t days;
    };
    for (const Case c : {Case{2014, 365}, Case{2000, 366}, Case{1900, 365}, Case{2099, 365}}) {
        SCOPED_TRACE(c.year);
        const SunYear y = ComputeSunYear(c.year);
        ASSERT_EQ(y.days.size(), c.days);
        EXPECT_EQ(y.days.front().day, DayNumber(c.year, 1, 1));
        EXPECT_EQ(y.days.back().day, DayNumber(c.year, 12, 31));
        for (std::size_t i = 0; i < y.days.size(); ++i) {
            const SunYearDay& d = y.days[i];
            ASSERT_EQ(d.day, y.days.front().day + static_cast<double>(i));
            // Noon UT of the date: the model's value at day + 0.5.
            EXPECT_EQ(d.declination, SunQuantity(K::Declination, d.day + 0.5, 0)) << i;
            EXPECT_EQ(d.equationOfTime, SunQuantity(K::EquationOfTime, d.day + 0.5, 0)) << i;
        }
    }
}

// Every mark is the search's own answer, falls in its year in the expected month, and the
// curves never pass beyond an extremum nor fail to change sign at a zero.
TEST_F(SunYearTest, MarksAreTheSearchesDates) {
    struct Expected {
        SunYearEvent event;
        bool extremum;
        int which;
        K kind;
        int month;
    };
    const Expected expected[] = {
        {SunYearEvent::MarchEquinox, false, 1, K::Declination, 3},
        {SunYearEvent::JuneSolstice, true, 1, K::Declination, 6},
        {SunYearEvent::SeptemberEquinox, false, 2, K::Declination, 9},
        {SunYearEvent::DecemberSolstice, true, 2, K::Declination, 12},
        {SunYearEvent::EotMinimum, true, 2, K::EquationOfTime, 2},
        {SunYearEvent::EotZero1, false, 1, K::EquationOfTime, 4},
        {SunYearEvent::EotSecondaryMaximum, true, 3, K::EquationOfTime, 5},
        {SunYearEvent::EotZero2, false, 2, K::EquationOfTime, 6},
        {SunYearEvent::EotSecondaryMinimum, true, 4, K::EquationOfTime, 7},
        {SunYearEvent::EotZero3, false, 3, K::EquationOfTime, 9},
        {SunYearEvent::EotMaximum, true, 1, K::EquationOfTime, 11},
        {SunYearEvent::EotZero4, false, 4, K::EquationOfTime, 12},
    };
    for (int year : {2014, 2024, 1901}) {
        SCOPED_TRACE(year);
        const SunYear y = ComputeSunYear(year);
        ASSERT_EQ(y.marks.size(), std::size(expected));
        for (std::size_t i = 0; i < y.marks.size(); ++i) {
            const SunYearMark& m = y.marks[i];
            const Expected& e = expected[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(m.event, e.event);
            EXPECT_EQ(m.declination, e.kind == K::Declination);
            const double found = e.extremum ? FindExtremum(e.which, e.kind, year) : FindCrossing(e.which, e.kind, 0, 0, year);
            EXPECT_EQ(m.day, found);
            EXPECT_EQ(m.value, SunQuantity(e.kind, found, 0));
            const CivilDate date = DateOfDayNumber(m.day);
            EXPECT_EQ(date.year, year);
            EXPECT_EQ(date.month, e.month);
            if (!e.extremum) {
                EXPECT_NEAR(m.value, 0, 1e-6);
            }
        }
        // Extremes bound the curve (within what a day's sampling can miss).
        const auto eot = [&](const SunYearDay& d) { return d.equationOfTime; };
        const auto dec = [&](const SunYearDay& d) { return d.declination; };
        double maxEot = -1e9, minEot = 1e9, maxDec = -1e9, minDec = 1e9;
        for (const auto& d : y.days) {
            maxEot = std::max(maxEot, eot(d));
            minEot = std::min(minEot, eot(d));
            maxDec = std::max(maxDec, dec(d));
            minDec = std::min(minDec, dec(d));
        }
        EXPECT_GE(y.marks[10].value, maxEot);
        EXPECT_LE(y.marks[4].value, minEot);
        EXPECT_GE(y.marks[1].value, maxDec);
        EXPECT_LE(y.marks[3].value, minDec);
        EXPECT_NEAR(y.marks[10].value, maxEot, 5e-4);  // half a day from a noon sample
        EXPECT_NEAR(y.marks[1].value, maxDec, 1e-3);
        // Marks come in the order of the calendar within each curve.
        for (std::size_t i = 1; i < 4; ++i) EXPECT_LT(y.marks[i - 1].day, y.marks[i].day);
        for (std::size_t i = 5; i < 12; ++i) EXPECT_LT(y.marks[i - 1].day, y.marks[i].day);
    }
    EXPECT_TRUE(dialogs.records.empty());
}

// No year of the year box makes a search run out of steps: the view never opens a dialog.
TEST_F(SunYearTest, NoSearchGivesUpInAnyYear) {
    for (int year = kFirstSunYear; year <= kLastSunYear; ++year) (void)ComputeSunYear(year);
    EXPECT_TRUE(dialogs.records.empty()) << dialogs.records.size() << " reports, first: "
                                         << (dialogs.records.empty() ? "" : dialogs.records[0].text);
}

TEST_F(SunYearTest, SelectedDayAndYearBounds) {
    // 14 July 2014 at 15:30 (local): the date is marked with its noon values.
    const double day = DayNumber(2014, 7, 14) + 15.5 / 24;
    const SunYear y = ComputeSunYear(2014, day);
    ASSERT_TRUE(y.selected.has_value());
    EXPECT_EQ(y.selected->day, DayNumber(2014, 7, 14));
    EXPECT_EQ(y.selected->declination, y.days[194].declination);
    // A day of another year is not marked; years beyond the box's are brought to its bounds.
    EXPECT_FALSE(ComputeSunYear(2015, day).selected.has_value());
    EXPECT_FALSE(ComputeSunYear(2014, DayNumber(2015, 1, 1)).selected.has_value());
    EXPECT_TRUE(ComputeSunYear(2014, DayNumber(2014, 12, 31) + 0.999).selected.has_value());
    EXPECT_EQ(ComputeSunYear(1899).year, 1900);
    EXPECT_EQ(ComputeSunYear(2100).year, 2099);
}

}  // namespace
}  // namespace kelvad
