// The window "Point astronomique": the dead-reckoning position and an optional run, a list of
// sun sights (one row of entries each, added and removed by the user), "Calculer", and for
// each sight its reduction and intercept, then the fix with the lines' residuals. The latest
// fix goes to the figure window (the plotting sheet and the sights' working).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "altitude/sun_fix.h"
#include "drivers/fix_driver.h"
#include "toolkit/controls.h"

namespace kelvad {

// One sight's row: its entries on a line, its results on the line below.
struct SightRow {
    std::unique_ptr<Entry> date, time, zone, instrument;
    std::unique_ptr<ComboList> limb;
    std::unique_ptr<Entry> collimation, eyeHeight;
    std::unique_ptr<Button> remove;
    std::unique_ptr<Label> result;
};

class FixWindow : public Form {
public:
    FixWindow();  // created hidden, with two empty sight rows
    ~FixWindow() override;

    static constexpr int kWidth = 720;

    std::unique_ptr<Label> deadReckoningLabel, latitudeLabel, longitudeLabel, courseLabel, speedLabel;
    std::unique_ptr<Entry> latitudeEntry, longitudeEntry, courseEntry, speedEntry;
    std::unique_ptr<Label> sightsLabel;
    std::vector<std::unique_ptr<Label>> columnLabels;  // date, time, zone, Hi, limb, collimation, eye
    std::vector<std::unique_ptr<SightRow>> sights;
    std::unique_ptr<Button> addButton, calculateButton;
    std::unique_ptr<Label> fixLabel, fixLatitudeLabel, fixLongitudeLabel;
    std::unique_ptr<Entry> fixLatitude, fixLongitude;  // read-only
    std::unique_ptr<Label> cutLabel, residualsLabel;

    // Adds an empty sight row at the end (the limb on the lower limb, as sights are mostly taken).
    SightRow& AddSight();
    // Removes sight row `index` and the results it showed.
    void RemoveSight(int index);
    // "Calculer": reads every entry, computes the fix and shows it, or tells what is wrong and
    // leaves the results as they were.
    void Calculate();
    // The texts of the entries as the driver reads them.
    FixTexts Texts() const;
    // The last fix shown (none before the first, or after the rows changed in number).
    const std::optional<FixResult>& Shown() const { return shown_; }

private:
    void Layout();
    void ShowResult(const FixResult& result);
    void ClearResults();
    std::optional<FixResult> shown_;
    std::vector<std::unique_ptr<SightRow>> retired_;  // removed rows, until the next change of the rows
};

// The window, created hidden on first use and shown ("Point astronomique" in the main window's
// menu, Ctrl+P).
FixWindow& ShowFixWindow();
// The window if it was created, else nullptr.
FixWindow* OpenedFixWindow();
// Destroys it (the main window does, before it goes).
void DestroyFixWindow();

}  // namespace kelvad
