// Row ranges (with the complement and sign relation of the triangle rows), shown values
// and relation texts.
#include <gtest/gtest.h>

#include <vector>

#include "state/configuration_state.h"
#include "values/row_rules.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

class RowRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearValueTable();
        Config() = ConfigurationState{};
    }
    // Reads `shown` into the row as RowExit does; returns whether it was rejected, and keeps
    // the message the check has for the user.
    bool Enter(int row, double shown) {
        Tvar[row][0] = shown;
        const RowRangeCheck check = CheckRowRange(row);
        if (check.message) messages.push_back(*check.message);
        return check.rejected;
    }
    std::vector<CoreMessage> messages;
};

TEST_F(RowRulesTest, AuxiliaryRanges) {
    struct Case { int row; double v; bool rejected; };
    const Case cases[] = {
        {kRowHour, 360, false}, {kRowHour, 360.004, true}, {kRowHour, -0.1, true},
        {kRowZone, -75, false}, {kRowZone, 82.5, true}, {kRowZone, 195, true}, {kRowZone, 180, false},
        {kRowLongitude, -180, false}, {kRowLongitude, 180.1, true},
        {kRowDeclination, 23.5, false}, {kRowDeclination, -23.6, true},
        {kRowInstrument, -1, false}, {kRowInstrument, 90.1, true}, {kRowCollimation, 1.1, true},
        {kRowEyeHeight, 100, false}, {kRowEyeHeight, -0.1, true},
        {kRowGnomon, 0, true}, {kRowX, 0, true}, {kRowY, 0, false},
        {kRowSite, 90, true}, {kRowSite, 0.1, false}, {kRowAzimuth, 0, true}, {kRowAzimuth, -179.9, false},
        {kRowAzimuth, 180, true}, {kRowDay, -1e6, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Enter(c.row, c.v), c.rejected) << c.row << " " << c.v;
}

TEST_F(RowRulesTest, SidesWithComplementAndPlaneFlags) {
    EXPECT_TRUE(Enter(0, 0));
    EXPECT_TRUE(Enter(0, 180));
    EXPECT_FALSE(Enter(0, 179.9));
    Config().complement[1] = true;
    EXPECT_FALSE(Enter(1, 30));
    EXPECT_DOUBLE_EQ(Tvar[1][0], 60);
    EXPECT_DOUBLE_EQ(DisplayVal(1), 30);
    EXPECT_TRUE(Enter(1, 95));  // 90 - 95 = -5
    Config().plane = true;
    EXPECT_FALSE(Enter(0, 200));
}

TEST_F(RowRulesTest, FirstAngleSetsTheOrientationLaterOnesAreChecked) {
    ConfigurationState& conf = Config();
    conf.signCode = {1, 2, 0};
    conf.orientation = 1;
    // No other angle known: a negative A turns the orientation round.
    EXPECT_FALSE(Enter(3, -40));
    EXPECT_DOUBLE_EQ(Tvar[3][0], 40);
    EXPECT_EQ(conf.orientation, -1);
    Tbol[3] = true;
    // B with k = 2 * -1 = -2 is shown as 360 - v: 300 shown is 60 in the triangle.
    EXPECT_FALSE(Enter(4, 300));
    EXPECT_DOUBLE_EQ(Tvar[4][0], 60);
    EXPECT_DOUBLE_EQ(DisplayVal(4), 300);
    EXPECT_TRUE(messages.empty());
    // B shown as 100 means 260 in the triangle: inconsistent, reported, then rejected by range.
    EXPECT_TRUE(Enter(4, 100));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text(), "Incompatibilité des valeurs d’angle");
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].row, 4);
    // A positive A shown while the orientation is -1 is inconsistent too (A = -40 in the triangle).
    Tbol[3] = false;
    Tbol[4] = true;
    EXPECT_TRUE(Enter(3, 40));
    EXPECT_EQ(messages.size(), 2u);
    // Sign code 2, first angle above 180: orientation -1 and the value folded.
    conf.orientation = 1;
    Tbol[4] = false;
    conf.signCode = {0, 2, 0};
    EXPECT_FALSE(Enter(4, 350));
    EXPECT_DOUBLE_EQ(Tvar[4][0], 10);
    EXPECT_EQ(conf.orientation, -1);
}

TEST_F(RowRulesTest, RelationTexts) {
    ConfigurationState& conf = Config();
    EXPECT_EQ(RelationText(2), "= C");
    EXPECT_EQ(RelationText(5), "= c");
    conf.complement[2] = true;
    EXPECT_EQ(RelationText(2), "= 90 - C");
    EXPECT_EQ(RelationText(5), "= 90 - c");
    conf.complement[5] = true;
    EXPECT_EQ(RelationText(2), "= C - 90");
    EXPECT_EQ(RelationText(5), "= c + 90");
    conf = ConfigurationState{};
    conf.signCode = {0, 0, -2};
    conf.orientation = 1;
    EXPECT_EQ(RelationText(2), "= 360 - C");
    EXPECT_EQ(RelationText(5), "= 360 - c");
    conf.complement[5] = true;
    EXPECT_EQ(RelationText(2), "= C - 180");
    EXPECT_EQ(RelationText(5), "= c + 180");
}

// The relation text states the shown value of a row from its partner's shown value when
// their triangle values are equal: check it numerically for every combination of flags.
TEST_F(RowRulesTest, RelationTextsAgreeWithDisplayedValues) {
    const int signs[] = {0, 1, -1, 2, -2};
    for (int sideComp = 0; sideComp < 2; ++sideComp)
        for (int angleComp = 0; angleComp < 2; ++angleComp)
            for (int s : signs) {
                ConfigurationState& conf = Config();
                conf = ConfigurationState{};
                conf.complement[0] = sideComp;
                conf.complement[3] = angleComp;
                conf.signCode[0] = s;
                conf.orientation = 1;
                conf.names[0] = "x";
                conf.names[3] = "x";
                Tvar[0][0] = Tvar[3][0] = 37;
                for (int row : {0, 3}) {
                    const int partner = (row + 3) % 6;
                    std::string text = RelationText(row);
                    const double p = DisplayVal(partner);
                    // Evaluate "= a OP x" / "= a - x" / "= x OP a" / "= -x" with x = p.
                    double value = 0;
                    if (text == "= x") value = p;
                    else if (text == "= -x") value = -p;
                    else if (sscanf(text.c_str(), "= %lf - x", &value) == 1) value -= p;
                    else if (text.rfind("= x + ", 0) == 0) value = p + std::stod(text.substr(6));
                    else if (text.rfind("= x - ", 0) == 0) value = p - std::stod(text.substr(6));
                    else FAIL() << text;
                    EXPECT_NEAR(value, DisplayVal(row), 1e-9) << text << " comp " << sideComp << angleComp << " s " << s;
                }
            }
}

}  // namespace
}  // namespace kelvad
