// The floor of the start-up benchmark: a bare GTK 2 window holding the same kinds of widgets
// as Kelvad's main window (a menu bar with submenus, labels, a drop-down list, check boxes,
// entries, unit lists, buttons and a read-only text), laid out on a GtkFixed, with no files
// read, no pictures and no other windows.
#include <gtk/gtk.h>

namespace {

GtkWidget* Put(GtkWidget* fixed, GtkWidget* widget, int left, int top, int width, int height) {
    gtk_widget_set_size_request(widget, width, height);
    gtk_fixed_put(GTK_FIXED(fixed), widget, left, top);
    return widget;
}

GtkWidget* List(const char* const* items, int count) {
    GtkWidget* list = gtk_combo_box_text_new();
    for (int i = 0; i < count; ++i) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(list), items[i]);
    gtk_combo_box_set_active(GTK_COMBO_BOX(list), 0);
    return list;
}

GtkWidget* Menu(GtkWidget* bar, const char* caption, const char* const* items, int count) {
    GtkWidget* head = gtk_menu_item_new_with_mnemonic(caption);
    GtkWidget* menu = gtk_menu_new();
    for (int i = 0; i < count; ++i) gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_check_menu_item_new_with_label(items[i]));
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(head), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), head);
    return head;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Bare window");
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    GtkWidget* box = gtk_vbox_new(FALSE, 0);
    GtkWidget* bar = gtk_menu_bar_new();
    const char* const languages[] = {"Français", "English"};
    const char* const help[] = {"Aide", "À propos"};
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), gtk_menu_item_new_with_mnemonic("_Options"));
    Menu(bar, "_Language", languages, 2);
    Menu(bar, "_?", help, 2);
    gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, 440, 249);
    gtk_box_pack_end(GTK_BOX(box), fixed, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);

    Put(fixed, gtk_label_new("Param."), 200, 4, -1, -1);
    Put(fixed, gtk_label_new("Valeur"), 290, 4, -1, -1);
    Put(fixed, gtk_label_new("Unité"), 380, 4, -1, -1);
    const char* const configurations[] = {"Triangle sphérique", "Route orthodromique"};
    Put(fixed, List(configurations, 2), 8, 8, 185, 23);
    const char* const units[] = {"°", "°°", "rad", "gr", "m", "Km", "M", "Au", "Cu"};
    const char* const rowNames[] = {"a", "b", "c", "A", "B", "C"};
    for (int row = 0; row < 6; ++row) {
        const int top = 28 + 32 * row;
        Put(fixed, gtk_check_button_new(), 196, top + 2, 13, 19);
        Put(fixed, gtk_check_button_new_with_label(rowNames[row]), 208, top + 2, 50, 19);
        Put(fixed, gtk_entry_new(), 256, top, 116, 23);
        Put(fixed, List(units, row < 3 ? 9 : 6), 380, top, 52, 23);
    }
    Put(fixed, gtk_button_new_with_mnemonic("Calculer"), 256, 216, 157, 25);
    Put(fixed, gtk_button_new_with_mnemonic("RàZ"), 176, 216, 57, 25);
    Put(fixed, gtk_button_new_with_mnemonic("Config."), 72, 216, 57, 25);
    GtkWidget* scroller = Put(fixed, gtk_scrolled_window_new(nullptr, nullptr), 8, 40, 185, 169);
    GtkWidget* text = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(text), FALSE);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(text)), "Triangle sphérique", -1);
    gtk_container_add(GTK_CONTAINER(scroller), text);

    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
