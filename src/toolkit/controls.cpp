// The controls of the toolkit layer on GTK 2 widgets. What tells a user's change from the
// program's own: a guard set while the layer itself writes (entries, drop-down lists).
#include "toolkit/controls.h"

#include <algorithm>
#include <utility>

#include <gdk/gdkkeysyms.h>

#include "toolkit/toolkit_internal.h"

namespace kelvad {

// ---------------------------------------------------------------------------------------------
// Label

Label::Label(Form& form, int left, int top, const std::string& caption, int width, int height)
    : Control(form, gtk_label_new(nullptr), left, top, width, height) {
    gtk_misc_set_alignment(GTK_MISC(Widget()), 0.0f, 0.0f);
    SetCaption(caption);
}

void Label::SetCaption(const std::string& caption) {
    caption_ = ValidUtf8(caption);
    gtk_label_set_text(GTK_LABEL(Widget()), caption_.c_str());
}

void Label::SetFont(const Font& font) {
    PangoFontDescription* desc = NewFontDescription(font);
    gtk_widget_modify_font(Widget(), desc);
    pango_font_description_free(desc);
}

void Label::SetTextColor(Rgb colour) {
    const GdkColor c = ToGdkColor(colour);
    gtk_widget_modify_fg(Widget(), GTK_STATE_NORMAL, &c);
}

// ---------------------------------------------------------------------------------------------
// CheckBox

struct CheckBox::Signals {
    static void Toggled(GtkToggleButton*, gpointer self) {
        auto* box = static_cast<CheckBox*>(self);
        if (box->OnClick) {
            auto handler = box->OnClick;
            handler();
        }
    }
};

CheckBox::CheckBox(Form& form, int left, int top, int width, int height, const std::string& caption)
    : Control(form, gtk_check_button_new(), left, top, width, height) {
    if (!caption.empty()) SetCaption(caption);
    g_signal_connect(Widget(), "toggled", G_CALLBACK(Signals::Toggled), this);
}

bool CheckBox::Checked() const { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Widget())) != FALSE; }

void CheckBox::SetChecked(bool checked) {
    // GTK emits "toggled" for the program's change as for a click: the same handler runs.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget()), checked);
}

void CheckBox::SetCaption(const std::string& caption) {
    caption_ = ValidUtf8(caption);
    gtk_button_set_use_underline(GTK_BUTTON(Widget()), TRUE);
    gtk_button_set_label(GTK_BUTTON(Widget()), MnemonicCaption(caption_).c_str());
}

// ---------------------------------------------------------------------------------------------
// Entry

struct Entry::Signals {
    static void Changed(GtkEditable*, gpointer self) {
        auto* entry = static_cast<Entry*>(self);
        if (!entry->settingText_) entry->modified_ = true;
    }
};

Entry::Entry(Form& form, int left, int top, int width, int height)
    : Control(form, gtk_entry_new(), left, top, width, height), colour_(TextFieldColor()) {
    // The designed entries are 23 pixels high: a thinner inner border keeps the text whole.
    GtkBorder border{2, 2, 1, 1};
    gtk_entry_set_inner_border(GTK_ENTRY(Widget()), &border);
    g_signal_connect(Widget(), "changed", G_CALLBACK(Signals::Changed), this);
}

std::string Entry::Text() const { return gtk_entry_get_text(GTK_ENTRY(Widget())); }

void Entry::SetText(const std::string& text) {
    settingText_ = true;
    gtk_entry_set_text(GTK_ENTRY(Widget()), ValidUtf8(text).c_str());
    settingText_ = false;
}

bool Entry::ReadOnly() const { return gtk_editable_get_editable(GTK_EDITABLE(Widget())) == FALSE; }
void Entry::SetReadOnly(bool readOnly) { gtk_editable_set_editable(GTK_EDITABLE(Widget()), !readOnly); }

