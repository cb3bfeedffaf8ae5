// Test helpers: user actions through real GTK events and signals, and the modal-dialog
// helper, a timeout on the event loop that finds, records and answers modal dialogs.
#include "ui_test_support.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>

namespace kelvad::test {
namespace {

GdkWindow* ToplevelWindow(GtkWidget* widget) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (!gtk_widget_get_realized(top)) gtk_widget_realize(top);
    return gtk_widget_get_window(top);
}

void SendKey(GtkWidget* anyWidgetOfWindow, unsigned keyval, unsigned state) {
    GdkWindow* window = ToplevelWindow(anyWidgetOfWindow);
    guint16 keycode = 0;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyval, &keys, &count) && count > 0)
        keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(window));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.state = state;
        event->key.keyval = keyval;
        event->key.hardware_keycode = keycode;
        gunichar c = gdk_keyval_to_unicode(keyval);
        gchar buffer[8] = {};
        if (c >= 0x20 && !(state & GDK_CONTROL_MASK)) g_unichar_to_utf8(c, buffer);
        event->key.string = g_strdup(buffer);
        event->key.length = static_cast<gint>(std::strlen(buffer));
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
}

// ---- the dialog helper ----

std::deque<DialogStep> gSteps;
std::vector<DialogRecord> gRecords;
GtkWidget* gAnswered = nullptr;  // weak pointer: the dialog answered last, until it is gone
std::size_t gAnsweredRecord = 0;  // its record
int gAnsweredTicks = 0;           // watcher turns since it was answered
constexpr int kTicksToClose = 100;  // a second: an answer that has not closed it by then failed
// A window manager places a window after it is mapped: a dialog is recorded once its frame
// has stayed in place for a few turns.
GtkWidget* gCandidate = nullptr;  // weak pointer
GdkRectangle gCandidateFrame{};
int gSteadyTicks = 0;
constexpr int kSteadyTicks = 5;
guint gWatcher = 0;

Rect Allocation(GtkWidget* widget, GtkWidget* origin) {
    GtkAllocation a;
    GtkAllocation o;
    gtk_widget_get_allocation(widget, &a);
    gtk_widget_get_allocation(origin, &o);
    return {a.x - o.x, a.y - o.y, a.width, a.height};
}

// The controls' container of a form window: the GtkFixed inside it.
GtkWidget* FindFixed(GtkWidget* widget) {
    if (GTK_IS_FIXED(widget)) return widget;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* c = children; c && !found; c = c->next) found = FindFixed(GTK_WIDGET(c->data));
    g_list_free(children);
    return found;
}

std::string ButtonCaption(GtkWidget* button) {
    const gchar* label = gtk_button_get_label(GTK_BUTTON(button));
    std::string caption;
    // The layer gives buttons mnemonic captions: "_" marks an access key, "__" is one "_".
    for (const char* p = label ? label : ""; *p; ++p) {
        if (*p == '_' && p[1] == '_') {
            caption += '_';
            ++p;
        } else if (*p != '_') {
            caption += *p;
        }
    }
    return caption;
}

struct FoundDialog {
    DialogRecord record;
    std::vector<GtkWidget*> buttons;  // left to right, as in record.buttons
};

FoundDialog Inspect(GtkWidget* window) {
    FoundDialog found;
    DialogRecord& r = found.record;
    const gchar* title = gtk_window_get_title(GTK_WINDOW(window));
    r.caption = title ? title : "";
    gtk_window_get_position(GTK_WINDOW(window), &r.left, &r.top);
    GdkRectangle frame;
    gdk_window_get_frame_extents(gtk_widget_get_window(window), &frame);
    r.frame = {frame.x, frame.y, frame.width, frame.height};
    GtkWidget* fixed = FindFixed(window);
    if (!fixed) return found;
    GtkAllocation fa;
    gtk_widget_get_allocation(fixed, &fa);
    r.client = {fa.x, fa.y, fa.width, fa.height};
    GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
    for (GList* c = children; c; c = c->next) {
        GtkWidget* child = GTK_WIDGET(c->data);
        if (!gtk_widget_get_visible(child)) continue;
        if (GTK_IS_LABEL(child)) {
            r.text = gtk_label_get_text(GTK_LABEL(child));
            r.label = Allocation(child, fixed);
        } else if (GTK_IS_IMAGE(child)) {
            r.icon = Allocation(child, fixed);
            if (GdkPixbuf* p = gtk_image_get_pixbuf(GTK_IMAGE(child))) r.iconPixels = PixbufBytes(p);
        } else if (GTK_IS_BUTTON(child)) {
            found.buttons.push_back(child);
        }
    }
    g_list_free(children);
    std::sort(found.buttons.begin(), found.buttons.end(), [fixed](GtkWidget* a, GtkWidget* b) {
        return Allocation(a, fixed).left < Allocation(b, fixed).left;
    });
    for (GtkWidget* b : found.buttons) {
        r.buttons.push_back({ButtonCaption(b), Allocation(b, fixed), gtk_widget_has_default(b) != FALSE,
                             gtk_widget_is_focus(b) != FALSE});
    }
    return found;
}

