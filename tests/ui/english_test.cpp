// Kelvad in English: the shipped settings offer English, choosing it takes effect at the next
// start, and then the four windows show the English captions, hints, lists and messages of
// the shipped LangageEN.lng and the main window reads KelvadEN.cnf. The shipped language file
// itself is checked to address every target and to keep the placeholders of every message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "altitude/altitude_window.h"
#include "app/language_file.h"
#include "app/main_window.h"
#include "app/program_directory.h"
#include "state/shared_values.h"
#include "ephemeris/ephemeris_window.h"
#include "gnomonic/gnomonic_window.h"
#include "messages/calc_messages.h"
#include "messages/figure_messages.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "solver/configuration_file.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "state/value_table.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {

using Items = std::vector<std::string>;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The configuration names of a configuration file, in order (its block name lines).
Items ConfigurationNames(const std::string& path) {
    const ConfigurationFileLines file = ReadConfigurationFile(path);
    Items names;
    bool header = false, blockStarts = true;
    for (const std::string& line : file.lines) {
        if (!header && blockStarts && HeaderVersion(line)) {
            header = true;
            continue;
        }
        if (blockStarts) names.push_back(line);
        blockStarts = line == kBlockTerminator;
    }
    return names;
}

class EnglishTest : public testing::Test {
protected:
    void SetUp() override {
        Reset();
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
        // The settings file that make install puts beside a fresh installation.
        std::ofstream(ProgramFile("Kelvad.ini"), std::ios::binary) << ReadWhole(KELVAD_DEFAULT_INI);
    }
    void TearDown() override {
        CloseWindows();
        SetDialogs(nullptr);
        Reset();
        std::remove(ProgramFile("Kelvad.ini").c_str());
        EXPECT_EQ(test::PendingDialogSteps(), 0);
        EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }
    static void Reset() {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        Shared() = SharedValues{};
        SetUserRadius(1);
    }
    // Creates the four windows in the order of the program's start.
    void Start() {
        f1_ = std::make_unique<TForm1>();
        f2_ = std::make_unique<TForm2>();
        f3_ = std::make_unique<TForm3>();
        f4_ = std::make_unique<TForm4>();
        test::ShowForm(*f1_);
    }
    void CloseWindows() {
        f4_.reset();
        f3_.reset();
        f2_.reset();
        f1_.reset();
    }
    void SelectEnglish() {
        std::ofstream(ProgramFile("Kelvad.ini"), std::ios::binary)
            << "[LANG]\nNb_lng=2\nLng1=Français\nExt1=\nLng2=English\nExt2=EN\nLng_ind=2\n";
    }
    // The text of the one dialog that pressing `button` shows.
    std::string MessageOf(Button& button) {
        test::ExpectDialogs({test::DialogStep{}});
        button.Click();
        const auto records = test::TakeDialogRecords();
        return records.size() == 1 ? records[0].caption + ": " + records[0].text : "(no single dialog)";
    }

    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> f1_;
    std::unique_ptr<TForm2> f2_;
    std::unique_ptr<TForm3> f3_;
    std::unique_ptr<TForm4> f4_;
};

TEST_F(EnglishTest, ShippedSettingsOfferEnglishFromTheNextStart) {
    Start();
    TForm1& f = *f1_;
    ASSERT_TRUE(f.MLang->Visible());
    ASSERT_EQ(f.MLang->Count(), 2);
    EXPECT_EQ(f.MLang->Item(0).Caption(), "Français");
    EXPECT_TRUE(f.MLang->Item(0).Checked());
    EXPECT_EQ(f.MLang->Item(1).Caption(), "English");
    EXPECT_EQ(f.BtCalcul->Caption(), "Calculer");
    EXPECT_EQ(f.Caption(), "Kelvad - Kelvad.cnf");

    // Choosing English says so in English and changes nothing else until the next start.
    test::ExpectDialogs({test::DialogStep{}});
    f.MLang->Item(1).Click();
    const auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "The language will change at the next start");
    EXPECT_TRUE(f.MLang->Item(1).Checked());
    EXPECT_FALSE(f.MLang->Item(0).Checked());
    EXPECT_EQ(f.BtCalcul->Caption(), "Calculer");

    CloseWindows();
    Reset();
    Start();
    EXPECT_TRUE(f1_->MLang->Item(1).Checked());
    EXPECT_EQ(f1_->BtCalcul->Caption(), "Calculate");
    EXPECT_EQ(f1_->Caption(), "Kelvad - KelvadEN.cnf");
    EXPECT_EQ(Shared().configurationFile, ProgramFile("KelvadEN.cnf"));
}

