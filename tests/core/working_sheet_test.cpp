// The working laid out as a sheet: the calculation handed is computed again recording its
// working; angles in their row's unit beside decimal degrees; the complement a row shows; the
// text written from the lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "figure/working_sheet.h"
#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "messages/working_messages.h"
#include "solver/triangle_calculation.h"
#include "state/configuration_state.h"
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

}  // namespace
}  // namespace kelvad
