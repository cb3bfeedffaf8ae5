// Test helpers for the window tests: drive controls as a user would, and answer the real
// modal dialogs from the event loop while the code under test waits in them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/menus.h"

namespace kelvad::test {

// ---- Driving controls as a user ------------------------------------------------------------

// Shows the form and lets GTK map and lay it out.
void ShowForm(Form& form);
// Moves the focus to a control, as a click on it does (runs the exit handler of the control
// that had the focus in that form).
void FocusOn(Control& control);
// Focuses the entry, selects its whole text and types `text` over it key by key (key events
// through the form, so key preview sees them; the modified flag is set as typing sets it).
// An empty text deletes the selection.
void TypeText(Entry& entry, const std::string& text);
// A key press and release sent to the form's focused control through the form.
void PressKey(Form& form, unsigned key, bool ctrl = false, bool shift = false);
// Focus and click, as a mouse click on the control.
void Click(CheckBox& box);
void Click(Button& button);
// A real mouse click (button 1 pressed and released through the X server) in the middle of
// a widget; the events are still to be processed when it returns.
void MouseClick(GtkWidget* widget);
// The user picks item `index` from the drop-down list.
void ChooseItem(ComboList& list, int index);
// The user opens a long list (the scrolled kind) and clicks item `index` in it with the mouse.
void ClickItem(ComboList& list, int index);
// The user opens the drop-down list and closes it again with Escape.
void CloseListWithEscape(ComboList& list);
// Runs the event loop until `done` is true or `timeoutMs` has passed; returns `done()`.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 2000);

// ---- Modal dialogs -------------------------------------------------------------------------

enum class DialogAction {
    Press,         // click button number `button` (1 = leftmost)
    PressCaption,  // click the button whose caption is `caption`
    CloseBox,      // the window manager's close request (a delete event)
    Escape,        // the Escape key
    Enter,         // the Enter key
};

struct DialogStep {
    DialogStep() = default;
    DialogStep(DialogAction a, int b = 1, std::string c = {}, std::function<void()> f = {})
        : action(a), button(b), caption(std::move(c)), before(std::move(f)) {}

    DialogAction action = DialogAction::Press;
    int button = 1;
    std::string caption;
    // Runs once the dialog is recorded, before the answer: what the user does in the dialog
    // first (typing into its fields, choosing in its lists).
    std::function<void()> before;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
};

struct ButtonRecord {
    std::string caption;
    Rect rect;  // in the client area
    bool isDefault = false;
    bool focused = false;
};

// What a dialog showed when the helper found it (positions in pixels).
struct DialogRecord {
    bool expected = true;  // false: no step was waiting; the helper closed it with the close box
    bool stayedOpen = false;  // the answer did not close it within a second; the helper closed it
    std::string caption;
    std::string text;      // the text of its message label
    int left = 0;          // outer top-left corner (gtk_window_get_position)
    int top = 0;
    Rect frame;            // the X window with its frame, if any (gdk_window_get_frame_extents)
    Rect client;           // the client area (the controls' container) in the window
    Rect label;
    Rect icon;
    std::string iconPixels;  // the icon's RGBA bytes, row by row
    std::vector<ButtonRecord> buttons;  // left to right
};

// The RGBA bytes of a built-in picture, to compare with DialogRecord::iconPixels.
std::string PictureBytes(const std::string& name);
// The pixels of a picture, row by row without the padding of its rows.
std::string PixbufBytes(GdkPixbuf* picture);

// Starts the helper (the test main does, so that an unexpected dialog never blocks a test).
void InstallDialogWatcher();
// Queues the answers to the next modal dialogs, one step per dialog, in order. A helper
// on the event loop finds each modal dialog when it is on screen, records it and answers.
void ExpectDialogs(const std::vector<DialogStep>& steps);
// The dialogs seen since the last call, and the steps still waiting.
std::vector<DialogRecord> TakeDialogRecords();
int PendingDialogSteps();

}  // namespace kelvad::test
