// The working laid out as a sheet: the calculation handed is computed again recording its
// working; angles in their row's unit beside decimal degrees; the complement a row shows; the
// text written from the lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "figure/calculation_record.h"
#include "figure/working_sheet.h"
#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "messages/working_messages.h"
#include "solver/triangle_calculation.h"
#include "state/configuration_state.h"
#include "state/figure_updates.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

class WorkingSheetTest : public testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
    }
    void TearDown() override {
        for (int row = 0; row < kTriangleRows; ++row) RowUnit[row] = kUnitDeg;
        Config() = ConfigurationState{};
    }

    // The three sides a = 50, b = 60, c = 70 solved as "Calculer" hands them.
    static SolvedTriangle ThreeSides() {
        TriangleInput in;
        in.mask = 7;
        in.values[0][0] = 50;
        in.values[1][0] = 60;
        in.values[2][0] = 70;
        return SolvedTriangle{ComputeTriangle(in), 0, in};
    }

    // The last numbers line of the sheet about `name` ("A = ..."), empty when there is none.
    static std::string LastLineOf(const WorkingSheet& sheet, const std::string& name) {
        std::string found;
        for (const WorkingLine& line : sheet.lines)
            if (line.style == WorkingLine::Style::Numbers && line.text.starts_with(name + " = ")) found = line.text;
        return found;
    }
};

// An angle of a sexagesimal row: as the row writes it, then in decimal degrees in parentheses,
// the same value; the given values too, in their rows' units.
TEST_F(WorkingSheetTest, AnglesInTheirRowsUnitBesideDecimalDegrees) {
    RowUnit[kRowAngleA] = kUnitDms;
    RowUnit[kRowA] = kUnitDms;
    const SolvedTriangle solved = ThreeSides();
    ASSERT_TRUE(solved.Solved());
    // The plain calculation recorded nothing; the sheet records it again.
    EXPECT_TRUE(solved.result.solution.working.empty());
    const WorkingSheet sheet = TriangleWorkingSheet(&solved);
    ASSERT_FALSE(sheet.Empty());
    EXPECT_EQ(sheet.lines.front().text, WorkMsg(kWorkTitle));

    const double A = solved.result.solution.values[kRowAngleA][0];
    const std::string line = LastLineOf(sheet, "A");
    const std::string shown = ValToStr(NotationOf(kRowAngleA), 6, A);
    const std::size_t open = line.rfind(" (");
    ASSERT_NE(open, std::string::npos) << line;
    EXPECT_TRUE(line.substr(0, open).ends_with(" = " + shown)) << line << " / " << shown;
    EXPECT_NE(shown.find("°"), std::string::npos) << shown;  // sexagesimal, not decimal
    EXPECT_TRUE(line.ends_with("°)")) << line;
    EXPECT_NEAR(std::atof(line.c_str() + open + 2), A, 1e-6) << line;

    // The given values as their rows show them.
    EXPECT_EQ(LastLineOf(sheet, "a"), "a = " + ValToStr(NotationOf(kRowA), 6, 50.0));
    EXPECT_EQ(LastLineOf(sheet, "b"), "b = 60°");
}

// A row showing the complement: the sheet's last word about it is the value the row shows.
TEST_F(WorkingSheetTest, TheValueARowShowsComesLast) {
    Config().complement[kRowAngleB] = true;
    SolvedTriangle solved = ThreeSides();
    solved.input->complement[kRowAngleB] = true;
    const WorkingSheet sheet = TriangleWorkingSheet(&solved);
    const double B = solved.result.solution.values[kRowAngleB][0];
    const std::string line = LastLineOf(sheet, "B");
    EXPECT_NE(line.find("= " + ValToStr(NotationOf(kRowAngleB), 6, 180 - B) + "° ("), std::string::npos) << line;
    EXPECT_NE(WorkingSheetText(sheet).find(WorkMsg(kWorkShownComplement)), std::string::npos);
}

