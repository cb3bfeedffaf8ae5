// The ephemeris window under Xvfb beside the real main window, driven as a user would: its
// layout and creation, a worked example of each group of cases with the real dialogs, the
// errors of too few and too many data, the year field, the reset, the links to the triangle.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "files/program_directory.h"
#include "state/shared_values.h"
#include "ephemeris/ephemeris_window.h"
#include "ephemeris/solar_model.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "values/row_rules.h"
#include "state/value_table.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {

using test::DialogAction;
using test::DialogRecord;
using test::DialogStep;

DialogStep Press(int button) { return DialogStep{DialogAction::Press, button, "", {}}; }
DialogStep CloseBox() { return DialogStep{DialogAction::CloseBox, 1, "", {}}; }

int CurrentYear() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm.tm_year + 1900;
}

// Degrees of a clock text "hh:mm:ss".
double ClockDegrees(const std::string& text) {
    int h = 0, m = 0, s = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s), 3) << text;
    return (h + m / 60.0 + s / 3600.0) * 15;
}

class EphemerisWindowTest : public testing::Test {
protected:
    void SetUp() override {
        std::remove(ProgramFile("Kelvad.ini").c_str());
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        Shared() = SharedValues{};
        SetUserRadius(1);
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
    }
    void TearDown() override {
        form2_.reset();
        form1_.reset();
        Config() = ConfigurationState{};
        SetDialogs(nullptr);
        EXPECT_EQ(test::PendingDialogSteps(), 0);
        EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }

    // The main window, then the ephemeris window, as at start-up; the ephemeris window shown.
    TForm2& Open(bool show = true) {
        form1_ = std::make_unique<TForm1>();
        test::ShowForm(*form1_);
        form2_ = std::make_unique<TForm2>();
        if (show) test::ShowForm(*form2_);
        return *form2_;
    }

    struct RowOf {
        CheckBox* check;
        Entry* edit;
    };
    RowOf Row(int row) const {
        const RowControls& c = Rows().rows[row];
        return {c.check, c.edit};
    }
    std::string Text(int row) const { return Rows().rows[row].edit->Text(); }

    // Ticks a row, types its value and leaves the entry.
    void Enter(int row, const std::string& text) {
        RowOf r = Row(row);
        if (!r.check->Checked()) test::Click(*r.check);
        test::TypeText(*r.edit, text);
        test::FocusOn(*form2_->BtRaz);
    }
    void Untick(int row) {
        RowOf r = Row(row);
        if (r.check->Checked()) test::Click(*r.check);
    }
    // Types into the year box as a user does, then leaves it for the day's check box (unless
    // `leave` is false: the focus stays in the box).
    void TypeYear(const std::string& text, bool leave = true) {
        test::FocusOn(*form2_->CmbAn);
        GtkWidget* entry = gtk_bin_get_child(GTK_BIN(form2_->CmbAn->Widget()));
        gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
        if (text.empty()) test::PressKey(*form2_, GDK_KEY_BackSpace);
        for (char ch : text) test::PressKey(*form2_, gdk_unicode_to_keyval(static_cast<unsigned char>(ch)));
        if (leave) test::FocusOn(*form2_->ChkJo);
    }

    // Presses "Calculer" answering its dialogs with `steps`; returns what they showed.
    std::vector<DialogRecord> Calculate(const std::vector<DialogStep>& steps = {}) {
        test::ExpectDialogs(steps);
        test::Click(*form2_->BtCalcul);
        auto records = test::TakeDialogRecords();
        EXPECT_EQ(records.size(), steps.size());
        for (const DialogRecord& r : records) {
            EXPECT_EQ(r.left, form2_->Left()) << r.text;
            EXPECT_EQ(r.top, form2_->Top()) << r.text;
        }
        return records;
    }

    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
};

