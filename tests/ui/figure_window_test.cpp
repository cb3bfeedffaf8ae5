// The figure window beside the real main window, in a program directory of its own: opened
// by its menu shortcut, it follows calculations, resets, unit and configuration changes;
// it exports through the real file chooser to PNG, SVG and PDF files that other programs
// read; the drawing on an image surface shows the triangle where the model puts it.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/wait.h>

#include "altitude/altitude_window.h"
#include "app/main_window.h"
#include "drivers/ephemeris_driver.h"
#include "drivers/gnomonic_driver.h"
#include "drivers/sight_driver.h"
#include "files/program_directory.h"
#include "ephemeris/ephemeris_window.h"
#include "ephemeris/solar_model.h"
#include "figure/dial_sheet.h"
#include "figure/figure_draw_gtk.h"
#include "figure/figure_inputs.h"
#include "figure/calculation_record.h"
#include "figure/figure_window.h"
#include "figure/sundial.h"
#include "gnomonic/gnomonic_window.h"
#include "figure/triangle_figure.h"
#include "figure/working_draw_gtk.h"
#include "figure/working_sheet.h"
#include "messages/figure_messages.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "messages/working_messages.h"
#include "state/configuration_state.h"
#include "state/shared_values.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "values/row_rules.h"
#include "aux_window_fixture.h"
#include "file_size_limit.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {

using test::DialogAction;
using test::DialogRecord;
using test::DialogStep;

using test::ReadWhole;

// Saves a window as the screen shows it into $KELVAD_SCREENSHOTS, when set.
void SaveScreenshot(GtkWidget* window, const std::string& name) {
    const char* directory = std::getenv("KELVAD_SCREENSHOTS");
    if (!directory || !*directory) return;
    // Wholly on the screen, which is what is read.
    gtk_window_move(GTK_WINDOW(window), 0, 0);
    test::RunUntil([] { return false; }, 100);
    // Everything painted afresh before the screen is read.
    gdk_window_invalidate_rect(gtk_widget_get_window(window), nullptr, TRUE);
    gdk_window_process_all_updates();
    gdk_flush();
    test::RunUntil([] { return false; }, 300);
    GdkRectangle frame;
    gdk_window_get_frame_extents(gtk_widget_get_window(window), &frame);
    GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, frame.x, frame.y,
                                                   0, 0, frame.width, frame.height);
    ASSERT_NE(shot, nullptr);
    const std::string path = std::string(directory) + "/" + name;
    EXPECT_TRUE(gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr)) << path;
    g_object_unref(shot);
}

class FigureWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The shipped configurations and language file, copied into a directory of the test's
        // own: nothing beside the built program is read for settings or written.
        const std::string shipped = ProgramDirectory();
        previousDirectory_ = shipped;
        gchar* made = g_dir_make_tmp("kelvad-figure-XXXXXX", nullptr);
        ASSERT_NE(made, nullptr);
        directory_ = std::string(made) + "/";
        g_free(made);
        for (const char* name : {"Kelvad.cnf", "LangageEN.lng"})
            std::ofstream(directory_ + name, std::ios::binary) << ReadWhole(shipped + name);
        SetProgramDirectoryForTests(directory_);

        // The file chooser would record every export in the user's recent files.
        g_object_set(gtk_settings_get_default(), "gtk-recent-files-max-age", 0, nullptr);

        test::ResetProgramState();
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
        main_ = std::make_unique<TForm1>();
        test::ShowForm(*main_);
    }

    void TearDown() override {
        main_.reset();
        SetDialogs(nullptr);
        SetProgramDirectoryForTests(previousDirectory_);  // the test program's own
        if (GDir* dir = g_dir_open(directory_.c_str(), 0, nullptr)) {
            while (const gchar* name = g_dir_read_name(dir)) g_remove((directory_ + name).c_str());
            g_dir_close(dir);
        }
        g_rmdir(directory_.c_str());
        EXPECT_EQ(test::PendingDialogSteps(), 0);
        EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }

    TForm1& F() { return *main_; }

    // Ctrl+F in the main window, as the user opens the figure.
    FigureWindow& OpenFigure() {
        test::PressKey(F(), 'f', true);
        FigureWindow* figure = OpenedFigureWindow();
        EXPECT_NE(figure, nullptr);
        if (figure) test::RunUntil([figure] { return gtk_widget_get_mapped(figure->Window()) != FALSE; });
        test::RunUntil([] { return false; }, 100);
        return *figure;
    }

    void Enter(int row, const std::string& text) {
        if (!F().Chk[row]->Checked()) test::Click(*F().Chk[row]);
        test::TypeText(*F().Ed[row], text);
        test::FocusOn(*F().BtRaz);
    }

    void Calculate(const std::vector<DialogStep>& steps = {}) {
        test::ExpectDialogs(steps);
        test::Click(*F().BtCalcul);
        EXPECT_EQ(test::TakeDialogRecords().size(), steps.size());
    }

    void ChooseConfiguration(const std::string& name) {
        const std::vector<std::string>& items = F().Conf->Items();
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i] == name) {
                test::ChooseItem(*F().Conf, i);
                return;
            }
        ADD_FAILURE() << "no configuration " << name;
    }

    // A triangle of one solution, drawn in the figure.
    void SolveATriangle() {
        Enter(0, "50");
        Enter(1, "60");
        Enter(5, "33.3");
        Calculate();
    }

    // The names in the test's directory, hidden ones included, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (GDir* dir = g_dir_open(directory_.c_str(), 0, nullptr)) {
            while (const gchar* name = g_dir_read_name(dir)) names.push_back(name);
            g_dir_close(dir);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The texts of the figure's labels.
    static std::vector<std::string> Labels(const FigureWindow& figure) {
        std::vector<std::string> texts;
        for (const FigureLabel& l : figure.Model().labels) texts.push_back(l.text);
        return texts;
    }
    static bool HasLabel(const FigureWindow& figure, const std::string& text) {
        const auto texts = Labels(figure);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Waits until the drawing area has painted again after `before` paintings.
    static bool Repainted(const FigureWindow& figure, int before) {
        return test::RunUntil([&] { return figure.Figure->DrawCount() > before; });
    }

    std::string directory_;
    std::string previousDirectory_;
    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> main_;
};

TEST_F(FigureWindowTest, CreatedOnlyWhenAskedForAndOpenedByCtrlF) {
    EXPECT_EQ(OpenedFigureWindow(), nullptr);
    EXPECT_EQ(F().MFigure->Caption(), "&Figure");
    EXPECT_EQ(F().MFigure->Shortcut(), 'F');
    FigureWindow& figure = OpenFigure();
    EXPECT_TRUE(figure.Visible());
    EXPECT_EQ(figure.Caption(), "Figure");
    EXPECT_EQ(figure.viewList->Items(),
              (std::vector<std::string>{Msg(kFigureUnit, kMsgFigViewTriangle), Msg(kFigureUnit, kMsgFigViewSunYear),
                                        Msg(kFigureUnit, kMsgFigViewSundial), WorkMsg(kWorkTitle),
                                        Msg(kFixUnit, kFixSheetView)}));
    EXPECT_EQ(figure.Model().nothingToDraw, Msg(kFigureUnit, kMsgFigFewValues));
    // F1 still opens the help, not the figure: the shortcut is Ctrl+F only.
    EXPECT_EQ(F().MAide->Shortcut(), 0);
}

TEST_F(FigureWindowTest, FollowsCalculationUnitChangeResetAndConfiguration) {
    FigureWindow& figure = OpenFigure();
    Enter(0, "50");
    Enter(1, "60");
    Enter(5, "33.3");
    int painted = figure.Figure->DrawCount();
    Calculate();
    EXPECT_TRUE(figure.Model().nothingToDraw.empty());
    EXPECT_TRUE(Repainted(figure, painted));
    EXPECT_TRUE(HasLabel(figure, "a = 50°"));
    EXPECT_TRUE(HasLabel(figure, "C = 33.3°"));
    EXPECT_TRUE(HasLabel(figure, "c = " + F().Ed[2]->Text() + "°")) << F().Ed[2]->Text();

    // A unit change in a row: the label speaks the new unit.
    test::ChooseItem(*F().Uni[0], 2);  // rad
    EXPECT_TRUE(HasLabel(figure, "a = " + F().Ed[0]->Text() + " rad")) << F().Ed[0]->Text();

    // Reset: the computed rows are empty, so is the figure.
    painted = figure.Figure->DrawCount();
    test::Click(*F().BtRaz);
    EXPECT_EQ(figure.Model().nothingToDraw, Msg(kFigureUnit, kMsgFigFewValues));
    EXPECT_TRUE(Repainted(figure, painted));

    // A calculation with no solution says so (a is still in radians: 0.35 rad is about 20°).
    Enter(0, "0.35");
    test::Click(*F().Chk[5]);  // unticks C
    Enter(3, "40");
    test::ExpectDialogs({DialogStep(DialogAction::Press, 1)});
    test::Click(*F().BtCalcul);
    const std::vector<DialogRecord> noSolution = test::TakeDialogRecords();
    ASSERT_EQ(noSolution.size(), 1u);
    EXPECT_EQ(noSolution[0].text, Msg(1, 21));
    EXPECT_EQ(figure.Model().nothingToDraw, Msg(kFigureUnit, kMsgFigNoSolution));

    // A configuration change empties the rows: nothing to draw until the next calculation,
    // which draws with the configuration's names.
    Calculate({DialogStep(DialogAction::Press, 1)});
    ChooseConfiguration("Triangle plan");
    EXPECT_EQ(figure.Model().nothingToDraw, Msg(kFigureUnit, kMsgFigFewValues));
    Enter(0, "3");
    Enter(1, "4");
    Enter(2, "5");
    Calculate();
    EXPECT_TRUE(HasLabel(figure, "C = 90°"));
    EXPECT_TRUE(HasLabel(figure, "c = 5 m"));
    // The plane figure has its scale bar in metres.
    bool bar = false;
    for (const std::string& t : Labels(figure)) bar = bar || (t.ends_with(" m") && t.find('=') == std::string::npos);
    EXPECT_TRUE(bar);
    SaveScreenshot(figure.Window(), "figure-plane-triangle.png");
}

