// The ephemeris, sun altitude and gnomonic windows created at the first choice of a
// configuration (LaterWindows, as the program starts them) against the same windows created
// at start-up: through every configuration of the shipped list, chosen as the user does,
// both show the same, in French and in English, even when the language file is gone by the
// time they are created; the year box holds the year of the start.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "altitude/altitude_window.h"
#include "app/later_windows_gtk.h"
#include "app/main_window.h"
#include "files/program_directory.h"
#include "aux_window_fixture.h"
#include "ephemeris/ephemeris_window.h"
#include "gnomonic/gnomonic_window.h"
#include "messages/message_dialogs.h"
#include "own_program_directory.h"
#include "state/shared_values.h"
#include "state/value_table.h"
#include "ui_test_support.h"
#include "values/parameter_rows_gtk.h"

namespace kelvad {
namespace {

// A year that is not the current one, so that a year box filled from the clock shows.
constexpr int kStartYear = 2031;

std::string Text(const gchar* text) { return text ? text : "(null)"; }

// What the user sees of a widget and of everything inside it: kind, place in its window,
// requested and allocated size, shown, sensitive, tooltip, text, ticked, chosen item and
// items, in widget order.
void Describe(GtkWidget* widget, std::string& out, int depth) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + G_OBJECT_TYPE_NAME(widget);
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    int requestWidth = 0, requestHeight = 0;
    gtk_widget_get_size_request(widget, &requestWidth, &requestHeight);
    out += " at " + std::to_string(a.x) + "," + std::to_string(a.y) + " " + std::to_string(a.width) + "x" +
           std::to_string(a.height) + " asked " + std::to_string(requestWidth) + "x" + std::to_string(requestHeight);
    GtkWidget* parent = gtk_widget_get_parent(widget);
    if (parent && GTK_IS_FIXED(parent)) {
        int x = 0, y = 0;
        gtk_container_child_get(GTK_CONTAINER(parent), widget, "x", &x, "y", &y, nullptr);
        out += " placed " + std::to_string(x) + "," + std::to_string(y);
    }
    out += gtk_widget_get_visible(widget) ? " shown" : " hidden";
    out += gtk_widget_is_sensitive(widget) ? "" : " insensitive";
    gchar* tip = gtk_widget_get_tooltip_text(widget);
    if (tip) out += " tip «" + std::string(tip) + "»";
    g_free(tip);
    if (GTK_IS_LABEL(widget)) out += " «" + Text(gtk_label_get_text(GTK_LABEL(widget))) + "»";
    if (GTK_IS_ENTRY(widget)) {
        out += " «" + Text(gtk_entry_get_text(GTK_ENTRY(widget))) + "»";
        out += gtk_editable_get_editable(GTK_EDITABLE(widget)) ? " editable" : " read-only";
    }
    if (GTK_IS_TOGGLE_BUTTON(widget)) out += gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)) ? " ticked" : "";
    if (GTK_IS_COMBO_BOX(widget)) {
        out += " item " + std::to_string(gtk_combo_box_get_active(GTK_COMBO_BOX(widget)));
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(widget));
        GtkTreeIter it;
        if (model && gtk_tree_model_get_column_type(model, 0) == G_TYPE_STRING)
            for (bool more = gtk_tree_model_get_iter_first(model, &it); more;
                 more = gtk_tree_model_iter_next(model, &it)) {
                gchar* item = nullptr;
                gtk_tree_model_get(model, &it, 0, &item, -1);
                out += " |" + Text(item);
                g_free(item);
            }
    }
    out += "\n";
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c; c = c->next) Describe(GTK_WIDGET(c->data), out, depth + 1);
        g_list_free(children);
    }
}

// Windows 2..4 as the user sees them, with the values and units of their rows.
std::string DescribeOtherWindows() {
    std::string out;
    for (int window = 2; window <= 4; ++window) {
        Form* form = Rows().forms[window];
        if (!form) {
            out += "window " + std::to_string(window) + " missing\n";
            continue;
        }
        GtkWindow* w = GTK_WINDOW(form->Window());
        out += "window " + std::to_string(window) + " «" + Text(gtk_window_get_title(w)) + "» at " +
               std::to_string(form->Left()) + "," + std::to_string(form->Top()) + " " +
               std::to_string(form->Width()) + "x" + std::to_string(form->Height()) +
               (form->Visible() ? " shown" : " hidden");
        GtkWidget* focus = gtk_window_get_focus(w);
        out += " focus " + std::string(focus ? G_OBJECT_TYPE_NAME(focus) : "none");
        out += " icon " + test::PixbufBytes(gtk_window_get_icon(w)).substr(0, 64) + "\n";
        Describe(form->Window(), out, 1);
    }
    for (int row = kTriangleRows; row < kRowCount; ++row)
        out += "row " + std::to_string(row) + ": " + (Tbol[row] ? "known " : "") + std::to_string(Tvar[row][0]) +
               " unit " + std::to_string(RowUnit[row]) + "\n";
    out += "year box text «" + Shared().yearBoxText + "»\n";
    return out;
}

