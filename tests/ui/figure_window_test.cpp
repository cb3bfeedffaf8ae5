// The figure window beside the real main window, in a program directory of its own: opened
// by its menu shortcut, it follows calculations, resets, unit and configuration changes;
// it exports through the real file chooser to PNG, SVG and PDF files that other programs
// read; the drawing on an image surface shows the triangle where the model puts it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glib.h>
#include <glib/gstdio.h>

#include "app/main_window.h"
#include "app/program_directory.h"
#include "figure/figure_draw_gtk.h"
#include "figure/figure_window.h"
#include "figure/triangle_figure.h"
#include "messages/figure_messages.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "state/last_triangle.h"
#include "state/shared_values.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "aux_window_fixture.h"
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
        LastSolvedTriangle() = {};
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
        main_ = std::make_unique<TForm1>();
        test::ShowForm(*main_);
    }

    void TearDown() override {
        main_.reset();
        SetDialogs(nullptr);
        SetProgramDirectoryForTests("");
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
    TFigureForm& OpenFigure() {
        test::PressKey(F(), 'f', true);
        TFigureForm* figure = FigureWindow();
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

    // The texts of the figure's labels.
    static std::vector<std::string> Labels(const TFigureForm& figure) {
        std::vector<std::string> texts;
        for (const FigureLabel& l : figure.Model().labels) texts.push_back(l.text);
        return texts;
    }
    static bool HasLabel(const TFigureForm& figure, const std::string& text) {
        const auto texts = Labels(figure);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Waits until the drawing area has painted again after `before` paintings.
    static bool Repainted(const TFigureForm& figure, int before) {
        return test::RunUntil([&] { return figure.Figure->DrawCount() > before; });
    }

    std::string directory_;
    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> main_;
};

TEST_F(FigureWindowTest, CreatedOnlyWhenAskedForAndOpenedByCtrlF) {
    EXPECT_EQ(FigureWindow(), nullptr);
    EXPECT_EQ(F().MFigure->Caption(), "&Figure");
    EXPECT_EQ(F().MFigure->Shortcut(), 'F');
    TFigureForm& figure = OpenFigure();
    EXPECT_TRUE(figure.Visible());
    EXPECT_EQ(figure.Caption(), "Figure");
    EXPECT_EQ(figure.CmbVue->Items(), std::vector<std::string>{Msg(kFigureUnit, kMsgFigViewTriangle)});
    EXPECT_EQ(figure.Model().nothingToDraw, Msg(kFigureUnit, kMsgFigFewValues));
    // F1 still opens the help, not the figure: the shortcut is Ctrl+F only.
    EXPECT_EQ(F().MAide->Shortcut(), 0);
}

TEST_F(FigureWindowTest, FollowsCalculationUnitChangeResetAndConfiguration) {
    TFigureForm& figure = OpenFigure();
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
    TFigureForm& figure = OpenFigure();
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
    EXPECT_EQ(figure.Figure->Height(), figure.ClientHeight() - TFigureForm::kBarHeight);
    SaveScreenshot(figure.Window(), "figure-two-solutions.png");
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
    TFigureForm& figure = OpenFigure();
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
        test::Click(*figure.BtExport);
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
    test::Click(*figure.BtExport);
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
    test::Click(*figure.BtExport);
    ASSERT_EQ(test::TakeDialogRecords().size(), 1u);
    EXPECT_TRUE(ParsesAsXml(ReadWhole(bare + ".svg")));

    // A place where no file can be made (not even by root): the user is told.
    const std::string nowhere = "/proc/kelvad-figure.png";
    test::ExpectDialogs({SaveAs(nowhere), DialogStep(DialogAction::Press, 1)});
    test::Click(*figure.BtExport);
    const std::vector<DialogRecord> records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].caption, Msg(1, 8));
    EXPECT_EQ(records[1].text, FormatMsg(Msg(kFigureUnit, kMsgFigWriteFailed), {nowhere}));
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
    const TriangleFigure fig = BuildTriangleFigure(TriangleFigureInputNow());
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
    const FigureModel empty = BuildView(TFigureForm::kViewTriangle);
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

}  // namespace
}  // namespace kelvad
