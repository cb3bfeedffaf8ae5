// The window "Point astronomique" beside the real main window under Xvfb, driven as a user
// would: the sights are made from a known position with the program's own sun model and
// reduction worked backwards, typed into the real rows, and "Calculer" must give that position
// back; bad sights are refused by name and change nothing; the plotting sheet and the working
// follow the fix into the figure window, and the sheet's export puts the fix where the window's
// numbers say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include <glib.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include "altitude/fix_window.h"
#include "altitude/sight_reduction.h"
#include "ephemeris/solar_model.h"
#include "figure/figure_draw_gtk.h"
#include "figure/figure_window.h"
#include "figure/plotting_sheet.h"
#include "messages/fix_messages.h"
#include "messages/message_tables.h"
#include "values/notation.h"
#include "aux_window_fixture.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {

using test::DialogAction;
using test::DialogRecord;
using test::DialogStep;

constexpr double kRad = std::numbers::pi / 180;
constexpr double kTenthOfMinute = 0.1 / 60;

struct Place {
    double latitude, longitude;  // longitude west positive
};

// A sight as the navigator takes it: date, zone clock and zone, limb, eye height, collimation.
struct Shot {
    int day, month, year;
    double time, zone;  // hours; universal time = time - zone
    int limb;
    double eye, collimation;
};

// The sextant reading of a sight taken at `at`: the sun's true altitude there (its place from
// the program's sun model), less the limb correction, raised by the refraction to the apparent
// altitude, plus the dip, less the collimation.
double InstrumentAt(const Shot& s, Place at) {
    const double day = DayNumber(s.year, s.month, s.day), ut = (s.time - s.zone) * 15;
    const SunDeclinationAndTime sun = SunQuantities(ChosenSunModel(), day, ut);
    const double lha = sun.equationOfTime + ut - 180 - at.longitude;
    const double ho = std::asin(std::sin(at.latitude * kRad) * std::sin(sun.declination * kRad) +
                                std::cos(at.latitude * kRad) * std::cos(sun.declination * kRad) * std::cos(lha * kRad)) /
                      kRad;
    return SearchApparentAltitude(ho - LimbCorrection(s.limb)).apparent + Dip(s.eye) - s.collimation;
}