void SendDelete(GtkWidget* window) {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
}

void Answer(GtkWidget* window, const FoundDialog& found, const DialogStep& step) {
    switch (step.action) {
        case DialogAction::Press:
            if (step.button >= 1 && step.button <= static_cast<int>(found.buttons.size()))
                gtk_button_clicked(GTK_BUTTON(found.buttons[step.button - 1]));
            else
                SendDelete(window);  // no such button: do not leave the test waiting
            break;
        case DialogAction::PressCaption: {
            auto it = std::find_if(found.record.buttons.begin(), found.record.buttons.end(),
                                   [&](const ButtonRecord& b) { return b.caption == step.caption; });
            if (it != found.record.buttons.end())
                gtk_button_clicked(GTK_BUTTON(found.buttons[it - found.record.buttons.begin()]));
            else
                SendDelete(window);
            break;
        }
        case DialogAction::CloseBox: SendDelete(window); break;
        case DialogAction::Escape: SendKey(window, GDK_KEY_Escape, 0); break;
        case DialogAction::Enter: SendKey(window, GDK_KEY_Return, 0); break;
    }
}

GtkWidget* OpenModalDialog() {
    GtkWidget* dialog = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        GtkWidget* window = GTK_WIDGET(w->data);
        if (gtk_window_get_modal(GTK_WINDOW(window)) && gtk_widget_get_mapped(window) && window != gAnswered)
            dialog = window;
    }
    g_list_free(windows);
    return dialog;
}

gboolean Watch(gpointer) {
    if (gAnswered && gtk_widget_get_mapped(gAnswered) && ++gAnsweredTicks == kTicksToClose) {
        // The answer did not close the dialog: close it, or the test would wait for ever.
        gRecords[gAnsweredRecord].stayedOpen = true;
        SendDelete(gAnswered);
        return TRUE;
    }
    GtkWidget* window = OpenModalDialog();
    if (!window) return TRUE;
    GdkRectangle frame;
    gdk_window_get_frame_extents(gtk_widget_get_window(window), &frame);
    if (window != gCandidate || frame.x != gCandidateFrame.x || frame.y != gCandidateFrame.y ||
        frame.width != gCandidateFrame.width || frame.height != gCandidateFrame.height) {
        if (gCandidate) g_object_remove_weak_pointer(G_OBJECT(gCandidate), reinterpret_cast<gpointer*>(&gCandidate));
        gCandidate = window;
        g_object_add_weak_pointer(G_OBJECT(gCandidate), reinterpret_cast<gpointer*>(&gCandidate));
        gCandidateFrame = frame;
        gSteadyTicks = 0;
        return TRUE;
    }
    if (++gSteadyTicks < kSteadyTicks) return TRUE;
    FoundDialog found = Inspect(window);
    if (gAnswered) g_object_remove_weak_pointer(G_OBJECT(gAnswered), reinterpret_cast<gpointer*>(&gAnswered));
    gAnswered = window;
    g_object_add_weak_pointer(G_OBJECT(gAnswered), reinterpret_cast<gpointer*>(&gAnswered));
    DialogStep step{DialogAction::CloseBox, 1, {}};
    if (gSteps.empty()) {
        found.record.expected = false;
    } else {
        step = gSteps.front();
        gSteps.pop_front();
    }
    gRecords.push_back(found.record);
    gAnsweredRecord = gRecords.size() - 1;
    gAnsweredTicks = 0;
    if (step.before) step.before();
    Answer(window, found, step);
    return TRUE;
}

}  // namespace

std::string PixbufBytes(GdkPixbuf* p) {
    std::string bytes;
    const int rowBytes = gdk_pixbuf_get_width(p) * gdk_pixbuf_get_n_channels(p);
    for (int y = 0; y < gdk_pixbuf_get_height(p); ++y) {
        const guchar* row = gdk_pixbuf_get_pixels(p) + y * gdk_pixbuf_get_rowstride(p);
        bytes.append(reinterpret_cast<const char*>(row), static_cast<std::size_t>(rowBytes));
    }
    return bytes;
}

void ShowForm(Form& form) {
    form.Show();
    RunUntil([&] { return gtk_widget_get_mapped(form.Window()) != FALSE; });
    ProcessPendingEvents();
}