TEST_F(FigureWindowTest, TwoSolutionsTheOneNotChosenDashed) {
    FigureWindow& figure = OpenFigure();
    Enter(0, "50");
    Enter(1, "60");
    Enter(3, "40");
    // The question offers c ≈ 13.69 and c ≈ 92.30: the user takes the smaller.
    Calculate({DialogStep(DialogAction::Press, 1)});
    ASSERT_TRUE(figure.Model().nothingToDraw.empty());
    const std::string shownC = F().Ed[2]->Text();
    EXPECT_EQ(shownC.substr(0, 5), "13.68");  // 13.6869…, cut to six characters
    EXPECT_TRUE(HasLabel(figure, "c = " + shownC + "°"));
    bool otherPrimed = false;
    for (const std::string& t : Labels(figure)) otherPrimed = otherPrimed || t.starts_with("c′ = 92.3");
    EXPECT_TRUE(otherPrimed);
    int dashed = 0;
    for (const FigurePolyline& l : figure.Model().polylines) dashed += l.style.dash == DashKind::Dashed;
    EXPECT_GE(dashed, 3);
    const int painted = figure.Figure->DrawCount();
    figure.ResizeTo(760, 600);
    test::RunUntil([&] { return figure.Figure->Width() == 760 && figure.Figure->DrawCount() > painted; });
    EXPECT_EQ(figure.Figure->Width(), figure.ClientWidth());
    EXPECT_EQ(figure.Figure->Height(), figure.ClientHeight() - FigureWindow::kBarHeight);
    SaveScreenshot(figure.Window(), "figure-two-solutions.png");
}

// The figure draws the triangle "Calculer" hands it: opened after a calculation with two
// solutions, the one the user chose (the larger c); opened already, the one chosen next.
TEST_F(FigureWindowTest, DrawsTheChosenSolutionItWasHanded) {
    Enter(0, "50");
    Enter(1, "60");
    Enter(3, "40");
    Calculate({DialogStep(DialogAction::Press, 2)});
    EXPECT_EQ(OpenedFigureWindow(), nullptr);
    FigureWindow& figure = OpenFigure();
    ASSERT_NE(figure.Triangle(), nullptr);
    EXPECT_EQ(figure.Triangle()->Shown()[2], Tvar[2][0]);
    EXPECT_EQ(F().Ed[2]->Text().substr(0, 5), "92.30");
    EXPECT_TRUE(HasLabel(figure, "c = " + F().Ed[2]->Text() + "°"));
    bool other = false;
    for (const std::string& t : Labels(figure)) other = other || t.starts_with("c′ = 13.68");
    EXPECT_TRUE(other);

    Calculate({DialogStep(DialogAction::Press, 1)});
    EXPECT_EQ(F().Ed[2]->Text().substr(0, 5), "13.68");
    EXPECT_TRUE(HasLabel(figure, "c = " + F().Ed[2]->Text() + "°"));
    other = false;
    for (const std::string& t : Labels(figure)) other = other || t.starts_with("c′ = 92.3");
    EXPECT_TRUE(other);

    // "RàZ" hands no triangle: nothing is drawn.
    test::Click(*F().BtRaz);
    EXPECT_EQ(figure.Triangle(), nullptr);
    EXPECT_EQ(figure.Model().nothingToDraw, Msg(kFigureUnit, kMsgFigFewValues));
}

// A value of the triangle changed after "Calculer", by the user in the main window: the
// figure no longer shows the rows and says so at once (a resize does not bring the old
// triangle back); the value typed back, the triangle returns. A unit change alone keeps the
// figure: the triangle is the same.
TEST_F(FigureWindowTest, AValueChangedAfterTheCalculationIsNotDrawn) {
    FigureWindow& figure = OpenFigure();
    const std::string& stale = Msg(kFigureUnit, kMsgFigStale);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    const auto type = [this](int row, const std::string& text) {
        test::TypeText(*F().Ed[row], text);
        test::FocusOn(*F().BtRaz);  // the row's exit reads the text
    };

    // A sphere: a = 50, b = 60, A = 40, the first solution.
    Enter(0, "50");
    Enter(1, "60");
    Enter(3, "40");
    Calculate({DialogStep(DialogAction::Press, 1)});
    ASSERT_TRUE(HasLabel(figure, "b = 60°"));
    const std::vector<Step> sphere = {
        {"b typed 61", [&] { type(1, "61"); }, false},
        {"b typed back to 60", [&] { type(1, "60"); }, true},
        {"b in radians: the same value", [&] {
             test::ChooseItem(*F().Uni[1], 2);
             EXPECT_TRUE(HasLabel(figure, "b = " + F().Ed[1]->Text() + " rad")) << F().Ed[1]->Text();
         }, true},
        {"b back in degrees", [&] { test::ChooseItem(*F().Uni[1], 0); }, true},
        {"a box cleared: A no longer known", [&] { test::Click(*F().Chk[3]); }, false},
        {"A known again", [&] { test::Click(*F().Chk[3]); }, true},
        {"c ticked: a computed value given", [&] { test::Click(*F().Chk[2]); }, false},
    };
    for (const Step& step : sphere) {
        SCOPED_TRACE(step.what);
        const int painted = figure.Figure->DrawCount();
        step.change();
        EXPECT_EQ(figure.Model().nothingToDraw, step.drawn ? "" : stale);
        bool labelB = false;
        for (const std::string& t : Labels(figure)) labelB = labelB || t.starts_with("b = ");
        EXPECT_EQ(labelB, step.drawn);
        EXPECT_TRUE(Repainted(figure, painted));
    }
    // A resize redraws what the model says, and the model is still the stale one.
    figure.ResizeTo(700, 560);
    test::RunUntil([&] { return figure.Figure->Width() == 700; });
    EXPECT_EQ(figure.Model().nothingToDraw, stale);

    // A plane triangle: 3, 4, 5, then c = 6.
    ChooseConfiguration("Triangle plan");
    Enter(0, "3");
    Enter(1, "4");
    Enter(2, "5");
    Calculate();
    ASSERT_TRUE(HasLabel(figure, "c = 5 m"));
    type(2, "6");
    EXPECT_EQ(figure.Model().nothingToDraw, stale);
    EXPECT_FALSE(HasLabel(figure, "c = 5 m"));
    type(2, "5");
    EXPECT_TRUE(HasLabel(figure, "c = 5 m"));
}

// ---- Export ----------------------------------------------------------------------------------

// Chooses the file type, types `path` into the open file chooser and presses Enter, as the
// user does.
DialogStep SaveAs(const std::string& path, int filter = -1) {
    return DialogStep(DialogAction::Enter, 1, {}, [path, filter] {
        GtkWidget* chooser = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
            if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
                chooser = GTK_WIDGET(w->data);
        g_list_free(windows);
        ASSERT_NE(chooser, nullptr);
        GtkFileChooser* fc = GTK_FILE_CHOOSER(chooser);
        if (filter >= 0) {
            GSList* filters = gtk_file_chooser_list_filters(fc);
            gtk_file_chooser_set_filter(fc, GTK_FILE_FILTER(g_slist_nth_data(filters, static_cast<guint>(filter))));
            g_slist_free(filters);
        }
        gchar* folder = g_path_get_dirname(path.c_str());
        gchar* base = g_path_get_basename(path.c_str());
        gtk_file_chooser_set_current_folder(fc, folder);
        gtk_file_chooser_set_current_name(fc, base);
        const std::string want = path;
        test::RunUntil([&] {
            gchar* now = gtk_file_chooser_get_filename(fc);
            const bool ok = now && want == now;
            g_free(now);
            return ok;
        });
        g_free(folder);
        g_free(base);
    });
}

bool ParsesAsXml(const std::string& text) {
    GMarkupParser parser{};
    GMarkupParseContext* context = g_markup_parse_context_new(&parser, GMarkupParseFlags(0), nullptr, nullptr);
    GError* error = nullptr;
    // The XML declaration and DOCTYPE are not GMarkup's business: parse from the root element.
    const std::size_t root = text.find("<svg");
    const bool ok = root != std::string::npos &&
                    g_markup_parse_context_parse(context, text.c_str() + root, gssize(text.size() - root), &error) &&
                    g_markup_parse_context_end_parse(context, &error);
    if (error) g_error_free(error);
    g_markup_parse_context_free(context);
    return ok;
}

bool PdfinfoAccepts(const std::string& path, std::string* output) {
    gchar* out = nullptr;
    gint status = -1;
    const gchar* argv[] = {"pdfinfo", path.c_str(), nullptr};
    const bool ran = g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                                  &out, nullptr, &status, nullptr);
    if (out) *output = out;
    g_free(out);
    return ran && g_spawn_check_wait_status(status, nullptr);
}

TEST_F(FigureWindowTest, ExportsPngSvgAndPdfThroughTheFileChooser) {
    FigureWindow& figure = OpenFigure();
    ChooseConfiguration("Orthodromie");
    EXPECT_EQ(figure.ProposedFileName(0), "Orthodromie.png");
    ChooseConfiguration("Triangle sphérique");
    EXPECT_EQ(figure.ProposedFileName(2), "Triangle_sphérique.pdf");
    Enter(0, "50");
    Enter(1, "60");
    Enter(3, "40");
    Calculate({DialogStep(DialogAction::Press, 2)});

    const std::string png = directory_ + "triangle.png", svg = directory_ + "triangle.svg",
                      pdf = directory_ + "triangle.pdf", bare = directory_ + "bare";
    for (const std::string& path : {png, svg, pdf}) {
        test::ExpectDialogs({SaveAs(path)});
        test::Click(*figure.exportButton);
        ASSERT_EQ(test::TakeDialogRecords().size(), 1u) << path;
    }
    GError* error = nullptr;
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(png.c_str(), &error);
    ASSERT_NE(picture, nullptr) << (error ? error->message : "");
    const ExportSize size = ExportSizeOf(figure.Model(), FigureFormat::Png);
    EXPECT_EQ(gdk_pixbuf_get_width(picture), int(size.width));
    EXPECT_EQ(gdk_pixbuf_get_height(picture), int(size.height));
    g_object_unref(picture);
    // The file does not depend on the window: another size on the screen, the same picture.
    figure.ResizeTo(500, 420);
    test::RunUntil([&] { return figure.Figure->Width() == 500; });
    const std::string again = directory_ + "again.png";
    test::ExpectDialogs({SaveAs(again)});
    test::Click(*figure.exportButton);
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    EXPECT_EQ(figure.Figure->Width(), 500);
    EXPECT_EQ(ReadWhole(again), ReadWhole(png));
    EXPECT_TRUE(ParsesAsXml(ReadWhole(svg)));
    std::string info;
    EXPECT_TRUE(PdfinfoAccepts(pdf, &info)) << info;
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 1) << info;

    // A name without extension takes that of the chosen file type (here SVG).
    test::ExpectDialogs({SaveAs(bare, 1)});
    test::Click(*figure.exportButton);
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    EXPECT_TRUE(ParsesAsXml(ReadWhole(bare + ".svg")));

    // A place where no file can be made (not even by root): the user is told.
    const std::string nowhere = "/proc/kelvad-figure.png";
    test::ExpectDialogs({SaveAs(nowhere), DialogStep(DialogAction::Press, 1)});
    test::Click(*figure.exportButton);
    const std::vector<DialogRecord> records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].caption, Msg(1, 8));
    EXPECT_EQ(records[1].text, FormatMsg(Msg(kFigureUnit, kMsgFigWriteFailed), {nowhere}));
}

