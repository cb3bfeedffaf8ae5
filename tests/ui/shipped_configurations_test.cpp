// The shipped Kelvad.cnf in the real main window: each configuration is chosen, its worked
// example typed as a user would, and the results compared with a figure computed here
// independently (haversine distance and bearings, the direct altitude and azimuth formulas,
// the time-sight formula, the horizontal sundial's hour-line formula, Pythagoras), and with
// the example its description quotes.
//
// With KELVAD_SCREENSHOTS set to a directory, the main window under each configuration and
// the options dialog are saved there as PNG pictures.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/options_dialog.h"
#include "files/program_directory.h"
#include "state/shared_values.h"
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

constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * kPi / 180; }
double Deg(double rad) { return rad * 180 / kPi; }

// ---- Independent figures ---------------------------------------------------------------------

// Great-circle distance in degrees of arc, by the haversine formula.
double Haversine(double lat1, double lon1, double lat2, double lon2) {
    const double h = std::pow(std::sin(Rad(lat2 - lat1) / 2), 2) +
                     std::cos(Rad(lat1)) * std::cos(Rad(lat2)) * std::pow(std::sin(Rad(lon2 - lon1) / 2), 2);
    return Deg(2 * std::asin(std::sqrt(h)));
}

// Initial bearing from point 1 to point 2, 0..360 from north through east (longitudes east).
double Bearing(double lat1, double lon1, double lat2, double lon2) {
    const double dl = Rad(lon2 - lon1);
    const double y = std::sin(dl) * std::cos(Rad(lat2));
    const double x =
        std::cos(Rad(lat1)) * std::sin(Rad(lat2)) - std::sin(Rad(lat1)) * std::cos(Rad(lat2)) * std::cos(dl);
    return std::fmod(Deg(std::atan2(y, x)) + 360, 360);
}

// Altitude of the sun: sin h = sin φ sin δ + cos φ cos δ cos H.
double Altitude(double phi, double dec, double hourAngle) {
    return Deg(std::asin(std::sin(Rad(phi)) * std::sin(Rad(dec)) +
                         std::cos(Rad(phi)) * std::cos(Rad(dec)) * std::cos(Rad(hourAngle))));
}

// Azimuth from the south, positive westward: tan A = sin H / (sin φ cos H - cos φ tan δ).
double AzimuthFromSouth(double phi, double dec, double hourAngle) {
    return Deg(std::atan2(std::sin(Rad(hourAngle)),
                          std::sin(Rad(phi)) * std::cos(Rad(hourAngle)) - std::cos(Rad(phi)) * std::tan(Rad(dec))));
}

// Hour angle at which the sun has altitude h: cos H = (sin h - sin φ sin δ) / (cos φ cos δ).
double HourAngleAt(double phi, double dec, double h) {
    return Deg(std::acos((std::sin(Rad(h)) - std::sin(Rad(phi)) * std::sin(Rad(dec))) /
                         (std::cos(Rad(phi)) * std::cos(Rad(dec)))));
}

// ---- Screenshots -----------------------------------------------------------------------------

void SaveWindow(GtkWidget* window, const std::string& name) {
    const char* directory = std::getenv("KELVAD_SCREENSHOTS");
    if (!directory || !*directory) return;
    test::RunUntil([] { return false; }, 200);  // let it draw
    GdkWindow* w = gtk_widget_get_window(window);
    GdkRectangle frame;
    gdk_window_get_frame_extents(w, &frame);
    GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, frame.x, frame.y, 0,
                                                   0, frame.width, frame.height);
    ASSERT_NE(shot, nullptr);
    const std::string path = std::string(directory) + "/" + name;
    EXPECT_TRUE(gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr)) << path;
    g_object_unref(shot);
}

// ---- The fixture -----------------------------------------------------------------------------