void Entry::SetColor(Rgb colour) {
    colour_ = colour;
    const GdkColor c = ToGdkColor(colour);
    gtk_widget_modify_base(Widget(), GTK_STATE_NORMAL, &c);
    gtk_widget_modify_base(Widget(), GTK_STATE_ACTIVE, &c);
}

// ---------------------------------------------------------------------------------------------
// ComboList

class ComboList::Guard {
public:
    explicit Guard(ComboList& list) : list_(list) { ++list_.programmatic_; }
    ~Guard() { --list_.programmatic_; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    ComboList& list_;
};

struct ComboList::Signals {
    static void Changed(GtkComboBox*, gpointer self) {
        auto* list = static_cast<ComboList*>(self);
        ++list->changes_;
        if (list->programmatic_ == 0) list->UserChose();
    }
    // GTK emits no "changed" when the user picks the item already shown, yet that choice
    // must reach OnChange too. Each item of the popup menu reports its activation; when the
    // selection did not change since the popup opened, the item chosen was the one shown.
    static void PopupShown(GObject*, GParamSpec*, gpointer self) {
        auto* list = static_cast<ComboList*>(self);
        gboolean shown = FALSE;
        g_object_get(list->Widget(), "popup-shown", &shown, nullptr);
        if (!shown) {
            // A long list pops up as a scrolled list, whose rows report no activation. The
            // event that closes it tells whether a row was chosen: Enter or space, or a click
            // released on the list (Escape and clicks elsewhere close it without a choice).
            // GTK has set the row by then, so "changed" has run if the row was another one.
            if (list->longList_ && list->programmatic_ == 0 && list->changes_ == list->changesAtPopup_ &&
                ClosedByChoice())
                list->UserChose();
            return;
        }
        list->changesAtPopup_ = list->changes_;
        for (GList* menus = gtk_menu_get_for_attach_widget(list->Widget()); menus; menus = menus->next) {
            GList* items = gtk_container_get_children(GTK_CONTAINER(menus->data));
            for (GList* item = items; item; item = item->next) {
                if (g_object_get_data(G_OBJECT(item->data), "kelvad-choice")) continue;
                g_object_set_data(G_OBJECT(item->data), "kelvad-choice", list);
                // After the combo box's own handler, which selects the item.
                g_signal_connect(item->data, "activate", G_CALLBACK(ItemActivated), list);
            }
            g_list_free(items);
        }
    }
    static bool ClosedByChoice() {
        GdkEvent* event = gtk_get_current_event();
        if (event == nullptr) return false;
        bool chose = false;
        if (event->type == GDK_KEY_PRESS) {
            const guint key = event->key.keyval;
            chose = key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_space || key == GDK_KEY_KP_Space;
        } else if (event->type == GDK_BUTTON_RELEASE) {
            GtkWidget* target = gtk_get_event_widget(event);
            chose = target != nullptr && GTK_IS_TREE_VIEW(target);
        }
        gdk_event_free(event);
        return chose;
    }
    static void ItemActivated(GtkMenuItem*, gpointer self) {
        auto* list = static_cast<ComboList*>(self);
        if (list->programmatic_ == 0 && list->changes_ == list->changesAtPopup_) list->UserChose();
    }
};

void ComboList::UserChose() {
    if (!OnChange) return;
    auto handler = OnChange;
    handler();
}

ComboList::ComboList(Form& form, int left, int top, int width, int height, bool editable)
    : Control(form, editable ? gtk_combo_box_text_new_with_entry() : gtk_combo_box_text_new(), left, top, width,
              height),
      editable_(editable) {
    gtk_combo_box_set_focus_on_click(GTK_COMBO_BOX(Widget()), TRUE);
    g_signal_connect(Widget(), "changed", G_CALLBACK(Signals::Changed), this);
    g_signal_connect(Widget(), "notify::popup-shown", G_CALLBACK(Signals::PopupShown), this);
}

namespace {

// An item is shown cut to this many characters: the open list is one X window as wide as its
// widest item, and X refuses windows wider than 32767 pixels (a configuration name of a few
// thousand characters made the program fail when the list opened).
constexpr glong kMaxShownItemChars = 256;

std::string ShownItem(const std::string& item) {
    if (g_utf8_strlen(item.c_str(), -1) <= kMaxShownItemChars) return item;
    const char* cut = g_utf8_offset_to_pointer(item.c_str(), kMaxShownItemChars);
    return std::string(item.c_str(), cut) + "\u2026";
}

}  // namespace

void ComboList::SetItems(const std::vector<std::string>& items) {
    Guard guard(*this);
    std::vector<std::string> valid;
    valid.reserve(items.size());
    for (const std::string& item : items) valid.push_back(ValidUtf8(item));
    GtkComboBox* combo = GTK_COMBO_BOX(Widget());
    // The same items again (a configuration restoring the lists it found): the widget keeps
    // its list and only loses the choice, as it would with the list rebuilt.
    if (valid == items_) {
        gtk_combo_box_set_active(combo, -1);
        return;
    }
    items_ = std::move(valid);
    // A new model filled first and then given to the list in one go: appending to the
    // list's own model makes GTK 2 update its popup (and, with the accessibility bridge
    // on, tell the bridge) for every item. The model is detached while the popup kind is
    // chosen, so the old items are never laid out again.
    gtk_combo_box_set_model(combo, nullptr);
    // GTK 2 shows the items as a menu whose items it appends one by one, at a cost that
    // grows with the items already there; a long list pops up as a scrolled list instead,
    // which takes its model whole (and is the easier one to look through).
    const bool longList = items_.size() > kLongListItems;
    if (longList != longList_) {
        longList_ = longList;
        gtk_widget_set_name(Widget(), longList ? kLongListName : nullptr);
        // The style follows the name at once, even before the window is first shown.
        gtk_widget_reset_rc_styles(Widget());
        gtk_widget_ensure_style(Widget());
    }
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    for (const std::string& item : items_)
        gtk_list_store_insert_with_values(store, nullptr, -1, 0, ShownItem(item).c_str(), -1);
    gtk_combo_box_set_model(combo, GTK_TREE_MODEL(store));
    g_object_unref(store);
}


void ComboList::AddItem(const std::string& item) {
    Guard guard(*this);
    items_.push_back(ValidUtf8(item));
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(Widget()), ShownItem(items_.back()).c_str());
}

