// The working of a calculation laid out as a sheet of text: the title, the given values, then
// each step as its rule in words, its rule in symbols and the line with the numbers put in.
// The lines are plain data; the figure drawing code draws them (screen, SVG, PDF) and the text
// export writes them.
#pragma once

#include <string>
#include <vector>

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

// The working of the main window's last calculation: `solved` computed again from its input,
// recording its working this time (the same computation, so the same numbers). Angles are
// given in their row's unit and in decimal degrees, lengths in their row's unit and in metres.
// Two triangles are both laid out, each under its heading, the one the rows show named so.
// Nothing to show without a calculation (nullptr, or a result handed without its input).
WorkingSheet TriangleWorkingSheet(const SolvedTriangle* solved);

// The working of several computations one after another (the sights of a fix), each form under
// its heading. Nothing to show, saying `nothingToShow`, without a form.
WorkingSheet FormsWorkingSheet(const std::vector<std::string>& headings, const std::vector<Working>& forms,
                               const std::string& nothingToShow);

// The sheet as plain text, two spaces per level of indentation, one line a line.
std::string WorkingSheetText(const WorkingSheet& sheet);

}  // namespace kelvad