TEST_F(EnglishTest, MainWindowInEnglishReadsTheEnglishConfigurations) {
    SelectEnglish();
    Start();
    TForm1& f = *f1_;
    const std::pair<std::string, std::string> texts[] = {
        {f.Label1->Caption(), "Param."},
        {f.Label2->Caption(), "Value"},
        {f.Label3->Caption(), "Unit"},
        {f.BtCalcul->Caption(), "Calculate"},
        {f.BtRaz->Caption(), "Reset"},
        {f.BtConfig->Caption(), "Config."},
        {f.MConst->Caption(), "&Options"},
        {f.MLang->Caption(), "&Language"},
        {f.MAide->Caption(), "&Help"},
        {f.MAProp->Caption(), "&About"},
        {f.Ed[0]->Hint(), "Format: [-]dd°mm°ss"},  // set from the English unit hint
        {f.Info->Text(), "The lower-case letters are the sides of the spherical triangle\r\n\r\n"
                         "The corresponding capitals are the opposite angles\r\n"},
    };
    for (const auto& [shown, expected] : texts) EXPECT_EQ(shown, expected);
    EXPECT_EQ(f.Uni[0]->Items(), (Items{"°", "°°", "rad", "gr", "m", "Km", "M", "Au", "Cu"}));
    EXPECT_EQ(f.Uni[3]->Items(), (Items{"°", "°°", "rad", "gr", "h", "hv"}));

    // The list holds the built-in triangle and the English configurations, none of the French.
    const Items english = ConfigurationNames(ProgramFile("KelvadEN.cnf"));
    const Items french = ConfigurationNames(ProgramFile("Kelvad.cnf"));
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(english.size(), french.size());
    Items expected{"Spherical triangle"};
    expected.insert(expected.end(), english.begin(), english.end());
    EXPECT_EQ(f.Conf->Items(), expected);
    for (const std::string& name : french) EXPECT_EQ(std::count(expected.begin(), expected.end(), name), 0) << name;

    // Messages.
    EXPECT_EQ(MessageOf(*f.BtCalcul), "Error: 3 parameters are needed");
    test::ExpectDialogs({test::DialogStep{}});
    f.MAProp->Click();
    const auto about = test::TakeDialogRecords();
    ASSERT_EQ(about.size(), 1u);
    EXPECT_EQ(about[0].caption, "Information");
    EXPECT_NE(about[0].text.find("Kelvad 0.1.0"), std::string::npos) << about[0].text;
    EXPECT_NE(about[0].text.find("GNU General Public License"), std::string::npos) << about[0].text;
}