TEST_F(EphemerisWindowTest, CreatedHiddenWithItsRowsRegisteredAndWidened) {
    TForm2& f = Open(false);
    EXPECT_EQ(Form2, &f);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.Caption(), "Éphémérides du Soleil");
    EXPECT_EQ(f.Left(), 918);
    EXPECT_EQ(f.Top(), 361);
    const int gain = Shared().widthGain;
    EXPECT_EQ(gain, MeasureText(" -888°88°88.88 ").width - 88);
    // Widened by the gain, and further if the echoes of the day and hour would not fit.
    EXPECT_GE(f.Width(), 249 + gain);
    EXPECT_LE(f.AEdHo->Left() + MeasureText("23:59:59").width + 5, f.Width());
    EXPECT_LE(f.AEdJo->Left() + MeasureText("28 sept.").width + 5, f.Width());
    EXPECT_EQ(f.Height(), 249);
    EXPECT_EQ(f.CmbAn->Width(), 88 + gain);
    EXPECT_EQ(f.Label3->Left(), 112 + gain / 2);
    EXPECT_EQ(f.Label4->Left(), 192 + gain);
    EXPECT_EQ(f.AEdJo->Left(), 192 + gain);
    EXPECT_EQ(f.AEdHo->Left(), 192 + gain);
    EXPECT_EQ(f.BtCalcul->Width(), 129 + gain);
    // The year box holds the current year, the one the dates are read in.
    EXPECT_EQ(f.CmbAn->Text(), std::to_string(CurrentYear()));
    EXPECT_EQ(Shared().yearBoxText, f.CmbAn->Text());
    ASSERT_EQ(f.CmbAn->ItemCount(), 21);
    EXPECT_EQ(f.CmbAn->Items().front(), "2010");
    EXPECT_EQ(f.CmbAn->Items().back(), "2030");

    const RowRegistry& reg = Rows();
    EXPECT_EQ(reg.forms[2], &f);
    EXPECT_EQ(reg.dayEcho, f.AEdJo.get());
    EXPECT_EQ(reg.hourEcho, f.AEdHo.get());
    EXPECT_EQ(reg.yearBox, f.CmbAn.get());
    struct Expected {
        int row;
        CheckBox* check;
        Entry* edit;
        ComboList* unit;
        int unitNumber;
        const char* hint;
        const char* caption;
    };
    const Expected rows[] = {
        {6, f.ChkJo.get(), f.EdJo.get(), nullptr, kDateUnit, "Format : jj/mm", "Jour"},
        {7, f.ChkHo.get(), f.EdHo.get(), nullptr, kUnitHour, "Format : hh:mm:ss", "Heure"},
        {8, f.ChkFo.get(), f.EdFo.get(), nullptr, kUnitHour, "Format : [-]hh:mm", "Fuseau"},
        {9, f.ChkLg.get(), f.EdLg.get(), f.UniLg.get(), kUnitDeg, "Format : [-]dd°mm°ss", "Longit."},
        {10, f.ChkAh.get(), f.EdAh.get(), f.UniAh.get(), kUnitDeg, "Format : [-]dd°mm°ss", "Ang. hor."},
        {11, f.ChkDc.get(), f.EdDc.get(), f.UniDc.get(), kUnitDeg, "Format : [-]dd°mm°ss", "Déclin."},
    };
    for (const Expected& e : rows) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(reg.rows[e.row].check, e.check);
        EXPECT_EQ(reg.rows[e.row].edit, e.edit);
        EXPECT_EQ(reg.rows[e.row].unit, e.unit);
        EXPECT_EQ(RowUnit[e.row], e.unitNumber);
        EXPECT_FALSE(Tbol[e.row]);
        EXPECT_EQ(e.edit->Hint(), e.hint);
        EXPECT_EQ(e.check->Caption(), e.caption);
        EXPECT_TRUE(e.edit->ReadOnly());
        EXPECT_FALSE(e.edit->TabStop());
        EXPECT_EQ(e.edit->Width(), 88 + gain);
        if (e.unit) {
            EXPECT_EQ(e.unit->Left(), 192 + gain);
            EXPECT_FALSE(e.unit->TabStop());
            EXPECT_EQ(e.unit->ItemIndex(), 0);
        }
    }
    EXPECT_EQ(f.UniAh->Items(), (std::vector<std::string>{"°", "°°", "h", "hv"}));

    // It follows the main window's minimise and restore once shown.
    test::ShowForm(f);
    form1_->OnMinimizeChange(true);
    EXPECT_FALSE(f.Visible());
    form1_->OnMinimizeChange(false);
    EXPECT_TRUE(f.Visible());
}

