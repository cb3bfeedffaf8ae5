// The gnomonic window beside the real main window under Xvfb, driven as a user would: every mask
// with linked site and azimuth, the sign question, every error in a real dialog, reset, Ctrl+Y.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "files/program_directory.h"
#include "state/shared_values.h"
#include "gnomonic/gnomonic_window.h"
#include "altitude/altitude_window.h"
#include "ephemeris/ephemeris_window.h"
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

// The site is side b shown as its complement (the triangle holds the zenith distance); the
// azimuth is angle A.
constexpr int kSiteRow = kRowB;
constexpr int kAzimuthRow = kRowAngleA;
constexpr const char* kConfigurationFile = "KelvadGnomonicTest.cnf";

enum Quantity { kG, kX, kY, kSite, kAzimuth };

class GnomonicWindowTest : public test::AuxWindowTest<TForm4> {
protected:
    GnomonicWindowTest() : AuxWindowTest(kConfigurationFile) {}

    // What the configuration does for parameters of kinds ST and AZ: the links, the secondary
    // boxes shown, the window's own rows (and with both links its unit header) hidden. Ticking
    // a secondary box, as the user does, shows the window.
    void Link(bool site, bool azimuth) {
        TForm4& f = *form_;
        siteLinked_ = site;
        azimuthLinked_ = azimuth;
        if (site) {
            Config().link[kLinkST] = kSiteRow;
            Config().complement[kSiteRow] = true;
            main_->Chk2[kSiteRow]->SetVisible(true);
            for (Control* c : std::initializer_list<Control*>{f.ChkSt.get(), f.EdSt.get(), f.UniSt.get()})
                c->SetVisible(false);
        }
        if (azimuth) {
            Config().link[kLinkAZ] = kAzimuthRow;
            main_->Chk2[kAzimuthRow]->SetVisible(true);
            for (Control* c : std::initializer_list<Control*>{f.ChkAz.get(), f.EdAz.get(), f.UniAz.get()})
                c->SetVisible(false);
        }
        if (site && azimuth) Rows().gnomonicUnitHeader->SetVisible(false);
        test::Click(*main_->Chk2[site ? kSiteRow : kAzimuthRow]);
        test::RunUntil([&] { return f.Visible(); });
        test::ShowForm(f);
    }

    // The check box and entry that hold a quantity: the window's own, or the linked parameter's.
    CheckBox& Box(int q) {
        TForm4& f = *form_;
        switch (q) {
            case kG: return *f.ChkG;
            case kX: return *f.ChkX;
            case kY: return *f.ChkY;
            case kSite: return siteLinked_ ? *main_->Chk2[kSiteRow] : *f.ChkSt;
            default: return azimuthLinked_ ? *main_->Chk2[kAzimuthRow] : *f.ChkAz;
        }
    }
    Entry& Edit(int q) {
        TForm4& f = *form_;
        switch (q) {
            case kG: return *f.EdG;
            case kX: return *f.EdX;
            case kY: return *f.EdY;
            case kSite: return siteLinked_ ? *main_->Ed[kSiteRow] : *f.EdSt;
            default: return azimuthLinked_ ? *main_->Ed[kAzimuthRow] : *f.EdAz;
        }
    }
    // Ticks the quantity's box when needed, types its value and leaves the entry.
    void Enter(int q, const std::string& text) {
        if (!Box(q).Checked()) test::Click(Box(q));
        test::TypeText(Edit(q), text);
        test::FocusOn(*form_->BtRaz);
        test::FocusOn(*main_->BtRaz);
    }
    // Unticks every quantity, then "RàZ" empties them all.
    void StartOver() {
        for (int q = kG; q <= kAzimuth; ++q)
            if (Box(q).Checked()) test::Click(Box(q));
        test::Click(*form_->BtRaz);
    }
    // The texts of the five quantities.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (int q = kG; q <= kAzimuth; ++q) texts.push_back(Edit(q).Text());
        return texts;
    }

    bool siteLinked_ = false;
    bool azimuthLinked_ = false;
};

