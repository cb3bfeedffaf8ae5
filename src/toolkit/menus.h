// The main menu of a form: a menu bar, its items and their submenus, with check marks and
// Ctrl shortcuts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/form.h"

namespace kelvad {

// One item of a menu bar or of a submenu.
// Guarantees: OnClick runs when the user chooses the item (mouse, access key, its Ctrl
// shortcut) or the program calls Click(); choosing a checkable item never moves its check
// mark by itself, only SetChecked does. "&" in a caption marks the access key. A hidden
// item and its shortcut are out of use until shown again. Items live as long as the bar.
class MenuItem {
public:
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;
    ~MenuItem();

    // Adds an item to this item's submenu (created on first use). A checkable item can
    // show a check mark.
    MenuItem& AddItem(const std::string& caption, bool checkable = false);
    int Count() const { return static_cast<int>(items_.size()); }
    MenuItem& Item(int index) { return *items_.at(index); }

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Visible() const;
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    // Ctrl plus this key (a letter A..Z or digit 0..9); 0 removes the shortcut.
    void SetShortcut(char key);
    char Shortcut() const { return shortcut_; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    void Click();

    std::function<void(MenuItem&)> OnClick;

    GtkWidget* Widget() const { return widget_; }

private:
    friend class MenuBar;
    struct Signals;
    MenuItem(Form& form, const std::string& caption, bool checkable);

    Form& form_;
    GtkWidget* widget_;
    GtkWidget* submenu_ = nullptr;
    bool checkable_;
    bool checked_ = false;
    bool settingCheck_ = false;
    char shortcut_ = 0;
    int tag_ = 0;
    std::string caption_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

// The menu bar above a form's client area. Destroy it before its form.
class MenuBar {
public:
    explicit MenuBar(Form& form);
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    MenuItem& AddItem(const std::string& caption);
    int Count() const { return static_cast<int>(items_.size()); }
    MenuItem& Item(int index) { return *items_.at(index); }
    GtkWidget* Widget() const { return widget_; }

private:
    Form& form_;
    GtkWidget* widget_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace kelvad