// One worked example of each group of cases, typed in and answered as a user would. The
// figures are almanac values (declination, equation of time) for the dates.
TEST_F(EphemerisWindowTest, EachGroupOfCasesWithAWorkedExample) {
    struct Shown {
        int row;
        double value;  // degrees, or the day number for row 6
        double tolerance;
    };
    struct Case {
        const char* name;
        const char* year;
        std::vector<std::pair<int, std::string>> inputs;
        std::vector<DialogStep> answers;
        std::vector<Shown> shown;
        std::vector<std::string> messages;  // the start of each dialog's text, in order
    };
    const Case cases[] = {
        {"the declination of 21 June", "2014", {{6, "21/6"}}, {Press(1)}, {{11, 23.44, 0.005}},
         {"Déclinaison entre 23.43"}},
        // 10 February 2015 at noon UT: equation of time -3.553 (-14 min 13 s), declination
        // -14.36.
        {"hour angle and declination of an instant", "2015",
         {{6, "10/2"}, {7, "13:00"}, {8, "1:00"}, {9, "-2°20°15"}}, {}, {{10, -3.553 + 2.3375, 0.02},
         {11, -14.36, 0.02}}, {}},
        // The transit of 2.3375 E: 12:14:13 - 9:21 = 12:04:52 UT, 13:04:52 in zone +1 h.
        {"the hour of an hour angle", "2015", {{6, "10/2"}, {8, "1:00"}, {9, "-2°20°15"}, {10, "0"}}, {},
         {{11, -14.36, 0.02}, {7, ClockDegrees("13:04:52"), 0.02}}, {}},
        {"the hour angle without the day", "2014", {{7, "12:00"}, {8, "0"}, {9, "0"}}, {Press(1)}, {{10, 0, 0}},
         {"Angle horaire entre -3.5"}},
        // Zone +1 h and 2.3375 E with the sun on the meridian: 12:50:39 for a zero equation of
        // time, between 12:34 (November, +16.4 min) and 13:04 (February, -14.2 min).
        {"the hour without the day", "2014", {{8, "1:00"}, {9, "-2°20°15"}, {10, "0"}}, {Press(1)},
         {{7, ClockDegrees("12:50:39"), 1e-9}}, {"Heure entre 12:34:"}},
        // The equation of time -4 min at noon UT: 2 January, 1 April, 2 July, 17 August 2014;
        // on 1 April the declination is 4.62.
        {"the day of an equation of time", "2014", {{7, "12:00"}, {8, "0"}, {9, "0"}, {10, "-1"}},
         {Press(2), Press(1)}, {{6, DayNumber(2014, 4, 1), 0}, {11, 4.62, 0.02}},
         {"Choix du jour :", "Angle horaire effectif : -0.9"}},
        // The March equinox 2014, 16:57 UT: at 08:00 east or more the local date is the 21st.
        {"the day of a declination", "2014", {{11, "0"}}, {Press(1), Press(1)}, {{6, DayNumber(2014, 3, 20), 0}},
         {"Choix du jour :", "Ou le jour suivant si le fuseau horaire\r\nest supérieur ou égal à 08:00"}},
        // On 20 March 2014 the sun crosses 2.3375 E at 11:58 UT (equation of time -7 min 30 s),
        // 12:58 in zone +1 h, five hours before the equinox: the declination is -0.08.
        {"the day and hour of a declination and an hour angle", "2014",
         {{8, "1:00"}, {9, "-2°20°15"}, {10, "0"}, {11, "0"}}, {Press(1), Press(1)},
         {{6, DayNumber(2014, 3, 20), 0}, {7, ClockDegrees("12:58:09"), 0.02}},
         {"Choix du jour :", "Déclinaison effective : -0.08"}},
        {"too many data", "2014", {{6, "1/5"}, {11, "10"}}, {Press(1)}, {},
         {"Trop de données, elles peuvent être incohérentes"}},
        {"too few data", "2014", {{7, "12:00"}}, {Press(1)}, {}, {"Données insuffisantes pour en calculer d’autres"}},
        {"a declination beyond the year's peak", "2014", {{11, "23.45"}}, {Press(1)}, {},
         {"La déclinaison est hors de ses limites"}},
    };
    TForm2& f = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int row = 6; row <= 11; ++row) Untick(row);
        test::Click(*f.BtRaz);
        TypeYear(c.year);
        for (const auto& [row, text] : c.inputs) Enter(row, text);
        const auto records = Calculate(c.answers);
        ASSERT_EQ(records.size(), c.messages.size());
        for (std::size_t k = 0; k < records.size(); ++k)
            EXPECT_EQ(records[k].text.rfind(c.messages[k], 0), 0u) << records[k].text;
        for (const Shown& s : c.shown) {
            SCOPED_TRACE(s.row);
            const ReadResult r = StrToVal(Text(s.row), NotationOf(s.row));
            ASSERT_FALSE(r.failed) << Text(s.row);
            EXPECT_NEAR(r.value, s.value, s.tolerance + 1e-4) << Text(s.row);
            EXPECT_FALSE(Tbol[s.row]);  // shown, not known
        }
        // Inputs are kept as typed.
        for (const auto& [row, text] : c.inputs) EXPECT_EQ(Text(row), text);
    }
}