void ComboList::DeleteItem(int index) {
    if (index < 0 || index >= ItemCount()) return;
    Guard guard(*this);
    items_.erase(items_.begin() + index);
    gtk_combo_box_text_remove(GTK_COMBO_BOX_TEXT(Widget()), index);
}

int ComboList::ItemIndex() const { return gtk_combo_box_get_active(GTK_COMBO_BOX(Widget())); }

void ComboList::SetItemIndex(int index) {
    Guard guard(*this);
    gtk_combo_box_set_active(GTK_COMBO_BOX(Widget()), index >= 0 && index < ItemCount() ? index : -1);
}

std::string ComboList::Text() const {
    if (editable_) return gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(Widget()))));
    const int index = ItemIndex();
    return index >= 0 && index < ItemCount() ? items_[index] : std::string();
}

void ComboList::SetText(const std::string& text) {
    if (editable_) {
        Guard guard(*this);
        gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(Widget()))), ValidUtf8(text).c_str());
        return;
    }
    const auto found = std::find(items_.begin(), items_.end(), ValidUtf8(text));
    SetItemIndex(found == items_.end() ? -1 : static_cast<int>(found - items_.begin()));
}

GtkWidget* ComboList::FocusTarget() const {
    return editable_ ? gtk_bin_get_child(GTK_BIN(Widget())) : Widget();
}

// ---------------------------------------------------------------------------------------------
// Button