class ShippedConfigurationsTest : public testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        Shared() = SharedValues{};
        SetUserRadius(1);
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
        std::remove(ProgramFile("Kelvad.ini").c_str());
        form_ = std::make_unique<TForm1>();
        test::ShowForm(*form_);
        ASSERT_TRUE(test::TakeDialogRecords().empty()) << "Kelvad.cnf is not beside the test program";
    }
    void TearDown() override {
        form_.reset();
        SetDialogs(nullptr);
        std::remove(ProgramFile("Kelvad.ini").c_str());
        EXPECT_EQ(test::PendingDialogSteps(), 0);
        EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }

    TForm1& F() { return *form_; }

    // Chooses the configuration named `name` as the user does.
    void Choose(const std::string& name) {
        const std::vector<std::string>& items = F().Conf->Items();
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i] == name) {
                // The list runs no change for the item it already shows: run the handler,
                // as choosing it again means applying it again.
                if (F().Conf->ItemIndex() == i) {
                    F().Conf->OnChange();
                } else {
                    test::ChooseItem(*F().Conf, i);
                }
                EXPECT_TRUE(test::TakeDialogRecords().empty());
                return;
            }
        ADD_FAILURE() << "no configuration " << name;
    }

    // Ticks a row if needed, types its value and leaves the entry.
    void Enter(int row, const std::string& text) {
        if (!F().Chk[row]->Checked()) test::Click(*F().Chk[row]);
        test::TypeText(*F().Ed[row], text);
        test::FocusOn(*F().BtRaz);
    }
    void Untick(int row) {
        if (F().Chk[row]->Checked()) test::Click(*F().Chk[row]);
    }
    // Empties the rows the last calculation wrote ("RàZ").
    void Reset() { test::Click(*F().BtRaz); }

    std::vector<DialogRecord> Calculate(const std::vector<DialogStep>& steps = {}) {
        test::ExpectDialogs(steps);
        test::Click(*F().BtCalcul);
        auto records = test::TakeDialogRecords();
        EXPECT_EQ(records.size(), steps.size());
        return records;
    }

    std::string Text(int row) { return F().Ed[row]->Text(); }

    // The value a row shows, read back from its text in its unit.
    double Shown(int row) {
        const ReadResult r = StrToVal(Text(row), NotationOf(row));
        EXPECT_FALSE(r.failed) << "row " << row << ": " << Text(row);
        return r.value;
    }

    // The row shows `expected` (the value it holds within 1e-9, its six-character text within
    // what the cut loses).
    void ExpectShown(int row, double expected, double textTolerance) {
        EXPECT_NEAR(DisplayVal(row), expected, 1e-9) << "row " << row;
        EXPECT_NEAR(Shown(row), expected, textTolerance) << "row " << row << ": " << Text(row);
    }

    // The description quotes `text`.
    void ExpectInInfo(const std::string& text) {
        EXPECT_NE(F().Info->Text().find(text), std::string::npos) << "Info does not quote " << text;
    }

    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (int row = 0; row < 6; ++row) captions.push_back(F().Chk[row]->Caption());
        return captions;
    }

    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(ShippedConfigurationsTest, TheListOffersEveryShippedConfiguration) {
    EXPECT_EQ(F().Conf->Items(),
              (std::vector<std::string>{"Triangle sphérique", "Orthodromie", "Position du Soleil",
                                        "Lever et coucher", "Droite de hauteur",
                                        "Cadran horizontal", "Triangle plan"}));
    EXPECT_EQ(Config().fileVersion, 1);
}

