// The sun's year and sundial views in the real figure window: the view follows the
// configuration, the year box, the ephemeris day and the gnomon height typed in their windows,
// and the dial's strip; the selector changes the view by hand.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "altitude/altitude_window.h"
#include "app/main_window.h"
#include "ephemeris/ephemeris_window.h"
#include "ephemeris/solar_model.h"
#include "figure/figure_draw_gtk.h"
#include "figure/figure_inputs.h"
#include "figure/figure_window.h"
#include "figure/sundial.h"
#include "gnomonic/gnomonic_window.h"
#include "messages/figure_messages.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "state/shared_values.h"
#include "state/value_table.h"
#include "ui_test_support.h"
#include "values/notation.h"

namespace kelvad {
namespace {

bool HasLabel(const FigureModel& m, const std::string& text) {
    return std::any_of(m.labels.begin(), m.labels.end(), [&](const FigureLabel& l) { return l.text == text; });
}

// Saves a picture of the window as it is on the screen, when the test command asks for them.
void SaveWindow(Form& form, const std::string& name) {
    const char* directory = std::getenv("KELVAD_SCREENSHOTS");
    if (!directory || !*directory) return;
    test::RunUntil([] { return false; }, 300);  // let it draw
    GdkWindow* w = gtk_widget_get_window(form.Window());
    GdkRectangle frame;
    gdk_window_get_frame_extents(w, &frame);
    GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, frame.x, frame.y,
                                                   0, 0, frame.width, frame.height);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(gdk_pixbuf_save(shot, (std::string(directory) + "/" + name).c_str(), "png", nullptr, nullptr));
    g_object_unref(shot);
}

class FigureViewsWindow : public testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        Shared() = SharedValues{};
        SetUserRadius(1);
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
        form1_ = std::make_unique<TForm1>();
        form2_ = std::make_unique<TForm2>();
        form3_ = std::make_unique<TForm3>();
        form4_ = std::make_unique<TForm4>();
        test::ShowForm(*form1_);
        ASSERT_TRUE(test::TakeDialogRecords().empty());
        test::PressKey(*form1_, GDK_KEY_f, true);  // Ctrl+F, the Figure menu's shortcut
        ASSERT_NE(FigureWindow(), nullptr);
    }
    void TearDown() override {
        DestroyFigureWindow();
        form4_.reset();
        form3_.reset();
        form2_.reset();
        form1_.reset();
        SetDialogs(nullptr);
        EXPECT_EQ(test::PendingDialogSteps(), 0);
        EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }

    TFigureForm& Fig() { return *FigureWindow(); }
    const FigureModel& Model() { return Fig().Model(); }

    // Chooses in the main window's list the first configuration for which `wanted` holds
    // (by what it links rather than by its name, which the language changes).
    template <typename Pred>
    void ChooseConfiguration(Pred wanted) {
        ComboList& list = *form1_->Conf;
        for (int i = 0; i < list.ItemCount(); ++i) {
            if (list.ItemIndex() == i) continue;
            test::ChooseItem(list, i);
            if (wanted()) return;
        }
        FAIL() << "no such configuration";
    }
    static bool LinksGnomonic() { return Config().link[kLinkST] < kTriangleRows; }
    static bool LinksEphemerisOnly() {
        return Config().link[kLinkAH] < kTriangleRows && Config().link[kLinkST] >= kTriangleRows;
    }
    static bool LinksNothing() {
        for (int k = 0; k < 5; ++k)
            if (Config().link[k] < kTriangleRows) return false;
        return !Config().plane;
    }

    void EnterMain(int row, const std::string& text) {
        if (!form1_->Chk[row]->Checked()) test::Click(*form1_->Chk[row]);
        test::TypeText(*form1_->Ed[row], text);
        test::FocusOn(*form1_->BtRaz);
    }
    void EnterGnomon(const std::string& text) {
        if (!form4_->ChkG->Checked()) test::Click(*form4_->ChkG);
        test::TypeText(*form4_->EdG, text);
        test::FocusOn(*form4_->BtRaz);
    }
    void TypeYear(const std::string& text) {
        test::FocusOn(*form2_->CmbAn);
        GtkWidget* entry = gtk_bin_get_child(GTK_BIN(form2_->CmbAn->Widget()));
        gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
        for (char ch : text) test::PressKey(*form2_, gdk_unicode_to_keyval(static_cast<unsigned char>(ch)));
        test::FocusOn(*form2_->ChkJo);
    }
    // The shadow tip of the noon line's end farthest from the foot, read from the model.
    static double NoonLineFarEnd(const FigureModel& m) {
        double far = 0;
        for (const auto& l : m.polylines)
            if (l.points.size() >= 2 && std::all_of(l.points.begin(), l.points.end(), [](const FigurePoint& p) {
                    return std::fabs(p.x) < 1e-9;
                }) && l.style.dash == DashKind::Solid)
                for (const auto& p : l.points) far = std::max(far, p.y);
        return far;
    }

    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
};

