// The main window under Xvfb, driven as a user would: ticking rows, typing, leaving entries,
// changing units, calculating with real questions answered by real button presses,
// resetting, the settings keys read at start-up, and the diagnostic display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "files/program_directory.h"
#include "state/shared_values.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "state/value_table.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {

using test::DialogAction;
using test::DialogRecord;
using test::DialogStep;

std::string SettingsPath() { return ProgramFile("Kelvad.ini"); }

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void RemoveSettings() {
    const std::string path = SettingsPath();
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        rmdir(path.c_str());
    } else {
        std::remove(path.c_str());
    }
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        RemoveSettings();
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        Shared() = SharedValues{};
        SetUserRadius(1);
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
    }
    void TearDown() override {
        form_.reset();
        SetDialogs(nullptr);
        RemoveSettings();
        EXPECT_EQ(test::PendingDialogSteps(), 0);
        EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }

    TForm1& Open(const std::string& settings = "") {
        if (!settings.empty()) std::ofstream(SettingsPath(), std::ios::binary) << settings;
        form_ = std::make_unique<TForm1>();
        test::ShowForm(*form_);
        return *form_;
    }

    // Ticks a row and types its value, then leaves the entry for the next control.
    void Enter(int row, const std::string& text) {
        if (!form_->Chk[row]->Checked()) test::Click(*form_->Chk[row]);
        test::TypeText(*form_->Ed[row], text);
        test::FocusOn(*form_->BtRaz);
    }

    std::string Text(int row) const { return form_->Ed[row]->Text(); }

    // The question between two values of c, with its two buttons from left to right.
    static void ExpectQuestionOfC(const DialogRecord& r, const char* first, const char* second) {
        EXPECT_EQ(r.text, "Valeur de c (en °) :");
        ASSERT_EQ(r.buttons.size(), 2u);
        EXPECT_EQ(r.buttons[0].caption, first);
        EXPECT_EQ(r.buttons[1].caption, second);
    }
    // The rows c, B and C as the chosen solution shows them.
    void ExpectComputedRows(const char* c, const char* B, const char* C) const {
        EXPECT_EQ(Text(2), c);
        EXPECT_EQ(Text(4), B);
        EXPECT_EQ(Text(5), C);
    }

    // Presses "Calculer" answering the dialogs it opens with `steps`, and returns them.
    std::vector<DialogRecord> Calculate(const std::vector<DialogStep>& steps = {}) {
        test::ExpectDialogs(steps);
        test::Click(*form_->BtCalcul);
        auto records = test::TakeDialogRecords();
        EXPECT_EQ(records.size(), steps.size());
        return records;
    }

    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(MainWindowTest, StartsWithDefaultsWithoutSettingsFile) {
    TForm1& f = Open();
    EXPECT_EQ(f.Caption(), "Kelvad - Kelvad.cnf");
    EXPECT_EQ(Shared().configurationFile, ProgramDirectory() + "Kelvad.cnf");
    EXPECT_EQ(Shared().editorProgram, "leafpad");
    EXPECT_EQ(Shared().editorOption, "");
    EXPECT_EQ(UserRadius(), 1);
    EXPECT_FALSE(f.MLang->Visible());
    EXPECT_TRUE(Shared().startupComplete);
    EXPECT_EQ(f.Left(), 160);
    EXPECT_EQ(f.Top(), 180);
    // The entries are widened to hold the widest value text.
    const int gain = MeasureText(" -888°88°88.88 ").width - 88;
    EXPECT_EQ(Shared().widthGain, gain);
    EXPECT_EQ(f.Width(), TForm1::kDesignedWidth + gain);
    EXPECT_EQ(f.Ed[0]->Width(), 88 + gain);
    EXPECT_EQ(f.Uni[5]->Left(), 352 + gain);
    EXPECT_EQ(f.BtCalcul->Width(), 129 + gain);
    EXPECT_EQ(f.Info->Text(), Msg(1, 16));
    const char* names[] = {"a", "b", "c", "A", "B", "C"};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(f.Chk[row]->Caption(), names[row]);
        EXPECT_FALSE(f.Chk2[row]->Visible());
        EXPECT_TRUE(f.Ed[row]->ReadOnly());
        EXPECT_EQ(f.Ed[row]->Hint(), "Format : [-]dd°mm°ss");
    }
    EXPECT_EQ(Shared().savedUnitLists[0], "°|°°|rad|gr|m|Km|M|Au|Cu");
    EXPECT_EQ(f.Conf->Text(), "Triangle sphérique");
    EXPECT_TRUE(f.Conf->Focused());
    // Settings are written when they change, never at exit.
    form_.reset();
    EXPECT_NE(access(SettingsPath().c_str(), F_OK), 0);
}

