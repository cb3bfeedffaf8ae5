// The triangle calculation as data (both solutions, the questions, the notes, nothing shown and
// Tvar untouched), and the window's driver over it: answering from a result computed once (as
// kelvad-calc does for each answer) leaves exactly what the window's own calculation leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "messages/message_tables.h"
#include "solver/solving_cases.h"
#include "messages/recording_dialogs.h"
#include "solver/triangle_calculation.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "drivers/triangle_driver.h"

namespace kelvad {
namespace {

struct Known {
    int row;
    double value;
};

struct Table {
    double value[kTriangleRows][2];
    SolvedTriangle solved;  // what the calculation returns, for the figure
};

class KeptTriangle : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        Config() = ConfigurationState{};
    }
    void TearDown() override { Config() = ConfigurationState{}; }

    // The known rows typed into a cleared table; returns their mask.
    static int Type(std::initializer_list<Known> known) {
        ClearValueTable();
        int mask = 0;
        for (const Known& k : known) {
            Tvar[k.row][0] = k.value;
            Tbol[k.row] = true;
            mask += 1 << k.row;
        }
        return mask;
    }
    // Runs the calculation answering `answer` to its question.
    int Run(int mask, int answer, const TriangleResult* kept, Table& out) {
        dialogs.answers = {answer};
        out.solved = kept ? SolveAndChoose(*kept) : SolveAndChoose(mask);
        for (int r = 0; r < kTriangleRows; ++r) {
            out.value[r][0] = Tvar[r][0];
            out.value[r][1] = Tvar[r][1];
        }
        return out.solved.Solved() ? 0 : 1;
    }
    static void ExpectSame(const Table& x, const Table& y) {
        EXPECT_EQ(std::memcmp(x.value, y.value, sizeof x.value), 0);
        EXPECT_EQ(x.solved.Solved(), y.solved.Solved());
        EXPECT_EQ(x.solved.result.mask, y.solved.result.mask);
        EXPECT_EQ(x.solved.Plane(), y.solved.Plane());
        EXPECT_EQ(x.solved.result.solution.values, y.solved.result.solution.values);
        EXPECT_EQ(x.solved.shownColumn, y.solved.shownColumn);
        // The triangle returned is the one the rows show.
        const auto shown = x.solved.Shown();
        for (int r = 0; r < kTriangleRows; ++r) EXPECT_EQ(shown[r], x.value[r][0]) << "row " << r;
    }

    RecordingDialogs dialogs;
    ScopedDialogs scope{dialogs};
};