// The text of a PDF file, as pdftotext reads it.
std::string PdfText(const std::string& path) {
    gchar* out = nullptr;
    const gchar* argv[] = {"pdftotext", "-enc", "UTF-8", path.c_str(), "-", nullptr};
    const bool ran = g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                                  &out, nullptr, nullptr, nullptr);
    const std::string text = ran && out ? out : "";
    g_free(out);
    return text;
}

// "Détail du calcul": the steps of the last "Calculer", recorded only while the view is shown.
// Two triangles fit a = 50, b = 60, A = 40; the user takes the larger c: the sheet gives both
// roots, both triangles under their headings (the chosen one named as the one the rows show), each
// computed value of it as its row shows it beside its decimal degrees; it exports as text, SVG
// and PDF; the next calculation, with no solution, names the side that admits no triangle.
TEST_F(FigureWindowTest, TheWorkingViewShowsTheStepsOfTheLastCalculation) {
    FigureWindow& figure = OpenFigure();
    Enter(0, "50");
    Enter(1, "60");
    Enter(3, "40");
    Calculate({DialogStep(DialogAction::Press, 2)});
    // The plain calculation recorded nothing, and no view asked for the working.
    ASSERT_NE(figure.Triangle(), nullptr);
    EXPECT_TRUE(figure.Triangle()->result.solution.working.empty());
    EXPECT_TRUE(figure.Sheet().Empty());

    test::ChooseItem(*figure.viewList, FigureWindow::kViewWorking);
    ASSERT_FALSE(figure.Sheet().Empty());
    EXPECT_TRUE(figure.Model().nothingToDraw.empty());
    const std::string text = WorkingSheetText(figure.Sheet());
    // The title names the problem: the configuration's name.
    EXPECT_EQ(figure.Sheet().lines.front().text, FormatMsg(Msg(kFigureUnit, kMsgFigWorkingOf), {F().Conf->Text()}));
    EXPECT_NE(text.find(WorkMsg(kWorkRoots)), std::string::npos) << text;
    EXPECT_NE(text.find("a = 50°"), std::string::npos) << text;
    // The larger c is the first triangle the computation finds: the one the rows show.
    const std::size_t shown = text.find(FormatMsg(Msg(kFigureUnit, kMsgFigSolutionShown), {"1"}));
    const std::size_t other = text.find(FormatMsg(WorkMsg(kWorkSolution), {"2"}) + "\n");
    ASSERT_NE(shown, std::string::npos) << text;
    ASSERT_NE(other, std::string::npos) << text;
    EXPECT_LT(shown, other);
    // The roots: c of each triangle, about 13.69 and 92.30.
    EXPECT_NE(text.find("= 13.68"), std::string::npos) << text;
    EXPECT_NE(text.find("= 92.30"), std::string::npos) << text;
    // Under the heading of the triangle shown, each computed row as the rows show it.
    for (int row : {2, 4, 5}) {
        const std::string value = " = " + F().Ed[row]->Text() + "° (";
        const std::size_t at = text.find(value, shown);
        EXPECT_LT(at, other) << F().Ed[row]->Text() << "\n" << text;
    }
    EXPECT_EQ(F().Ed[2]->Text().substr(0, 5), "92.30");
    // Shown, the view records the working again; the result handed keeps none.
    EXPECT_TRUE(figure.Triangle()->result.solution.working.empty());
    SaveScreenshot(figure.Window(), "figure-working.png");

    EXPECT_TRUE(figure.ProposedFileName(0).ends_with(".txt")) << figure.ProposedFileName(0);
    const std::string txt = directory_ + "working.txt", svg = directory_ + "working.svg",
                      pdf = directory_ + "working.pdf", bare = directory_ + "bare";
    for (const std::string& path : {txt, svg, pdf}) {
        test::ExpectDialogs({SaveAs(path)});
        test::Click(*figure.exportButton);
        ASSERT_EQ(test::TakeDialogRecords().size(), 1u) << path;
    }
    EXPECT_EQ(ReadWhole(txt), text);
    EXPECT_TRUE(ParsesAsXml(ReadWhole(svg)));
    EXPECT_NE(ReadWhole(svg).find("<svg"), std::string::npos);
    std::string info;
    EXPECT_TRUE(PdfinfoAccepts(pdf, &info)) << info;
    EXPECT_NE(info.find("595.276 x 841.89"), std::string::npos) << info;  // A4
    const std::size_t pagesAt = info.find("Pages:");
    ASSERT_NE(pagesAt, std::string::npos) << info;
    const int pages = std::atoi(info.c_str() + pagesAt + 6);
    // The printed sheet holds the steps, and each page says which of how many it is.
    const std::string printed = PdfText(pdf);
    EXPECT_NE(printed.find(WorkMsg(kWorkRoots)), std::string::npos) << printed;
    EXPECT_NE(printed.find(F().Ed[5]->Text() + "°"), std::string::npos) << printed;
    for (int page = 1; page <= pages; ++page)
        EXPECT_NE(printed.find(FormatMsg(Msg(kFigureUnit, kMsgFigPageOf), {std::to_string(page), std::to_string(pages)})),
                  std::string::npos)
            << printed;
    // A name without extension takes that of the chosen type: the first one is text here.
    test::ExpectDialogs({SaveAs(bare, 0)});
    test::Click(*figure.exportButton);
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    EXPECT_EQ(ReadWhole(bare + ".txt"), text);

    // No solution: the sheet names the side that admits no triangle.
    test::Click(*F().Chk[3]);  // unticks A
    Enter(0, "10");
    Enter(1, "20");
    Enter(2, "50");
    test::ExpectDialogs({DialogStep(DialogAction::Press, 1)});
    test::Click(*F().BtCalcul);
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    const std::string none = WorkingSheetText(figure.Sheet());
    EXPECT_NE(none.find(FormatMsg(WorkMsg(kWorkNoTriangle), {"c = 50° ≥ s"})), std::string::npos) << none;
    EXPECT_EQ(none.find(WorkMsg(kWorkRoots)), std::string::npos) << none;

    // A reset leaves nothing to show, and nothing to export.
    test::Click(*F().BtRaz);
    EXPECT_TRUE(figure.Sheet().Empty());
    EXPECT_EQ(figure.Model().nothingToDraw, Msg(kFigureUnit, kMsgFigNoWorking));
}

// A working longer than a page is printed on as many A4 pages as it takes; on the screen the
// sheet stays inside its frame, however small the frame.
TEST_F(FigureWindowTest, ALongWorkingTakesSeveralPagesAndStaysInItsFrame) {
    WorkingSheet sheet;
    sheet.lines.push_back({WorkingLine::Style::Title, 0, "Détail du calcul"});
    for (int i = 0; i < 150; ++i)
        sheet.lines.push_back({i % 3 == 0 ? WorkingLine::Style::Rule : WorkingLine::Style::Numbers, i % 3 ? 2 : 1,
                               "c" + std::to_string(i) + " = acos(cos(50)*cos(60)+sin(50)*sin(60)*cos(40)) = 45.123456°"});
    const std::string pdf = directory_ + "long.pdf";
    ASSERT_TRUE(ExportWorkingSheet(sheet, pdf, FigureFormat::Pdf));
    std::string info;
    ASSERT_TRUE(PdfinfoAccepts(pdf, &info)) << info;
    const int pages = std::atoi(info.c_str() + info.find("Pages:") + 6);
    EXPECT_GE(pages, 3) << info;
    EXPECT_LE(pages, 5) << info;
    g_remove(pdf.c_str());

    // Drawn in a frame of 200 x 150 inside a larger white surface painted red: nothing of the
    // sheet (no white, no ink) lands outside the frame.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 250);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    DrawWorkingSheet(cr, sheet, 50, 50, 200, 150);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int outside = 0, inked = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 300; ++x) {
            const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) & 0xffffff;
            const bool inside = x >= 50 && x < 250 && y >= 50 && y < 200;
            if (!inside && pixel != 0xff0000) ++outside;
            if (inside && pixel != 0xffffff) ++inked;
        }
    cairo_surface_destroy(surface);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inked, 100);
}

// The disk fills while the user replaces keep.png, or writes a new PDF: the user is told, the
// old picture is whole and no partial file is left; with room again the export replaces it.
TEST_F(FigureWindowTest, AFailedExportLeavesTheFileItWouldReplace) {
    FigureWindow& figure = OpenFigure();
    SolveATriangle();
    const std::string keep = directory_ + "keep.png", fresh = directory_ + "fresh.pdf";
    std::ofstream(keep, std::ios::binary) << "the picture of yesterday";
    const std::vector<std::string> before = Names();
    {
        test::FileSizeLimit fullDisk(1000);
        test::ExpectDialogs({SaveAs(keep), DialogStep(DialogAction::Press, 2), DialogStep(DialogAction::Press, 1),
                             SaveAs(fresh, 2), DialogStep(DialogAction::Press, 1)});
        test::Click(*figure.exportButton);
        test::Click(*figure.exportButton);
    }
    const std::vector<DialogRecord> records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[1].text, FormatMsg(Msg(kFigureUnit, kMsgFigReplaceFile), {keep}));
    ASSERT_EQ(records[1].buttons.size(), 2u);
    EXPECT_EQ(records[1].buttons[1].caption, Msg(kFigureUnit, kMsgFigReplace));
    EXPECT_EQ(records[2].caption, Msg(1, 8));
    EXPECT_EQ(records[2].text, FormatMsg(Msg(kFigureUnit, kMsgFigWriteFailed), {keep}));
    EXPECT_EQ(records[4].text, FormatMsg(Msg(kFigureUnit, kMsgFigWriteFailed), {fresh}));
    EXPECT_EQ(ReadWhole(keep), "the picture of yesterday");
    EXPECT_EQ(Names(), before);

    test::ExpectDialogs({SaveAs(keep), DialogStep(DialogAction::Press, 2)});
    test::Click(*figure.exportButton);
    ASSERT_EQ(test::TakeDialogRecords().size(), 2u);
    GError* error = nullptr;
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(keep.c_str(), &error);
    ASSERT_NE(picture, nullptr) << (error ? error->message : "");
    g_object_unref(picture);
    EXPECT_EQ(Names(), before);
}