void FocusOn(Control& control) {
    // A click gives the focus as SetFocus does; composite controls pass it to their inside.
    control.SetFocus();
    ProcessPendingEvents();
}

void TypeText(Entry& entry, const std::string& text) {
    FocusOn(entry);
    gtk_editable_select_region(GTK_EDITABLE(entry.Widget()), 0, -1);
    if (text.empty()) {
        SendKey(entry.Widget(), GDK_KEY_BackSpace, 0);
    } else {
        for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p))
            SendKey(entry.Widget(), gdk_unicode_to_keyval(g_utf8_get_char(p)), 0);
    }
    ProcessPendingEvents();
}

void PressKey(Form& form, unsigned key, bool ctrl, bool shift) {
    unsigned state = (ctrl ? GDK_CONTROL_MASK : 0) | (shift ? GDK_SHIFT_MASK : 0);
    SendKey(form.Window(), key, state);
    ProcessPendingEvents();
}

void Click(CheckBox& box) {
    FocusOn(box);
    gtk_button_clicked(GTK_BUTTON(box.Widget()));
    ProcessPendingEvents();
}

void Click(Button& button) {
    FocusOn(button);
    gtk_button_clicked(GTK_BUTTON(button.Widget()));
    ProcessPendingEvents();
}

void MouseClick(GtkWidget* widget) {
    GtkAllocation area;
    gtk_widget_get_allocation(widget, &area);
    GdkWindow* window = gtk_widget_get_window(widget);
    int x = area.width / 2, y = area.height / 2;
    // The allocation of a widget without its own X window is in its parent's window.
    if (!gtk_widget_get_has_window(widget)) {
        x += area.x;
        y += area.y;
    }
    gdk_test_simulate_button(window, x, y, 1, GdkModifierType(0), GDK_BUTTON_PRESS);
    gdk_test_simulate_button(window, x, y, 1, GdkModifierType(0), GDK_BUTTON_RELEASE);
}

namespace {

// The tree view of the open scrolled list of `combo`, or null.
GtkTreeView* OpenScrolledList(GtkComboBox* combo) {
    GtkTreeView* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w && !found; w = w->next) {
        if (!gtk_widget_get_visible(GTK_WIDGET(w->data))) continue;
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(w->data));
        if (child && GTK_IS_FRAME(child)) child = gtk_bin_get_child(GTK_BIN(child));
        if (child && GTK_IS_SCROLLED_WINDOW(child)) child = gtk_bin_get_child(GTK_BIN(child));
        if (child && GTK_IS_TREE_VIEW(child) && gtk_tree_view_get_model(GTK_TREE_VIEW(child)) == gtk_combo_box_get_model(combo))
            found = GTK_TREE_VIEW(child);
    }
    g_list_free(windows);
    return found;
}

bool PopupShown(GtkComboBox* combo) {
    gboolean shown = FALSE;
    g_object_get(combo, "popup-shown", &shown, nullptr);
    return shown != FALSE;
}

// Opens the popup of `list` as the user's click on the box does. A busy machine may take a
// moment to map it, the more so right after one closed, and a popup asked for while the last
// one still lets go of its grab may not open at all, or close again as soon as that one's
// last events are handled: it is asked for again. Open means shown,
// and in menu mode its menu mapped, in list mode its popup window mapped.
void OpenPopup(ComboList& list) {
    GtkComboBox* combo = GTK_COMBO_BOX(list.Widget());
    const auto open = [&] {
        if (!PopupShown(combo)) return false;
        GList* menus = gtk_menu_get_for_attach_widget(list.Widget());
        if (!menus) {
            GtkTreeView* view = OpenScrolledList(combo);
            return view && gtk_widget_get_mapped(GTK_WIDGET(view));
        }
        for (; menus; menus = menus->next)
            if (gtk_widget_get_mapped(GTK_WIDGET(menus->data))) return true;
        return false;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        gtk_combo_box_popup(combo);
        // Events of the last popup still queued may close this one as soon as they are
        // handled: open means still open once they are.
        if (RunUntil(open)) {
            ProcessPendingEvents();
            if (open()) return;
        }
        gtk_combo_box_popdown(combo);
        ProcessPendingEvents();
    }
}

}  // namespace