TEST_F(EphemerisWindowTest, DayChoiceForADeclinationOfZeroWithEveryButton) {
    TForm2& f = Open();
    TypeYear("2014");
    Enter(11, "0");
    struct Case {
        DialogStep answer;
        const char* day;
        const char* echo;
        const char* message;
    };
    const Case cases[] = {
        {Press(1), "20/3", "20 mars", "Ou le jour suivant si le fuseau horaire\r\nest supérieur ou égal à 08:00"},
        {Press(2), "23/9", "23 sept.", "Ou le jour précédent si le fuseau horaire\r\nest inférieur ou égal à -03:00"},
        {CloseBox(), "20/3", "20 mars", "Ou le jour suivant si le fuseau horaire\r\nest supérieur ou égal à 08:00"},
    };
    for (const Case& c : cases) {
        const auto records = Calculate({c.answer, Press(1)});
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].caption, "Solution multiple");
        EXPECT_EQ(records[0].text, "Choix du jour :");
        ASSERT_EQ(records[0].buttons.size(), 2u);
        EXPECT_EQ(records[0].buttons[0].caption, "20 mars");
        EXPECT_EQ(records[0].buttons[1].caption, "23 sept.");
        EXPECT_EQ(records[1].caption, "Information");
        EXPECT_EQ(records[1].text, c.message);
        EXPECT_EQ(Text(6), c.day);
        EXPECT_EQ(f.AEdJo->Caption(), c.echo);
    }
}

TEST_F(EphemerisWindowTest, TooFewDataUntickNothingAndTooManyUntickTheEmptyBoxes) {
    TForm2& f = Open();
    TypeYear("2014");
    struct Case {
        std::vector<std::pair<int, std::string>> inputs;
    };
    const Case tooFew[] = {{{{7, "12:00"}}}, {{{8, "1:00"}}}, {{{7, "12:00"}, {8, "1:00"}}}, {{{9, "10"}, {10, "20"}}}};
    for (const Case& c : tooFew) {
        for (int row = 6; row <= 11; ++row) Untick(row);
        test::Click(*f.BtRaz);
        for (const auto& [row, text] : c.inputs) Enter(row, text);
        test::Click(*f.ChkJo);  // ticked over an empty entry
        const auto records = Calculate({Press(1)});
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].text, "Données insuffisantes pour en calculer d’autres");
        EXPECT_EQ(records[0].caption, "Erreur");
        EXPECT_TRUE(f.ChkJo->Checked());
    }
    // The day with the declination: the empty boxes are unticked before the error.
    for (int row = 6; row <= 11; ++row) Untick(row);
    test::Click(*f.BtRaz);
    Enter(6, "1/5");
    Enter(11, "10");
    test::Click(*f.ChkHo);
    test::Click(*f.ChkLg);
    const auto records = Calculate({Press(1)});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Trop de données, elles peuvent être incohérentes");
    EXPECT_FALSE(f.ChkHo->Checked());
    EXPECT_FALSE(f.ChkLg->Checked());
    EXPECT_TRUE(f.EdHo->ReadOnly());
    EXPECT_TRUE(f.ChkJo->Checked());
    EXPECT_TRUE(f.ChkDc->Checked());
    // An empty ticked box counts as a result row: with the day alone the declination is written.
    Untick(11);
    test::Click(*f.BtRaz);
    test::Click(*f.ChkDc);
    ASSERT_TRUE(f.ChkDc->Checked());
    ASSERT_EQ(Text(11), "");
    Calculate({Press(1)});
    EXPECT_FALSE(f.ChkDc->Checked());
    EXPECT_FALSE(Text(11).empty());
}