// With nothing drawn, the export asks for no file name: it says why and writes nothing.
TEST_F(FigureWindowTest, AnEmptyFigureIsNotExported) {
    FigureWindow& figure = OpenFigure();
    const std::vector<std::string> before = Names();
    for (const bool solvedThenReset : {false, true}) {
        SCOPED_TRACE(solvedThenReset);
        if (solvedThenReset) {
            SolveATriangle();
            test::Click(*F().BtRaz);
        }
        test::ExpectDialogs({DialogStep(DialogAction::Press, 1)});
        test::Click(*figure.exportButton);
        const std::vector<DialogRecord> records = test::TakeDialogRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].caption, KindCaption(MessageKind::Information));
        EXPECT_EQ(records[0].text, FormatMsg(Msg(kFigureUnit, kMsgFigNothingToExport), {Msg(kFigureUnit, kMsgFigFewValues)}));
        EXPECT_EQ(Names(), before);
    }
}

// A name without one of the exported extensions gets that of the file type chosen, and the
// file holds that format; a known extension keeps its own format whatever the type chosen.
// The question before replacing is about the file written, not the name typed.
TEST_F(FigureWindowTest, TheChosenFileTypeCompletesANameWithoutAKnownExtension) {
    FigureWindow& figure = OpenFigure();
    SolveATriangle();
    enum { kPng = 0, kSvg = 1, kPdf = 2 };  // the chooser's file types, in order
    struct Case {
        const char* typed;
        int filter;
        const char* written;
        const char* start;  // the format's first bytes
    };
    const Case cases[] = {
        {"dial.weird", kPdf, "dial.weird.pdf", "%PDF"},  // dial.weird exists but is not replaced: no question
        {"dial", kPdf, "dial.pdf", "%PDF"},
        {"plan.v2", kPng, "plan.v2.png", "\x89PNG"},
        {"shot.SVG", kPdf, "shot.SVG", "<?xml"},
        {"sheet.Pdf", kSvg, "sheet.Pdf", "%PDF"},
    };
    std::ofstream(directory_ + "dial.weird", std::ios::binary) << "notes";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> expected = Names();
        expected.push_back(c.written);
        std::sort(expected.begin(), expected.end());
        test::ExpectDialogs({SaveAs(directory_ + c.typed, c.filter)});
        test::Click(*figure.exportButton);
        EXPECT_EQ(test::TakeDialogRecords().size(), 1u);
        EXPECT_EQ(Names(), expected);
        EXPECT_TRUE(ReadWhole(directory_ + c.written).starts_with(c.start));
    }
    EXPECT_EQ(ReadWhole(directory_ + "dial.weird"), "notes");

    // "dial" as PDF again: dial.pdf exists and the question names it. Cancel leaves the
    // chooser open (here closed with Escape) and the file as it was; Replace replaces it.
    const std::string dial = directory_ + "dial.pdf";
    std::ofstream(dial, std::ios::binary) << "the old dial";
    test::ExpectDialogs(
        {SaveAs(directory_ + "dial", kPdf), DialogStep(DialogAction::Press, 1), DialogStep(DialogAction::Escape)});
    test::Click(*figure.exportButton);
    const std::vector<DialogRecord> records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].caption, KindCaption(MessageKind::Confirmation));
    EXPECT_EQ(records[1].text, FormatMsg(Msg(kFigureUnit, kMsgFigReplaceFile), {dial}));
    EXPECT_EQ(records[2].caption, Msg(kFigureUnit, kMsgFigExportTitle));  // the chooser again
    EXPECT_EQ(ReadWhole(dial), "the old dial");
    test::ExpectDialogs({SaveAs(directory_ + "dial", kPdf), DialogStep(DialogAction::Press, 2)});
    test::Click(*figure.exportButton);
    EXPECT_EQ(test::TakeDialogRecords().size(), 2u);
    EXPECT_TRUE(ReadWhole(dial).starts_with("%PDF"));
}

// ---- The drawing -----------------------------------------------------------------------------

struct Pixel {
    int r, g, b;
};

Pixel PixelAt(cairo_surface_t* s, double x, double y) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const auto* p = reinterpret_cast<const std::uint32_t*>(data + int(y) * stride) + int(x);
    return {int((*p >> 16) & 255), int((*p >> 8) & 255), int(*p & 255)};
}

// The darkest pixel within `radius` of (x, y).
Pixel DarkestNear(cairo_surface_t* s, double x, double y, int radius) {
    Pixel best{255, 255, 255};
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const Pixel p = PixelAt(s, x + dx, y + dy);
            if (p.r + p.g + p.b < best.r + best.g + best.b) best = p;
        }
    return best;
}

TEST_F(FigureWindowTest, DrawingShowsTheTriangleWhereTheModelPutsIt) {
    OpenFigure();
    Enter(0, "50");
    Enter(1, "60");
    Enter(5, "40");
    Calculate();
    const TriangleFigure fig =
        BuildTriangleFigure(TriangleFigureInputOf(OpenedFigureWindow()->Triangle(), TriangleRowsNow()));
    ASSERT_TRUE(fig.shown);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cairo_t* cr = cairo_create(surface);
    DrawFigure(cr, fig.model, 0, 0, 800, 600);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const FigureTransform t = FigurePlacement(fig.model, 0, 0, 800, 600);
    // Each vertex carries a blue dot; the middle of each side is on a blue arc.
    for (int k = 0; k < 3; ++k) {
        const FigurePoint v = t.ToOutput({fig.shown->vertex[k].x, fig.shown->vertex[k].y});
        const Pixel p = DarkestNear(surface, v.x, v.y, 1);
        EXPECT_LT(p.r, 100) << "vertex " << k;
        EXPECT_GT(p.b, p.r + 60) << "vertex " << k;
        const Vec3 m = fig.shown->arc[k][fig.shown->arc[k].size() / 2];
        const FigurePoint mid = t.ToOutput({m.x, m.y});
        const Pixel q = DarkestNear(surface, mid.x, mid.y, 2);
        EXPECT_GT(q.b, q.r + 60) << "side " << k;
    }
    // Far from everything (the corner) the picture is white.
    const Pixel corner = PixelAt(surface, 2, 2);
    EXPECT_EQ(corner.r + corner.g + corner.b, 3 * 255);
    cairo_surface_destroy(surface);

    // Nothing to draw: the reason, written across the middle, and nothing else.
    test::Click(*F().BtRaz);
    const FigureModel empty = OpenedFigureWindow()->BuildView(FigureWindow::kViewTriangle);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cr = cairo_create(surface);
    DrawFigure(cr, empty, 0, 0, 800, 600);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    int darkMiddle = 0, darkElsewhere = 0;
    for (int y = 0; y < 600; y += 2)
        for (int x = 0; x < 800; x += 2) {
            const Pixel p = PixelAt(surface, x, y);
            if (p.r + p.g + p.b < 300) (y > 280 && y < 320 ? darkMiddle : darkElsewhere)++;
        }
    EXPECT_GT(darkMiddle, 50);
    EXPECT_EQ(darkElsewhere, 0);
    cairo_surface_destroy(surface);
}

// ---- The sun's year and the sundial ----------------------------------------------------------

// With the ephemeris and gnomonic windows, which give those views their inputs.
class FigureViewsWindow : public FigureWindowTest {
protected:
    void SetUp() override {
        FigureWindowTest::SetUp();
        form2_ = std::make_unique<TForm2>();
        form3_ = std::make_unique<TForm3>();
        form4_ = std::make_unique<TForm4>();
        ASSERT_TRUE(test::TakeDialogRecords().empty());
        OpenFigure();
    }
    void TearDown() override {
        DestroyFigureWindow();
        form4_.reset();
        form3_.reset();
        form2_.reset();
        FigureWindowTest::TearDown();
    }

    FigureWindow& Fig() { return *OpenedFigureWindow(); }
    // No window manager here: the other windows would cover the figure in a screenshot.
    void MoveAside() {
        for (Form* f : std::initializer_list<Form*>{&F(), form2_.get(), form4_.get()}) f->SetPosition(660, 560);
    }
    const FigureModel& Model() { return Fig().Model(); }