// Paris (48.8566 N, 2.3522 E) to New York (40.7128 N, 74.0060 W) and back.
TEST_F(ShippedConfigurationsTest, GreatCircleRoute) {
    Choose("Orthodromie");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Dist", "φD", "φA", "G", "Rf", "Ri"}));
    EXPECT_EQ(F().Uni[0]->Text(), "M");
    EXPECT_EQ(F().Uni[1]->Text(), "°°");
    EXPECT_EQ(F().Uni[3]->Text(), "°°");
    const double paris[2] = {48.8566, 2.3522}, newYork[2] = {40.7128, -74.0060};

    // Westward: G = 2.3522 + 74.0060 = 76.3582, positive to the west.
    Enter(1, "48.8566");
    Enter(2, "40.7128");
    Enter(3, "76.3582");
    Calculate();
    const double distance = Haversine(paris[0], paris[1], newYork[0], newYork[1]);
    ExpectShown(0, distance, 0.01 / 60);  // in M: within a hundredth of a mile
    EXPECT_NEAR(distance * 60, 3149.73, 0.01);
    ExpectShown(5, Bearing(paris[0], paris[1], newYork[0], newYork[1]), 0.001);
    // The final course is the reverse of the bearing from the arrival back to the departure.
    ExpectShown(4, std::fmod(Bearing(newYork[0], newYork[1], paris[0], paris[1]) + 180, 360), 0.001);
    SaveWindow(F().Window(), "configuration-route.png");

    // Eastward back: G negative, the courses below 180.
    Reset();
    Enter(1, "40.7128");
    Enter(2, "48.8566");
    Enter(3, "-76.3582");
    Calculate();
    ExpectShown(0, distance, 0.01 / 60);
    const double initial = Bearing(newYork[0], newYork[1], paris[0], paris[1]);
    EXPECT_LT(initial, 180);
    ExpectShown(5, initial, 0.001);
    ExpectShown(4, std::fmod(Bearing(paris[0], paris[1], newYork[0], newYork[1]) + 180, 360), 0.001);

    // The example of the description, typed as it is written there.
    Choose("Orthodromie");
    Enter(1, "48°51.4");
    Enter(2, "40°42.8");
    Enter(3, "76°21.5");
    Calculate();
    EXPECT_EQ(Text(0), "3149.71");
    EXPECT_EQ(Text(5), "291.794");
    EXPECT_EQ(Text(4), "233.704");
    ExpectInInfo("Dist 3149.71 M, Ri 291.794°, Rf 233.704°");
}

TEST_F(ShippedConfigurationsTest, SunAltitudeAndAzimuthLinkedToTheEphemeris) {
    Choose("Position du Soleil");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"h", "δ", "φ", "AH", "Zn", "q"}));
    EXPECT_EQ(Config().link[kLinkAH], 3);
    EXPECT_EQ(Config().link[kLinkDC], 1);
    for (int row : {1, 3}) {
        EXPECT_TRUE(F().Chk2[row]->Visible());
        EXPECT_EQ(F().Chk2[row]->Hint(), "Éphémérides du Soleil");
    }
    EXPECT_EQ(F().Uni[3]->Text(), "h");

    const double phi = 48.8566;
    struct Case {
        double dec;
        const char* hourAngle;  // in hours
        double h;               // degrees
    };
    for (const Case& c : {Case{20, "03:00:00", 45}, Case{-15.5, "-02:30:00", -37.5}, Case{23.44, "00:30:00", 7.5}}) {
        SCOPED_TRACE(c.hourAngle);
        Choose("Position du Soleil");
        Enter(2, "48.8566");
        Enter(1, GeneralFormat(c.dec, 6));
        Enter(3, c.hourAngle);
        Calculate();
        ExpectShown(0, Altitude(phi, c.dec, c.h), 0.0001);
        // Zn from north through east is the azimuth from the south plus 180.
        ExpectShown(4, AzimuthFromSouth(phi, c.dec, c.h) + 180, 0.001);
    }

    Choose("Position du Soleil");
    Enter(2, "48°51");
    Enter(1, "20");
    Enter(3, "03:00");
    Calculate();
    EXPECT_EQ(Text(0), "44.0093");
    EXPECT_EQ(Text(4), "247.496");
    EXPECT_EQ(Text(5), "40.3116");
    ExpectInInfo("h 44.0093°, Zn 247.496°, q 40.3116°");
    SaveWindow(F().Window(), "configuration-sun.png");
}