TEST_F(EnglishTest, OtherWindowsShowEnglishCaptionsHintsListsAndMessages) {
    SelectEnglish();
    Start();
    TForm2& e = *f2_;
    TForm3& a = *f3_;
    TForm4& g = *f4_;
    const std::pair<std::string, std::string> texts[] = {
        {e.Caption(), "Sun ephemeris"},
        {e.Label1->Caption(), "Year"},
        {e.Label2->Caption(), "Param."},
        {e.Label3->Caption(), "Value"},
        {e.Label4->Caption(), "Unit"},
        {e.ChkJo->Caption(), "Day"},
        {e.ChkHo->Caption(), "Time"},
        {e.ChkFo->Caption(), "Zone"},
        {e.ChkLg->Caption(), "Longit."},
        {e.ChkAh->Caption(), "H. angle"},
        {e.ChkDc->Caption(), "Declin."},
        {e.BtCalcul->Caption(), "Calculate"},
        {e.BtRaz->Caption(), "Reset"},
        {e.EdJo->Hint(), "Format: dd/mm"},
        {e.EdHo->Hint(), "Format: hh:mm:ss"},
        {e.EdFo->Hint(), "Format: [-]hh:mm"},
        {e.EdLg->Hint(), "Format: [-]dd°mm°ss"},  // from the English unit hint

        {a.Caption(), "Sun altitude"},
        {a.Label1->Caption(), "Sun"},
        {a.Label2->Caption(), "Param."},
        {a.Label3->Caption(), "Value"},
        {a.Label4->Caption(), "Unit"},
        {a.ChkHi->Caption(), "Inst. alt."},
        {a.ChkCo->Caption(), "Collim."},
        {a.ChkHe->Caption(), "Eye ht."},
        {a.BtCalcul->Caption(), "Calculate"},
        {a.BtRaz->Caption(), "Reset"},
        {a.EdHi->Hint(), "Format: [-]dd°mm°ss"},

        {g.Caption(), "Gnomonic projection"},
        {g.Label1->Caption(), "Param."},
        {g.Label2->Caption(), "Value"},
        {g.Label3->Caption(), "Unit"},
        {g.ChkG->Caption(), "Gnomon"},
        {g.ChkX->Caption(), "X"},
        {g.ChkY->Caption(), "Y"},
        {g.ChkSt->Caption(), "Altitude"},
        {g.ChkAz->Caption(), "Azimuth"},
        {g.BtCalcul->Caption(), "Calculate"},
        {g.BtRaz->Caption(), "Reset"},
        {g.EdSt->Hint(), "Format: dd°mm°ss"},
        {g.EdAz->Hint(), "Format: [-]dd°mm°ss"},
    };
    for (const auto& [shown, expected] : texts) EXPECT_EQ(shown, expected);
    EXPECT_EQ(e.UniAh->Items(), (Items{"°", "°°", "h", "hv"}));
    EXPECT_EQ(e.UniLg->Items(), (Items{"°", "°°"}));
    EXPECT_EQ(a.CmbSo->Items(), (Items{"Centre", "Lower limb", "Upper limb"}));
    EXPECT_EQ(a.CmbSo->Text(), "Centre");
    EXPECT_EQ(g.UniAz->Items(), (Items{"°", "°°"}));

    // Each window's own messages, at its own position.
    EXPECT_EQ(MessageOf(*e.BtCalcul), "Error: Not enough data to compute others");
    EXPECT_EQ(MessageOf(*g.BtCalcul), "Error: Not enough data to compute others");
    EXPECT_EQ(MessageOf(*a.BtCalcul), "Error: 3 parameters are needed");
    test::ShowForm(e);
    e.CmbAn->SetText("1899");
    test::ExpectDialogs({test::DialogStep{}});
    e.CmbAnExit();
    const auto year = test::TakeDialogRecords();
    ASSERT_EQ(year.size(), 1u);
    EXPECT_EQ(year[0].text, "Time zones were introduced at the beginning of the 20th century.\r\n"
                            "A year before 1900 makes no sense in this program");
}

