// The skeleton the three auxiliary windows share: a window of parameter rows (check box, entry,
// unit list) with "Calculer" and "RàZ", the main window's help and diagnostic key, the
// registration of its rows, the width gain, and the reset of its rows and linked parameters.
// Each window adds its own controls and its calculation.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/controls.h"
#include "values/parameter_rows_gtk.h"

namespace kelvad {

struct RowWindowDescription {
    int window;              // 2..4: its number in language files, the row registry and the dialogs
    int firstRow, lastRow;   // its own rows
    const char* caption;     // the designed (French) caption
    const char* icon;        // its own icon when the program has one, the application's otherwise
    int width, height;       // designed client size, before the width gain
    int left, top;           // designed position
    std::initializer_list<int> linkKinds;  // the links that tie its quantities to the triangle
};

class RowWindow : public Form {
public:
    ~RowWindow() override;

    std::unique_ptr<Button> BtCalcul, BtRaz;

    // "Calculer": the pending entries of every window are read, then the window's calculation
    // runs; the figure is brought up to date once at the end.
    void BtCalculClick();
    // "RàZ": the window's rows and the triangle parameters its links designate are emptied.
    void BtRazClick();

protected:
    explicit RowWindow(const RowWindowDescription& description);

    // Runs before the pending entries are read; the calculation itself runs after.
    virtual void BeforeReadingEntries() {}
    virtual void Calculate() = 0;

    // Takes the window's rows out of the registry. Each window calls it first in its destructor,
    // before its controls go.
    void UnregisterRows();

    // The main-window parameters that the window's links designate.
    std::vector<int> LinkedRows() const;
    // Unticks the rows ticked over an empty entry, the window's and its linked parameters'.
    void ClearWindowTicks() const;

    // "Calculer" and "RàZ" on one line at `top`; created where the window's tab order wants them.
    void MakeButtons(int top);
    // Puts the rows' controls in the registry, unknown, each in the first unit of its list (the
    // unit number of a row without a list is `plainUnit`).
    void RegisterRows(std::initializer_list<std::pair<int, RowControls>> rows, int plainUnit);
    // The width gain of the main window: the window and `widen` grow by it, `shift` moves right
    // by it and `centre` by half of it.
    void TakeWidthGain(std::initializer_list<Control*> widen, std::initializer_list<Control*> shift,
                       Control* centre);

    const RowWindowDescription description_;
};

}  // namespace kelvad
