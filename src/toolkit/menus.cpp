// Menu bar and menu items on GTK 2. Checkable items are GtkCheckMenuItems whose own toggle on
// activation is undone, because the windows move check marks themselves.
#include "toolkit/menus.h"

#include "toolkit/toolkit_internal.h"

namespace kelvad {

struct MenuItem::Signals {
    // A menu bar takes a quick click on one of its items as "open the menu and keep it open",
    // and a bar item without a submenu has no menu: the click only highlighted it, and a
    // second click ran it. A release over such an item runs it at once, as a menu item does.
    static gboolean BarItemReleased(GtkWidget* widget, GdkEventButton* event, gpointer self) {
        auto* item = static_cast<MenuItem*>(self);
        if (item->submenu_ || event->button != 1) return FALSE;
        GtkAllocation area;
        gtk_widget_get_allocation(widget, &area);
        // The event window of a menu item covers its allocation.
        if (event->x < 0 || event->y < 0 || event->x >= area.width || event->y >= area.height) return FALSE;
        if (GtkWidget* bar = gtk_widget_get_parent(widget); GTK_IS_MENU_SHELL(bar)) {
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar));
        }
        gtk_menu_item_activate(GTK_MENU_ITEM(widget));
        return TRUE;
    }

    static void Activate(GtkMenuItem*, gpointer self) {
        auto* item = static_cast<MenuItem*>(self);
        if (item->settingCheck_) return;
        if (item->checkable_) item->SetChecked(item->checked_);  // GTK has just flipped it
        if (item->OnClick && !item->submenu_) {
            auto handler = item->OnClick;
            handler(*item);
        }
    }
};

MenuItem::MenuItem(Form& form, const std::string& caption, bool checkable)
    : form_(form),
      widget_(checkable ? gtk_check_menu_item_new() : gtk_menu_item_new()),
      checkable_(checkable) {
    g_object_ref_sink(widget_);
    // A single check box per item, never drawn empty: only a ticked item shows a mark.
    if (checkable_) gtk_check_menu_item_set_show_toggle(GTK_CHECK_MENU_ITEM(widget_), FALSE);
    SetCaption(caption);
    g_signal_connect(widget_, "activate", G_CALLBACK(Signals::Activate), this);
    gtk_widget_show(widget_);
}

MenuItem::~MenuItem() {
    items_.clear();
    g_signal_handlers_disconnect_by_data(widget_, this);
    if (shortcut_) SetShortcut(0);
    gtk_widget_destroy(widget_);
    g_object_unref(widget_);
}

MenuItem& MenuItem::AddItem(const std::string& caption, bool checkable) {
    if (!submenu_) {
        submenu_ = gtk_menu_new();
        gtk_menu_set_accel_group(GTK_MENU(submenu_), form_.Accelerators());
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget_), submenu_);
    }
    items_.push_back(std::unique_ptr<MenuItem>(new MenuItem(form_, caption, checkable)));
    gtk_menu_shell_append(GTK_MENU_SHELL(submenu_), items_.back()->widget_);
    return *items_.back();
}

void MenuItem::SetCaption(const std::string& caption) {
    caption_ = ValidUtf8(caption);
    gtk_menu_item_set_use_underline(GTK_MENU_ITEM(widget_), TRUE);
    gtk_menu_item_set_label(GTK_MENU_ITEM(widget_), MnemonicCaption(caption_).c_str());
}

void MenuItem::SetChecked(bool checked) {
    checked_ = checked;
    if (!checkable_) return;
    settingCheck_ = true;
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget_), checked);
    settingCheck_ = false;
}

bool MenuItem::Visible() const { return gtk_widget_get_visible(widget_); }
void MenuItem::SetVisible(bool visible) { gtk_widget_set_visible(widget_, visible); }
void MenuItem::SetEnabled(bool enabled) { gtk_widget_set_sensitive(widget_, enabled); }

void MenuItem::SetShortcut(char key) {
    if (shortcut_) {
        gtk_widget_remove_accelerator(widget_, form_.Accelerators(),
                                      gdk_keyval_to_lower(gdk_unicode_to_keyval(static_cast<guchar>(shortcut_))),
                                      GDK_CONTROL_MASK);
    }
    shortcut_ = key;
    if (key) {
        gtk_widget_add_accelerator(widget_, "activate", form_.Accelerators(),
                                   gdk_keyval_to_lower(gdk_unicode_to_keyval(static_cast<guchar>(key))),
                                   GDK_CONTROL_MASK, GTK_ACCEL_VISIBLE);
    }
}

void MenuItem::Click() { gtk_menu_item_activate(GTK_MENU_ITEM(widget_)); }

MenuBar::MenuBar(Form& form) : form_(form), widget_(gtk_menu_bar_new()) {
    g_object_ref_sink(widget_);
    form_.AttachMenuBar(widget_);
    gtk_widget_show(widget_);
}

MenuBar::~MenuBar() {
    items_.clear();
    gtk_widget_destroy(widget_);
    g_object_unref(widget_);
}

MenuItem& MenuBar::AddItem(const std::string& caption) {
    items_.push_back(std::unique_ptr<MenuItem>(new MenuItem(form_, caption, false)));
    gtk_menu_shell_append(GTK_MENU_SHELL(widget_), items_.back()->widget_);
    g_signal_connect(items_.back()->widget_, "button-release-event", G_CALLBACK(MenuItem::Signals::BarItemReleased),
                     items_.back().get());
    return *items_.back();
}

}  // namespace kelvad