    // Chooses in the main window's list the first configuration for which `wanted` holds
    // (by what it links rather than by its name, which the language changes).
    template <typename Pred>
    void ChooseConfiguration(Pred wanted) {
        ComboList& list = *F().Conf;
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

    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
};

TEST_F(FigureViewsWindow, TheViewFollowsTheConfigurationAndTheSelector) {
    ChooseConfiguration(LinksGnomonic);
    EXPECT_EQ(Fig().viewList->ItemIndex(), kViewSundial);
    EXPECT_TRUE(Fig().latitudeEntry->Visible());
    // Nothing typed yet: the dial says what it lacks, and where to type it.
    EXPECT_EQ(Model().nothingToDraw,
              FormatMsg(Msg(kFigureUnit, kMsgFigNoLinkedLatitude), {Config().names[Config().LatitudeSide()]}));

    ChooseConfiguration(LinksEphemerisOnly);
    EXPECT_EQ(Fig().viewList->ItemIndex(), kViewSunYear);
    EXPECT_FALSE(Fig().latitudeEntry->Visible());
    EXPECT_EQ(Model().title, FormatMsg(Msg(kFigureUnit, kMsgFigSunYearTitle), {Shared().yearBoxText}));

    ChooseConfiguration(LinksNothing);
    EXPECT_EQ(Fig().viewList->ItemIndex(), kViewTriangle);

    // By hand, the view stays chosen until the configuration changes.
    test::ChooseItem(*Fig().viewList, kViewSunYear);
    EXPECT_NE(Model().title.find(Shared().yearBoxText), std::string::npos);
    test::Click(*F().BtRaz);
    EXPECT_EQ(Fig().viewList->ItemIndex(), kViewSunYear);
    ChooseConfiguration(LinksGnomonic);
    EXPECT_EQ(Fig().viewList->ItemIndex(), kViewSundial);
}

// The year box and the day of the ephemeris window redraw the sun's year at once.
TEST_F(FigureViewsWindow, TheSunsYearFollowsTheYearBoxAndTheDay) {
    ChooseConfiguration(LinksEphemerisOnly);
    TypeYear("2031");
    EXPECT_EQ(Shared().yearBoxText, "2031");
    EXPECT_EQ(Model().title, FormatMsg(Msg(kFigureUnit, kMsgFigSunYearTitle), {"2031"}));
    // The June solstice of 2031, as the search finds it, is labelled.
    const double june = FindExtremum(1, SunQuantityKind::Declination, 2031);
    EXPECT_TRUE(HasLabel(Fig(), FormatDate(june, Msg(1, 29))));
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
    EXPECT_TRUE(HasLabel(Fig(), FormatDate(DayNumber(2031, 7, 14), Msg(1, 29))));
    MoveAside();
    SaveScreenshot(Fig().Window(), "figure-sun-year.png");
}

// The dial takes its latitude from the triangle and its gnomon from the gnomonic window, and
// follows a new gnomon height as soon as it is typed.
TEST_F(FigureViewsWindow, TheDialFollowsTheLatitudeAndANewGnomonHeight) {
    ChooseConfiguration(LinksGnomonic);
    // The latitude is the third side of the linked triangle: find its row as the user does,
    // by the check box that is neither the site nor the azimuth nor a default value.
    const int side = 3 - Config().link[kLinkST] - (Config().link[kLinkAZ] - 3);
    Enter(side, "48°51");
    ASSERT_TRUE(LinkedLatitude(Fig().Triangle()).has_value());
    EXPECT_NEAR(*LinkedLatitude(Fig().Triangle()), 48.85, 1e-12);
    EXPECT_EQ(Fig().latitudeEntry->Text(), "48.85");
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
    test::Click(*Fig().halfHoursCheck);
    EXPECT_GT(dashed(), 10);
    EXPECT_FALSE(HasLabel(Fig(), Msg(kFigureUnit, kMsgFigClockNoon)));
    test::TypeText(*Fig().zoneEntry, "1");
    test::TypeText(*Fig().longitudeEntry, "-2.35");
    test::Click(*Fig().civilTimeCheck);
    EXPECT_TRUE(HasLabel(Fig(), Msg(kFigureUnit, kMsgFigClockNoon)));

    // With the shadow the gnomonic window casts for G = 10 at 14 h true solar time at the
    // equinox (the sundial configuration's example).
    EnterGnomon("10");
    test::Click(*form4_->ChkX);
    test::TypeText(*form4_->EdX, "8.77388");
    test::Click(*form4_->ChkY);
    test::TypeText(*form4_->EdY, "11.443");
    test::FocusOn(*form4_->BtRaz);
    EXPECT_TRUE(HasLabel(Fig(), Msg(kFigureUnit, kMsgFigShadow)));
    MoveAside();
    SaveScreenshot(Fig().Window(), "figure-sundial.png");
}

// The gnomonic window's shadow point is on the screen whenever there is one, and on the printed
// sheet only when the strip's box asks for it.
TEST_F(FigureViewsWindow, TheSheetCarriesTheShadowPointOnlyWhenAsked) {
    ChooseConfiguration(LinksGnomonic);
    Enter(3 - Config().link[kLinkST] - (Config().link[kLinkAZ] - 3), "48°51");  // the latitude's side
    EnterGnomon("10");
    test::Click(*form4_->ChkX);
    test::TypeText(*form4_->EdX, "8.77388");
    test::Click(*form4_->ChkY);
    test::TypeText(*form4_->EdY, "11.443");
    test::FocusOn(*form4_->BtRaz);
    ASSERT_TRUE(HasLabel(Fig(), Msg(kFigureUnit, kMsgFigShadow)));
    const std::string line = FormatMsg(Msg(kFigureUnit, kMsgFigSheetShadow), {"8.77388", "11.443"});
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        if (asked) test::Click(*Fig().sheetShadowCheck);
        ASSERT_EQ(Fig().sheetShadowCheck->Checked(), asked);
        const std::string pdf = directory_ + (asked ? "with.pdf" : "without.pdf");
        test::ExpectDialogs({SaveAs(pdf)});
        test::Click(*Fig().exportButton);
        ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
        const std::string text = PdfText(pdf);
        ASSERT_NE(text.find(Msg(kFigureUnit, kMsgFigSheetTitle)), std::string::npos) << text;
        EXPECT_EQ(text.find(line) != std::string::npos, asked) << text;
    }
}

// The dial view works in every configuration: without a sundial configuration its latitude
// and gnomon height are typed in the strip; with one, their boxes show the linked rows,
// read-only, and say where the values come from. A configuration change keeps what was
// typed in the strip.
TEST_F(FigureViewsWindow, TheDialIsDrawnInEveryConfiguration) {
    const auto caption = [](const std::string& latitude, const std::string& gnomon) {
        return FormatMsg(Msg(kFigureUnit, kMsgFigDialLatitude), {latitude + "°", gnomon});
    };
    const auto typeInStrip = [this](Entry& box, const std::string& text) {
        test::TypeText(box, text);
        test::FocusOn(*Fig().longitudeEntry);  // the box's exit reads it
    };

    // A configuration without the gnomonic window: both boxes are the user's.
    ChooseConfiguration(LinksNothing);
    test::ChooseItem(*Fig().viewList, kViewSundial);
    for (Entry* box : {Fig().latitudeEntry.get(), Fig().gnomonEntry.get()}) {
        EXPECT_TRUE(box->Visible());
        EXPECT_FALSE(box->ReadOnly());
        EXPECT_EQ(box->Hint(), "");
    }
    EXPECT_EQ(Model().nothingToDraw, Msg(kFigureUnit, kMsgFigNoLatitude));
    typeInStrip(*Fig().latitudeEntry, "48°51");
    EXPECT_EQ(Model().nothingToDraw, Msg(kFigureUnit, kMsgFigTypeGnomon));
    typeInStrip(*Fig().gnomonEntry, "10");
    ASSERT_EQ(Model().nothingToDraw, "");
    EXPECT_TRUE(HasLabel(Fig(), caption("48.85", "10")));

    // The sundial configuration: the boxes show its rows, which are empty yet.
    ChooseConfiguration(LinksGnomonic);
    const int side = Config().LatitudeSide();
    ASSERT_GE(side, 0);
    EXPECT_EQ(Fig().viewList->ItemIndex(), kViewSundial);
    EXPECT_TRUE(Fig().latitudeEntry->ReadOnly());
    EXPECT_TRUE(Fig().gnomonEntry->ReadOnly());
    EXPECT_EQ(Fig().latitudeEntry->Hint(), FormatMsg(Msg(kFigureUnit, kMsgFigFromMainRow), {Config().names[side]}));
    EXPECT_EQ(Fig().gnomonEntry->Hint(), FormatMsg(Msg(kFigureUnit, kMsgFigFromGnomonicRow), {form4_->ChkG->Caption()}));
    EXPECT_EQ(Fig().latitudeEntry->Text(), "");
    EXPECT_EQ(Fig().gnomonEntry->Text(), "");
    EXPECT_EQ(Model().nothingToDraw, FormatMsg(Msg(kFigureUnit, kMsgFigNoLinkedLatitude), {Config().names[side]}));
    Enter(side, "40");
    EXPECT_EQ(Fig().latitudeEntry->Text(), "40");
    EXPECT_EQ(Model().nothingToDraw, Msg(kFigureUnit, kMsgFigNoGnomon));
    EnterGnomon("12.5");
    EXPECT_EQ(Fig().gnomonEntry->Text(), "12.5");
    ASSERT_EQ(Model().nothingToDraw, "");
    EXPECT_TRUE(HasLabel(Fig(), caption("40", "12.5")));

    // Back without it: the values typed in the strip are there again, and drawn.
    ChooseConfiguration(LinksNothing);
    test::ChooseItem(*Fig().viewList, kViewSundial);
    EXPECT_EQ(Fig().latitudeEntry->Text(), "48°51");
    EXPECT_EQ(Fig().gnomonEntry->Text(), "10");
    EXPECT_FALSE(Fig().latitudeEntry->ReadOnly());
    EXPECT_FALSE(Fig().gnomonEntry->ReadOnly());
    EXPECT_TRUE(HasLabel(Fig(), caption("48.85", "10")));
}