// Nothing to show without a calculation, or for a result handed without what it was computed
// from; the text then is the reason.
TEST_F(WorkingSheetTest, NothingToShowWithoutTheInput) {
    SolvedTriangle withoutInput = ThreeSides();
    withoutInput.input.reset();
    for (const SolvedTriangle* solved : {static_cast<const SolvedTriangle*>(nullptr), static_cast<const SolvedTriangle*>(&withoutInput)}) {
        const WorkingSheet sheet = TriangleWorkingSheet(solved);
        EXPECT_TRUE(sheet.Empty());
        EXPECT_EQ(sheet.nothingToShow, Msg(kFigureUnit, kMsgFigNoWorking));
        EXPECT_EQ(WorkingSheetText(sheet), sheet.nothingToShow + "\n");
    }
}

// A calculation of any kind is a title and a function that runs it again: the sheet names the
// window, gives the values, then the parts in their order, the steps common to both solutions
// before each solution under its heading (the one the rows show named so). The function runs
// when the sheet is made, not when the calculation is kept.
TEST_F(WorkingSheetTest, ARecordOfAnyKindIsLaidOutInItsOrder) {
    const auto step = [](std::string quantity, double value, int solution) {
        WorkingStep s;
        s.quantity = std::move(quantity);
        s.rule = CoreMessage{kWorkingUnit, kWorkAuxiliary, MessageKind::Information, -1, {}};
        s.formula = s.quantity + " = 2 + 3";
        s.substituted = "2+3";
        s.value = value;
        s.kind = WorkingStep::Kind::Number;
        s.solution = solution;
        return s;
    };
    int runs = 0;
    CalculationRecord record{"Fenêtre", [&] {
                                 ++runs;
                                 RecordedWorking w;
                                 w.given = {"g = 1"};
                                 // The second solution's step comes first in the computation.
                                 w.parts = {{step("p", 5, 2), step("q", 5, 0), step("r", 5, 1)}, {step("s", 5, 0)}};
                                 w.shownSolution = 2;
                                 return w;
                             }};
    RecordCalculation(record);
    EXPECT_EQ(runs, 0);
    ASSERT_NE(LatestCalculation(), nullptr);
    const WorkingSheet sheet = CalculationWorkingSheet(LatestCalculation());
    EXPECT_EQ(runs, 1);
    std::vector<std::string> texts;
    for (const WorkingLine& line : sheet.lines)
        if (line.style == WorkingLine::Style::Title || line.style == WorkingLine::Style::Heading ||
            line.style == WorkingLine::Style::Numbers)
            texts.push_back(line.text);
    const std::vector<std::string> expected = {
        FormatMsg(Msg(kFigureUnit, kMsgFigWorkingOf), {"Fenêtre"}),
        Msg(kFigureUnit, kMsgFigGiven),
        "g = 1",
        "q = 2+3 = 5",
        FormatMsg(WorkMsg(kWorkSolution), {"1"}),
        "r = 2+3 = 5",
        FormatMsg(Msg(kFigureUnit, kMsgFigSolutionShown), {"2"}),
        "p = 2+3 = 5",
        "s = 2+3 = 5",
    };
    EXPECT_EQ(texts, expected);

    // A new configuration: its rows show no calculation.
    NoteConfigurationChange();
    EXPECT_EQ(LatestCalculation(), nullptr);
    EXPECT_EQ(CalculationWorkingSheet(LatestCalculation()).nothingToShow, Msg(kFigureUnit, kMsgFigNoWorking));
    // Forgotten by a reset of the window that made it, not of another.
    record.window = 3;
    RecordCalculation(record);
    ForgetCalculationOf(2);
    EXPECT_NE(LatestCalculation(), nullptr);
    ForgetCalculationOf(3);
    EXPECT_EQ(LatestCalculation(), nullptr);
}

}  // namespace
}  // namespace kelvad