TEST_F(ShippedConfigurationsTest, SunriseAndSunsetAskTheSignOfTheHourAngle) {
    Choose("Lever et coucher");
    // h starts known at -0°50.
    EXPECT_TRUE(F().Chk[0]->Checked());
    EXPECT_EQ(Text(0), "-0°50");
    EXPECT_EQ(F().Uni[0]->Text(), "°°");
    EXPECT_TRUE(Tbol[0]);
    EXPECT_NEAR(DisplayVal(0), -50.0 / 60, 1e-12);

    Enter(2, "48°51");
    Enter(1, "23°26");
    const double phi = 48.85, dec = 23 + 26.0 / 60, h0 = -50.0 / 60;
    const double setting = HourAngleAt(phi, dec, h0);
    // The three sides are known: Kelvad asks the sign of AH; the second button is the sunset.
    auto records = Calculate({{DialogAction::Press, 2, ""}});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Valeur de AH (en h) :");
    ASSERT_EQ(records[0].buttons.size(), 2u);
    EXPECT_EQ(records[0].buttons[0].caption, "-08:05:20");
    EXPECT_EQ(records[0].buttons[1].caption, "08:05:20");
    ExpectShown(3, setting, 1.0 / 240);  // within a second of time
    ExpectShown(4, AzimuthFromSouth(phi, dec, setting) + 180, 0.001);
    EXPECT_EQ(Text(3), "08:05:20");
    EXPECT_EQ(Text(4), "308.393");
    SaveWindow(F().Window(), "configuration-sunrise.png");
    // The first button, the sunrise.
    records = Calculate({{DialogAction::Press, 1, ""}});
    ASSERT_EQ(records.size(), 1u);
    ExpectShown(3, -setting, 1.0 / 240);
    ExpectShown(4, AzimuthFromSouth(phi, dec, -setting) + 180, 0.001);
    EXPECT_EQ(Text(3), "-08:05:20");
    EXPECT_EQ(Text(4), "51.6065");
    ExpectInInfo("au coucher AH 08:05:20 et Zn 308.393°, au lever AH -08:05:20 et Zn 51.6065°");
}

TEST_F(ShippedConfigurationsTest, SextantSightLinkedToTheSunAltitude) {
    Choose("Droite de hauteur");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Ht", "δ", "φ", "AHL", "Z", "q"}));
    EXPECT_EQ(Config().link[kLinkHR], 0);
    EXPECT_TRUE(F().Chk2[0]->Visible());
    EXPECT_EQ(F().Chk2[0]->Hint(), "Hauteur du Soleil");
    EXPECT_EQ(Config().orientation, 0);  // no signs: hour angle and azimuth from 0 to 180

    // Computed altitude from the estimated position (the example of the description).
    Enter(2, "45°30");
    Enter(1, "20°10");
    Enter(3, "40");
    Calculate();
    ExpectShown(0, Altitude(45.5, 20 + 10.0 / 60, 40), 1e-5);
    ExpectShown(4, 180 - AzimuthFromSouth(45.5, 20 + 10.0 / 60, 40), 0.001);
    EXPECT_EQ(Text(0), "48°34°55.82");
    EXPECT_EQ(Text(4), "114.205");
    ExpectInInfo("Ht 48°34°55.82 et Z 114.205°");
    SaveWindow(F().Window(), "configuration-sextant.png");

    // Time sight: the true altitude 40° with latitude 45° and declination 20° gives the hour
    // angle, with no question (the signs are not in force).
    Untick(3);
    Reset();
    Enter(0, "40");
    Enter(1, "20");
    Enter(2, "45");
    Calculate();
    ExpectShown(3, HourAngleAt(45, 20, 40), 1e-5);
    EXPECT_NEAR(DisplayVal(3), 52.8856, 1e-4);
}