TEST_F(GnomonicWindowTest, CreatedHiddenWithItsLayoutAndRows) {
    TForm4& f = *form_;
    EXPECT_EQ(Form4, &f);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.Caption(), "Projection gnomonique");
    EXPECT_EQ(f.Left(), 645);
    EXPECT_EQ(f.Top(), 442);
    const int gain = Shared().widthGain;
    EXPECT_EQ(f.Width(), 249 + gain);
    EXPECT_EQ(f.Height(), 185);
    EXPECT_TRUE(f.ChkG->Focused());
    EXPECT_EQ(f.BtCalcul->Width(), 129 + gain);
    EXPECT_EQ(f.Label2->Left(), 112 + gain / 2);
    EXPECT_EQ(f.Label3->Left(), 192 + gain);
    EXPECT_EQ(Rows().gnomonicUnitHeader, f.Label3.get());
    struct Row {
        int row;
        CheckBox* box;
        Entry* edit;
        ComboList* unit;
        const char* caption;
        int top;
    };
    const Row rows[] = {{15, f.ChkG.get(), f.EdG.get(), nullptr, "Gnomon", 28},
                        {16, f.ChkX.get(), f.EdX.get(), nullptr, "X", 60},
                        {17, f.ChkY.get(), f.EdY.get(), nullptr, "Y", 92},
                        {18, f.ChkSt.get(), f.EdSt.get(), f.UniSt.get(), "Site", 124},
                        {19, f.ChkAz.get(), f.EdAz.get(), f.UniAz.get(), "Azimut", 124}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(r.box->Caption(), r.caption);
        EXPECT_EQ(r.box->Top(), r.top + 2);
        EXPECT_EQ(r.edit->Top(), r.top);
        EXPECT_EQ(r.edit->Width(), 88 + gain);
        EXPECT_TRUE(r.edit->ReadOnly());
        EXPECT_FALSE(r.edit->TabStop());
        EXPECT_EQ(Rows().rows[r.row].check, r.box);
        EXPECT_EQ(Rows().rows[r.row].edit, r.edit);
        EXPECT_EQ(Rows().rows[r.row].unit, r.unit);
        EXPECT_EQ(RowUnit[r.row], kUnitDeg);
        if (r.unit) {
            EXPECT_EQ(r.unit->Left(), 192 + gain);
            EXPECT_EQ(r.unit->Items(), (std::vector<std::string>{"°", "°°"}));
            EXPECT_FALSE(r.unit->TabStop());
        }
    }
    EXPECT_EQ(f.EdSt->Hint(), "Format : dd°mm°ss");
    EXPECT_EQ(f.EdAz->Hint(), "Format : [-]dd°mm°ss");
    EXPECT_EQ(Rows().forms[4], &f);
}

// Every mask of three known quantities, with the site, the azimuth or both in the triangle.
// Figures worked separately (atan2, tangents), cut to six characters.
struct MaskCase {
    const char* known[5];  // G, X, Y, site, azimuth; nullptr: unknown
    int answer;            // button for the sign question; 0: no question
    int computed[2];
    const char* expected[2];
};
const MaskCase kMaskCases[] = {
    {{"1", "1", "1", nullptr, nullptr}, 0, {kAzimuth, kSite}, {"45", "35.2643"}},
    {{"1", "0.6", nullptr, "45", nullptr}, 2, {kY, kAzimuth}, {"-0.8", "143.13"}},
    {{"2", nullptr, "1.5", "45", nullptr}, 1, {kX, kAzimuth}, {"1.32287", "41.4096"}},
    {{nullptr, "1", "1", "30", nullptr}, 0, {kAzimuth, kG}, {"45", "0.81649"}},
    {{"1", "1", nullptr, nullptr, "30"}, 0, {kY, kSite}, {"1.73205", "26.565"}},
    {{"1", nullptr, "1", nullptr, "30"}, 0, {kX, kSite}, {"0.57735", "40.8933"}},
    {{"1", nullptr, nullptr, "45", "30"}, 0, {kX, kY}, {"0.5", "0.86602"}},
    {{nullptr, "1", nullptr, "30", "30"}, 0, {kY, kG}, {"1.73205", "1.1547"}},
    {{nullptr, nullptr, "1", "30", "30"}, 0, {kX, kG}, {"0.57735", "0.66666"}},
};

class GnomonicMasks : public GnomonicWindowTest, public testing::WithParamInterface<int> {};