TEST_F(KeptTriangle, EachAnswerLeavesWhatSolvingAgainLeaves) {
    struct Case {
        const char* what;
        bool plane;
        std::initializer_list<Known> known;
    };
    const Case cases[] = {
        {"spherical a, b, A", false, {{kRowA, 50}, {kRowB, 60}, {kRowAngleA, 40}}},
        {"spherical b, c, B", false, {{kRowB, 33.3}, {kRowC, 146.7 - 80}, {kRowAngleB, 21.5}}},
        {"plane a, b, A", true, {{kRowA, 3.5}, {kRowB, 4.1}, {kRowAngleA, 52.3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Config().plane = c.plane;
        Table first{}, kept{}, fresh{};
        const int mask = Type(c.known);
        const TriangleResult solved = ComputeTriangle(TriangleInputOfRows(mask));
        ASSERT_EQ(Run(mask, 1, nullptr, first), 0);
        ASSERT_TRUE(solved.TwoSolutions());
        int shown[2] = {};
        for (int answer = 1; answer <= 2; ++answer) {
            Type(c.known);
            ASSERT_EQ(Run(mask, answer, &solved, kept), 0);
            Type(c.known);
            ASSERT_EQ(Run(mask, answer, nullptr, fresh), 0);
            ExpectSame(kept, fresh);
            shown[answer - 1] = kept.solved.shownColumn;
        }
        EXPECT_NE(shown[0], shown[1]) << "the two answers show the two solutions";
        // One question per run, the same whether solved again or not.
        ASSERT_EQ(dialogs.records.size(), 5u);
        for (std::size_t k = 1; k < 5; ++k) EXPECT_EQ(dialogs.records[k].buttons, dialogs.records[0].buttons);
        dialogs.records.clear();
    }
}

// The pure calculation: a, b, A = 50, 60, 40 admit two triangles. Both come back as data with
// the question the window asks (about c, the values in ascending order), nothing is shown and
// Tvar is not touched.
TEST_F(KeptTriangle, ReturnsBothSolutionsAndTheQuestionAsData) {
    TriangleInput in;
    in.mask = 1 | 2 | 8;
    in.values[kRowA][0] = 50;
    in.values[kRowB][0] = 60;
    in.values[kRowAngleA][0] = 40;
    ClearValueTable();
    const TriangleResult r = ComputeTriangle(in);
    EXPECT_TRUE(dialogs.records.empty());
    for (int row = 0; row < kTriangleRows; ++row) EXPECT_EQ(Tvar[row][0], 0.0) << row;

    ASSERT_TRUE(r.Solved());
    EXPECT_FALSE(r.orientation.has_value());
    ASSERT_TRUE(r.choice.has_value());
    EXPECT_EQ(r.choice->row, kRowC);
    EXPECT_EQ(r.choice->prompt.Text(), "Valeur de c (en °) :");
    EXPECT_NEAR(r.choice->shown[0], 13.6881, 1e-4);
    EXPECT_NEAR(r.choice->shown[1], 92.3028, 1e-4);
    const int small = r.ColumnOfButton(1), large = r.ColumnOfButton(2);
    EXPECT_NE(small, large);
    const auto first = r.Triangle(small), second = r.Triangle(large);
    EXPECT_NEAR(first[kRowC], 13.6881, 1e-4);
    EXPECT_NEAR(first[kRowAngleB], 133.391, 1e-3);
    EXPECT_NEAR(second[kRowC], 92.3028, 1e-4);
    EXPECT_NEAR(second[kRowAngleB], 46.6089, 1e-4);
    for (int row : {kRowA, kRowB, kRowAngleA}) EXPECT_EQ(first[row], second[row]);

    // A complemented row shows 90 - value: the buttons follow what the row shows.
    in.complement[kRowC] = true;
    const TriangleResult complemented = ComputeTriangle(in);
    ASSERT_TRUE(complemented.choice.has_value());
    EXPECT_NEAR(complemented.choice->shown[0], 90 - 92.3028, 1e-4);
    EXPECT_EQ(complemented.ColumnOfButton(1), large);
}

// The other outcomes as data: no solution, the proportional-geometry note of three plane
// angles, and the sign of A asked with three sides under a sign code.
TEST_F(KeptTriangle, NotesOrientationAndNoSolutionAsData) {
    TriangleInput none;
    none.mask = 1 | 2 | 8;
    none.values[kRowA][0] = 50;
    none.values[kRowB][0] = 60;
    none.values[kRowAngleA][0] = 170;
    const TriangleResult failed = ComputeTriangle(none);
    EXPECT_FALSE(failed.Solved());
    EXPECT_FALSE(failed.choice || failed.orientation);

    TriangleInput angles;
    angles.mask = 8 | 16 | 32;
    angles.plane = true;
    angles.values[kRowAngleA][0] = 30;
    angles.values[kRowAngleB][0] = 60;
    angles.values[kRowAngleC][0] = 90;
    const TriangleResult proportional = ComputeTriangle(angles);
    ASSERT_TRUE(proportional.Solved());
    ASSERT_EQ(proportional.solution.notes.size(), 1u);
    EXPECT_EQ(proportional.solution.notes[0].index, kMsgProportionalGeometry);
    EXPECT_EQ(proportional.solution.notes[0].kind, MessageKind::Information);
    EXPECT_EQ(proportional.mask, 8 | 16 | 32 | kPlaneMaskFlag);

    TriangleInput sides;
    sides.mask = 1 | 2 | 4;
    sides.values[kRowA][0] = sides.values[kRowB][0] = sides.values[kRowC][0] = 60;
    EXPECT_FALSE(ComputeTriangle(sides).orientation.has_value()) << "no sign code: no question";
    sides.signCodeA = -1;
    const TriangleResult oriented = ComputeTriangle(sides);
    ASSERT_TRUE(oriented.orientation.has_value());
    EXPECT_NEAR(oriented.orientation->shown[1], 70.5288, 1e-4);
    EXPECT_EQ(oriented.orientation->shown[0], -oriented.orientation->shown[1]);
    EXPECT_EQ(OrientationOfAnswer(-1, 1), 1);
    EXPECT_EQ(OrientationOfAnswer(-1, 2), -1);
    EXPECT_EQ(OrientationOfAnswer(2, 2), 1);
}

}  // namespace
}  // namespace kelvad
