// Forms (top-level windows with controls at pixel positions) and the base of every control.
// Gives the windows the behaviour of the component library they were designed for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

typedef struct _GMainLoop GMainLoop;
typedef struct _GtkAccelGroup GtkAccelGroup;

namespace kelvad {

class Button;
class Control;

enum class FormKind {
    Window,  // an application window: minimise box unless switched off
    Dialog,  // a dialog built at run time: dialog decorations, no minimise box
};

// A top-level window whose client area places controls at pixel positions.
// Guarantees:
// - Left/Top are the outer top-left corner of the window on the screen (the frame's corner
//   when a window manager draws one); SetPosition places it there, shown or not. They give
//   the position asked for at once, and follow the window when it is moved.
// - Width/Height are the client area, the part below the menu bar where controls sit. The
//   border is fixed (the user cannot resize the window) unless SetResizable says otherwise.
// - Exit events: when the focus moves from one control of this form to another control of
//   this form (by Tab, a click, or SetFocus), the left control's OnExit runs once the new
//   control has the focus. Activating another window does not run it, with or without a
//   window manager, since it follows the form's own focus, not the X input focus.
// - Key preview: OnKeyDown sees every key pressed in the form before its controls and
//   menu shortcuts do; returning true eats the key. Then F1 runs OnHelp; Escape clicks the
//   cancel button; Enter clicks the default button unless a button has the focus.
// - ShowModal shows the form modal over the main form, runs a nested event loop until a
//   modal result is set (by a button with a modal result, SetModalResult, or the close box,
//   which gives kMrCancel), hides the form and returns the result.
// - The close box of a form that is not modal runs OnClose, then ends the event loop if it
//   is the main form, else hides the form. Destroying the Form object destroys the window.
class Form {
public:
    explicit Form(FormKind kind = FormKind::Window);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    int Left() const;
    int Top() const;
    void SetPosition(int left, int top);
    void SetLeft(int left) { SetPosition(left, Top()); }
    void SetTop(int top) { SetPosition(Left(), top); }

    int Width() const;
    int Height() const;
    void SetClientSize(int width, int height);
    void SetWidth(int width) { SetClientSize(width, Height()); }
    void SetHeight(int height) { SetClientSize(Width(), height); }
    // The height of the menu bar above the client area (0 without one).
    int MenuBarHeight() const;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetIcon(const std::string& pictureName);
    // Whether the title bar offers a minimise button (it never offers maximise).
    void SetMinimizeBox(bool on);
    // A resizable form (the figure window): the user may resize and maximise it; the client
    // area never gets smaller than the size set with SetClientSize, and OnResize reports
    // the client area's size after every change.
    void SetResizable(bool on);
    bool Resizable() const { return resizable_; }
    std::function<void(int width, int height)> OnResize;
    // The client area's current size (Width and Height give the smallest it may take when
    // the form is resizable).
    int ClientWidth() const;
    int ClientHeight() const;
    // Sets the size of a resizable form's window, as the user dragging its border does.
    void ResizeTo(int width, int height);

    void Show();
    void Hide();
    bool Visible() const;
    // Raises the window and gives it the input focus.
    void Activate();
    void Minimize();
    void Restore();
    bool Minimized() const { return minimized_; }
    // As the close box does.
    void Close();

    int ShowModal();
    void SetModalResult(int result);
    int ModalResult() const { return modalResult_; }
    bool InModalLoop() const { return modalLoop_ != nullptr; }

    // The control that has the focus inside this form (whether or not the window is active).
    Control* ActiveControl() const;

    // The font of the form's controls and its text measurement.
    Font GetFont() const { return Font{}; }
    TextSize MeasureText(const std::string& text) const { return kelvad::MeasureText(text, GetFont()); }

    void SetDefaultButton(Button* button);
    Button* DefaultButton() const { return defaultButton_; }
    void SetCancelButton(Button* button) { cancelButton_ = button; }
    Button* CancelButton() const { return cancelButton_; }

    // The application's main form: closing it ends the event loop, and modal forms are
    // kept above it.
    static void SetMainForm(Form* form);
    static Form* MainForm();

    std::function<bool(const KeyEvent&)> OnKeyDown;
    std::function<void()> OnHelp;
    std::function<void()> OnShow;   // each time Show makes the form visible, before it appears
    std::function<void()> OnClose;  // the close box, before the form hides
    std::function<void(bool minimized)> OnMinimizeChange;

    GtkWidget* Window() const { return window_; }
    GtkWidget* ClientArea() const { return fixed_; }
    GtkAccelGroup* Accelerators() const { return accelerators_; }
    // Puts a menu bar above the client area (used by MenuBar).
    void AttachMenuBar(GtkWidget* menuBar);

private:
    friend class Control;
    void AddControl(Control* control);
    void RemoveControl(Control* control);
    void UpdateFocusChain();
    void ApplyFocusChain();
    void FocusChanged(GtkWidget* widget);
    bool KeyPressed(const KeyEvent& key);
    void ApplyDecorations();

    struct Signals;  // the GTK signal handlers, defined with the GTK code
    friend struct Signals;

    FormKind kind_;
    GtkWidget* window_ = nullptr;
    GtkWidget* box_ = nullptr;
    GtkWidget* fixed_ = nullptr;
    GtkWidget* menuBar_ = nullptr;
    GtkAccelGroup* accelerators_ = nullptr;
    std::vector<Control*> controls_;  // in creation order, which is the tab order
    Control* lastFocus_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    bool minimizeBox_ = true;
    bool resizable_ = false;
    bool minimized_ = false;
    int modalResult_ = kMrNone;
    GMainLoop* modalLoop_ = nullptr;
    Button* defaultButton_ = nullptr;
    Button* cancelButton_ = nullptr;
    bool focusChainStale_ = false;  // controls changed since the chain was last given to GTK
};

// Base of every control: a GTK widget placed on its form's client area.
// Guarantees: position and size in pixels within the client area (a width or height of -1
// means the control's natural size); a control is created visible, enabled and as a tab
// stop, in the tab order of creation; a control without tab stop is skipped by Tab but can
// still take the focus by a click or SetFocus. Texts given to any control are made valid
// UTF-8 first. Destroying the object removes the widget and disconnects every handler; a
// control must be destroyed before its form (members of a form class and locals declared
// after their form are).
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& Owner() const { return form_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }

    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    std::string Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);

    void SetFocus();
    bool Focused() const { return form_.ActiveControl() == this; }

    // Runs when the focus moves from this control to another control of the same form.
    std::function<void()> OnExit;

    // The widget placed on the form.
    GtkWidget* Widget() const { return widget_; }

protected:
    Control(Form& form, GtkWidget* widget, int left, int top, int width, int height);
    // The widget that takes the focus (the inner one of a composite control).
    virtual GtkWidget* FocusTarget() const { return widget_; }

private:
    Form& form_;
    GtkWidget* widget_;
    int left_;
    int top_;
    int width_;
    int height_;
    bool tabStop_ = true;
    std::string hint_;
};

}  // namespace kelvad