TEST_P(GnomonicMasks, EveryMaskWithLinkedQuantities) {
    const int mode = GetParam();  // 0: site linked, 1: azimuth linked, 2: both
    Link(mode != 1, mode != 0);
    for (const MaskCase& c : kMaskCases) {
        SCOPED_TRACE(testing::Message() << "computes " << c.computed[0] << " and " << c.computed[1]);
        StartOver();
        for (int q = kG; q <= kAzimuth; ++q)
            if (c.known[q]) Enter(q, c.known[q]);
        std::vector<DialogStep> steps;
        if (c.answer) steps.push_back(Press(c.answer));
        Calculate(steps);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(Edit(c.computed[i]).Text(), c.expected[i]) << "quantity " << c.computed[i];
        for (int q = kG; q <= kAzimuth; ++q) {
            if (c.known[q]) {
                EXPECT_EQ(Edit(q).Text(), c.known[q]);
            }
        }
    }
    // A site written into the triangle arrives there as a zenith distance.
    if (siteLinked_) {
        StartOver();
        Enter(kG, "1");
        Enter(kX, "1");
        Enter(kY, "1");
        Calculate();
        EXPECT_EQ(Edit(kSite).Text(), "35.2643");
        EXPECT_NEAR(Tvar[kSiteRow][0], 90 - 35.264390, 1e-6);
        EXPECT_FALSE(Tbol2[kSiteRow]);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, GnomonicMasks, testing::Values(0, 1, 2));

// Each of the four windows shows its own picture in its title bar and task entry.
TEST_F(GnomonicWindowTest, EachOfTheFourWindowsHasItsOwnIcon) {
    auto ephemeris = std::make_unique<TForm2>();
    auto altitude = std::make_unique<TForm3>();
    const auto pixels = [](Form& form) {
        GdkPixbuf* icon = gtk_window_get_icon(GTK_WINDOW(form.Window()));
        if (!icon) return std::string();
        const int rowBytes = gdk_pixbuf_get_rowstride(icon), rows = gdk_pixbuf_get_height(icon);
        return std::to_string(gdk_pixbuf_get_width(icon)) + "x" + std::to_string(rows) + ":" +
               std::string(reinterpret_cast<const char*>(gdk_pixbuf_get_pixels(icon)),
                           static_cast<std::size_t>(rowBytes * rows));
    };
    const std::string icons[] = {pixels(*main_), pixels(*ephemeris), pixels(*altitude), pixels(*form_)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(icons[i].empty()) << "window " << i + 1;
        for (int j = 0; j < i; ++j) EXPECT_NE(icons[i], icons[j]) << "windows " << j + 1 << " and " << i + 1;
    }
    for (int i = 1; i < 4; ++i) EXPECT_EQ(icons[i].substr(0, 6), "32x32:") << "window " << i + 1;
    altitude.reset();
    ephemeris.reset();
}

TEST_F(GnomonicWindowTest, TheSignQuestionWithEachButtonAndTheCloseBox) {
    Link(true, false);
    TForm4& f = *form_;
    f.SetPosition(500, 420);
    struct Case {
        DialogStep step;
        const char* y;
        const char* az;
    };
    const Case cases[] = {
        {Press(1), "0.8", "36.8698"},
        {Press(2), "-0.8", "143.13"},
        {CloseBox(), "0.8", "36.8698"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        StartOver();
        Enter(kG, "1");
        Enter(kX, "0.6");
        Enter(kSite, "45");
        auto records = Calculate({c.step});
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].caption, "Solution multiple");
        EXPECT_EQ(records[0].text, "Valeur de Y :");
        EXPECT_EQ(records[0].left, f.Left());
        EXPECT_EQ(records[0].top, f.Top());
        ASSERT_EQ(records[0].buttons.size(), 2u);
        EXPECT_EQ(records[0].buttons[0].caption, "0.8");
        EXPECT_EQ(records[0].buttons[1].caption, "-0.8");
        EXPECT_EQ(f.EdY->Text(), c.y);
        EXPECT_EQ(f.EdAz->Text(), c.az);
    }
    // X sought: "Valeur de X :".
    StartOver();
    Enter(kG, "2");
    Enter(kY, "1.5");
    Enter(kSite, "45");
    auto records = Calculate({Press(2)});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Valeur de X :");
    EXPECT_EQ(f.EdX->Text(), "-1.32287");
    EXPECT_EQ(f.EdAz->Text(), "-41.4096");
}