TEST_F(EphemerisWindowTest, YearFieldIsCheckedWhenLeft) {
    TForm2& f = Open();
    const std::string now = std::to_string(CurrentYear());
    struct Case {
        const char* typed;
        const char* result;  // "" for the current year
        const char* message; // "" for none
    };
    const bool twoDigitsIn2000s = CurrentYear() >= 1966 && CurrentYear() <= 2065;
    const Case cases[] = {
        {"2099", "2099", ""},
        {"1900", "1900", ""},
        {"15", twoDigitsIn2000s ? "2015" : "", ""},
        {"abc", "", ""},
        {"1899", "", "Les fuseaux horaires ont été mis en place au début du XXième siècle."},
        {"2100", "", "Il est nécessaire de fixer une limite supérieure,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const bool message = std::string(c.message).size() > 0;
        test::ExpectDialogs(message ? std::vector<DialogStep>{Press(1)} : std::vector<DialogStep>{});
        TypeYear(c.typed);
        const auto records = test::TakeDialogRecords();
        ASSERT_EQ(records.size(), message ? 1u : 0u);
        if (message) {
            EXPECT_EQ(records[0].text.rfind(c.message, 0), 0u) << records[0].text;
            EXPECT_EQ(records[0].caption, "Erreur");
            EXPECT_EQ(records[0].left, f.Left());
        }
        const std::string expected = std::string(c.result).empty() ? now : c.result;
        EXPECT_EQ(f.CmbAn->Text(), expected);
        EXPECT_EQ(Shared().yearBoxText, expected);
    }
    // A year picked from the list is taken at once.
    test::ChooseItem(*f.CmbAn, 4);
    EXPECT_EQ(f.CmbAn->Text(), "2014");
    EXPECT_EQ(Shared().yearBoxText, "2014");
}

// A year that forms no date, or a day and month that do not exist in the selected year: an
// error, the rows and the year field as they were, nothing computed.
TEST_F(EphemerisWindowTest, YearOrDayThatFormNoDateStopTheCalculation) {
    TForm2& f = Open();
    TypeYear("2024");
    Enter(6, "29/2");
    ASSERT_TRUE(Tbol[6]);
    auto records = Calculate({Press(1)});
    const std::string declination = Text(11);
    ASSERT_FALSE(declination.empty());
    const double day = Tvar[6][0];
    EXPECT_EQ(day, DayNumber(2024, 2, 29));

    // 29 February in a common year.
    TypeYear("2023");
    records = Calculate({Press(1)});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Erreur");
    EXPECT_EQ(records[0].text, "Le 29/2 n’existe pas en 2023 :\r\nchanger le jour ou l’année");
    EXPECT_EQ(Tvar[6][0], day);
    EXPECT_EQ(Text(6), "29/2");
    EXPECT_EQ(Text(11), declination);
    EXPECT_EQ(f.CmbAn->Text(), "2023");

    // Years that form no date: reported when the field is left, kept as typed, and the
    // calculation refuses to run; the dates are read in the box's text, so none is read.
    for (const char* typed : {"-5", "12345"}) {
        SCOPED_TRACE(typed);
        test::ExpectDialogs({Press(1)});
        TypeYear(typed);
        records = test::TakeDialogRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].caption, "Erreur");
        EXPECT_NE(records[0].text.find(std::string("« ") + typed + " »"), std::string::npos) << records[0].text;
        EXPECT_EQ(f.CmbAn->Text(), typed);
        EXPECT_EQ(Shared().yearBoxText, typed);
        records = Calculate({Press(1)});
        ASSERT_EQ(records.size(), 1u);
        EXPECT_NE(records[0].text.find(typed), std::string::npos) << records[0].text;
        EXPECT_EQ(Tvar[6][0], day);
        EXPECT_EQ(Text(11), declination);
    }
    // Typed and pressed at once (Enter in the field): reported once.
    test::FocusOn(*f.CmbAn);
    test::ExpectDialogs({Press(1)});
    test::PressKey(f, kKeyReturn);
    EXPECT_EQ(test::TakeDialogRecords().size(), 1u);

    // A day that exists in the year chosen: moved into it before the calculation.
    TypeYear("2028");
    records = Calculate({Press(1)});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text.rfind("Déclinaison entre ", 0), 0u);
    EXPECT_EQ(Tvar[6][0], DayNumber(2028, 2, 29));
    EXPECT_NE(Text(11), declination);
}