TEST_F(FigureViewsWindow, TheViewFollowsTheConfigurationAndTheSelector) {
    ChooseConfiguration(LinksGnomonic);
    EXPECT_EQ(Fig().CmbVue->ItemIndex(), kViewSundial);
    EXPECT_TRUE(Fig().EdLat->Visible());
    // Nothing typed yet: the dial says what it lacks.
    EXPECT_EQ(Model().nothingToDraw, Msg(kFigureUnit, kMsgFigNoLatitude));

    ChooseConfiguration(LinksEphemerisOnly);
    EXPECT_EQ(Fig().CmbVue->ItemIndex(), kViewSunYear);
    EXPECT_FALSE(Fig().EdLat->Visible());
    EXPECT_EQ(Model().title, FormatMsg(Msg(kFigureUnit, kMsgFigSunYearTitle), {Shared().yearBoxText}));

    ChooseConfiguration(LinksNothing);
    EXPECT_EQ(Fig().CmbVue->ItemIndex(), kViewTriangle);

    // By hand, the view stays chosen until the configuration changes.
    test::ChooseItem(*Fig().CmbVue, kViewSunYear);
    EXPECT_NE(Model().title.find(Shared().yearBoxText), std::string::npos);
    test::Click(*form1_->BtRaz);
    EXPECT_EQ(Fig().CmbVue->ItemIndex(), kViewSunYear);
    ChooseConfiguration(LinksGnomonic);
    EXPECT_EQ(Fig().CmbVue->ItemIndex(), kViewSundial);
}

// The year box and the day of the ephemeris window redraw the sun's year at once.
TEST_F(FigureViewsWindow, TheSunsYearFollowsTheYearBoxAndTheDay) {
    ChooseConfiguration(LinksEphemerisOnly);
    TypeYear("2031");
    EXPECT_EQ(Shared().yearBoxText, "2031");
    EXPECT_EQ(Model().title, FormatMsg(Msg(kFigureUnit, kMsgFigSunYearTitle), {"2031"}));
    // The June solstice of 2031, as the search finds it, is labelled.
    const double june = FindExtremum(1, SunQuantityKind::Declination, 2031);
    EXPECT_TRUE(HasLabel(Model(), FormatDate(june, Msg(1, 29))));
    EXPECT_EQ(std::count_if(Model().markers.begin(), Model().markers.end(),
                            [](const FigureMarker& k) { return k.shape == MarkerShape::Ring; }),
              0);
    // A day typed in the ephemeris window is ringed on the three curves.
    test::Click(*form2_->ChkJo);
    test::TypeText(*form2_->EdJo, "14/7");
    test::FocusOn(*form2_->BtRaz);
    EXPECT_EQ(std::count_if(Model().markers.begin(), Model().markers.end(),
                            [](const FigureMarker& k) { return k.shape == MarkerShape::Ring; }),
              3);
    EXPECT_TRUE(HasLabel(Model(), FormatDate(DayNumber(2031, 7, 14), Msg(1, 29))));
    form2_->Hide();  // no window manager here: the ephemeris window would cover the picture
    SaveWindow(Fig(), "figure-sun-year.png");
}

// The dial takes its latitude from the triangle and its gnomon from the gnomonic window, and
// follows a new gnomon height as soon as it is typed.
TEST_F(FigureViewsWindow, TheDialFollowsTheLatitudeAndANewGnomonHeight) {
    ChooseConfiguration(LinksGnomonic);
    // The latitude is the third side of the linked triangle: find its row as the user does,
    // by the check box that is neither the site nor the azimuth nor a default value.
    const int side = 3 - Config().link[kLinkST] - (Config().link[kLinkAZ] - 3);
    EnterMain(side, "48°51");
    ASSERT_TRUE(LinkedLatitude().has_value());
    EXPECT_NEAR(*LinkedLatitude(), 48.85, 1e-12);
    EXPECT_EQ(Fig().EdLat->Text(), "48.85");
    EXPECT_EQ(Model().nothingToDraw, Msg(kFigureUnit, kMsgFigNoGnomon));

    const double eps = SunQuantity(SunQuantityKind::Declination,
                                   FindExtremum(1, SunQuantityKind::Declination, std::atoi(Shared().yearBoxText.c_str())), 0);
    for (const char* g : {"12.5", "33.3"}) {
        SCOPED_TRACE(g);
        EnterGnomon(g);
        ASSERT_TRUE(Model().nothingToDraw.empty());
        EXPECT_TRUE(Model().trueMillimetres);
        // The noon line reaches the December shadow of this gnomon.
        const double gnomon = std::atof(g);
        const auto december = DialShadow(48.85, gnomon, -eps, 0);
        ASSERT_TRUE(december.has_value());
        EXPECT_NEAR(NoonLineFarEnd(Model()), december->y, 1e-9 * gnomon);
    }
    // The strip: half hours add dashed lines; clock time adds the noon figure-eight.
    const auto dashed = [&] {
        return std::count_if(Model().polylines.begin(), Model().polylines.end(),
                             [](const FigurePolyline& l) { return l.style.dash == DashKind::Dashed; });
    };
    EXPECT_EQ(dashed(), 0);
    test::Click(*Fig().ChkDemi);
    EXPECT_GT(dashed(), 10);
    EXPECT_FALSE(HasLabel(Model(), Msg(kFigureUnit, kMsgFigClockNoon)));
    test::TypeText(*Fig().EdFuseau, "1");
    test::TypeText(*Fig().EdLong, "-2.35");
    test::Click(*Fig().ChkLegal);
    EXPECT_TRUE(HasLabel(Model(), Msg(kFigureUnit, kMsgFigClockNoon)));

    // With the shadow the gnomonic window casts for G = 10 at 14 h true solar time at the
    // equinox (the sundial configuration's example).
    EnterGnomon("10");
    test::Click(*form4_->ChkX);
    test::TypeText(*form4_->EdX, "8.77388");
    test::Click(*form4_->ChkY);
    test::TypeText(*form4_->EdY, "11.443");
    test::FocusOn(*form4_->BtRaz);
    EXPECT_TRUE(HasLabel(Model(), Msg(kFigureUnit, kMsgFigShadow)));
    form4_->Hide();
    SaveWindow(Fig(), "figure-sundial.png");
}

}  // namespace
}  // namespace kelvad