// The strip turns the dial onto a wall: choose "vertical", type the wall's declination as the
// windows' angles are typed, and the view draws that wall's dial; back to horizontal, the
// ground's dial again.
TEST_F(FigureViewsWindow, TheStripTurnsTheDialOntoAWall) {
    ChooseConfiguration(LinksNothing);
    test::ChooseItem(*Fig().viewList, kViewSundial);
    EXPECT_TRUE(Fig().planeList->Visible());
    EXPECT_TRUE(Fig().wallEntry->Visible());
    test::TypeText(*Fig().latitudeEntry, "48°51");
    test::TypeText(*Fig().gnomonEntry, "10");
    test::FocusOn(*Fig().longitudeEntry);
    ASSERT_EQ(Model().nothingToDraw, "");
    EXPECT_TRUE(HasLabel(Fig(), Msg(kFigureUnit, kMsgFigNorthLetter)));

    const auto wallCaption = [](const std::string& wall, double declination) {
        const double psi = std::asin(std::cos(48.85 * std::numbers::pi / 180) * std::cos(declination * std::numbers::pi / 180)) * 180 / std::numbers::pi;
        return FormatMsg(Msg(kFigureUnit, kMsgFigWallDialCaption), {wall, "48.85°", "10", GeneralFormat(psi, 6) + "°"});
    };
    test::ChooseItem(*Fig().planeList, 1);
    // Nothing typed in the wall's box: a wall facing the equator.
    EXPECT_TRUE(HasLabel(Fig(), wallCaption("0°", 0)));
    struct Case {
        const char* typed;
        std::string shown;
        double declination;
        std::vector<std::string> hoursSeen, hoursNotSeen;
    };
    const Case cases[] = {{"30", "30°", 30, {"9", "12", "18"}, {"6", "7"}},
                          {"-45°30", "-45.5°", -45.5, {"5", "9", "12", "14"}, {"16", "17", "18"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::TypeText(*Fig().wallEntry, c.typed);
        test::FocusOn(*Fig().longitudeEntry);
        ASSERT_EQ(Model().nothingToDraw, "");
        EXPECT_TRUE(HasLabel(Fig(), wallCaption(c.shown, c.declination)));
        EXPECT_TRUE(HasLabel(Fig(), Msg(kFigureUnit, kMsgFigSubstyle)));
        EXPECT_TRUE(HasLabel(Fig(), Msg(kFigureUnit, kMsgFigHorizon)));
        EXPECT_FALSE(HasLabel(Fig(), Msg(kFigureUnit, kMsgFigNorthLetter)));
        for (const std::string& h : c.hoursSeen) EXPECT_TRUE(HasLabel(Fig(), h)) << h;
        for (const std::string& h : c.hoursNotSeen) EXPECT_FALSE(HasLabel(Fig(), h)) << h;
    }
    MoveAside();
    SaveScreenshot(Fig().Window(), "figure-wall-dial.png");

    test::ChooseItem(*Fig().planeList, 0);
    EXPECT_TRUE(HasLabel(Fig(), FormatMsg(Msg(kFigureUnit, kMsgFigDialLatitude), {"48.85°", "10"})));
    EXPECT_FALSE(HasLabel(Fig(), Msg(kFigureUnit, kMsgFigSubstyle)));
}

// Exported from the window, the dial is on the sheet that holds it at true size; beyond A3 the
// window offers a reduction, and declining it writes nothing; too small to read, an
// enlargement, or true size all the same.
TEST_F(FigureViewsWindow, TheDialExportsOnItsSheetOrOffersAReduction) {
    ChooseConfiguration(LinksGnomonic);
    Enter(Config().LatitudeSide(), "48°51");
    const auto pageOf = [](const std::string& pdf) {
        std::string info;
        EXPECT_TRUE(PdfinfoAccepts(pdf, &info)) << info;
        double w = 0, h = 0;
        const std::size_t at = info.find("Page size:");
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h);
        return std::pair{w * 25.4 / 72, h * 25.4 / 72};  // millimetres
    };
    // 28.3 x 19.3 gnomon heights: with 6.5 mm, A4 upright.
    EnterGnomon("6.5");
    const std::string small = directory_ + "dial.pdf";
    test::ExpectDialogs({SaveAs(small)});
    test::Click(*Fig().exportButton);
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    auto [w, h] = pageOf(small);
    EXPECT_NEAR(w, 210, 0.01);
    EXPECT_NEAR(h, 297, 0.01);

    // With 10 mm the dial's drawing (229 x 139 mm) fits A4 across with its margins, though
    // the frame of the screen (283 x 193 mm) would not: A4 across, on two pages.
    EnterGnomon("10");
    const std::string across = directory_ + "across.pdf";
    test::ExpectDialogs({SaveAs(across)});
    test::Click(*Fig().exportButton);
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    std::tie(w, h) = pageOf(across);
    EXPECT_NEAR(w, 297, 0.01);
    EXPECT_NEAR(h, 210, 0.01);

    // With 40 mm the dial measures 930 x 571 mm: the window offers 1:3 on A3 across.
    EnterGnomon("40");
    const std::string large = directory_ + "large.svg", declined = directory_ + "declined.pdf";
    test::ExpectDialogs({SaveAs(large), DialogStep(DialogAction::Press, 1)});
    test::Click(*Fig().exportButton);
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 2u);
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 40;
    const FigureExtent e = ComposeDialSheet(ComputeSundial(in), {}).dialLines;
    EXPECT_EQ(records[1].text, FormatMsg(Msg(kFigureUnit, kMsgFigTooLarge),
                                         {GeneralFormat(std::round(e.Width() + 2 * kDialLabelRoom), 6),
                                          GeneralFormat(std::round(e.Height() + 2 * kDialLabelRoom), 6), "3"}));
    ASSERT_EQ(records[1].buttons.size(), 2u);
    EXPECT_EQ(records[1].buttons[0].caption, "1:3");
    const std::string svg = ReadWhole(large);
    EXPECT_TRUE(ParsesAsXml(svg));
    EXPECT_NE(svg.find("width=\"1190.55"), std::string::npos);  // A3 across, in points
    test::ExpectDialogs({SaveAs(declined), DialogStep(DialogAction::Press, 2)});
    test::Click(*Fig().exportButton);
    EXPECT_EQ(test::TakeDialogRecords().size(), 2u);  // the chooser and the offer, no error
    EXPECT_FALSE(g_file_test(declined.c_str(), G_FILE_TEST_EXISTS));

    // With 1 mm the dial's lines span 23 x 14 mm, too small for its numbers: the window offers
    // 5:1, which the sheet then says, or true size all the same; cancelling writes nothing.
    EnterGnomon("1");
    in.gnomon = 1;
    const FigureExtent tiny = ComposeDialSheet(ComputeSundial(in), {}).dialLines;
    EXPECT_LT(std::max(tiny.Width(), tiny.Height()), 25.0);
    struct Offer {
        int button;
        const char* file;
        const char* scale;  // printed on the sheet, or nothing
        const char* onPaper;
    };
    for (const Offer& o : {Offer{1, "enlarged.pdf", "Échelle 5:1", "sur le papier 5 mm"},
                           Offer{2, "true.pdf", nullptr, "sur le papier 1 mm"}, Offer{3, "none.pdf", nullptr, nullptr}}) {
        SCOPED_TRACE(o.file);
        const std::string pdf = directory_ + o.file;
        test::ExpectDialogs({SaveAs(pdf), DialogStep(DialogAction::Press, o.button)});
        test::Click(*Fig().exportButton);
        records = test::TakeDialogRecords();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[1].text, FormatMsg(Msg(kFigureUnit, kMsgFigTooSmall),
                                             {SmallSizeText(tiny.Width()), SmallSizeText(tiny.Height()), "5"}));
        ASSERT_EQ(records[1].buttons.size(), 3u);
        EXPECT_EQ(records[1].buttons[0].caption, "5:1");
        EXPECT_EQ(records[1].buttons[1].caption, "1:1");
        if (!o.onPaper) {
            EXPECT_FALSE(g_file_test(pdf.c_str(), G_FILE_TEST_EXISTS));
            continue;
        }
        const std::string printed = PdfText(pdf);
        EXPECT_NE(printed.find(o.onPaper), std::string::npos) << printed;
        if (o.scale)
            EXPECT_NE(printed.find(o.scale), std::string::npos) << printed;
        else
            EXPECT_EQ(printed.find("Échelle"), std::string::npos) << printed;
    }
}


// ---- kelvad-calc figure ------------------------------------------------------------------------

