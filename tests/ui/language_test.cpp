// A language file applied to the main window at start-up: captions, lists filtered by the
// unit labels it renames, menus with shortcuts, messages; and the warning when it is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "altitude/altitude_window.h"
#include "app/main_window.h"
#include "ephemeris/ephemeris_window.h"
#include "gnomonic/gnomonic_window.h"
#include "files/program_directory.h"
#include "state/shared_values.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "state/value_table.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {

using test::DialogAction;

class LanguageTest : public testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        Shared() = SharedValues{};
        SetDialogs(&dialogs_);
        std::ofstream(ProgramFile("Kelvad.ini")) << "[LANG]\nNb_lng=2\nLng1=Français\nLng2=Test\nExt2=XX\nLng_ind=2\n";
        // The language's configuration file, without configurations: read without a word.
        std::ofstream(ProgramFile("KelvadXX.cnf")) << "Kelvad1\n";
        test::TakeDialogRecords();
    }
    void TearDown() override {
        form_.reset();
        SetDialogs(nullptr);
        ResetMessageTables();
        std::remove(ProgramFile("Kelvad.ini").c_str());
        std::remove(ProgramFile("LangageXX.lng").c_str());
        std::remove(ProgramFile("KelvadXX.cnf").c_str());
        EXPECT_EQ(test::PendingDialogSteps(), 0);
    }
    TForm1& Open() {
        form_ = std::make_unique<TForm1>();
        return *form_;
    }
    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(LanguageTest, ReplacesCaptionsListsMenusAndMessages) {
    std::ofstream(ProgramFile("LangageXX.lng"))
        << "; a comment line without underscore is ignored\n"
           "OTri_0='Name'\n OTri_1 = 'Value' trailing comment\n"
           "OTri_3='Spherical triangle|Other'\n"
           // The unit list before the label it uses: the messages are applied first all the
           // same, so "km" is a label by then and "Km" no longer is (dropped).
           "OTri_4='°|km|Km|M|yd'\n"
           "MTri_36='km'\n"                      // the label of unit 5 becomes "km"
           "MTri_18='Three parameters needed'\n"
           "OTri_10='Compute'\nOTri_10='Calculate'\n"  // the later line wins
           "OTri_12='&Settings_O|&Language|&?'\n"
           "OTri_14='&Help|&About_B'\n"
           "OTri_99='out of range'\n";
    TForm1& f = Open();
    EXPECT_EQ(f.Label1->Caption(), "Name");
    EXPECT_EQ(f.Label2->Caption(), "Value");
    EXPECT_EQ(f.Label3->Caption(), "Unité");
    EXPECT_EQ(f.BtCalcul->Caption(), "Calculate");
    EXPECT_EQ(f.Conf->Items(), (std::vector<std::string>{"Spherical triangle", "Other"}));
    EXPECT_EQ(Shared().savedUnitLists[0], "°|km|M|yd");
    EXPECT_EQ(f.Uni[0]->Items(), (std::vector<std::string>{"°", "km", "M", "yd"}));
    EXPECT_EQ(f.Uni[1]->Items().size(), 9u);  // untouched
    EXPECT_EQ(f.MConst->Caption(), "&Settings");
    EXPECT_EQ(f.MConst->Shortcut(), 'O');
    EXPECT_EQ(f.MAProp->Caption(), "&About");
    EXPECT_EQ(f.MAProp->Shortcut(), 'B');
    EXPECT_EQ(f.MAide->Caption(), "&Help");
    EXPECT_EQ(UnitIndex("km"), 5);
    // Messages are replaced for every later use.
    test::ShowForm(f);
    test::ExpectDialogs({{DialogAction::Press, 1, ""}});
    test::Click(*f.BtCalcul);
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Three parameters needed");
}

// A language file may empty every unit list (a later line with an empty value wins over an
// earlier one). The four windows start, every configuration can be chosen, values typed and
// "Calculer" pressed; a row without a unit reads nothing.
TEST_F(LanguageTest, EmptiedUnitListsLeaveRowsWithoutUnit) {
    std::ofstream(ProgramFile("LangageXX.lng"))
        << "OTri_4='°|rad'\nOTri_4=''\nOTri_5=''\nOTri_6=''\nOTri_7=''\nOTri_8=''\nOTri_9=''\n"
           "OEph_9=''\nOEph_11=''\nOEph_13=''\nOHaut_7=''\nOHaut_9=''\nOPro_8=''\nOPro_10=''\n";
    // Blocks with units, values and links to the three other windows.
    std::ofstream(ProgramFile("KelvadXX.cnf"))
        << "Kelvad1\nSun\nh,d~DC,lat,P~AH,Zn~AZ,q\nOOO---\nSQQ\n°,°,°,°,°,°\n30,10,45,20,,\n---\n"
           "Sight\nz~HR,b,c~ST,A,B,C\n------\n\n°°,,,°,,\n33.3,146.7,,,,\n---\n";
    TForm1& f = Open();
    TForm2 ephemeris;
    TForm3 altitude;
    TForm4 gnomonic;
    test::ShowForm(f);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(f.Uni[row]->ItemCount(), 0) << row;
        EXPECT_EQ(RowUnit[row], kNoUnit) << row;
    }
    EXPECT_EQ(Shared().savedUnitLists[0], "");
    for (int row : {9, 10, 11, 12, 13, 18, 19}) EXPECT_EQ(RowUnit[row], kNoUnit) << row;

    for (int item = 0; item < f.Conf->ItemCount(); ++item) {
        SCOPED_TRACE(f.Conf->Items()[static_cast<std::size_t>(item)]);
        test::ChooseItem(*f.Conf, item);
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(RowUnit[row], kNoUnit) << row;
            EXPECT_FALSE(Tbol[row]) << row;  // the block's values have no unit to be read in
        }
        test::Click(*f.Chk[0]);
        test::TypeText(*f.Ed[0], "33.3");
        test::FocusOn(*f.Ed[1]);
        EXPECT_EQ(f.Ed[0]->Text(), "");
        EXPECT_FALSE(Tbol[0]);
        test::ExpectDialogs({{DialogAction::Press, 1, ""}});
        test::Click(*f.BtCalcul);
        const auto records = test::TakeDialogRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].text, Msg(1, 18));
    }
}

TEST_F(LanguageTest, MissingFileIsReportedOnceAtFirstShow) {
    TForm1& f = Open();
    EXPECT_EQ(f.BtCalcul->Caption(), "Calculer");
    test::ExpectDialogs({{DialogAction::Press, 1, ""}});
    test::ShowForm(f);
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Fichier LangageXX.lng non trouvé");
    EXPECT_EQ(records[0].caption, "Attention");
    f.Hide();
    test::ShowForm(f);
    EXPECT_TRUE(test::TakeDialogRecords().empty());
}

}  // namespace
}  // namespace kelvad
