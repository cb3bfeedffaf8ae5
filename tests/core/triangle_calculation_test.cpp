// The triangle calculation run again from the triangle an earlier call solved (as kelvad-calc
// does for each answer of the two-solution question): it must leave exactly what solving
// again leaves, and a kept triangle that does not belong to the table must not be used.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "solver/triangle_calculation.h"
#include "state/configuration_state.h"
#include "state/last_triangle.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

struct Known {
    int row;
    double value;
};

struct Table {
    double value[kTriangleRows][2];
    LastTriangle last;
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
    int Run(int mask, int answer, const LastTriangle* kept, Table& out) {
        dialogs.answers = {answer};
        const int result = SolveAndChoose(mask, kept);
        for (int r = 0; r < kTriangleRows; ++r) {
            out.value[r][0] = Tvar[r][0];
            out.value[r][1] = Tvar[r][1];
        }
        out.last = LastSolvedTriangle();
        return result;
    }
    static void ExpectSame(const Table& x, const Table& y) {
        EXPECT_EQ(std::memcmp(x.value, y.value, sizeof x.value), 0);
        EXPECT_EQ(x.last.status, y.last.status);
        EXPECT_EQ(x.last.mask, y.last.mask);
        EXPECT_EQ(x.last.plane, y.last.plane);
        EXPECT_EQ(x.last.value, y.last.value);
        EXPECT_EQ(x.last.shownColumn, y.last.shownColumn);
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
        ASSERT_EQ(Run(mask, 1, nullptr, first), 0);
        const LastTriangle solved = LastSolvedTriangle();
        ASSERT_NE(solved.value[kRowC][0], solved.value[kRowC][1]) << "two solutions expected";
        int shown[2] = {};
        for (int answer = 1; answer <= 2; ++answer) {
            Type(c.known);
            ASSERT_EQ(Run(mask, answer, &solved, kept), 0);
            Type(c.known);
            ASSERT_EQ(Run(mask, answer, nullptr, fresh), 0);
            ExpectSame(kept, fresh);
            shown[answer - 1] = kept.last.shownColumn;
        }
        EXPECT_NE(shown[0], shown[1]) << "the two answers show the two solutions";
        // One question per run, the same whether solved again or not.
        ASSERT_EQ(dialogs.records.size(), 5u);
        for (std::size_t k = 1; k < 5; ++k) EXPECT_EQ(dialogs.records[k].buttons, dialogs.records[0].buttons);
        dialogs.records.clear();
    }
}

// A kept triangle of other known rows, or one without solution, is not taken: the table is
// solved as it stands.
TEST_F(KeptTriangle, OneThatDoesNotBelongIsNotUsed) {
    Table table{}, fresh{};
    ASSERT_EQ(Run(Type({{kRowA, 50}, {kRowB, 60}, {kRowAngleA, 40}}), 1, nullptr, table), 0);
    const LastTriangle otherMask = LastSolvedTriangle();
    // As a calculation without solution leaves it: no values.
    LastTriangle noSolution = otherMask;
    noSolution.status = TriangleStatus::NoSolution;
    noSolution.value = {};

    for (const LastTriangle* kept : {&otherMask, static_cast<const LastTriangle*>(&noSolution)}) {
        const std::initializer_list<Known> known = {{kRowA, 50}, {kRowB, 60}, {kRowAngleC, 33.3}};
        ASSERT_EQ(Run(Type(known), 1, kept, table), 0);
        ASSERT_EQ(Run(Type(known), 1, nullptr, fresh), 0);
        ExpectSame(table, fresh);
    }
    // With the same mask, a kept triangle without solution does not make a solvable table fail.
    const std::initializer_list<Known> same = {{kRowA, 50}, {kRowB, 60}, {kRowAngleA, 40}};
    ASSERT_EQ(Run(Type(same), 2, &noSolution, table), 0);
    ASSERT_EQ(Run(Type(same), 2, nullptr, fresh), 0);
    ExpectSame(table, fresh);
}

}  // namespace
}  // namespace kelvad