TEST_F(MainWindowTest, ReadsEveryStartUpSetting) {
    TForm1& f = Open(
        "[CONST]\r\nApp_conf=mousepad\r\nOpt_conf=--line 1\r\nRayon_util=-5\r\n"
        "[LANG]\r\nNb_lng=3\r\nLng1=Français\r\nLng2=English\r\nLng3=Deutsch\r\nExt2=EN\r\nLng_ind=2\r\nVisib=0\r\n");
    EXPECT_EQ(Shared().editorProgram, "mousepad");
    EXPECT_EQ(Shared().editorOption, "--line 1");
    EXPECT_EQ(UserRadius(), 1);  // -5 is no radius
    EXPECT_EQ(Shared().languageExtension, "EN");
    EXPECT_EQ(f.Caption(), "Kelvad - KelvadEN.cnf");
    EXPECT_EQ(Shared().configurationFile, ProgramDirectory() + "KelvadEN.cnf");
    ASSERT_EQ(f.MLang->Count(), 3);
    EXPECT_FALSE(f.MLang->Visible());
    EXPECT_FALSE(f.MLang->Item(0).Checked());
    EXPECT_TRUE(f.MLang->Item(1).Checked());
    EXPECT_EQ(f.MLang->Item(2).Caption(), "Deutsch");
}

TEST_F(MainWindowTest, OtherConfigurationFileAndOutOfRangeLanguage) {
    test::ExpectDialogs({{DialogAction::Press, 1, ""}});
    TForm1& f = Open("[CONST]\nFic_conf=Marine.cnf\nRayon_util=6371.0088\n[LANG]\nNb_lng=6\nExt1=EN\n");
    // There is no Marine.cnf beside the program.
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Fichier de configuration Marine.cnf non trouvé");
    EXPECT_EQ(f.Caption(), "Kelvad - Marine.cnf");
    EXPECT_EQ(Shared().languageExtension, "");
    EXPECT_FALSE(f.MLang->Visible());
    EXPECT_DOUBLE_EQ(UserRadius(), 6371.0088);
}

TEST_F(MainWindowTest, ChoosingALanguageWritesItAndKeepsTheRestOfTheFile) {
    const std::string before =
        "; kept comment\n[LANG]\nNb_lng=2\nLng1=Français\nLng2=English\nExt2=EN\nLng_ind=1\n"
        "Mes2=Language change at next start\n[UNKNOWN]\nthis line is not a key\nx=1\n";
    TForm1& f = Open(before);
    test::ExpectDialogs({{DialogAction::Press, 1, ""}});
    f.MLang->Item(1).Click();
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Language change at next start");
    EXPECT_EQ(records[0].caption, "Information");
    EXPECT_TRUE(f.MLang->Item(1).Checked());
    EXPECT_FALSE(f.MLang->Item(0).Checked());
    std::string expected = before;
    expected.replace(expected.find("Lng_ind=1"), 9, "Lng_ind=2");
    EXPECT_EQ(ReadWhole(SettingsPath()), expected);
}

TEST_F(MainWindowTest, ASettingThatCannotBeWrittenIsReported) {
    TForm1& f = Open("[LANG]\nNb_lng=2\nLng1=Français\nLng2=English\n");
    // The settings path is now taken by a directory: the write must fail loudly.
    std::remove(SettingsPath().c_str());
    ASSERT_EQ(mkdir(SettingsPath().c_str(), 0755), 0);
    test::ExpectDialogs({{DialogAction::Press, 1, ""}, {DialogAction::Press, 1, ""}});
    f.MLang->Item(0).Click();
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, "Changement de langue au prochain lancement");
    EXPECT_EQ(records[1].caption, "Erreur");
    EXPECT_NE(records[1].text.find("Kelvad.ini"), std::string::npos) << records[1].text;
}

