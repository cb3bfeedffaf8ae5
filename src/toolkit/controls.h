// The controls of the windows: labels, check boxes, entries, drop-down lists, buttons, a
// read-only multi-line text and pictures, each with exactly the behaviour the windows rely on.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/form.h"

namespace kelvad {

// A text at a fixed place, as large as its text unless given a size.
// Guarantees: the text is shown as given (no access-key marks, no wrapping), top-left
// aligned; a font and a text colour may replace the defaults.
class Label : public Control {
public:
    Label(Form& form, int left, int top, const std::string& caption = "", int width = -1, int height = -1);
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    void SetFont(const Font& font);
    void SetTextColor(Rgb colour);

private:
    std::string caption_;
};

// A check box.
// Guarantees: OnClick runs whenever the checked state changes, whether the user clicked or
// the program called SetChecked (setting the state it already has runs nothing). "&" in
// the caption marks the access key.
class CheckBox : public Control {
public:
    CheckBox(Form& form, int left, int top, int width, int height, const std::string& caption = "");
    bool Checked() const;
    void SetChecked(bool checked);
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    std::function<void()> OnClick;

private:
    struct Signals;
    std::string caption_;
};

// A single-line text entry.
// Guarantees: Modified() becomes true when the user changes the text (typing, deleting,
// pasting) and is never changed by SetText; only SetModified clears or sets it otherwise.
// A read-only entry keeps its text and can still take the focus. SetColor paints its
// background. OnExit (from Control) runs when the focus moves to another control.
class Entry : public Control {
public:
    Entry(Form& form, int left, int top, int width, int height);
    std::string Text() const;
    void SetText(const std::string& text);
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    Rgb Color() const { return colour_; }
    void SetColor(Rgb colour);

private:
    struct Signals;
    bool modified_ = false;
    bool settingText_ = false;
    Rgb colour_;
};

// A drop-down list of fixed items, or, when editable, an entry with a list of proposals.
// Guarantees: OnChange runs only for a choice made by the user, the item already shown
// included (or anything outside this class that changes the selection); selecting by
// SetItemIndex, SetText or replacing the items never runs it. Text() is the selected item
// (empty when none) or, when editable, the entry's text. SetText on a fixed list selects
// the first item equal to the text, or nothing. SetItems takes time in proportion to the
// items, however many: a long list pops up as a scrolled list rather than a menu.
class ComboList : public Control {
public:
    ComboList(Form& form, int left, int top, int width, int height, bool editable = false);
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(const std::vector<std::string>& items);
    void AddItem(const std::string& item);
    void DeleteItem(int index);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    int ItemIndex() const;
    void SetItemIndex(int index);
    std::string Text() const;
    void SetText(const std::string& text);
    bool Editable() const { return editable_; }

    std::function<void()> OnChange;

protected:
    GtkWidget* FocusTarget() const override;

private:
    struct Signals;
    class Guard;
    void UserChose();

    bool editable_;
    bool longList_ = false;  // shown as a scrolled list rather than a menu
    int programmatic_ = 0;  // > 0 while this class changes the selection itself
    unsigned changes_ = 0;         // "changed" emissions so far
    unsigned changesAtPopup_ = 0;  // ... when the popup list last opened
    std::vector<std::string> items_;
};

// Lists of more items than this pop up as a scrolled list (widget name kLongListName, set
// up by ApplyToolkitStyle) rather than as a menu.
inline constexpr std::size_t kLongListItems = 200;
inline constexpr const char* kLongListName = "kelvad-long-list";

// A push button.
// Guarantees: a click (by the user, by Enter when it is its form's default button, by
// Escape when it is the cancel button, or by Click()) runs OnClick, then, if the button
// has a modal result, sets it on the form, which ends the form's modal loop. "&" in the
// caption marks the access key.
class Button : public Control {
public:
    Button(Form& form, int left, int top, int width, int height, const std::string& caption);
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    void SetDefault(bool on);   // Enter in the form clicks it
    void SetCancel(bool on);    // Escape in the form clicks it
    void SetModalResult(int result) { modalResult_ = result; }
    int ModalResult() const { return modalResult_; }
    void Click();

    // The toolkit's default size of a button with this caption: its natural size, at least
    // 75 x 25 pixels.
    static TextSize DefaultSize(const std::string& caption);

    std::function<void()> OnClick;

private:
    struct Signals;
    std::string caption_;
    int modalResult_ = kMrNone;
};

// A read-only multi-line text with a vertical scroll bar; lines break at CR LF or LF and
// long lines wrap at word boundaries.
class Memo : public Control {
public:
    Memo(Form& form, int left, int top, int width, int height);
    std::string Text() const;
    void SetText(const std::string& text);
    void SetColor(Rgb colour);

protected:
    GtkWidget* FocusTarget() const override;

private:
    GtkWidget* view_;
};

// A built-in picture, shown at its own size.
class Image : public Control {
public:
    Image(Form& form, int left, int top, const std::string& pictureName);
    std::string PictureName() const { return name_; }

private:
    std::string name_;
};

}  // namespace kelvad