// A year box that forms no date, then "Calculer" clicked while the box has the focus: one
// error, not one for leaving the box and another for the calculation. Until a year is written
// no date typed into the day row is read (it is not taken in the current year).
TEST_F(EphemerisWindowTest, YearThatFormsNoDateIsReportedOnceAndStopsEveryDate) {
    TForm2& f = Open();
    TypeYear("2023");
    Enter(6, "1/3");
    ASSERT_EQ(Tvar[6][0], DayNumber(2023, 3, 1));

    TypeYear("-5", false);
    ASSERT_EQ(f.ActiveControl(), f.CmbAn.get());
    auto records = Calculate({Press(1)});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "L’année « -5 » ne forme pas de date :\r\nentrer une année de 1900 à 2099");
    EXPECT_EQ(f.CmbAn->Text(), "-5");

    for (const char* day : {"2/3", "*"}) {
        SCOPED_TRACE(day);
        Enter(6, day);
        EXPECT_EQ(Text(6), "");
        EXPECT_FALSE(Tbol[6]);
        EXPECT_EQ(Tvar[6][0], DayNumber(2023, 3, 1));
    }
    // A year written again: dates are read in it.
    TypeYear("2024");
    Enter(6, "2/3");
    EXPECT_EQ(Tvar[6][0], DayNumber(2024, 3, 2));
}

// The declination written beside an hour is the sun's at that instant in universal time (the
// hour less the zone), not at noon of the day nor at the hour taken as universal time.
TEST_F(EphemerisWindowTest, DeclinationFromTheHourIsAtTheInstantInUniversalTime) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> inputs;
    };
    // Near the March equinox the declination moves 0.4 degrees a day.
    const Case cases[] = {
        {"hour known", {{6, "20/3"}, {7, "23:00"}, {8, "-5:00"}, {9, "0"}}},
        {"hour from the hour angle", {{6, "20/3"}, {8, "-5:00"}, {9, "30"}, {10, "0"}}},
        {"hour known, zone east", {{6, "20/3"}, {7, "1:00"}, {8, "3:00"}, {9, "0"}}},
    };
    TForm2& f = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int row = 6; row <= 11; ++row) Untick(row);
        test::Click(*f.BtRaz);
        TypeYear("2014");
        for (const auto& [row, text] : c.inputs) Enter(row, text);
        for (const DialogRecord& r : Calculate()) ADD_FAILURE() << r.text;
        const ReadResult hour = StrToVal(Text(7), NotationOf(7));
        const ReadResult zone = StrToVal(Text(8), NotationOf(8));
        const ReadResult declination = StrToVal(Text(11), NotationOf(11));
        ASSERT_FALSE(hour.failed || zone.failed || declination.failed) << Text(7) << " " << Text(8) << " " << Text(11);
        const double expected =
            SunQuantity(SunQuantityKind::Declination, DayNumber(2014, 3, 20), hour.value - zone.value);
        EXPECT_NEAR(declination.value, expected, 2e-5) << Text(11);
    }
}