// Temporary files that an interrupted settings write left beside the program go at the next
// start, without waiting for a setting to be saved; a young one (another Kelvad may be
// writing it) stays.
TEST_F(MainWindowTest, StartRemovesStaleTemporaryFilesOfTheSettings) {
    const std::string stale = SettingsPath() + ".tmpab12cd";
    const std::string young = SettingsPath() + ".tmpzz99zz";
    std::ofstream(stale, std::ios::binary) << "[CONST]\nApp_conf=half";
    std::ofstream(young, std::ios::binary) << "[CONST]\nApp_conf=half";
    const timespec old[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, stale.c_str(), old, 0), 0);
    Open("[CONST]\nApp_conf=mousepad\n");
    EXPECT_NE(access(stale.c_str(), F_OK), 0) << "the stale temporary file is still there";
    EXPECT_EQ(access(young.c_str(), F_OK), 0);
    EXPECT_EQ(Shared().editorProgram, "mousepad");
    std::remove(stale.c_str());
    std::remove(young.c_str());
}

// A settings file the user made read-only is not replaced: the change is reported, and the
// file keeps its bytes and its mode.
TEST_F(MainWindowTest, AReadOnlySettingsFileIsReportedAndKept) {
    const std::string before = "[LANG]\nNb_lng=2\nLng1=Français\nLng2=English\nLng_ind=1\n";
    TForm1& f = Open(before);
    ASSERT_EQ(chmod(SettingsPath().c_str(), 0444), 0);
    test::ExpectDialogs({{DialogAction::Press, 1, ""}, {DialogAction::Press, 1, ""}});
    f.MLang->Item(1).Click();
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].caption, "Erreur");
    EXPECT_EQ(records[1].text, FormatMsg(Msg(1, kMsgSettingsNotWritten),
                                         {SettingsPath(), Msg(1, kMsgSettingsOpenForWriting), std::strerror(EACCES)}));
    EXPECT_EQ(ReadWhole(SettingsPath()), before);
    struct stat st {};
    ASSERT_EQ(stat(SettingsPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(MainWindowTest, LeavingAnEntryReadsItInTheRowUnit) {
    TForm1& f = Open();
    test::Click(*f.Chk[0]);
    EXPECT_FALSE(f.Ed[0]->ReadOnly());
    EXPECT_FALSE(Tbol[0]);  // ticked but empty
    Enter(0, "30");
    EXPECT_TRUE(Tbol[0]);
    EXPECT_DOUBLE_EQ(Tvar[0][0], 30);
    // A text that is no number is emptied without a word.
    Enter(1, "12,5");
    EXPECT_EQ(Text(1), "");
    EXPECT_FALSE(Tbol[1]);
    Enter(1, "200");  // out of range for a spherical side
    EXPECT_EQ(Text(1), "");
    // Sexagesimal in "°°", then the unit changed to nautical miles re-displays the value.
    test::ChooseItem(*f.Uni[2], 1);
    Enter(2, "1°30");
    EXPECT_DOUBLE_EQ(Tvar[2][0], 1.5);
    test::ChooseItem(*f.Uni[2], 6);
    EXPECT_EQ(Text(2), "90");
    EXPECT_DOUBLE_EQ(Tvar[2][0], 1.5);
    EXPECT_EQ(f.Ed[2]->Hint(), "");
    // Unticking makes the row unknown again.
    test::Click(*f.Chk[0]);
    EXPECT_FALSE(Tbol[0]);
    EXPECT_TRUE(f.Ed[0]->ReadOnly());
}

TEST_F(MainWindowTest, UnitChangeWhileTypingReadsInTheOldUnitFirst) {
    TForm1& f = Open();
    test::Click(*f.Chk[3]);
    test::TypeText(*f.Ed[3], "6:00");  // still focused: not yet read
    test::ChooseItem(*f.Uni[3], 4);    // "h"
    EXPECT_EQ(Text(3), "");            // "6:00" is no number in degrees
    test::ChooseItem(*f.Uni[3], 0);    // back to degrees
    test::TypeText(*f.Ed[3], "45");
    test::ChooseItem(*f.Uni[3], 4);
    EXPECT_DOUBLE_EQ(Tvar[3][0], 45);
    EXPECT_EQ(Text(3), "03:00:00");
    EXPECT_EQ(f.Ed[3]->Hint(), "Format : [-]hh:mm:ss");
}

TEST_F(MainWindowTest, TwoSolutionsAskWhichOneWithEveryButton) {
    struct Case { DialogStep step; const char* c; const char* B; const char* C; };
    const Case cases[] = {
        // Figures from the law of sines and Napier's analogies, cut to six characters.
        {{DialogAction::Press, 1, ""}, "13.6881", "133.391", "11.4529"},
        {{DialogAction::Press, 2, ""}, "92.3028", "46.6089", "123.026"},
        {{DialogAction::CloseBox, 1, ""}, "13.6881", "133.391", "11.4529"},
    };
    TForm1& f = Open();
    Enter(0, "50");
    Enter(1, "60");
    Enter(3, "40");
    for (const Case& c : cases) {
        auto records = Calculate({c.step});
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].caption, "Solution multiple");
        EXPECT_EQ(records[0].left, f.Left());
        EXPECT_EQ(records[0].top, f.Top());
        ExpectQuestionOfC(records[0], "13.6881", "92.3028");
        ExpectComputedRows(c.c, c.B, c.C);
        EXPECT_FALSE(Tbol[2]);  // results are shown, not known
    }
    // "RàZ" empties the computed rows and keeps the known ones.
    test::Click(*f.BtRaz);
    EXPECT_EQ(Text(0), "50");
    EXPECT_EQ(Text(3), "40");
    EXPECT_EQ(Text(2), "");
    EXPECT_EQ(Text(4), "");
    EXPECT_EQ(Text(5), "");
}