// The first line where two descriptions differ, with the configuration it was under.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    std::string section;
    while (at < expected.size() && at < actual.size()) {
        const std::size_t endExpected = expected.find('\n', at), endActual = actual.find('\n', at);
        const std::string lineExpected = expected.substr(at, endExpected - at);
        const std::string lineActual = actual.substr(at, endActual - at);
        if (lineExpected.rfind("== ", 0) == 0) section = lineExpected;
        if (lineExpected != lineActual)
            return section + "\n  at start-up: " + lineExpected + "\n  created later: " + lineActual;
        if (endExpected == std::string::npos) break;
        at = endExpected + 1;
    }
    return "lengths " + std::to_string(expected.size()) + " and " + std::to_string(actual.size());
}

class LaterWindowsTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        test::ResetProgramState();
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
    }
    void TearDown() override {
        SetDialogs(nullptr);
        test::ResetProgramState();
        EXPECT_EQ(test::PendingDialogSteps(), 0);
        EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }
    // The settings of a fresh start in French or in English.
    static void WriteSettings(bool english) {
        std::ofstream(ProgramFile("Kelvad.ini"), std::ios::binary)
            << "[LANG]\nNb_lng=2\nLng1=Français\nExt1=\nLng2=English\nExt2=EN\nLng_ind=" << (english ? 2 : 1)
            << "\n";
    }
    // Chooses every configuration of the main window's list in turn, as the user does, and
    // describes the other windows after each.
    static std::string ChooseEach(TForm1& main) {
        std::string out;
        const std::vector<std::string> items = main.Conf->Items();
        // From the second item: the first is the one shown at start-up, which the list
        // does not apply again; it comes back at the end.
        for (int i = 1; i <= static_cast<int>(items.size()); ++i) {
            const int index = i % static_cast<int>(items.size());
            test::ChooseItem(*main.Conf, index);
            EXPECT_EQ(main.Conf->ItemIndex(), index);
            out += "== " + items[static_cast<std::size_t>(index)] + "\n" + DescribeOtherWindows();
        }
        return out;
    }

    MessageDialogs dialogs_;
};

TEST_P(LaterWindowsTest, ShowTheSameAsWindowsCreatedAtStartUp) {
    const bool english = GetParam();

    // As the program started before: the four windows at once.
    std::string atStartUp;
    {
        test::OwnProgramDirectory directory;
        WriteSettings(english);
        auto main = std::make_unique<TForm1>();
        auto ephemeris = std::make_unique<TForm2>(kStartYear);
        auto altitude = std::make_unique<TForm3>();
        auto gnomonic = std::make_unique<TForm4>();
        test::ShowForm(*main);
        atStartUp = ChooseEach(*main);
        gnomonic.reset();
        altitude.reset();
        ephemeris.reset();
        main.reset();
    }
    test::ResetProgramState();

    // As it starts now. The language file is emptied once the program has started: the
    // windows created later still show its texts as they were at start-up.
    std::string later;
    {
        test::OwnProgramDirectory directory;
        WriteSettings(english);
        auto main = std::make_unique<TForm1>();
        LaterWindows others(kStartYear);
        test::ShowForm(*main);
        std::ofstream(ProgramFile("LangageEN.lng"), std::ios::binary) << "";
        for (int window = 2; window <= 4; ++window) EXPECT_EQ(Rows().forms[window], nullptr) << window;
        EXPECT_EQ(Shared().yearBoxText, std::to_string(kStartYear));
        later = ChooseEach(*main);
        ASSERT_NE(Rows().forms[2], nullptr);
        EXPECT_EQ(static_cast<TForm2*>(Rows().forms[2])->CmbAn->Text(), std::to_string(kStartYear));
        EXPECT_EQ(Rows().forms[2]->Caption(), english ? "Sun ephemeris" : "Éphémérides du Soleil");
    }
    for (int window = 2; window <= 4; ++window) EXPECT_EQ(Rows().forms[window], nullptr) << window;
    EXPECT_TRUE(later == atStartUp) << FirstDifference(atStartUp, later);
}

INSTANTIATE_TEST_SUITE_P(Languages, LaterWindowsTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& language) { return language.param ? "English" : "French"; });

}  // namespace
}  // namespace kelvad
