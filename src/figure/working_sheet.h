// The working of a calculation laid out as a sheet of text: the title, the given values, then
// each step as its rule in words, its rule in symbols and the line with the numbers put in.
// The lines are plain data; the figure drawing code draws them (screen, SVG, PDF) and the text
// export writes them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figure/calculation_record.h"
#include "solver/triangle_calculation.h"
#include "values/working.h"

namespace kelvad {

struct WorkingLine {
    // How a line is drawn: the sheet's title, a heading (the given values, a solution), a
    // rule in words, a rule in symbols, the numbers put in and the value, or a note.
    enum class Style { Title, Heading, Rule, Formula, Numbers, Note };
    Style style = Style::Note;
    int indent = 0;  // levels of indentation
    std::string text;
};

struct WorkingSheet {
    std::vector<WorkingLine> lines;
    // Why there is nothing to show (no calculation handed); empty when there are lines.
    std::string nothingToShow;

    bool Empty() const { return lines.empty(); }
};

// The sheet of a calculation: its title (naming the record's window or problem), the given
// values, then the steps of each part, those common to both solutions first, then each
// solution under its heading (the one the rows show named so), each in the order the
// computation took them. Nothing to show without a record.
WorkingSheet CalculationWorkingSheet(const CalculationRecord* record);

// The main window's triangle run again recording its working (the same computation, so the
// same numbers): the given values and the computed ones in their rows' units beside decimal
// degrees (lengths beside metres).
struct TriangleWorkingRun {
    TriangleInput input;
    int shownColumn = 0;
    RecordedWorking operator()() const;
};

// The main window's number among the windows (language files, dialogs).
inline constexpr int kMainWindowNumber = 1;

// The record of the main window's calculation `solved` under the problem `title` (the
// configuration's name); no record for a result handed without its input.
std::optional<CalculationRecord> TriangleCalculationRecord(const SolvedTriangle& solved, std::string title);

// The sheet of the triangle `solved` alone, titled "Détail du calcul" (or `title`'s sheet).
// Nothing to show without a calculation (nullptr, or a result handed without its input).
WorkingSheet TriangleWorkingSheet(const SolvedTriangle* solved, const std::string& title = {});

// A value as row `row` shows it, with its unit ("35°20′", "12.5 m", "40°").
std::string RowValueText(int row, double value);


// The sheet as plain text, two spaces per level of indentation, one line a line.
std::string WorkingSheetText(const WorkingSheet& sheet);

}  // namespace kelvad