std::string Clock(double hours) {
    const long long seconds = std::llround(hours * 3600);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// The sights' texts as the user types them.
SightTexts TextsOf(const Shot& s, Place at) {
    return {std::to_string(s.day) + "/" + std::to_string(s.month) + "/" + std::to_string(s.year), Clock(s.time),
            GeneralFormat(s.zone, 6), FixedText(InstrumentAt(s, at), 10), s.limb, FixedText(s.collimation, 10),
            GeneralFormat(s.eye, 6)};
}

double Angle(const std::string& text) {
    const ReadResult r = SexaToVal(text, Msg(1, 50));
    EXPECT_FALSE(r.failed) << text;
    return r.value;
}

// Where the ship is (it lies stopped), where its DR puts it, and two sights three hours apart
// in June, whose azimuths cross well.
constexpr Place kTruth{47.5, 5.25};
constexpr Place kDeadReckoning{47.6, 5.0};
const Shot kMorning{21, 6, 2024, 10.5, 2, 1, 3.0, 0.5 / 60};
const Shot kAfternoon{21, 6, 2024, 15.5, 2, 2, 3.0, 0};

class FixWindowTest : public test::AuxWindowTest<FixWindow> {
protected:
    FixWindowTest() : AuxWindowTest("KelvadFixTest.cnf") {}

    void SetUp() override {
        AuxWindowTest::SetUp();
        gchar* made = g_dir_make_tmp("kelvad-fix-XXXXXX", nullptr);
        ASSERT_NE(made, nullptr);
        directory_ = std::string(made) + "/";
        g_free(made);
        // The file chooser would record every export in the user's recent files.
        g_object_set(gtk_settings_get_default(), "gtk-recent-files-max-age", 0, nullptr);
        test::ShowForm(*form_);
    }
    void TearDown() override {
        AuxWindowTest::TearDown();
        if (GDir* dir = g_dir_open(directory_.c_str(), 0, nullptr)) {
            while (const char* name = g_dir_read_name(dir)) std::remove((directory_ + name).c_str());
            g_dir_close(dir);
        }
        g_rmdir(directory_.c_str());
    }

    void Type(Entry& entry, const std::string& text) {
        test::TypeText(entry, text);
        test::FocusOn(*form_->latitudeEntry);
    }
    // Types a sight into row `index` through its entries and its limb list.
    void TypeSight(int index, const SightTexts& t) {
        SightRow& row = *form_->sights[static_cast<std::size_t>(index)];
        Type(*row.date, t.date);
        Type(*row.time, t.time);
        Type(*row.zone, t.zone);
        Type(*row.instrument, t.instrument);
        if (row.limb->ItemIndex() != t.limbItem) test::ChooseItem(*row.limb, t.limbItem);
        Type(*row.collimation, t.collimation);
        Type(*row.eyeHeight, t.eyeHeight);
    }
    void TypeTwoSights() {
        Type(*form_->latitudeEntry, "47°36");
        Type(*form_->longitudeEntry, "5");
        TypeSight(0, TextsOf(kMorning, kTruth));
        TypeSight(1, TextsOf(kAfternoon, kTruth));
    }
    // Presses "Calculer", answering the dialogs it opens with `steps`.
    std::vector<DialogRecord> Calculate(const std::vector<DialogStep>& steps = {}) {
        test::ExpectDialogs(steps);
        test::Click(*form_->calculateButton);
        auto records = test::TakeDialogRecords();
        EXPECT_EQ(records.size(), steps.size());
        return records;
    }
    // Everything the window shows as results.
    std::vector<std::string> ShownResults() const {
        std::vector<std::string> shown{form_->fixLatitude->Text(), form_->fixLongitude->Text(),
                                       form_->residualsLabel->Caption(), form_->cutLabel->Caption()};
        for (const auto& s : form_->sights) shown.push_back(s->result->Caption());
        return shown;
    }

    std::string directory_;
};

TEST_F(FixWindowTest, MenuCreatesTheWindowOnFirstUse) {
    EXPECT_EQ(OpenedFixWindow(), nullptr);
    ASSERT_NE(main_->MFix, nullptr);
    EXPECT_EQ(main_->MFix->Caption(), "Point astronomique");
    EXPECT_EQ(main_->MFix->Shortcut(), 'P');
    main_->MFix->Click();
    FixWindow* opened = OpenedFixWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->Visible());
    EXPECT_EQ(opened->Caption(), "Point astronomique");
    EXPECT_EQ(opened->sights.size(), 2u);
    EXPECT_EQ(opened->calculateButton->Caption(), "Calculer");
    main_->MFix->Click();
    EXPECT_EQ(OpenedFixWindow(), opened);
}

TEST_F(FixWindowTest, TwoTypedSightsGiveBackThePositionTheyWereTakenAt) {
    TypeTwoSights();
    Calculate();

    // The fix as the window shows it, within a tenth of a minute of the truth.
    const double latitude = Angle(form_->fixLatitude->Text()), longitude = Angle(form_->fixLongitude->Text());
    EXPECT_NEAR(latitude, kTruth.latitude, kTenthOfMinute);
    EXPECT_NEAR(longitude, kTruth.longitude, kTenthOfMinute);
    // Each sight's results in its row; the lines agree at the fix, with a good cut.
    ASSERT_TRUE(form_->Shown().has_value());
    const FixResult& fix = *form_->Shown();
    ASSERT_EQ(fix.sights.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const ReducedSight& s = fix.sights[static_cast<std::size_t>(i)];
        EXPECT_EQ(form_->sights[static_cast<std::size_t>(i)]->result->Caption(), SightResultText(i, s));
        EXPECT_NEAR(s.residual, 0, 0.1);
        EXPECT_NE(form_->sights[static_cast<std::size_t>(i)]->result->Caption().find(AngleText(s.observed)),
                  std::string::npos);
    }
    EXPECT_GT(std::fabs(std::remainder(fix.sights[0].azimuth - fix.sights[1].azimuth, 180.0)), 30);
    EXPECT_EQ(form_->residualsLabel->Caption(), FixResidualsText(fix));
    EXPECT_EQ(form_->cutLabel->Caption(), "");

    // The figure window's plotting sheet draws that fix, where the window's numbers put it.
    FigureWindow& figure = ShowFigureWindow(HandedTriangle{});
    test::ChooseItem(*figure.viewList, FigureWindow::kViewPlottingSheet);
    const FigureModel& sheet = figure.Model();
    ASSERT_TRUE(sheet.nothingToDraw.empty()) << sheet.nothingToDraw;
    const FigurePoint expected = SheetPoint({fix.drLatitude, fix.drLongitude}, latitude, longitude);
    bool found = false;
    for (const FigureMarker& m : sheet.markers)
        if (m.shape == MarkerShape::Ring && std::hypot(m.at.x - expected.x, m.at.y - expected.y) < 0.01) found = true;
    EXPECT_TRUE(found) << "no fix mark at " << expected.x << ", " << expected.y;

    // The working view lays out each sight's form, under its heading.
    test::ChooseItem(*figure.viewList, FigureWindow::kViewWorking);
    const WorkingSheet& working = figure.Sheet();
    ASSERT_FALSE(working.Empty()) << working.nothingToShow;
    for (int i = 0; i < 2; ++i) {
        const SightTexts t = TextsOf(i == 0 ? kMorning : kAfternoon, kTruth);
        const std::string heading =
            FormatMsg(Msg(kFixUnit, kFixWorkingSight), {std::to_string(i + 1), t.date, t.time});
        EXPECT_TRUE(std::any_of(working.lines.begin(), working.lines.end(), [&](const WorkingLine& l) {
            return l.style == WorkingLine::Style::Heading && l.text == heading;
        })) << heading;
    }
}