// kelvad-calc copied into the test's directory, run there (it reads the same settings and
// language as the window there); its exit status.
int RunCalcFigure(const std::string& directory, const std::vector<std::string>& words, std::string* err = nullptr) {
    const std::string program = directory + "kelvad-calc";
    if (!g_file_test(program.c_str(), G_FILE_TEST_EXISTS)) {
        std::ofstream(program, std::ios::binary) << ReadWhole(KELVAD_CALC_PROGRAM);
        g_chmod(program.c_str(), 0755);
    }
    std::vector<gchar*> argv{const_cast<gchar*>(program.c_str())};
    for (const std::string& w : words) argv.push_back(const_cast<gchar*>(w.c_str()));
    argv.push_back(nullptr);
    gchar* errText = nullptr;
    gint status = -1;
    const bool ran = g_spawn_sync(directory.c_str(), argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr,
                                  &errText, &status, nullptr);
    if (err && errText) *err = errText;
    g_free(errText);
    return ran && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file's bytes without what two exports of one figure from two processes may differ by: a
// PDF's creation date, and the number Cairo gives an SVG's drawing ("surface12"), which counts
// the surfaces the process has made.
std::string WithoutDateAndSurfaceNumber(std::string bytes) {
    const std::size_t at = bytes.find("/CreationDate (");
    if (at != std::string::npos) bytes.erase(at, bytes.find(')', at) - at + 1);
    const std::string surface = "id=\"surface";
    const std::size_t id = bytes.find(surface);
    if (id != std::string::npos) {
        const std::size_t digits = id + surface.size();
        bytes.erase(digits, bytes.find('"', digits) - digits);
    }
    return bytes;
}

// The window's export and kelvad-calc's figure, both written, hold the same bytes.
void ExpectSameFile(const std::string& window, const std::string& calc) {
    const std::string a = ReadWhole(window), b = ReadWhole(calc);
    ASSERT_FALSE(a.empty()) << window;
    EXPECT_TRUE(WithoutDateAndSurfaceNumber(a) == WithoutDateAndSurfaceNumber(b)) << window << " and " << calc << " differ";
}

// The triangle with the solution the user chose, and its working: the same files from the
// window and from the command line with the same words.
TEST_F(FigureWindowTest, KelvadCalcWritesTheTriangleAndItsWorkingAsTheWindowExportsThem) {
    FigureWindow& figure = OpenFigure();
    ChooseConfiguration("Triangle sphérique");
    Enter(0, "50");
    Enter(1, "60");
    Enter(3, "40");
    Calculate({DialogStep(DialogAction::Press, 2)});
    // The view shown exported by the window, and kelvad-calc's figure of that kind, in each format.
    const auto sameFiles = [&](const char* kind, std::initializer_list<const char*> extensions) {
        for (const char* ext : extensions) {
            SCOPED_TRACE(std::string(kind) + ext);
            const std::string window = directory_ + "window-" + kind + ext, calc = directory_ + "calc-" + kind + ext;
            test::ExpectDialogs({SaveAs(window)});
            test::Click(*figure.exportButton);
            ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
            std::string err;
            ASSERT_EQ(RunCalcFigure(directory_, {"figure", kind, "a=50", "b=60", "A=40", "solution=2", "-o", calc}, &err), 0)
                << err;
            ExpectSameFile(window, calc);
        }
    };
    sameFiles("triangle", {".svg", ".pdf", ".png"});
    test::ChooseItem(*figure.viewList, kViewWorking);
    sameFiles("working", {".txt", ".svg", ".pdf"});
}

// The dial typed in the strip (true size on A4, and reduced on A3 when it is large) and the
// sun's year of the year box: the same files from the window and from the command line.
TEST_F(FigureViewsWindow, KelvadCalcWritesTheDialAndTheYearAsTheWindowExportsThem) {
    ChooseConfiguration(LinksEphemerisOnly);
    TypeYear("2031");
    ASSERT_EQ(YearOfYearBox(), std::optional<int>(2031));
    ASSERT_EQ(Fig().viewList->ItemIndex(), kViewSunYear);
    ASSERT_EQ(Model().nothingToDraw, "");
    for (const char* ext : {".svg", ".pdf"}) {
        const std::string window = directory_ + std::string("year") + ext, calc = directory_ + "calc-year" + ext;
        test::ExpectDialogs({SaveAs(window)});
        test::Click(*Fig().exportButton);
        ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
        ASSERT_EQ(RunCalcFigure(directory_, {"figure", "year", "--year", "2031", "--sun", "compact", "-o", calc}), 0);
        ExpectSameFile(window, calc);
    }

    ChooseConfiguration(LinksNothing);
    ASSERT_EQ(YearOfYearBox(), std::optional<int>(2031));  // the noon figure-eight's year
    test::ChooseItem(*Fig().viewList, kViewSundial);
    test::TypeText(*Fig().latitudeEntry, "48°51");
    test::FocusOn(*Fig().longitudeEntry);
    test::Click(*Fig().halfHoursCheck);
    struct Case {
        const char* gnomon;
        const char* ext;
        std::vector<DialogStep> offer;  // the reduction the window offers, accepted
    };
    const Case cases[] = {{"6.5", ".pdf", {}}, {"6.5", ".svg", {}}, {"6.5", ".png", {}},
                          {"40", ".pdf", {DialogStep(DialogAction::Press, 1)}}};
    for (const Case& c : cases) {
        test::TypeText(*Fig().gnomonEntry, c.gnomon);
        test::FocusOn(*Fig().longitudeEntry);
        ASSERT_EQ(Model().nothingToDraw, "");
        const std::string window = directory_ + "dial" + c.gnomon + c.ext, calc = directory_ + "calc-dial" + c.gnomon + c.ext;
        std::vector<DialogStep> steps{SaveAs(window)};
        steps.insert(steps.end(), c.offer.begin(), c.offer.end());
        test::ExpectDialogs(steps);
        test::Click(*Fig().exportButton);
        ASSERT_EQ(test::TakeDialogRecords().size(), steps.size());
        std::string err;
        ASSERT_EQ(RunCalcFigure(directory_,
                                {"figure", "dial", "latitude=48°51", std::string("gnomon=") + c.gnomon, "half-hours",
                                 "--year", "2031", "--sun", "compact", "-o", calc},
                                &err),
                  0)
            << err;
        ExpectSameFile(window, calc);
    }

    // In the clock time of a zone at a longitude, with the noon figure-eight of the year.
    test::Click(*Fig().civilTimeCheck);
    test::TypeText(*Fig().zoneEntry, "1:00");
    test::TypeText(*Fig().longitudeEntry, "-2.35");
    test::TypeText(*Fig().gnomonEntry, "6.5");
    test::FocusOn(*Fig().latitudeEntry);
    ASSERT_TRUE(HasLabel(Fig(), Msg(kFigureUnit, kMsgFigClockNoon)));
    const std::string window = directory_ + "civil.svg", calc = directory_ + "calc-civil.svg";
    test::ExpectDialogs({SaveAs(window)});
    test::Click(*Fig().exportButton);
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    ASSERT_EQ(RunCalcFigure(directory_, {"figure", "dial", "latitude=48°51", "gnomon=6.5", "half-hours", "civil",
                                         "zone=1:00", "longitude=-2.35", "--year", "2031", "--sun", "compact", "-o",
                                         calc}),
              0);
    ExpectSameFile(window, calc);
}

// ---- The working of every window -------------------------------------------------------------

// The working view follows the latest "Calculer" of any window; each window keeps only the input
// of its calculation (computed again, recording, when the view is shown).
class WorkingViews : public FigureViewsWindow {
protected:
    void SetUp() override {
        FigureViewsWindow::SetUp();
        previousPrecise_ = Shared().preciseSun;
    }
    void TearDown() override {
        Shared().preciseSun = previousPrecise_;
        FigureViewsWindow::TearDown();
    }

    // Ticks an auxiliary row, types its value and leaves the entry for `leave`.
    static void EnterRow(int row, const std::string& text, Control& leave) {
        const RowControls& c = Rows().rows[row];
        ASSERT_NE(c.check, nullptr) << row;
        if (!c.check->Checked()) test::Click(*c.check);
        test::TypeText(*c.edit, text);
        test::FocusOn(leave);
    }
    static bool LinksTrueAltitude() { return Config().link[kLinkHR] < kTriangleRows; }

    std::string SheetText() { return WorkingSheetText(Fig().Sheet()); }
    // The value of the last line about `name` ("Ht = ... = 35°29′ (35.48°)"), in decimal
    // degrees when the line gives them beside the row's unit; NaN when there is none.
    static double LastValueOf(const std::string& text, const std::string& name) {
        // Every numbers line is indented.
        const std::size_t at = text.rfind(" " + name + " = ");
        if (at == std::string::npos) return std::nan("");
        const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
        const std::size_t open = line.rfind(" (");
        return std::atof(line.c_str() + (open != std::string::npos ? open + 2 : line.rfind(" = ") + 3));
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    static std::string TitleOf(const std::string& window) {
        return FormatMsg(Msg(kFigureUnit, kMsgFigWorkingOf), {window});
    }

    // The input the latest calculation kept, when it is of kind `Run`.
    template <typename Run>
    static const Run* Kept() {
        const CalculationRecord* latest = LatestCalculation();
        return latest ? latest->work.template target<Run>() : nullptr;
    }

    // The sun altitude window: Hi = 35.5°, co = 0, eye 10 m, lower limb.
    void ReduceASight() {
        test::ShowForm(*form3_);
        test::ChooseItem(*form3_->CmbSo, 1);
        EnterRow(kRowInstrument, "35.5", *form3_->BtRaz);
        EnterRow(kRowCollimation, "0", *form3_->BtRaz);
        EnterRow(kRowEyeHeight, "10", *form3_->BtRaz);
        test::Click(*form3_->BtCalcul);
        EXPECT_TRUE(test::TakeDialogRecords().empty());
    }

    bool previousPrecise_ = false;
};

// A sight, then the triangle: the view shows the sight's corrections and nothing of the
// triangle, then follows the main window's "Calculer" back to the triangle; the sight's
// working exports as text with its steps.
TEST_F(WorkingViews, TheViewFollowsTheSightThenTheTriangle) {
    ChooseConfiguration(LinksTrueAltitude);
    const std::string problem = F().Conf->Text();
    // The triangle first: δ, φ and the hour angle give the true altitude's row and the others.
    Enter(1, "20");
    Enter(2, "45");
    Enter(3, "30");
    Calculate();
    test::ChooseItem(*Fig().viewList, kViewWorking);
    ASSERT_NE(Kept<TriangleWorkingRun>(), nullptr);
    EXPECT_FALSE(Kept<TriangleWorkingRun>()->input.working);
    EXPECT_EQ(Fig().Sheet().lines.front().text, TitleOf(problem));
    const std::string triangle = SheetText();
    EXPECT_TRUE(Has(triangle, WorkMsg(kWorkSphericalCosines))) << triangle;

    ReduceASight();
    // The view followed at once; the calculation kept its input, recording nothing.
    ASSERT_NE(Kept<SightWorkingRun>(), nullptr);
    EXPECT_FALSE(Kept<SightWorkingRun>()->input.working);
    EXPECT_EQ(Kept<SightWorkingRun>()->input.limbItem, 1);
    ASSERT_FALSE(Fig().Sheet().Empty());
    EXPECT_EQ(Fig().Sheet().lines.front().text, TitleOf(Msg(1, kMsgAltitudeTitle)));
    const std::string sight = SheetText();
    for (int rule : {kWorkDip, kWorkApparent, kWorkRefraction, kWorkSemiDiameter, kWorkTrueAltitude})
        EXPECT_TRUE(Has(sight, WorkMsg(rule))) << WorkMsg(rule) << "\n" << sight;
    EXPECT_TRUE(Has(sight, "Hi = 35.5°")) << sight;
    EXPECT_TRUE(Has(sight, "h = 10 m")) << sight;
    EXPECT_FALSE(Has(sight, WorkMsg(kWorkSphericalCosines))) << sight;
    EXPECT_FALSE(Has(sight, problem)) << sight;
    // The true altitude the window wrote is the one the working ends on.
    EXPECT_NEAR(LastValueOf(sight, "Ht"), DisplayVal(Config().link[kLinkHR]), 2e-6) << sight;

    // Exported as text: the same steps.
    const std::string txt = directory_ + "sight.txt";
    test::ExpectDialogs({SaveAs(txt)});
    test::Click(*Fig().exportButton);
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    EXPECT_EQ(ReadWhole(txt), sight);
    EXPECT_TRUE(Has(ReadWhole(txt), WorkMsg(kWorkDip)));
    // Printed: the steps on an A4 page, which the manual shows.
    const std::string pdf = directory_ + "sight.pdf";
    test::ExpectDialogs({SaveAs(pdf)});
    test::Click(*Fig().exportButton);
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    const std::string printed = PdfText(pdf);
    EXPECT_TRUE(Has(printed, WorkMsg(kWorkRefraction))) << printed;
    EXPECT_TRUE(Has(printed, Msg(1, kMsgAltitudeTitle))) << printed;
    if (const char* shots = std::getenv("KELVAD_SCREENSHOTS"); shots && *shots) {
        // The top of the page, where the steps are, legible in the manual's figure box.
        const std::string out = std::string(shots) + "/working-printed-a4";
        const gchar* argv[] = {"pdftoppm", "-r", "100", "-W", "827", "-H", "590", "-png", "-singlefile",
                               pdf.c_str(), out.c_str(), nullptr};
        EXPECT_TRUE(g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr));
    }

    // The main window's "Calculer" again: the view is the triangle's.
    Calculate();
    EXPECT_EQ(Fig().Sheet().lines.front().text, TitleOf(problem));
    EXPECT_TRUE(Has(SheetText(), WorkMsg(kWorkSphericalCosines)));
    EXPECT_FALSE(Has(SheetText(), WorkMsg(kWorkDip)));
    // A reset of the main window forgets its own calculation only; the altitude window's
    // reset forgets the sight.
    ReduceASight();
    test::Click(*F().BtRaz);
    EXPECT_EQ(Fig().Sheet().lines.front().text, TitleOf(Msg(1, kMsgAltitudeTitle)));
    test::Click(*form3_->BtRaz);
    EXPECT_TRUE(Fig().Sheet().Empty());
    ReduceASight();
    EXPECT_FALSE(Fig().Sheet().Empty());
    // A new configuration leaves nothing to show.
    ChooseConfiguration(LinksNothing);
    test::ChooseItem(*Fig().viewList, kViewWorking);
    EXPECT_TRUE(Fig().Sheet().Empty());
    EXPECT_EQ(Fig().Model().nothingToDraw, Msg(kFigureUnit, kMsgFigNoWorking));
}

// The ephemeris window's case for a day, an hour, a zone and a longitude, with each model of
// the sun: the compact model's quantities, or the precise model's chain of time scales.
TEST_F(WorkingViews, TheEphemerisWorkingFollowsTheModelChosen) {
    ChooseConfiguration(LinksEphemerisOnly);
    test::ShowForm(*form2_);
    TypeYear("2024");
    EnterRow(kRowDay, "21/6", *form2_->BtRaz);
    EnterRow(kRowHour, "12:00", *form2_->BtRaz);
    EnterRow(kRowZone, "1:00", *form2_->BtRaz);
    EnterRow(kRowLongitude, "0", *form2_->BtRaz);
    test::ChooseItem(*Fig().viewList, kViewWorking);
    struct Case {
        bool precise;
        std::vector<int> present, absent;
    };
    const Case cases[] = {
        {false, {kWorkSunDay, kWorkMeanAnomaly, kWorkObliquity, kWorkDeclination, kWorkEquationOfTime, kWorkHourAngle},
         {kWorkTt, kWorkGreenwichHourAngle}},
        {true, {kWorkUtc, kWorkUt1, kWorkLeapSeconds, kWorkTt, kWorkApparentDeclination, kWorkSiderealTime,
                kWorkGreenwichHourAngle, kWorkHourAngle},
         {kWorkMeanAnomaly}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precise ? "precise" : "compact");
        Shared().preciseSun = c.precise;
        test::Click(*form2_->BtCalcul);
        EXPECT_TRUE(test::TakeDialogRecords().empty());
        const EphemerisWorkingRun* kept = Kept<EphemerisWorkingRun>();
        ASSERT_NE(kept, nullptr);
        EXPECT_FALSE(kept->input.working);
        EXPECT_EQ(kept->input.sun.kind, c.precise ? SunModelKind::Precise : SunModelKind::Compact);
        ASSERT_FALSE(Fig().Sheet().Empty());
        EXPECT_EQ(Fig().Sheet().lines.front().text, TitleOf(Msg(1, kMsgEphemerisTitle)));
        const std::string text = SheetText();
        for (int rule : c.present) EXPECT_TRUE(Has(text, WorkMsg(rule))) << WorkMsg(rule) << "\n" << text;
        for (int rule : c.absent) EXPECT_FALSE(Has(text, WorkMsg(rule))) << WorkMsg(rule) << "\n" << text;
        EXPECT_TRUE(Has(text, Msg(1, c.precise ? kMsgSunPrecise : kMsgSunCompact))) << text;
        EXPECT_TRUE(Has(text, Msg(kFigureUnit, kMsgFigGivenDay) + " = " + FormatDate(DayNumber(2024, 6, 21), Msg(1, 29))))
            << text;
        // The declination the window shows is the one the working ends on.
        EXPECT_NEAR(LastValueOf(text, "δ"), DisplayVal(DeclinationRow()), 2e-6) << text;
    }
}

// The day and hour at which the sun has a declination of 0 on the meridian of 2°20′15″ E
// in zone +1 h, with the precise model: the sheet notes the searches, the day taken and the
// steps of that day; long, it scrolls, and the end of the scroll bar shows its last line.
TEST_F(WorkingViews, ADaySearchNotesTheDayTakenAndALongWorkingScrolls) {
    // No configuration links the hour angle or the declination: the window's own rows give them.
    ChooseConfiguration(LinksNothing);
    Shared().preciseSun = true;
    test::ShowForm(*form2_);
    TypeYear("2014");
    EnterRow(kRowZone, "1:00", *form2_->BtRaz);
    EnterRow(kRowLongitude, "-2°20°15", *form2_->BtRaz);
    EnterRow(kRowHourAngle, "0", *form2_->BtRaz);
    EnterRow(kRowDeclination, "0", *form2_->BtRaz);
    test::ChooseItem(*Fig().viewList, kViewWorking);
    // The days offered are the March and September equinoxes; the second is taken, and the
    // window gives the declination it reached.
    test::ExpectDialogs({DialogStep(DialogAction::Press, 2), DialogStep(DialogAction::Press, 1)});
    test::Click(*form2_->BtCalcul);
    ASSERT_EQ(test::TakeDialogRecords().size(), 2u);
    const EphemerisWorkingRun* kept = Kept<EphemerisWorkingRun>();
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->input.working);
    EXPECT_EQ(kept->dayTaken, 1);
    const std::string text = SheetText();
    EXPECT_TRUE(Has(text, WorkMsg(kWorkSearchMet)) || Has(text, WorkMsg(kWorkSearchExhausted))) << text;
    EXPECT_TRUE(Has(text, WorkMsg(kWorkGreenwichHourAngle))) << text;
    EXPECT_TRUE(Has(text, FormatMsg(Msg(kFigureUnit, kMsgFigDayTaken), {FormatDate(Tvar[kRowDay][0], Msg(1, 29))})))
        << text;
    EXPECT_NEAR(Tvar[kRowDay][0], DayNumber(2014, 9, 23), 1.0);

    // Long: taller than the drawing, which leaves room for the scroll bar beside it.
    FigureWindow& figure = Fig();
    const int lines = static_cast<int>(figure.Sheet().lines.size());
    ASSERT_GT(WorkingSheetHeight(figure.Sheet(), figure.Figure->Width()), figure.Figure->Height());
    EXPECT_TRUE(figure.sheetScroll->Visible());
    GtkAllocation client;
    gtk_widget_get_allocation(figure.Window(), &client);
    EXPECT_EQ(figure.Figure->Width() + FigureWindow::kScrollWidth, client.width);
    EXPECT_EQ(figure.sheetScroll->Left(), figure.Figure->Width());
    int before = figure.Figure->DrawCount();
    figure.Figure->Redraw();
    ASSERT_TRUE(Repainted(figure, before));
    EXPECT_GE(figure.LastLineSeen(), 0);
    EXPECT_LT(figure.LastLineSeen(), lines - 1);
    // The scroll bar's end, as the user drags it there: the last line is seen.
    before = figure.Figure->DrawCount();
    GtkAdjustment* adjustment = gtk_range_get_adjustment(GTK_RANGE(figure.sheetScroll->Widget()));
    gtk_range_set_value(GTK_RANGE(figure.sheetScroll->Widget()),
                        gtk_adjustment_get_upper(adjustment) - gtk_adjustment_get_page_size(adjustment));
    ASSERT_TRUE(Repainted(figure, before));
    EXPECT_EQ(figure.LastLineSeen(), lines - 1);
    // Back to the top by the mouse wheel, a notch at a time.
    GtkWidget* area = figure.Figure->Widget();
    for (int k = 0; k < 200 && figure.sheetScroll->Value() > 0; ++k) {
        GdkEvent* wheel = gdk_event_new(GDK_SCROLL);
        wheel->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(area)));
        wheel->scroll.direction = GDK_SCROLL_UP;
        gtk_widget_event(area, wheel);
        gdk_event_free(wheel);
    }
    EXPECT_EQ(figure.sheetScroll->Value(), 0);
    SaveScreenshot(figure.Window(), "figure-working-search.png");
}