TEST_F(GnomonicWindowTest, EveryErrorInARealDialogAtTheWindow) {
    Link(true, false);
    TForm4& f = *form_;
    f.SetPosition(520, 400);
    struct Case {
        const char* known[5];
        std::string caption, message;
    };
    const std::string few = "Données insuffisantes pour en calculer d’autres",
                      many = "Trop de données, elles peuvent être incohérentes";
    const Case cases[] = {
        {{"1", "1", nullptr, nullptr, nullptr}, "Erreur", few},
        {{nullptr, "1", "1", nullptr, "45"}, "Erreur", many},
        {{"1", "1", "1", "30", nullptr}, "Erreur", many},
        {{"1", "1", "1", "30", "45"}, "Erreur", many},
        // A site of 0 or below the horizon, typed into the triangle (as 90 or 95 there).
        {{"1", "0.5", nullptr, "0", nullptr}, "Erreur", "Site négatif ou nul"},
        {{"1", nullptr, "0.5", "-5", nullptr}, "Erreur", "Site négatif ou nul"},
        {{"1", "2", nullptr, "45", nullptr}, "Attention", "Pas de solution"},
        {{"1", "-1", nullptr, nullptr, "45"}, "Attention", "Pas de solution"},
        {{nullptr, nullptr, "-1", "30", "10"}, "Attention", "Pas de solution"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        StartOver();
        for (int q = kG; q <= kAzimuth; ++q)
            if (c.known[q]) Enter(q, c.known[q]);
        const auto before = Texts();
        auto records = Calculate({Press(1)});
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].caption, c.caption);
        EXPECT_EQ(records[0].text, c.message);
        EXPECT_EQ(records[0].left, f.Left());
        EXPECT_EQ(records[0].top, f.Top());
        EXPECT_EQ(Texts(), before);
    }
    // Too few known: a box ticked without a value stays ticked.
    StartOver();
    Enter(kG, "1");
    test::Click(*f.ChkY);
    Calculate({Press(1)});
    EXPECT_TRUE(f.ChkY->Checked());
    // Enough known: it is cleared, and the linked box ticked without value too.
    Enter(kX, "1");
    Enter(kAzimuth, "30");
    test::Click(*main_->Chk2[kSiteRow]);
    Calculate();
    EXPECT_FALSE(f.ChkY->Checked());
    EXPECT_FALSE(main_->Chk2[kSiteRow]->Checked());
    EXPECT_EQ(f.EdY->Text(), "1.73205");
    EXPECT_EQ(main_->Ed[kSiteRow]->Text(), "26.565");
}

TEST_F(GnomonicWindowTest, ResetEmptiesTheResultsAndKeepsTheInputs) {
    Link(true, true);
    TForm4& f = *form_;
    Enter(kG, "1");
    Enter(kX, "1");
    Enter(kY, "1");
    Calculate();
    ASSERT_EQ(main_->Ed[kAzimuthRow]->Text(), "45");
    ASSERT_EQ(main_->Ed[kSiteRow]->Text(), "35.2643");
    test::Click(*main_->Chk[kSiteRow]);  // the site ticked as a triangle input as well
    ASSERT_TRUE(Tbol[kSiteRow]);
    test::Click(*f.ChkY);  // Y no longer known
    f.BtRaz->Click();
    EXPECT_EQ(f.EdG->Text(), "1");
    EXPECT_EQ(f.EdX->Text(), "1");
    EXPECT_EQ(f.EdY->Text(), "");
    EXPECT_EQ(main_->Ed[kAzimuthRow]->Text(), "");
    EXPECT_EQ(main_->Ed[kSiteRow]->Text(), "");
    EXPECT_FALSE(Tbol[kSiteRow]);

    // Values known to this window through the links survive; one still being typed is read first.
    Enter(kSite, "40");
    if (!main_->Chk2[kAzimuthRow]->Checked()) test::Click(*main_->Chk2[kAzimuthRow]);
    test::TypeText(*main_->Ed[kAzimuthRow], "120");
    f.BtRaz->Click();
    EXPECT_EQ(main_->Ed[kSiteRow]->Text(), "40");
    EXPECT_EQ(main_->Ed[kAzimuthRow]->Text(), "120");
    EXPECT_TRUE(Tbol2[kAzimuthRow]);
    // G, site and azimuth give X and Y.
    test::Click(*f.ChkX);
    Calculate();
    EXPECT_EQ(f.EdX->Text(), "1.03208");
    EXPECT_EQ(f.EdY->Text(), "-0.59587");
}

TEST_F(GnomonicWindowTest, DiagnosticDisplayListsItsRows) {
    Link(true, false);
    TForm4& f = *form_;
    Enter(kG, "2");
    test::Click(*f.ChkAz);
    test::TypeText(*f.EdAz, "-30");  // still being typed: read first
    test::ExpectDialogs({Press(1)});
    test::PressKey(f, 'y', true);
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Information");
    EXPECT_EQ(records[0].left, f.Left() + f.Width());
    EXPECT_EQ(records[0].top, f.Top());
    for (const char* line : {"15 : True, 2", "16 : False, 0", "17 : False, 0", "18 : False, 0", "19 : True, -30"})
        EXPECT_NE(records[0].text.find(line), std::string::npos) << line << " in " << records[0].text;
    EXPECT_EQ(records[0].text.find("14 :"), std::string::npos);
}

}  // namespace
}  // namespace kelvad
