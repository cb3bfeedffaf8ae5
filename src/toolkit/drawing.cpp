// The drawing area control and the save file chooser.
#include "toolkit/drawing.h"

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
};

DrawingArea::DrawingArea(Form& form, int left, int top, int width, int height)
    : Control(form, gtk_drawing_area_new(), left, top, width, height) {
    SetTabStop(false);
    g_signal_connect(Widget(), "expose-event", G_CALLBACK(Signals::Expose), this);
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