// "*" in the day row is today's date, in the hour row the time now, both on the local clock
// (a zone 14 hours east of Greenwich here, so that universal time would show).
TEST_F(EphemerisWindowTest, StarIsTodayAndNow) {
    const char* oldZone = std::getenv("TZ");
    const std::string savedZone = oldZone ? oldZone : "";
    setenv("TZ", "KLV-14", 1);
    tzset();
    TForm2& f = Open();
    const auto local = [] {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        return tm;
    };
    const std::tm before = local();
    TypeYear(std::to_string(before.tm_year + 1900));
    Enter(6, "*");
    Enter(7, "*");
    const std::tm after = local();
    bool dayMatches = false;
    for (const std::tm& t : {before, after}) {
        const double day = DayNumber(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
        dayMatches = dayMatches || (Text(6) == std::to_string(t.tm_mday) + "/" + std::to_string(t.tm_mon + 1) &&
                                    Tvar[6][0] == day);
    }
    EXPECT_TRUE(dayMatches) << Text(6);
    EXPECT_EQ(f.AEdJo->Caption(), FormatDate(Tvar[6][0], "d mmm"));
    // The time shown is between the two readings of the clock (to the second), and it is
    // what the row holds.
    const int shown = static_cast<int>(std::lround(ClockDegrees(Text(7)) * 240));
    const int first = before.tm_hour * 3600 + before.tm_min * 60 + before.tm_sec;
    const int last = after.tm_hour * 3600 + after.tm_min * 60 + after.tm_sec;
    EXPECT_TRUE(first <= last ? shown >= first && shown <= last : shown >= first || shown <= last)
        << Text(7) << " between " << first << " and " << last << " s";
    EXPECT_NEAR(Tvar[7][0], ClockDegrees(Text(7)), 1e-9);
    EXPECT_TRUE(Tbol[6]);
    EXPECT_TRUE(Tbol[7]);
    if (oldZone)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// A day found outside the selected year is shown with the notice of its year.
TEST_F(EphemerisWindowTest, ComputedDayOutsideTheSelectedYearIsAnnounced) {
    TForm2& f = Open();
    TypeYear("2014");
    // At 23:00 UT the sun on the meridian of Greenwich has the hour angle 165 + E. With E taken
    // at 1 January 2014 03:00 UT, that crossing of the equation of time (the first of four) is
    // nearest to 31 December 2013 at 23:00: a day of the year before.
    const double e = SunQuantity(SunQuantityKind::EquationOfTime, DayNumber(2014, 1, 1), 45);
    Enter(7, "23:00");
    Enter(8, "0");
    Enter(9, "0");
    Enter(10, GeneralFormat(165 + e, 9));
    const auto records = Calculate({Press(1), Press(1), Press(1)});
    ASSERT_EQ(records.size(), 3u);
    ASSERT_EQ(records[0].buttons.size(), 4u);
    EXPECT_EQ(records[0].buttons[0].caption, "1 janv.");
    EXPECT_EQ(records[1].caption, "Information");
    EXPECT_EQ(records[1].text, "Année du résultat différente : 2013");
    EXPECT_EQ(records[2].text.rfind("Angle horaire effectif : ", 0), 0u);
    EXPECT_EQ(Text(6), "31/12");
    EXPECT_EQ(f.AEdJo->Caption(), "31 déc.");
    EXPECT_EQ(Tvar[6][0], DayNumber(2013, 12, 31));
}

TEST_F(EphemerisWindowTest, ResetEmptiesTheResultsAndKeepsTheInputs) {
    TForm2& f = Open();
    TypeYear("2015");
    Enter(6, "10/2");
    Enter(8, "1:00");
    Enter(9, "-2°20°15");
    Enter(10, "0");
    Calculate();
    EXPECT_FALSE(Text(7).empty());
    EXPECT_FALSE(f.AEdHo->Caption().empty());
    EXPECT_FALSE(Text(11).empty());
    test::Click(*f.BtRaz);
    EXPECT_EQ(Text(7), "");
    EXPECT_EQ(f.AEdHo->Caption(), "");
    EXPECT_EQ(Text(11), "");
    EXPECT_EQ(Text(6), "10/2");
    EXPECT_EQ(f.AEdJo->Caption(), "10 févr.");
    EXPECT_EQ(Text(8), "1:00");
    EXPECT_EQ(Text(9), "-2°20°15");
    EXPECT_EQ(Text(10), "0");
    // A text still being typed is read before the reset.
    Enter(7, "13:00");
    Untick(10);
    test::TypeText(*f.EdFo, "2:00");
    test::Click(*f.BtRaz);
    EXPECT_EQ(Tvar[8][0], 30);
    EXPECT_EQ(Text(10), "");
}

// The declination linked to side b of the triangle, shown there as its complement, as a
// configuration "…,δ~DC,…" with the flag O on b sets it up.
TEST_F(EphemerisWindowTest, DeclinationWrittenIntoAndReadFromALinkedTriangleParameter) {
    TForm2& f = Open(false);
    TForm1& main = *form1_;
    Config().link[kLinkDC] = kRowB;
    Config().complement[kRowB] = true;
    f.ChkDc->SetVisible(false);
    f.UniDc->SetVisible(false);
    f.EdDc->SetVisible(false);
    main.Chk2[kRowB]->SetVisible(true);
    // Ticking the parameter's secondary box shows the ephemeris window.
    test::Click(*main.Chk2[kRowB]);
    EXPECT_TRUE(f.Visible());
    test::ShowForm(f);

    // Written: the secondary box ticked over an empty entry is unticked, the declination goes
    // to the parameter's entry, and side b holds its complement.
    TypeYear("2014");
    Enter(6, "21/6");
    auto records = Calculate({Press(1)});
    EXPECT_EQ(records[0].text.rfind("Déclinaison entre 23.43", 0), 0u);
    EXPECT_FALSE(main.Chk2[kRowB]->Checked());
    EXPECT_NEAR(std::stod(main.Ed[kRowB]->Text()), 23.44, 0.005);
    EXPECT_NEAR(Tvar[kRowB][0], 90 - 23.44, 0.005);
    EXPECT_EQ(Text(11), "");
    EXPECT_FALSE(Tbol2[kRowB]);
    // The reset empties the parameter: it does not feed this window.
    test::Click(*f.BtRaz);
    EXPECT_EQ(main.Ed[kRowB]->Text(), "");

    // Read: the parameter's shown value, 0, is the declination.
    Untick(6);
    test::Click(*main.Chk2[kRowB]);
    test::TypeText(*main.Ed[kRowB], "0");
    test::FocusOn(*main.BtRaz);
    ASSERT_TRUE(Tbol2[kRowB]);
    EXPECT_EQ(Tvar[kRowB][0], 90);
    records = Calculate({Press(2), Press(1)});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].buttons[1].caption, "23 sept.");
    EXPECT_EQ(Text(6), "23/9");
    // A known parameter keeps its value through the reset.
    test::Click(*f.BtRaz);
    EXPECT_EQ(main.Ed[kRowB]->Text(), "0");

    // The side accepts 30, which no declination reaches.
    test::TypeText(*main.Ed[kRowB], "30");
    test::FocusOn(*main.BtRaz);
    records = Calculate({Press(1)});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "La déclinaison est hors de ses limites");
}

TEST_F(EphemerisWindowTest, DiagnosticDisplayListsRowsSixToEleven) {
    TForm2& f = Open();
    TypeYear("2014");
    Enter(6, "1/5");
    test::Click(*f.ChkHo);
    test::TypeText(*f.EdHo, "6:00");  // still being typed: read first
    test::ExpectDialogs({Press(1)});
    test::PressKey(f, 'y', true);
    const auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].left, f.Left() + f.Width());
    EXPECT_EQ(records[0].top, f.Top());
    EXPECT_EQ(records[0].text, "Valeurs de Tbol2[i], Tbol[i] et Tvar[i, 0] :\r\n6 : True, 41760\r\n7 : True, 90\r\n"
                               "8 : False, 0\r\n9 : False, 0\r\n10 : False, 0\r\n11 : False, 0");
}

}  // namespace
}  // namespace kelvad
