// The sun altitude window beside the real main window under Xvfb, driven as a user would: the
// linked true altitude, every mask, every error in a real dialog, reset, Ctrl+Y, minimising.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "altitude/altitude_window.h"
#include "app/main_window.h"
#include "files/program_directory.h"
#include "state/shared_values.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "state/value_table.h"
#include "aux_window_fixture.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {

using test::DialogAction;
using test::DialogRecord;
using test::CloseBox;
using test::DialogStep;
using test::Press;

// The HR link designates side c, shown as its complement: the row shows the sun's altitude
// while the triangle holds the zenith distance.
constexpr int kHtRow = kRowC;
constexpr const char* kConfigurationFile = "KelvadAltitudeTest.cnf";

class AltitudeWindowTest : public test::AuxWindowTest<TForm3> {
protected:
    AltitudeWindowTest() : AuxWindowTest(kConfigurationFile) {}

    // What the configuration does for a parameter of kind HR: the link, the secondary box
    // shown. Ticking that box, as the user does, shows the window.
    void LinkTrueAltitude() {
        Config().link[kLinkHR] = kHtRow;
        Config().complement[kHtRow] = true;
        main_->Chk2[kHtRow]->SetVisible(true);
        test::Click(*main_->Chk2[kHtRow]);
        test::RunUntil([&] { return form_->Visible(); });
        test::ShowForm(*form_);
    }

    // Ticks a row of this window when needed, types its value and leaves the entry.
    void Enter(CheckBox& box, Entry& edit, const std::string& text) {
        if (!box.Checked()) test::Click(box);
        test::TypeText(edit, text);
        test::FocusOn(*form_->BtRaz);
    }
    void EnterHt(const std::string& text) {
        if (!main_->Chk2[kHtRow]->Checked()) test::Click(*main_->Chk2[kHtRow]);
        test::TypeText(*main_->Ed[kHtRow], text);
        test::FocusOn(*main_->BtRaz);
    }
    // Unticks every row of the window and the linked one, then "RàZ" empties them all.
    void StartOver() {
        for (CheckBox* box : {form_->ChkHi.get(), form_->ChkCo.get(), form_->ChkHe.get(), main_->Chk2[kHtRow].get()})
            if (box->Checked()) test::Click(*box);
        test::Click(*form_->BtRaz);
    }
};

TEST_F(AltitudeWindowTest, CreatedHiddenWithItsLayoutAndRows) {
    TForm3& f = *form_;
    EXPECT_EQ(Form3, &f);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.Caption(), "Hauteur du Soleil");
    EXPECT_EQ(f.Left(), 919);
    EXPECT_EQ(f.Top(), 130);
    const int gain = Shared().widthGain;
    EXPECT_EQ(gain, MeasureText(" -888°88°88.88 ").width - 88);
    EXPECT_EQ(f.Width(), 249 + gain);
    EXPECT_EQ(f.Height(), 185);
    EXPECT_EQ(f.CmbSo->Items(), (std::vector<std::string>{"Centre", "Bord inf.", "Bord sup."}));
    EXPECT_EQ(f.CmbSo->ItemIndex(), 0);
    EXPECT_TRUE(f.CmbSo->Focused());
    EXPECT_EQ(f.CmbSo->Width(), 88 + gain);
    EXPECT_EQ(f.BtCalcul->Width(), 129 + gain);
    EXPECT_EQ(f.BtRaz->Left(), 16);
    EXPECT_EQ(f.Label3->Left(), 112 + gain / 2);
    EXPECT_EQ(f.Label4->Left(), 192 + gain);
    EXPECT_EQ(f.Label5->Left(), 192 + gain);
    EXPECT_EQ(f.Label5->Caption(), "m");
    struct Row {
        int row;
        CheckBox* box;
        Entry* edit;
        ComboList* unit;
        const char* caption;
        int top;
    };
    const Row rows[] = {{12, f.ChkHi.get(), f.EdHi.get(), f.UniHi.get(), "H. inst.", 60},
                        {13, f.ChkCo.get(), f.EdCo.get(), f.UniCo.get(), "Collim.", 92},
                        {14, f.ChkHe.get(), f.EdHe.get(), nullptr, "H. œil", 124}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(r.box->Caption(), r.caption);
        EXPECT_EQ(r.box->Top(), r.top + 2);
        EXPECT_EQ(r.edit->Top(), r.top);
        EXPECT_EQ(r.edit->Width(), 88 + gain);
        EXPECT_TRUE(r.edit->ReadOnly());
        EXPECT_FALSE(r.edit->TabStop());
        EXPECT_EQ(r.edit->Color(), FormColor());
        EXPECT_EQ(Rows().rows[r.row].check, r.box);
        EXPECT_EQ(Rows().rows[r.row].edit, r.edit);
        EXPECT_EQ(Rows().rows[r.row].unit, r.unit);
        EXPECT_EQ(RowUnit[r.row], kUnitDeg);
        EXPECT_FALSE(Tbol[r.row]);
        if (r.unit) {
            EXPECT_EQ(r.unit->Left(), 192 + gain);
            EXPECT_EQ(r.unit->Items(), (std::vector<std::string>{"°", "°°"}));
            EXPECT_FALSE(r.unit->TabStop());
            EXPECT_EQ(r.edit->Hint(), "Format : [-]dd°mm°ss");
        }
    }
    EXPECT_EQ(Rows().forms[3], &f);
}