// The English configurations are the French ones translated: the same blocks in the same
// order, each with the same links (the kinds after "~"), flags, signs, units and values.
TEST_F(EnglishTest, EnglishConfigurationsMatchTheFrenchOnesLineForLine) {
    struct Block {
        std::vector<std::string> kinds;
        std::vector<std::string> settings;  // flags, signs, units, values
    };
    const auto blocks = [](const std::string& path) {
        const ConfigurationFileLines file = ReadConfigurationFile(path);
        std::vector<Block> out;
        std::size_t i = file.lines.empty() || !HeaderVersion(file.lines[0]) ? 0 : 1;
        while (i < file.lines.size()) {
            Block b;
            const std::size_t names = i + 1;
            std::string field;
            std::istringstream fields(names < file.lines.size() ? file.lines[names] : "");
            while (std::getline(fields, field, ',')) {
                const std::size_t tilde = field.find('~');
                b.kinds.push_back(tilde == std::string::npos ? "" : field.substr(tilde + 1));
            }
            for (std::size_t k = names + 1; k < names + 5 && k < file.lines.size(); ++k) b.settings.push_back(file.lines[k]);
            out.push_back(b);
            while (i < file.lines.size() && file.lines[i] != kBlockTerminator) ++i;
            ++i;
        }
        return out;
    };
    const std::vector<Block> french = blocks(ProgramFile("Kelvad.cnf"));
    const std::vector<Block> english = blocks(ProgramFile("KelvadEN.cnf"));
    ASSERT_FALSE(french.empty());
    ASSERT_EQ(english.size(), french.size());
    for (std::size_t i = 0; i < french.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(english[i].kinds, french[i].kinds);
        EXPECT_EQ(english[i].settings, french[i].settings);
    }
}

// The shipped English file: every line addresses a target, every target of the six windows
// and every text of kelvad-calc is addressed, unit lists hold only unit labels, and every
// message keeps the placeholders of its French text in the same order (the callers fill them
// by position).
TEST_F(EnglishTest, ShippedLanguageFileCoversEveryTargetAndKeepsPlaceholders) {
    const std::string path = ProgramFile("LangageEN.lng");
    const std::string text = ReadWhole(path);
    ASSERT_FALSE(text.empty());
    int addressed = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find('_') != std::string::npos) {
            ++addressed;
            EXPECT_TRUE(ParseLanguageLine(line).has_value()) << line;
        }

    struct Target {
        int window;
        bool message;
        int count;
        std::set<int> unitLists;  // indexes of the unit lists among the components
    };
    const Target targets[] = {
        {0, true, 58, {}},  {1, false, 15, {4, 5, 6, 7, 8, 9}}, {2, true, 31, {}}, {2, false, 19, {9, 11, 13}},
        {3, true, 4, {}},   {3, false, 13, {7, 9}},             {4, true, 5, {}},  {4, false, 14, {8, 10}},
        {kFigureWindow, true, kMsgFigMessageCount, {}},         {kFigureWindow, false, kObjFigCount, {}},
        {kCalcWindow, true, kCalcMessageCount, {}},
    };
    const auto placeholders = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (s[i] == '%' && (s[i + 1] == 's' || s[i + 1] == 'S' || s[i + 1] == 'd')) out += s.substr(i, 2);
        return out;
    };
    int total = 0;
    for (const Target& t : targets) {
        SCOPED_TRACE(testing::Message() << "window " << t.window << (t.message ? " messages" : " components"));
        const LanguageFile file = ReadLanguageFile(path, t.window);
        ASSERT_TRUE(file.readable);
        std::set<int> seen;
        for (const LanguageLine& l : file.lines) {
            if (l.message != t.message) continue;
            seen.insert(l.index);
            if (t.message) {
                EXPECT_EQ(placeholders(l.value), placeholders(Msg(l.unit, l.index))) << l.value;
            } else if (t.unitLists.count(l.index)) {
                // An item that is no unit label would be dropped from the list without a word.
                for (const std::string& piece : SplitListValue(l.value)) EXPECT_GE(UnitIndex(piece), 0) << piece;
            }
        }
        EXPECT_EQ(static_cast<int>(seen.size()), t.count);
        total += static_cast<int>(seen.size());
    }
    EXPECT_EQ(addressed, total) << "one line per target";
}

}  // namespace
}  // namespace kelvad