// Rows come and go: a new row under the others with its date focused, a removed row takes its
// entries with it and the rows below move up; results of other rows no longer stand.
TEST_F(FixWindowTest, SightRowsAreAddedAndRemoved) {
    TypeTwoSights();
    Calculate();
    ASSERT_FALSE(form_->fixLatitude->Text().empty());
    const int height = form_->Height();
    test::Click(*form_->addButton);
    ASSERT_EQ(form_->sights.size(), 3u);
    EXPECT_TRUE(form_->sights[2]->date->Focused());
    EXPECT_GT(form_->sights[2]->date->Top(), form_->sights[1]->date->Top());
    EXPECT_GT(form_->Height(), height);
    EXPECT_GT(form_->addButton->Top(), form_->sights[2]->result->Top());
    EXPECT_EQ(form_->fixLatitude->Text(), "");
    EXPECT_FALSE(form_->Shown().has_value());

    const std::string second = form_->sights[1]->time->Text();
    const int firstTop = form_->sights[0]->date->Top();
    test::Click(*form_->sights[0]->remove);
    ASSERT_EQ(form_->sights.size(), 2u);
    EXPECT_EQ(form_->sights[0]->time->Text(), second);
    EXPECT_EQ(form_->sights[0]->date->Top(), firstTop);
    EXPECT_EQ(form_->sights[1]->date->Text(), "");
    EXPECT_EQ(form_->Height(), height);

    // Both rows filled again: the fix comes back.
    TypeSight(0, TextsOf(kMorning, kTruth));
    TypeSight(1, TextsOf(kAfternoon, kTruth));
    Calculate();
    EXPECT_NEAR(Angle(form_->fixLatitude->Text()), kTruth.latitude, kTenthOfMinute);
}

// The plotting sheet draws the fix only while the window holds what it was calculated from:
// a value typed since, a limb chosen, a row added or removed leave it without a fix to draw,
// as a typed row leaves the triangle; the value typed back, or "Calculer", draws it again.
TEST_F(FixWindowTest, PlottingSheetGoesStaleWhenAValueIsTyped) {
    TypeTwoSights();
    Calculate();
    FigureWindow& figure = ShowFigureWindow(HandedTriangle{});
    test::ChooseItem(*figure.viewList, FigureWindow::kViewPlottingSheet);
    const std::string stale = Msg(kFigureUnit, kMsgFigStale);
    ASSERT_TRUE(figure.Model().nothingToDraw.empty()) << figure.Model().nothingToDraw;

    SightRow& second = *form_->sights[1];
    const std::string reading = second.instrument->Text();
    Type(*second.instrument, "40");
    EXPECT_EQ(figure.Model().nothingToDraw, stale);
    Type(*second.instrument, reading);
    EXPECT_TRUE(figure.Model().nothingToDraw.empty()) << figure.Model().nothingToDraw;

    Type(*form_->speedEntry, "6");
    EXPECT_EQ(figure.Model().nothingToDraw, stale);
    Type(*form_->speedEntry, "");
    EXPECT_TRUE(figure.Model().nothingToDraw.empty());

    test::ChooseItem(*second.limb, second.limb->ItemIndex() == 1 ? 2 : 1);
    EXPECT_EQ(figure.Model().nothingToDraw, stale);
    Calculate();
    EXPECT_TRUE(figure.Model().nothingToDraw.empty()) << figure.Model().nothingToDraw;

    test::Click(*form_->addButton);
    EXPECT_EQ(figure.Model().nothingToDraw, stale);
    test::Click(*form_->sights[2]->remove);
    EXPECT_TRUE(figure.Model().nothingToDraw.empty()) << figure.Model().nothingToDraw;
    test::Click(*form_->sights[0]->remove);
    EXPECT_EQ(figure.Model().nothingToDraw, stale);
}

