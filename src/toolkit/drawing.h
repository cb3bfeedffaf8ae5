// A drawing area control painted with Cairo by its owner, the vertical scroll bar that moves
// a drawing taller than its area, and the file chooser that asks where to save a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/form.h"

typedef struct _cairo cairo_t;

namespace kelvad {

// A control whose whole surface is painted by OnDraw, with the control's size in pixels,
// each time GTK needs it (exposed, resized) or Redraw asks for it.
class DrawingArea : public Control {
public:
    DrawingArea(Form& form, int left, int top, int width, int height);
    void Redraw();
    std::function<void(cairo_t* cr, int width, int height)> OnDraw;
    // The mouse wheel turned over the area: +1 a notch down, -1 a notch up.
    std::function<void(int notches)> OnWheel;
    // How many times OnDraw has run: a test checks that a change reached the screen.
    int DrawCount() const { return drawCount_; }

private:
    struct Signals;
    int drawCount_ = 0;
};

// A vertical scroll bar over a content `total` units tall of which a page `page` tall is
// seen; its value is the top of the part seen, from 0 to total - page. OnChange runs after
// every change of the value, by the user or the program.
class ScrollBar : public Control {
public:
    ScrollBar(Form& form, int left, int top, int width, int height);
    // Sets the content and page heights; the value stays where it was, within the new range.
    void SetExtent(double total, double page);
    double Value() const;
    void SetValue(double value);
    // The largest value: the last page seen.
    double Largest() const;
    std::function<void()> OnChange;

private:
    struct Signals;
};

// One choice of file type in a file chooser: its caption and its name pattern ("*.png").
struct FileFilter {
    std::string caption;
    std::string pattern;
};

// Turns the name the user chose in a save dialog, with the index of the file type chosen,
// into the file to write (the name may gain an extension); empty to keep the dialog open for
// another name.
using SaveChoiceCheck = std::function<std::string(const std::string& path, int filter)>;

// A modal "save as" dialog over `owner`: title, the proposed file name, the folder to open
// and the file types; the first filter is chosen. Without `check` it asks before replacing
// an existing file and returns the chosen path; with `check`, which then asks that question
// itself about the file it will write, it returns what `check` made of the choice. Empty
// when the user cancels; in `filter` the index of the file type chosen.
std::string AskSaveFileName(Form& owner, const std::string& title, const std::string& proposedName,
                            const std::string& folder, const std::vector<FileFilter>& filters,
                            int* filter = nullptr, const SaveChoiceCheck& check = {});

}  // namespace kelvad