TEST_F(AltitudeWindowTest, EveryMaskThroughTheLinkedTrueAltitude) {
    LinkTrueAltitude();
    EXPECT_TRUE(form_->Visible());
    TForm3& f = *form_;
    struct Case {
        int limb;
        const char *hi, *co, *he, *ht;  // nullptr: unknown
        Entry* result;
        const char* expected;
    };
    Entry* htEdit = main_->Ed[kHtRow].get();
    // Figures worked separately from the refraction, dip and limb formulas, cut to six characters.
    const Case cases[] = {
        {0, "30", "0", "0", nullptr, htEdit, "29.9713"},
        {1, "30", "0", "0", nullptr, htEdit, "30.238"},
        {2, "30", "0", "0", nullptr, htEdit, "29.7047"},
        {0, "30", "0.05", "4", nullptr, htEdit, "29.9625"},
        {0, "30", "0.05", nullptr, "29.9625", f.EdHe.get(), "4.00108"},
        {0, "30", nullptr, "4", "29.9625", f.EdCo.get(), "0.04999"},
        {0, nullptr, "0.05", "4", "29.9625", f.EdHi.get(), "29.9999"},
        {1, nullptr, "0", "0", "30.2", f.EdHi.get(), "29.9619"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limb " << c.limb << " Hi " << (c.hi ? c.hi : "-") << " Co "
                                        << (c.co ? c.co : "-") << " He " << (c.he ? c.he : "-") << " Ht "
                                        << (c.ht ? c.ht : "-"));
        StartOver();
        test::ChooseItem(*f.CmbSo, c.limb);
        if (c.hi) Enter(*f.ChkHi, *f.EdHi, c.hi);
        if (c.co) Enter(*f.ChkCo, *f.EdCo, c.co);
        if (c.he) Enter(*f.ChkHe, *f.EdHe, c.he);
        if (c.ht) EnterHt(c.ht);
        Calculate();
        EXPECT_EQ(c.result->Text(), c.expected);
        // The inputs stay as typed.
        if (c.hi) {
            EXPECT_EQ(f.EdHi->Text(), c.hi);
        }
        if (c.ht) {
            EXPECT_EQ(htEdit->Text(), c.ht);
        }
    }
    // The true altitude reaches the triangle as a zenith distance and stays a shown result.
    StartOver();
    test::ChooseItem(*f.CmbSo, 0);
    Enter(*f.ChkHi, *f.EdHi, "30");
    Enter(*f.ChkCo, *f.EdCo, "0");
    Enter(*f.ChkHe, *f.EdHe, "0");
    Calculate();
    EXPECT_NEAR(Tvar[kHtRow][0], 90 - 29.97138, 5e-6);
    EXPECT_FALSE(Tbol2[kHtRow]);
    EXPECT_FALSE(Tbol[kHtRow]);
}

