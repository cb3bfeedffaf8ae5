// The working of a calculation as a sheet of text lines (see working_sheet.h).
#include "figure/working_sheet.h"

#include <utility>

#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "messages/working_messages.h"
#include "values/notation.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

const std::string& FigMsg(int index) { return Msg(kFigureUnit, index); }

// A number at six decimals without the zeros that end it: "54.568889", "90".
std::string DecimalText(double value) {
    std::string text = FixedText(value, 6);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

// A value as row `row` shows it, with its unit: the clock and sexagesimal forms carry their
// own marks, degrees their sign, the other units their label after a space.
std::string RowText(int row, double value) {
    const RowNotation n = NotationOf(row);
    const std::string text = ValToStr(n, 6, value);
    switch (n.unit) {
        case kUnitDms:
        case kUnitHour:
        case kUnitHourAngle: return text;
        case kUnitDeg: return text + UnitLabel(n.unit);
        default: return n.unit >= 0 ? text + " " + UnitLabel(n.unit) : text;
    }
}

// The value of a step: an angle of a row in the row's unit and in decimal degrees side by side,
// a length of a row in its unit and in metres, anything else as a number.
std::string ValueText(const WorkingStep& step) {
    switch (step.kind) {
        case WorkingStep::Kind::Angle: {
            const std::string degrees = DecimalText(step.value) + "°";
            if (step.row < 0) return degrees;
            return RowText(step.row, step.value) + " (" + degrees + ")";
        }
        case WorkingStep::Kind::Length: {
            const std::string metres = DecimalText(step.value) + " m";
            if (step.row < 0 || NotationOf(step.row).unit == kUnitMetre) return metres;
            return RowText(step.row, step.value) + " (" + metres + ")";
        }
        default: return GeneralFormat(step.value, 10);
    }
}

void Add(WorkingSheet& sheet, WorkingLine::Style style, int indent, std::string text) {
    sheet.lines.push_back(WorkingLine{style, indent, std::move(text)});
}

// The lines of one step: the rule in words, in symbols, and with its numbers and value.
void AddStep(WorkingSheet& sheet, const WorkingStep& step, int indent) {
    using Style = WorkingLine::Style;
    if (!step.substituted) {
        // A note, or a value found by a search (no formula gives it).
        Add(sheet, Style::Note, indent, step.rule.Text());
        if (step.kind != WorkingStep::Kind::Note) Add(sheet, Style::Numbers, indent + 1, step.quantity + " = " + ValueText(step));
        return;
    }
    Add(sheet, Style::Rule, indent, step.rule.Text());
    if (!step.formula.empty()) Add(sheet, Style::Formula, indent + 1, step.formula);
    Add(sheet, Style::Numbers, indent + 1, step.quantity + " = " + *step.substituted + " = " + ValueText(step));
}

// The steps of one part: those common to both solutions first, then those of each solution
// under its heading (the one the rows show named so), each in the order the computation took
// them; for the triangle the values a row shows otherwise come last, after both triangles.
void AddPart(WorkingSheet& sheet, const Working& steps, int shownSolution) {
    const auto isSolutionNote = [](const WorkingStep& step) {
        return step.rule.unit == kWorkingUnit && step.rule.index == kWorkSolution && !step.substituted;
    };
    for (const WorkingStep& step : steps)
        if (step.solution == 0) AddStep(sheet, step, 0);
    for (int k = 1; k <= 2; ++k) {
        bool headed = false;
        for (const WorkingStep& step : steps) {
            // The computation's own note "Solution k" is what the heading says.
            if (step.solution != k || isSolutionNote(step)) continue;
            if (!headed) {
                const std::string number = std::to_string(k);
                Add(sheet, WorkingLine::Style::Heading, 0,
                    k == shownSolution ? FormatMsg(FigMsg(kMsgFigSolutionShown), {number})
                                       : FormatMsg(WorkMsg(kWorkSolution), {number}));
                headed = true;
            }
            AddStep(sheet, step, 1);
        }
    }
}

}  // namespace

std::string RowValueText(int row, double value) { return RowText(row, value); }

WorkingSheet CalculationWorkingSheet(const CalculationRecord* record) {
    WorkingSheet sheet;
    if (!record || !record->work) {
        sheet.nothingToShow = FigMsg(kMsgFigNoWorking);
        return sheet;
    }
    // Run again here, recording: the record holds the input, never the working.
    const RecordedWorking working = record->work();
    using Style = WorkingLine::Style;
    Add(sheet, Style::Title, 0, record->title.empty() ? WorkMsg(kWorkTitle) : FormatMsg(FigMsg(kMsgFigWorkingOf), {record->title}));
    if (!working.given.empty()) {
        Add(sheet, Style::Heading, 0, FigMsg(kMsgFigGiven));
        for (const std::string& given : working.given) Add(sheet, Style::Numbers, 1, given);
    }
    for (std::size_t k = 0; k < working.parts.size(); ++k) {
        if (k < working.headings.size()) Add(sheet, Style::Heading, 0, working.headings[k]);
        AddPart(sheet, working.parts[k], working.shownSolution);
    }
    return sheet;
}

RecordedWorking TriangleWorkingRun::operator()() const {
    TriangleInput again = input;
    again.working = true;
    RecordedWorking out;
    for (int row = 0; row < kTriangleRows; ++row)
        if ((again.mask >> row) & 1)
            out.given.push_back(again.names[row] + " = " + RowText(row, DisplayValOf(row, again.values[row][0])));
    out.parts.push_back(ComputeTriangle(again).solution.working);
    out.shownSolution = shownColumn + 1;
    return out;
}

std::optional<CalculationRecord> TriangleCalculationRecord(const SolvedTriangle& solved, std::string title) {
    if (!solved.input) return std::nullopt;
    return CalculationRecord{std::move(title), TriangleWorkingRun{*solved.input, solved.shownColumn}, kMainWindowNumber};
}

WorkingSheet TriangleWorkingSheet(const SolvedTriangle* solved, const std::string& title) {
    const std::optional<CalculationRecord> record = solved ? TriangleCalculationRecord(*solved, title) : std::nullopt;
    return CalculationWorkingSheet(record ? &*record : nullptr);
}

std::string WorkingSheetText(const WorkingSheet& sheet) {
    std::string text;
    if (sheet.Empty()) return sheet.nothingToShow + "\n";
    for (const WorkingLine& line : sheet.lines) {
        // A blank line before each heading, so that the parts stand apart.
        if (line.style == WorkingLine::Style::Heading) text += "\n";
        text += std::string(2 * static_cast<std::size_t>(line.indent), ' ') + line.text + "\n";
    }
    return text;
}

}  // namespace kelvad
