// The registry of the twenty parameter rows (check boxes, entries, unit lists of the four
// windows) and the row operations every window forwards its events to.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/controls.h"

namespace kelvad {

struct RowControls {
    CheckBox* check = nullptr;
    CheckBox* check2 = nullptr;  // the secondary check box, rows 0..5 only
    Entry* edit = nullptr;
    ComboList* unit = nullptr;   // none for rows 6, 7, 8, 14, 15, 16, 17
};

struct RowRegistry {
    std::array<RowControls, 20> rows;
    std::array<Form*, 5> forms{};   // windows 1..4 (index 0 unused); null until created
    Label* dayEcho = nullptr;       // AEdJo of the ephemeris window
    Label* hourEcho = nullptr;      // AEdHo
    Label* gnomonicUnitHeader = nullptr;  // Label3 of the gnomonic window, hidden when both its rows are linked
    Control* yearBox = nullptr;     // the ephemeris window's year box and its validation
    std::function<void()> yearBoxExit;
    Rgb entryColour;                // background of an entry that only feeds a linked window
    // Creates windows 2..4 when the program has left them for later (see CreateOtherWindows).
    std::function<void()> createOtherWindows;
};

RowRegistry& Rows();

// The window (1..4) that holds a row.
int WindowOfRow(int row);

void RowCheck(int row);
void ShowLinked(int row);
void RowExit(int row);
// True when the freshly read Tvar[row][0] must be rejected (CheckRowRange); an angle that
// contradicts the orientation in force is reported as the main window's error.
bool RowRange(int row);
void RowUnitChange(int row);
void RowShow(int row);
void RowUnmark(int row);
void ValidatePending();
// Creates the ephemeris, sun altitude and gnomonic windows if the program left them for
// later: before anything may show them or change their rows. Once; nothing when they exist.
void CreateOtherWindows();
// Empties a row's entry and clears its modified flag.
void ClearRowEdit(int row);

// The controls of a parameter row, wired to the row operations: a check box (RowCheck), an
// entry in the unknown state (read-only, no tab stop, form colour; RowExit) and a unit list
// showing its first item (no tab stop; RowUnitChange).
std::unique_ptr<CheckBox> MakeRowCheck(Form& form, int row, int left, int top, int width, int height,
                                       const std::string& caption);
std::unique_ptr<Entry> MakeRowEntry(Form& form, int row, int left, int top, int width, int height);
std::unique_ptr<ComboList> MakeRowUnits(Form& form, int row, int left, int top, int width, int height,
                                        const std::vector<std::string>& items);

// "RàZ" of an auxiliary window: reads pending entries, empties rows first..last that are not
// known (with the day and hour echoes), then empties each of `linkedRows` that does not feed
// the window (no secondary value) and clears its known flag: it was one of its results.
void ResetWindowRows(int first, int last, const std::vector<int>& linkedRows);

// The main-window parameters (0..5) that the links of the given kinds designate; a link
// that holds its default (a window's own row) designates none.
std::vector<int> LinkedMainRows(std::initializer_list<int> kinds);

// Before a calculation: the boxes of rows first..last ticked over an empty entry, and the
// secondary boxes of `linkedRows` ticked without a value, are cleared (their handlers run).
void ClearUnknownTicks(int first, int last, const std::vector<int>& linkedRows = {});

}  // namespace kelvad