TEST_F(AltitudeWindowTest, TheSecondaryBoxTickedWithoutValueIsClearedAndTheRestComputed) {
    LinkTrueAltitude();  // leaves the secondary box ticked, its entry empty
    TForm3& f = *form_;
    Enter(*f.ChkHi, *f.EdHi, "30");
    Enter(*f.ChkCo, *f.EdCo, "0");
    Enter(*f.ChkHe, *f.EdHe, "0");
    ASSERT_TRUE(main_->Chk2[kHtRow]->Checked());
    Calculate();
    EXPECT_FALSE(main_->Chk2[kHtRow]->Checked());
    EXPECT_TRUE(main_->Ed[kHtRow]->ReadOnly());
    EXPECT_EQ(main_->Ed[kHtRow]->Text(), "29.9713");

    // A row of this window ticked and empty: cleared, then given the result.
    StartOver();
    Enter(*f.ChkHi, *f.EdHi, "30");
    Enter(*f.ChkCo, *f.EdCo, "0.05");
    EnterHt("29.9625");
    test::Click(*f.ChkHe);
    Calculate();
    EXPECT_FALSE(f.ChkHe->Checked());
    EXPECT_TRUE(f.EdHe->ReadOnly());
    EXPECT_EQ(f.EdHe->Text(), "4.00108");
    EXPECT_FALSE(Tbol[kRowEyeHeight]);
}

TEST_F(AltitudeWindowTest, EveryErrorInARealDialogAtTheWindow) {
    LinkTrueAltitude();
    TForm3& f = *form_;
    f.SetPosition(700, 90);
    struct Case {
        const char *hi, *co, *he, *ht;
        std::string message;
    };
    const Case cases[] = {
        {"30", "0", nullptr, nullptr, "Il faut 3 paramètres"},
        {nullptr, nullptr, "4", "30", "Il faut 3 paramètres"},
        {"30", "0", "0", "30", "Seulement 3 paramètres"},
        {"-0.5", "0.2", "0", nullptr, "Hauteur observée négative"},
        {"-0.5", "0.2", nullptr, "10", "Hauteur observée négative"},
        {"10", nullptr, "0", "-2", "Hauteur réelle non observable"},
        {nullptr, "0", "0", "-2", "Hauteur réelle non observable"},
        {"30", "0", nullptr, "29.5", "Résultat hors de ses limites"},
        {"30", nullptr, "0", "28", "Résultat hors de ses limites"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        StartOver();
        if (c.hi) Enter(*f.ChkHi, *f.EdHi, c.hi);
        if (c.co) Enter(*f.ChkCo, *f.EdCo, c.co);
        if (c.he) Enter(*f.ChkHe, *f.EdHe, c.he);
        if (c.ht) EnterHt(c.ht);
        const std::string before[] = {f.EdHi->Text(), f.EdCo->Text(), f.EdHe->Text(), main_->Ed[kHtRow]->Text()};
        auto records = Calculate({Press(1)});
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].text, c.message);
        EXPECT_EQ(records[0].caption, "Erreur");
        EXPECT_EQ(records[0].left, f.Left());
        EXPECT_EQ(records[0].top, f.Top());
        // Nothing computed, nothing written.
        const std::string after[] = {f.EdHi->Text(), f.EdCo->Text(), f.EdHe->Text(), main_->Ed[kHtRow]->Text()};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
    }
    // Too few known: a box ticked without a value stays ticked.
    StartOver();
    Enter(*f.ChkHi, *f.EdHi, "30");
    test::Click(*f.ChkCo);
    Calculate({Press(1)});
    EXPECT_TRUE(f.ChkCo->Checked());
}

