// The drawing area control and the save file chooser.
#include "toolkit/drawing.h"

#include <algorithm>

#include "toolkit/toolkit_internal.h"

namespace kelvad {

struct DrawingArea::Signals {
    static gboolean Expose(GtkWidget* widget, GdkEventExpose* event, gpointer self) {
        auto* area = static_cast<DrawingArea*>(self);
        if (!area->OnDraw) return FALSE;
        cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(widget));
        gdk_cairo_region(cr, event->region);
        cairo_clip(cr);
        GtkAllocation a;
        gtk_widget_get_allocation(widget, &a);
        ++area->drawCount_;
        area->OnDraw(cr, a.width, a.height);
        cairo_destroy(cr);
        return TRUE;
    }
    static gboolean Scroll(GtkWidget*, GdkEventScroll* event, gpointer self) {
        auto* area = static_cast<DrawingArea*>(self);
        if (!area->OnWheel) return FALSE;
        if (event->direction == GDK_SCROLL_UP) area->OnWheel(-1);
        else if (event->direction == GDK_SCROLL_DOWN) area->OnWheel(1);
        return TRUE;
    }
};

DrawingArea::DrawingArea(Form& form, int left, int top, int width, int height)
    : Control(form, gtk_drawing_area_new(), left, top, width, height) {
    SetTabStop(false);
    gtk_widget_add_events(Widget(), GDK_SCROLL_MASK);
    g_signal_connect(Widget(), "expose-event", G_CALLBACK(Signals::Expose), this);
    g_signal_connect(Widget(), "scroll-event", G_CALLBACK(Signals::Scroll), this);
}

struct ScrollBar::Signals {
    static void Changed(GtkRange*, gpointer self) {
        auto* bar = static_cast<ScrollBar*>(self);
        if (bar->OnChange) bar->OnChange();
    }
};

ScrollBar::ScrollBar(Form& form, int left, int top, int width, int height)
    : Control(form, gtk_vscrollbar_new(nullptr), left, top, width, height) {
    SetTabStop(false);
    g_signal_connect(Widget(), "value-changed", G_CALLBACK(Signals::Changed), this);
}

void ScrollBar::SetExtent(double total, double page) {
    GtkAdjustment* a = gtk_range_get_adjustment(GTK_RANGE(Widget()));
    page = std::max(page, 1.0);
    const double value = std::clamp(gtk_adjustment_get_value(a), 0.0, std::max(total - page, 0.0));
    // A step of a line or so, and a page less one line, as text views move.
    gtk_adjustment_configure(a, value, 0, std::max(total, page), 40, std::max(page - 40, 1.0), page);
}

double ScrollBar::Value() const { return gtk_range_get_value(GTK_RANGE(Widget())); }

void ScrollBar::SetValue(double value) { gtk_range_set_value(GTK_RANGE(Widget()), value); }

double ScrollBar::Largest() const {
    GtkAdjustment* a = gtk_range_get_adjustment(GTK_RANGE(Widget()));
    return std::max(gtk_adjustment_get_upper(a) - gtk_adjustment_get_page_size(a), 0.0);
}

void DrawingArea::Redraw() { gtk_widget_queue_draw(Widget()); }

std::string AskSaveFileName(Form& owner, const std::string& title, const std::string& proposedName,
                            const std::string& folder, const std::vector<FileFilter>& filters, int* filter,
                            const SaveChoiceCheck& check) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(ValidUtf8(title).c_str(), GTK_WINDOW(owner.Window()),
                                                    GTK_FILE_CHOOSER_ACTION_SAVE, GTK_STOCK_CANCEL,
                                                    GTK_RESPONSE_CANCEL, GTK_STOCK_SAVE, GTK_RESPONSE_ACCEPT,
                                                    nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, check ? FALSE : TRUE);
    if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    gtk_file_chooser_set_current_name(chooser, ValidUtf8(proposedName).c_str());
    std::vector<GtkFileFilter*> made;
    for (const FileFilter& f : filters) {
        GtkFileFilter* gf = gtk_file_filter_new();
        gtk_file_filter_set_name(gf, ValidUtf8(f.caption).c_str());
        gtk_file_filter_add_pattern(gf, f.pattern.c_str());
        gtk_file_chooser_add_filter(chooser, gf);  // the chooser takes the floating reference
        made.push_back(gf);
    }
    if (!made.empty()) gtk_file_chooser_set_filter(chooser, made.front());
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);

    std::string path;
    while (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        std::string chosen;
        if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            chosen = name;
            g_free(name);
        }
        int index = 0;
        GtkFileFilter* chosenFilter = gtk_file_chooser_get_filter(chooser);
        for (std::size_t i = 0; i < made.size(); ++i)
            if (made[i] == chosenFilter) index = static_cast<int>(i);
        if (filter) *filter = index;
        path = check && !chosen.empty() ? check(chosen, index) : chosen;
        if (!path.empty() || chosen.empty()) break;
    }
    gtk_widget_destroy(dialog);
    return path;
}

}  // namespace kelvad