// Sights are added while the window, "Calculer" and the fix below them, stays on the screen
// (moving up when it grows past its bottom); then "Ajouter une visée" says why it waits, until
// a sight is removed.
TEST_F(FixWindowTest, SightsAreAddedWhileTheWindowFitsTheScreen) {
    const int screen = ScreenSize().height;
    while (form_->addButton->Enabled() && form_->sights.size() < 100) test::Click(*form_->addButton);
    const std::size_t most = form_->sights.size();
    ASSERT_LT(most, 100u);
    EXPECT_GE(most, 4u);
    EXPECT_LE(form_->Top() + form_->Height(), screen);
    EXPECT_GE(form_->Top(), 0);
    EXPECT_EQ(form_->addButton->Hint(), Msg(kFixUnit, kFixNoRoomForSight));
    test::MouseClick(form_->addButton->Widget());
    ProcessPendingEvents();
    EXPECT_EQ(form_->sights.size(), most);
    test::Click(*form_->sights[0]->remove);
    EXPECT_TRUE(form_->addButton->Enabled());
    EXPECT_EQ(form_->addButton->Hint(), "");
    // The same click as above, on the button enabled again, adds the row.
    test::MouseClick(form_->addButton->Widget());
    EXPECT_TRUE(test::RunUntil([&] { return form_->sights.size() == most; }));
}

// A sight the fix cannot use is named in the message, and the window keeps what it showed.
TEST_F(FixWindowTest, BadSightIsNamedAndChangesNothing) {
    TypeTwoSights();
    Calculate();
    ASSERT_FALSE(form_->fixLatitude->Text().empty());
    const std::vector<std::string> before = ShownResults();
    const unsigned handing = LatestFix() ? LatestFix()->handing : 0;
    ASSERT_NE(handing, 0u);

    struct Spoiled {
        const char* name;
        int sight;
        std::string date, time;
    };
    const Spoiled cases[] = {
        {"30 February", 1, "30/2/2024", "15:30:00"},
        {"a year the sun model does not cover", 1, "21/6/1850", "15:30:00"},
        {"the sun below the horizon at the DR", 0, "21/6/2024", "02:00:00"},
    };
    for (const Spoiled& c : cases) {
        SCOPED_TRACE(c.name);
        SightRow& row = *form_->sights[static_cast<std::size_t>(c.sight)];
        const std::string date = row.date->Text(), time = row.time->Text();
        Type(*row.date, c.date);
        Type(*row.time, c.time);
        const std::vector<DialogRecord> shown = Calculate({DialogStep(DialogAction::Press, 1)});
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, KindCaption(MessageKind::Error));
        EXPECT_NE(shown[0].text.find(SightName(c.sight)), std::string::npos) << shown[0].text;
        EXPECT_EQ(ShownResults(), before);
        ASSERT_NE(LatestFix(), nullptr);
        EXPECT_EQ(LatestFix()->handing, handing);
        Type(*row.date, date);
        Type(*row.time, time);
    }
}

// The export answers the file chooser with `path`.
DialogStep SaveAs(const std::string& path) {
    return DialogStep(DialogAction::Enter, 1, {}, [path] {
        GtkWidget* chooser = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
            if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
                chooser = GTK_WIDGET(w->data);
        g_list_free(windows);
        ASSERT_NE(chooser, nullptr);
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), path.c_str());
    });
}