// The gnomonic window, a free sign taken negative: the sheet gives both roots, the one the
// rows show named so.
TEST_F(WorkingViews, TheGnomonicWorkingNamesTheSignTaken) {
    ChooseConfiguration(LinksNothing);
    test::ShowForm(*form4_);
    EnterRow(kRowGnomon, "1", *form4_->BtRaz);
    EnterRow(kRowX, "0.5", *form4_->BtRaz);
    EnterRow(kRowSite, "40", *form4_->BtRaz);
    test::ChooseItem(*Fig().viewList, kViewWorking);
    test::ExpectDialogs({DialogStep(DialogAction::Press, 2)});
    test::Click(*form4_->BtCalcul);
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    const GnomonicWorkingRun* kept = Kept<GnomonicWorkingRun>();
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->input.working);
    EXPECT_EQ(kept->shownSolution, 2);
    EXPECT_EQ(Fig().Sheet().lines.front().text, TitleOf(Msg(1, kMsgGnomonicTitle)));
    const std::string text = SheetText();
    for (int rule : {kWorkShadowLength, kWorkShadowY, kWorkShadowDirection})
        EXPECT_TRUE(Has(text, WorkMsg(rule))) << WorkMsg(rule) << "\n" << text;
    const std::size_t shown = text.find(FormatMsg(Msg(kFigureUnit, kMsgFigSolutionShown), {"2"}));
    const std::size_t other = text.find(FormatMsg(WorkMsg(kWorkSolution), {"1"}) + "\n");
    ASSERT_NE(shown, std::string::npos) << text;
    ASSERT_NE(other, std::string::npos) << text;
    EXPECT_LT(other, shown);
    EXPECT_LT(Tvar[kRowY][0], 0);
    EXPECT_TRUE(Has(text.substr(shown), "Y = ")) << text;
}

}  // namespace
}  // namespace kelvad