TEST_F(ShippedConfigurationsTest, HorizontalSundialLinkedToTheGnomonicWindow) {
    Choose("Cadran horizontal");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"h", "δ", "φ", "AH", "Az", "q"}));
    EXPECT_EQ(Config().link[kLinkST], 0);
    EXPECT_EQ(Config().link[kLinkAZ], 4);
    EXPECT_EQ(F().Chk2[4]->Hint(), "Projection gnomonique");
    EXPECT_EQ(F().Uni[3]->Text(), "hv");
    // The declination starts at the equinox.
    EXPECT_TRUE(Tbol[1]);
    EXPECT_EQ(Text(1), "0");

    const double phi = 48.85, g = 10;
    struct Case {
        const char* dec;
        double decDeg;
        const char* time;  // apparent solar time
        double hourAngle;
    };
    const Case cases[] = {{"0", 0, "14:00:00", 30}, {"23°26", 23 + 26.0 / 60, "09:00:00", -45},
                          {"-23°26", -(23 + 26.0 / 60), "15:00:00", 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Choose("Cadran horizontal");
        Enter(1, c.dec);
        Enter(2, "48°51");
        Enter(3, c.time);
        // The site and the azimuth go to the gnomonic window: their small boxes ticked.
        test::Click(*F().Chk2[0]);
        test::Click(*F().Chk2[4]);
        Calculate();
        EXPECT_TRUE(Tbol2[0]);
        EXPECT_TRUE(Tbol2[4]);
        const double h = DisplayVal(0), az = DisplayVal(4);
        EXPECT_GT(h, 0);  // the sun is up: there is a shadow
        ExpectShown(0, Altitude(phi, c.decDeg, c.hourAngle), 0.0001);
        ExpectShown(4, AzimuthFromSouth(phi, c.decDeg, c.hourAngle), 0.0001);
        // What the gnomonic window makes of them: the shadow of the gnomon's tip, X east and
        // Y north of its foot. The hour line joins it to the foot of the polar style, G / tan φ
        // south of the gnomon, and makes with the noon line tan θ = sin φ tan H, whatever the
        // declination.
        const double r = g / std::tan(Rad(h));
        const double x = r * std::sin(Rad(az)), y = r * std::cos(Rad(az));
        const double theta = Deg(std::atan2(x, y + g / std::tan(Rad(phi))));
        EXPECT_NEAR(theta, Deg(std::atan(std::sin(Rad(phi)) * std::tan(Rad(c.hourAngle)))), 1e-9);
        if (c.hourAngle == 30) {
            EXPECT_EQ(Text(0), "34.7413");
            EXPECT_EQ(Text(4), "37.4789");
            EXPECT_EQ(GeneralFormat(x, 6), "8.77388");
            EXPECT_EQ(GeneralFormat(y, 6), "11.443");
            ExpectInInfo("h 34.7413° et Az 37.4789° ; avec G = 10, l'ombre est en X 8.77388, Y 11.443");
            SaveWindow(F().Window(), "configuration-sundial.png");
        }
    }
}

TEST_F(ShippedConfigurationsTest, PlaneTriangle) {
    Choose("Triangle plan");
    EXPECT_TRUE(Config().plane);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(F().Uni[row]->Items(), (std::vector<std::string>{"m", "Km", "M"}));
        EXPECT_EQ(F().Uni[row]->Text(), "m");
    }
    Enter(0, "3");
    Enter(1, "4");
    Enter(2, "5");
    Calculate();
    ExpectShown(3, Deg(std::atan2(3, 4)), 0.0001);
    ExpectShown(4, Deg(std::atan2(4, 3)), 0.0001);
    ExpectShown(5, 90, 1e-9);
    EXPECT_EQ(Text(3), "36.8698");
    EXPECT_EQ(Text(4), "53.1301");
    EXPECT_EQ(Text(5), "90");
    ExpectInInfo("A 36.8698°, B 53.1301°, C 90°");
    SaveWindow(F().Window(), "configuration-plane.png");
    // a = 3 m with the angles 30° and 60° at its ends: the law of sines, in metres.
    Reset();
    for (int row : {1, 2}) Untick(row);
    Enter(4, "30");
    Enter(5, "60");
    Calculate();
    constexpr double kMetre = 0.000009;
    EXPECT_NEAR(DisplayVal(3), 90, 1e-9);
    EXPECT_NEAR(DisplayVal(1) / kMetre, 3 * std::sin(Rad(30)), 1e-9);
    EXPECT_NEAR(DisplayVal(2) / kMetre, 3 * std::sin(Rad(60)), 1e-9);
    EXPECT_EQ(Text(1), "1.5");
    EXPECT_EQ(Text(2), "2.59807");
}

// Not a configuration, but the same pictures: the options dialog over the main window.
TEST_F(ShippedConfigurationsTest, OptionsDialogPicture) {
    DialogStep ok{DialogAction::PressCaption, 1, "OK"};
    ok.before = [] {
        OptionsDialogControls* c = OpenOptionsDialog();
        ASSERT_NE(c, nullptr);
        SaveWindow(c->dialog->Window(), "options-dialog.png");
    };
    test::ExpectDialogs({ok});
    F().MConst->Click();
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    std::remove(ProgramFile("Kelvad.ini").c_str());
}

}  // namespace
}  // namespace kelvad