// The bounding box of the SVG paths drawn in `colour` ("rgb(85%,0%,0%)"), in the file's units.
struct Box {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
};
Box PathsOfColour(const std::string& svg, const std::string& colour) {
    Box box;
    const std::regex path(R"(<path[^>]*>)");
    const std::regex data(R"re(\bd="([^"]*)")re");
    const std::regex pair(R"(([-0-9.]+)\s+([-0-9.]+))");
    for (auto p = std::sregex_iterator(svg.begin(), svg.end(), path); p != std::sregex_iterator(); ++p) {
        const std::string element = p->str();
        std::smatch d;
        if (element.find(colour) == std::string::npos || !std::regex_search(element, d, data)) continue;
        const std::string points = d[1].str();
        for (auto q = std::sregex_iterator(points.begin(), points.end(), pair); q != std::sregex_iterator(); ++q) {
            const double x = std::stod((*q)[1].str()), y = std::stod((*q)[2].str());
            box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

TEST_F(FixWindowTest, PlottingSheetExportPutsTheFixWhereTheNumbersSay) {
    TypeTwoSights();
    Calculate();
    const double latitude = Angle(form_->fixLatitude->Text()), longitude = Angle(form_->fixLongitude->Text());
    FigureWindow& figure = ShowFigureWindow(HandedTriangle{});
    test::ChooseItem(*figure.viewList, FigureWindow::kViewPlottingSheet);
    const FixResult& fix = *form_->Shown();
    const FigurePoint at = SheetPoint({fix.drLatitude, fix.drLongitude}, latitude, longitude);

    const std::string png = directory_ + "sheet.png", svg = directory_ + "sheet.svg";
    for (const std::string& path : {png, svg}) {
        test::ExpectDialogs({SaveAs(path)});
        test::Click(*figure.exportButton);
        ASSERT_EQ(test::TakeDialogRecords().size(), 1u) << path;
    }

    // The picture: the fix's red dot at the point the transform of the drawing gives.
    GError* error = nullptr;
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(png.c_str(), &error);
    ASSERT_NE(picture, nullptr) << (error ? error->message : "");
    const ExportSize size = ExportSizeOf(figure.Model(), FigureFormat::Png);
    const FigurePoint pixel = FigurePlacement(figure.Model(), 0, 0, size.width, size.height).ToOutput(at);
    const int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);
    ASSERT_TRUE(x >= 0 && y >= 0 && x < gdk_pixbuf_get_width(picture) && y < gdk_pixbuf_get_height(picture));
    const guchar* p = gdk_pixbuf_get_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture) +
                      x * gdk_pixbuf_get_n_channels(picture);
    EXPECT_GT(p[0], 180);
    EXPECT_LT(p[1], 60);
    EXPECT_LT(p[2], 60);
    g_object_unref(picture);

    // The drawing: the fix's marks (its colour alone) centred on the same point, in points.
    const ExportSize page = ExportSizeOf(figure.Model(), FigureFormat::Svg);
    const FigurePoint point = FigurePlacement(figure.Model(), 0, 0, page.width, page.height).ToOutput(at);
    const Box box = PathsOfColour(test::ReadWhole(svg), "rgb(85%,0%,0%)");
    ASSERT_LT(box.minX, box.maxX) << "no path in the fix's colour";
    EXPECT_NEAR((box.minX + box.maxX) / 2, point.x, 1.0);
    EXPECT_NEAR((box.minY + box.maxY) / 2, point.y, 1.0);

    if (const char* shots = std::getenv("KELVAD_SCREENSHOTS"); shots && *shots) {
        for (auto [window, name] : {std::pair<GtkWidget*, const char*>{form_->Window(), "fix-window.png"},
                                    {figure.Window(), "figure-plotting-sheet.png"}}) {
            gtk_window_move(GTK_WINDOW(window), 0, 0);
            gtk_window_present(GTK_WINDOW(window));
            test::RunUntil([] { return false; }, 300);
            gdk_window_invalidate_rect(gtk_widget_get_window(window), nullptr, TRUE);
            gdk_window_process_all_updates();
            test::RunUntil([] { return false; }, 300);
            GdkRectangle frame;
            gdk_window_get_frame_extents(gtk_widget_get_window(window), &frame);
            GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, frame.x,
                                                           frame.y, 0, 0, frame.width, frame.height);
            ASSERT_NE(shot, nullptr);
            EXPECT_TRUE(gdk_pixbuf_save(shot, (std::string(shots) + "/" + name).c_str(), "png", nullptr, nullptr));
            g_object_unref(shot);
        }
    }
}

}  // namespace
}  // namespace kelvad