struct Button::Signals {
    static void Clicked(GtkButton*, gpointer self) {
        auto* button = static_cast<Button*>(self);
        if (button->OnClick) {
            auto handler = button->OnClick;
            handler();
        }
        if (button->modalResult_ != kMrNone) button->Owner().SetModalResult(button->modalResult_);
    }
};

Button::Button(Form& form, int left, int top, int width, int height, const std::string& caption)
    : Control(form, gtk_button_new(), left, top, width, height) {
    SetCaption(caption);
    g_signal_connect(Widget(), "clicked", G_CALLBACK(Signals::Clicked), this);
}

void Button::SetCaption(const std::string& caption) {
    caption_ = ValidUtf8(caption);
    gtk_button_set_use_underline(GTK_BUTTON(Widget()), TRUE);
    gtk_button_set_label(GTK_BUTTON(Widget()), MnemonicCaption(caption_).c_str());
}

void Button::SetDefault(bool on) {
    if (on)
        Owner().SetDefaultButton(this);
    else if (Owner().DefaultButton() == this)
        Owner().SetDefaultButton(nullptr);
}

void Button::SetCancel(bool on) {
    if (on)
        Owner().SetCancelButton(this);
    else if (Owner().CancelButton() == this)
        Owner().SetCancelButton(nullptr);
}

void Button::Click() { gtk_button_clicked(GTK_BUTTON(Widget())); }

TextSize Button::DefaultSize(const std::string& caption) {
    GtkWidget* button = gtk_button_new_with_mnemonic(MnemonicCaption(ValidUtf8(caption)).c_str());
    g_object_ref_sink(button);
    GtkRequisition size{};
    gtk_widget_size_request(button, &size);
    gtk_widget_destroy(button);
    g_object_unref(button);
    return {std::max(size.width, 75), std::max(size.height, 25)};
}

// ---------------------------------------------------------------------------------------------
// Memo

Memo::Memo(Form& form, int left, int top, int width, int height)
    : Control(form, gtk_scrolled_window_new(nullptr, nullptr), left, top, width, height), view_(gtk_text_view_new()) {
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(Widget()), GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(Widget()), GTK_SHADOW_IN);
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view_), FALSE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view_), GTK_WRAP_WORD);
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(view_), 2);
    gtk_container_add(GTK_CONTAINER(Widget()), view_);
    gtk_widget_show(view_);
}

std::string Memo::Text() const {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_));
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string result(text);
    g_free(text);
    return result;
}

void Memo::SetText(const std::string& text) {
    const std::string valid = ValidUtf8(text);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_));
    gtk_text_buffer_set_text(buffer, valid.c_str(), static_cast<gint>(valid.size()));
    // A new text is read from its beginning.
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(buffer, &start);
    gtk_text_buffer_place_cursor(buffer, &start);
    gtk_text_view_scroll_to_iter(GTK_TEXT_VIEW(view_), &start, 0.0, FALSE, 0.0, 0.0);
}

void Memo::SetColor(Rgb colour) {
    const GdkColor c = ToGdkColor(colour);
    gtk_widget_modify_base(view_, GTK_STATE_NORMAL, &c);
}

GtkWidget* Memo::FocusTarget() const { return view_; }

// ---------------------------------------------------------------------------------------------
// Image

namespace {
GtkWidget* NewImage(const std::string& name) {
    GdkPixbuf* picture = LoadPicture(name);
    GtkWidget* image = picture ? gtk_image_new_from_pixbuf(picture) : gtk_image_new();
    if (picture) g_object_unref(picture);
    return image;
}
}  // namespace

Image::Image(Form& form, int left, int top, const std::string& pictureName)
    : Control(form, NewImage(pictureName), left, top, -1, -1), name_(pictureName) {
    gtk_misc_set_alignment(GTK_MISC(Widget()), 0.0f, 0.0f);
    gtk_misc_set_padding(GTK_MISC(Widget()), 0, 0);
}

}  // namespace kelvad