void ClickItem(ComboList& list, int index) {
    FocusOn(list);
    GtkComboBox* combo = GTK_COMBO_BOX(list.Widget());
    OpenPopup(list);
    ProcessPendingEvents();
    GtkTreeView* view = OpenScrolledList(combo);
    if (!view || index < 0 || index >= gtk_tree_model_iter_n_children(gtk_tree_view_get_model(view), nullptr)) {
        gtk_combo_box_popdown(combo);
        ADD_FAILURE() << "no scrolled list with an item " << index;
        return;
    }
    // Scrolled to the row, then a real click (through the X server) in the middle of it.
    GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
    gtk_tree_view_scroll_to_cell(view, path, nullptr, FALSE, 0, 0);
    ProcessPendingEvents();
    GdkRectangle cell{};
    gtk_tree_view_get_cell_area(view, path, nullptr, &cell);
    gtk_tree_path_free(path);
    GdkWindow* rows = gtk_tree_view_get_bin_window(view);
    gdk_test_simulate_button(rows, cell.x + cell.width / 2, cell.y + cell.height / 2, 1, GdkModifierType(0),
                             GDK_BUTTON_PRESS);
    gdk_test_simulate_button(rows, cell.x + cell.width / 2, cell.y + cell.height / 2, 1, GdkModifierType(0),
                             GDK_BUTTON_RELEASE);
    if (!RunUntil([&] { return !PopupShown(combo); })) {
        gtk_combo_box_popdown(combo);
        ADD_FAILURE() << "the click did not close the list";
    }
    ProcessPendingEvents();
}

void CloseListWithEscape(ComboList& list) {
    FocusOn(list);
    GtkComboBox* combo = GTK_COMBO_BOX(list.Widget());
    OpenPopup(list);
    ProcessPendingEvents();
    // The open list holds the grab: the key goes to its window.
    GtkWidget* grab = gtk_grab_get_current();
    if (!grab) {
        gtk_combo_box_popdown(combo);
        ADD_FAILURE() << "the list did not open";
        return;
    }
    SendKey(grab, GDK_KEY_Escape, 0);
    if (!RunUntil([&] { return !PopupShown(combo); })) {
        gtk_combo_box_popdown(combo);
        ADD_FAILURE() << "Escape did not close the list";
    }
    ProcessPendingEvents();
}

void ChooseItem(ComboList& list, int index) {
    FocusOn(list);
    // The user opens the popup list and activates the item in it, as a click or Enter on it
    // does; the list the combo box shows as a menu (the GTK 2 default).
    GtkComboBox* combo = GTK_COMBO_BOX(list.Widget());
    OpenPopup(list);
    ProcessPendingEvents();
    GtkWidget* item = nullptr;
    for (GList* menus = gtk_menu_get_for_attach_widget(list.Widget()); menus && !item; menus = menus->next) {
        if (!gtk_widget_get_visible(GTK_WIDGET(menus->data))) continue;
        GList* items = gtk_container_get_children(GTK_CONTAINER(menus->data));
        if (GList* nth = g_list_nth(items, static_cast<guint>(index))) item = GTK_WIDGET(nth->data);
        if (item) {
            gtk_menu_shell_select_item(GTK_MENU_SHELL(menus->data), item);
            gtk_menu_shell_activate_item(GTK_MENU_SHELL(menus->data), item, TRUE);
        }
        g_list_free(items);
    }
    // A long list pops up as a scrolled list (a tree view in a popup window) instead: the
    // user moves to the row and presses Enter.
    if (!item) {
        GtkTreeView* view = OpenScrolledList(combo);
        if (view && index >= 0 && index < gtk_tree_model_iter_n_children(gtk_tree_view_get_model(view), nullptr)) {
            GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
            gtk_tree_view_set_cursor(view, path, nullptr, FALSE);
            gtk_tree_path_free(path);
            item = GTK_WIDGET(view);
            SendKey(item, GDK_KEY_Return, 0);
        }
    }
    if (!item) {
        gtk_combo_box_popdown(combo);
        ADD_FAILURE() << "no item " << index << " in the open list";
    }
    ProcessPendingEvents();
}

bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    const gint64 end = g_get_monotonic_time() + gint64{timeoutMs} * 1000;
    while (!done() && g_get_monotonic_time() < end) {
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            g_usleep(1000);
    }
    return done();
}

std::string PictureBytes(const std::string& name) {
    GdkPixbuf* picture = LoadPicture(name);
    if (!picture) return {};
    std::string bytes = PixbufBytes(picture);
    g_object_unref(picture);
    return bytes;
}

void InstallDialogWatcher() {
    if (!gWatcher) gWatcher = g_timeout_add(10, Watch, nullptr);
}

void ExpectDialogs(const std::vector<DialogStep>& steps) {
    InstallDialogWatcher();
    gSteps.insert(gSteps.end(), steps.begin(), steps.end());
}

std::vector<DialogRecord> TakeDialogRecords() {
    std::vector<DialogRecord> records;
    records.swap(gRecords);
    return records;
}

int PendingDialogSteps() { return static_cast<int>(gSteps.size()); }

}  // namespace kelvad::test