TEST_F(AltitudeWindowTest, ResetEmptiesTheResultsAndKeepsTheInputs) {
    LinkTrueAltitude();
    TForm3& f = *form_;
    Enter(*f.ChkHi, *f.EdHi, "30");
    Enter(*f.ChkCo, *f.EdCo, "0");
    Enter(*f.ChkHe, *f.EdHe, "0");
    Calculate();
    ASSERT_EQ(main_->Ed[kHtRow]->Text(), "29.9713");
    // The linked parameter ticked as a triangle input: the reset clears its known flag too.
    test::Click(*main_->Chk[kHtRow]);
    ASSERT_TRUE(Tbol[kHtRow]);
    test::Click(*f.ChkHe);  // He becomes a result
    test::Click(*f.BtRaz);
    EXPECT_EQ(f.EdHi->Text(), "30");
    EXPECT_EQ(f.EdCo->Text(), "0");
    EXPECT_EQ(f.EdHe->Text(), "");
    EXPECT_EQ(main_->Ed[kHtRow]->Text(), "");
    EXPECT_FALSE(Tbol[kHtRow]);

    // A true altitude known to this window survives the reset; an He still being typed is
    // read first (the button is pressed by Enter-like means, the focus stays in the entry).
    EnterHt("29.9625");
    test::Click(*f.ChkCo);
    test::Click(*f.ChkHe);
    test::TypeText(*f.EdHe, "4");
    f.BtRaz->Click();
    EXPECT_EQ(main_->Ed[kHtRow]->Text(), "29.9625");
    EXPECT_EQ(f.EdHe->Text(), "4");
    EXPECT_EQ(f.EdCo->Text(), "");
    EXPECT_TRUE(Tbol[kRowEyeHeight]);
}

TEST_F(AltitudeWindowTest, UnitListsRewriteTheirRows) {
    LinkTrueAltitude();
    TForm3& f = *form_;
    test::ChooseItem(*f.UniHi, 1);  // sexagesimal
    Enter(*f.ChkHi, *f.EdHi, "30°30");
    EXPECT_DOUBLE_EQ(Tvar[kRowInstrument][0], 30.5);
    test::ChooseItem(*f.UniHi, 0);
    EXPECT_EQ(f.EdHi->Text(), "30.5");
    Enter(*f.ChkCo, *f.EdCo, "0.25");
    test::ChooseItem(*f.UniCo, 1);
    EXPECT_EQ(RowUnit[kRowCollimation], kUnitDms);
    EXPECT_EQ(f.EdCo->Text(), "0°15°0.00");
}

TEST_F(AltitudeWindowTest, DiagnosticDisplayListsItsRows) {
    LinkTrueAltitude();
    TForm3& f = *form_;
    Enter(*f.ChkHi, *f.EdHi, "30");
    test::Click(*f.ChkCo);
    test::TypeText(*f.EdCo, "0.5");  // still being typed: read first
    test::ExpectDialogs({Press(1)});
    test::PressKey(f, 'y', true);
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Information");
    EXPECT_EQ(records[0].left, f.Left() + f.Width());
    EXPECT_EQ(records[0].top, f.Top());
    EXPECT_EQ(records[0].text.substr(0, Msg(1, 15).size()), Msg(1, 15));
    for (const char* line : {"12 : True, 30", "13 : True, 0.5", "14 : False, 0"})
        EXPECT_NE(records[0].text.find(line), std::string::npos) << line << " in " << records[0].text;
    EXPECT_EQ(records[0].text.find("15 :"), std::string::npos);
    EXPECT_EQ(records[0].text.find("11 :"), std::string::npos);
}

TEST_F(AltitudeWindowTest, FollowsTheMainWindowWhenMinimised) {
    LinkTrueAltitude();
    main_->OnMinimizeChange(true);
    EXPECT_FALSE(form_->Visible());
    main_->OnMinimizeChange(false);
    EXPECT_TRUE(form_->Visible());
}

}  // namespace
}  // namespace kelvad