// A row shown as its complement (90 - v) with two solutions: the buttons offer the values
// the row shows, in ascending order, and each button gives the triangle it names.
TEST_F(MainWindowTest, TwoSolutionsOfAComplementedRowAskInShownOrder) {
    const std::string cnf = ProgramFile("main-window-test.cnf");
    std::ofstream(cnf, std::ios::binary) << "Kelvad1\nComplement of c\na,b,c,A,B,C\n--O---\n\n\n\n---\n";
    struct Case { int button; const char* c; const char* B; const char* C; };
    // c = 92.3028 shows as -2.30283, c = 13.6881 as 76.3118.
    const Case cases[] = {{1, "-2.30283", "46.6089", "123.026"}, {2, "76.3118", "133.391", "11.4529"}};
    TForm1& f = Open("[CONST]\nFic_conf=main-window-test.cnf\n");
    test::ChooseItem(*f.Conf, 1);
    ASSERT_TRUE(Config().complement[2]);
    Enter(0, "50");
    Enter(1, "60");
    Enter(3, "40");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto records = Calculate({{DialogAction::Press, c.button, ""}});
        ASSERT_EQ(records.size(), 1u);
        ExpectQuestionOfC(records[0], "-2.30283", "76.3118");
        ExpectComputedRows(c.c, c.B, c.C);
    }
    form_.reset();
    std::remove(cnf.c_str());
}

TEST_F(MainWindowTest, ErrorsOfTheCalculation) {
    TForm1& f = Open();
    Enter(0, "50");
    Enter(1, "60");
    auto records = Calculate({{DialogAction::Press, 1, ""}});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Il faut 3 paramètres");
    EXPECT_EQ(records[0].caption, "Erreur");
    Enter(3, "40");
    Enter(4, "30");
    test::Click(*f.Chk[5]);  // ticked with nothing typed: cleared by the calculation
    records = Calculate({{DialogAction::Press, 1, ""}});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Seulement 3 paramètres");
    EXPECT_FALSE(f.Chk[5]->Checked());
    EXPECT_TRUE(f.Chk[4]->Checked());
    test::Click(*f.Chk[4]);
    test::TypeText(*f.Ed[0], "20");  // typed, still focused: read by the calculation itself
    records = Calculate({{DialogAction::Press, 1, ""}});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Pas de solution");
    EXPECT_EQ(records[0].caption, "Attention");
    EXPECT_EQ(Text(2), "");
}

TEST_F(MainWindowTest, UndeterminedParametersShowTheirRelation) {
    TForm1& f = Open();
    Enter(0, "90");
    Enter(1, "90");
    Enter(3, "90");
    Calculate();
    EXPECT_EQ(Text(2), "= C");
    EXPECT_EQ(Text(5), "= c");
    EXPECT_EQ(Text(4), "90");
    EXPECT_FALSE(f.Uni[2]->Enabled());
    EXPECT_FALSE(f.Uni[5]->Enabled());
    EXPECT_TRUE(f.Uni[4]->Enabled());
    // Ticking an undetermined row frees it: the relation text goes, the list comes back.
    test::Click(*f.Chk[2]);
    EXPECT_EQ(Text(2), "");
    EXPECT_TRUE(f.Uni[2]->Enabled());
    EXPECT_FALSE(Tbol[2]);
}

TEST_F(MainWindowTest, ThreeSidesUnderSignCodesAskTheOrientation) {
    TForm1& f = Open();
    Config().signCode = {1, 1, 1};
    Config().orientation = 1;
    Enter(0, "60");
    Enter(1, "60");
    Enter(2, "60");
    auto records = Calculate({{DialogAction::CloseBox, 1, ""}});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Valeur de A (en °) :");
    ASSERT_EQ(records[0].buttons.size(), 2u);
    EXPECT_EQ(records[0].buttons[0].caption, "-70.5287");
    EXPECT_EQ(records[0].buttons[1].caption, "70.5287");
    EXPECT_EQ(Config().orientation, -1);  // the close box chooses -A
    EXPECT_EQ(Text(3), "-70.5287");
    records = Calculate({{DialogAction::Press, 2, ""}});
    EXPECT_EQ(Config().orientation, 1);
    EXPECT_EQ(Text(3), "70.5287");
    // No sign code on A: nothing to ask, the orientation stays.
    Config().signCode = {0, 1, 1};
    Calculate();
    EXPECT_EQ(Config().orientation, 1);
    (void)f;
}

TEST_F(MainWindowTest, ProportionalGeometryNotice) {
    TForm1& f = Open();
    Config().plane = true;
    test::ChooseItem(*f.Uni[0], 4);  // metres
    Enter(3, "60");
    Enter(4, "60");
    Enter(5, "60");
    auto records = Calculate({{DialogAction::Press, 1, ""}});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, Msg(1, 14));
    EXPECT_EQ(records[0].caption, "Information");
    EXPECT_EQ(Text(0), "1");
    EXPECT_EQ(Text(1), "9E-6");  // still in degrees
}

TEST_F(MainWindowTest, DiagnosticDisplayOpensAtTheRightEdge) {
    TForm1& f = Open();
    Enter(0, "50");
    test::ExpectDialogs({{DialogAction::Press, 1, ""}});
    test::PressKey(f, 'y', true);
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].left, f.Left() + f.Width());
    EXPECT_EQ(records[0].top, f.Top());
    EXPECT_EQ(records[0].text.substr(0, Msg(1, 15).size()), Msg(1, 15));
    EXPECT_NE(records[0].text.find("0 : False, True, 50"), std::string::npos) << records[0].text;
    EXPECT_NE(records[0].text.find("5 : False, False, 0"), std::string::npos);
}

TEST_F(MainWindowTest, AnyTextInAnEntryIsHandled) {
    TForm1& f = Open();
    test::Click(*f.Chk[0]);
    const std::string texts[] = {std::string(10000, '7'), std::string("\xff\xfe\x80garbage", 10),
                                 std::string("12\0" "30", 5), "\x01\x02\x03", "° ° °"};
    for (const std::string& t : texts) {
        test::FocusOn(*f.Ed[0]);
        f.Ed[0]->SetText(t);  // as a paste would
        f.Ed[0]->SetModified(true);
        test::FocusOn(*f.BtRaz);
        EXPECT_EQ(Text(0), "");
        EXPECT_FALSE(Tbol[0]);
    }
}

TEST_F(MainWindowTest, MinimiseTakesTheOtherWindowsAlong) {
    TForm1& f = Open();
    Form other;
    other.SetClientSize(100, 100);
    Form hiddenOne;
    Rows().forms[2] = &other;
    Rows().forms[3] = &hiddenOne;
    test::ShowForm(other);
    f.OnMinimizeChange(true);
    EXPECT_FALSE(other.Visible());
    f.OnMinimizeChange(false);
    EXPECT_TRUE(other.Visible());
    EXPECT_FALSE(hiddenOne.Visible());
    Rows().forms[2] = Rows().forms[3] = nullptr;
}

}  // namespace
}  // namespace kelvad
