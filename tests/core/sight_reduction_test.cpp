// Sight reduction of the sun: corrections against hand-worked figures, round trips through every
// mask, the apparent-altitude search at its limits, and every error of the window's calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "altitude/sight_reduction.h"
#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "drivers/sight_driver.h"

namespace kelvad {
namespace {

constexpr int kLeft = 919;
constexpr int kTop = 130;
// Only the sun altitude window (3) has a known corner: a dialog placed at another window's
// corner shows up as (-7, -7).
ScreenPoint TestOrigin(int form) { return form == 3 ? ScreenPoint{kLeft, kTop} : ScreenPoint{-7, -7}; }

constexpr int kHtRow = kRowAngleB;  // the parameter the HR link designates in these tests
constexpr int kCentre = 0, kLowerLimb = 1, kUpperLimb = 2;

class SightReduction : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        Config().link[kLinkHR] = kHtRow;
        SetFormOriginProvider(TestOrigin);
    }
    void TearDown() override {
        SetFormOriginProvider(nullptr);
        Config() = ConfigurationState{};
        ClearValueTable();
    }

    static void Known(int row, double value) {
        Tvar[row][0] = value;
        Tbol[row] = true;
    }
    static void KnownHt(double value) {
        Tvar[kHtRow][0] = value;
        Tbol2[kHtRow] = true;
    }
    // Runs the calculation; records the hooks it called.
    int Calculate(int limb) {
        cleared = 0;
        shown.clear();
        return SightReductionCalculation(limb, {[this] { ++cleared; }, [this](int row) { shown.push_back(row); }});
    }
    // The true altitude of a sight, computed by the window's own mask 7.
    double TrueAltitude(double hi, double co, double he, int limb) {
        ClearValueTable();
        Known(kRowInstrument, hi);
        Known(kRowCollimation, co);
        Known(kRowEyeHeight, he);
        EXPECT_EQ(Calculate(limb), kHtRow);
        return Tvar[kHtRow][0];
    }

    RecordingDialogs dialogs;
    ScopedDialogs scope{dialogs};
    int cleared = 0;
    std::vector<int> shown;
};

TEST_F(SightReduction, CorrectionsAgainstHandWorkedFigures) {
    // Dip of 4 m: 0.02943 * 2. Refraction at the horizon, Bennett's 34.5 minutes of arc.
    EXPECT_DOUBLE_EQ(Dip(4), 0.05886);
    EXPECT_DOUBLE_EQ(Dip(100), kLargestDip);
    EXPECT_NEAR(Refraction(0) * 60, 34.56, 0.01);
    // At 30 degrees: (1/60) / tan(30.21244 degrees).
    EXPECT_NEAR(Refraction(30), 0.028622, 1e-6);
    EXPECT_NEAR(TrueFromApparent(30), 29.97138, 5e-6);
    const double lowerLimb = 16.0 / 60;
    struct Case {
        double hi, co, he;
        int limb;
        double ht;
    };
    const Case cases[] = {
        {30, 0, 0, kCentre, 29.97138},
        {30, 0, 0, kLowerLimb, 29.97138 + lowerLimb},
        {30, 0, 0, kUpperLimb, 29.97138 - lowerLimb},
        // Dip 0.05886: the apparent altitude is 29.99114.
        {30, 0.05, 4, kCentre, 29.96251},
        // Low sun: refraction 0.47996 at 0.5 degree, 0.30377 at 2 degrees (worked separately).
        {0.5, 0, 0, kCentre, 0.020039},
        {2.1, -0.1, 0, kCentre, 1.696226},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Hi " << c.hi << " Co " << c.co << " He " << c.he << " limb " << c.limb);
        EXPECT_NEAR(TrueAltitude(c.hi, c.co, c.he, c.limb), c.ht, 5e-6);
        EXPECT_EQ(cleared, 1);
        EXPECT_EQ(shown, std::vector<int>{kHtRow});
    }
    EXPECT_TRUE(dialogs.records.empty());
}

TEST_F(SightReduction, EveryUnknownComesBackFromTheOthers) {
    struct Case {
        double hi, co, he;
        int limb;
    };
    const Case cases[] = {
        {30, 0, 4, kCentre},     {30, 0.05, 4, kLowerLimb}, {2, -0.1, 9, kUpperLimb},
        {0.3, 0.2, 1, kLowerLimb}, {75, 0.3, 81, kCentre},  {89.5, -0.2, 0.25, kUpperLimb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Hi " << c.hi << " Co " << c.co << " He " << c.he << " limb " << c.limb);
        const double ht = TrueAltitude(c.hi, c.co, c.he, c.limb);
        // Each of the three rows in turn becomes the unknown, the true altitude a known value.
        struct Unknown {
            int row;
            double expected;
            double tolerance;  // He is the square of a small difference of altitudes
        };
        for (const Unknown u : {Unknown{kRowEyeHeight, c.he, 1e-6}, Unknown{kRowCollimation, c.co, 1e-9},
                                Unknown{kRowInstrument, c.hi, 1e-9}}) {
            ClearValueTable();
            Known(kRowInstrument, c.hi);
            Known(kRowCollimation, c.co);
            Known(kRowEyeHeight, c.he);
            Tbol[u.row] = false;
            Tvar[u.row][0] = -55;
            KnownHt(ht);
            EXPECT_EQ(Calculate(c.limb), u.row);
            EXPECT_NEAR(Tvar[u.row][0], u.expected, u.tolerance) << "row " << u.row;
            EXPECT_EQ(shown, std::vector<int>{u.row});
            EXPECT_DOUBLE_EQ(Tvar[kHtRow][0], ht);
        }
    }
    EXPECT_TRUE(dialogs.records.empty()) << dialogs.records.front().text;
}

TEST_F(SightReduction, TheTrueAltitudeIsTheValueTheLinkedParameterShows) {
    // Linked to side c shown as a complement: the triangle holds 90 - Ht.
    Config().link[kLinkHR] = kRowC;
    Config().complement[kRowC] = true;
    Known(kRowCollimation, 0);
    Known(kRowEyeHeight, 0);
    Tvar[kRowC][0] = 90 - TrueFromApparent(30);
    Tbol2[kRowC] = true;
    Tbol[kRowC] = true;  // the triangle's own known flag does not count here
    EXPECT_EQ(Calculate(kCentre), kRowInstrument);
    EXPECT_NEAR(Tvar[kRowInstrument][0], 30, 1e-9);
    // Without the secondary flag the true altitude is unknown.
    Tbol2[kRowC] = false;
    Tbol[kRowInstrument] = false;
    Known(kRowInstrument, 30);
    EXPECT_EQ(Calculate(kCentre), kRowC);
    EXPECT_NEAR(Tvar[kRowC][0], TrueFromApparent(30), 1e-12);  // the value to show, as typed
}

TEST_F(SightReduction, EveryErrorOfTheWindow) {
    struct Case {
        const char* what;
        std::vector<int> known;  // rows 12..14 known, and kHtRow for the true altitude
        double hi, co, he, ht;
        int limb;
        std::string message;
        bool clears;  // the ticks without value are cleared before the message
    };
    const std::string missing = "Il faut 3 paramètres", tooMany = "Seulement 3 paramètres",
                      negative = "Hauteur observée négative", unobservable = "Hauteur réelle non observable",
                      outOfRange = "Résultat hors de ses limites";
    const Case cases[] = {
        {"nothing known", {}, 0, 0, 0, 0, kCentre, missing, false},
        {"Hi and Co only", {12, 13}, 30, 0, 0, 0, kCentre, missing, false},
        {"Co and Ht only", {13, kHtRow}, 30, 0, 0, 30, kCentre, missing, false},
        {"all four", {12, 13, 14, kHtRow}, 30, 0, 0, 30, kCentre, tooMany, true},
        {"Hi + Co below 0, mask 7", {12, 13, 14}, -0.5, 0.2, 0, 0, kCentre, negative, true},
        {"Hi + Co below 0, mask 11", {12, 13, kHtRow}, -0.5, 0.2, 0, 10, kCentre, negative, true},
        {"Ht of -2, mask 13", {12, 14, kHtRow}, 10, 0, 0, -2, kCentre, unobservable, true},
        {"Ht of -2, mask 14", {13, 14, kHtRow}, 0, 0, 0, -2, kCentre, unobservable, true},
        // Above -1 degree but refraction lifts it only to about -0.25: still below the horizon.
        {"Ht of -0.9, mask 14", {13, 14, kHtRow}, 0, 0, 0, -0.9, kCentre, unobservable, true},
        // Lower limb on a true altitude of -0.8: the centre is at -1.07, no refraction applied.
        {"limb below -1, mask 13", {12, 14, kHtRow}, 0, 0, 50, -0.8, kLowerLimb, unobservable, true},
        {"Ht below -1, mask 11", {12, 13, kHtRow}, 0, 0, 0, -1.5, kCentre, outOfRange, true},
        {"dip above 100 m", {12, 13, kHtRow}, 30, 0, 0, 29.5, kCentre, outOfRange, true},
        {"negative dip", {12, 13, kHtRow}, 30, 0, 0, 30, kCentre, outOfRange, true},
        {"collimation below -1", {12, 14, kHtRow}, 30, 0, 0, 28, kCentre, outOfRange, true},
        {"collimation above 1", {12, 14, kHtRow}, 30, 0, 0, 31.5, kCentre, outOfRange, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearValueTable();
        for (int row : {12, 13, 14, kHtRow}) Tvar[row][0] = -55;
        for (int row : c.known) {
            if (row == kHtRow) {
                KnownHt(c.ht);
            } else {
                Known(row, row == 12 ? c.hi : row == 13 ? c.co : c.he);
            }
        }
        dialogs.records.clear();
        EXPECT_EQ(Calculate(c.limb), -1);
        ASSERT_EQ(dialogs.records.size(), 1u);
        EXPECT_EQ(dialogs.records[0].text, c.message);
        EXPECT_EQ(dialogs.records[0].kind, MessageKind::Error);
        EXPECT_EQ(dialogs.records[0].left, kLeft);
        EXPECT_EQ(dialogs.records[0].top, kTop);
        EXPECT_EQ(cleared, c.clears ? 1 : 0);
        EXPECT_TRUE(shown.empty());
        // Nothing is stored in the rows that were not given.
        for (int row : {12, 13, 14, kHtRow}) {
            const bool given = std::find(c.known.begin(), c.known.end(), row) != c.known.end();
            if (!given) {
                EXPECT_EQ(Tvar[row][0], -55) << "row " << row;
            }
        }
    }
}

TEST_F(SightReduction, TheSixthSecantStepIsReportedAndItsEstimateUsed) {
    // Near 179 degrees the refraction term is far from linear: the search needs all six steps.
    Known(kRowCollimation, 0.5);
    Known(kRowEyeHeight, 0);
    KnownHt(179);
    EXPECT_EQ(Calculate(kCentre), kRowInstrument);
    ASSERT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(dialogs.records[0].text, "Valeur : nombre d’itération maxi");
    EXPECT_EQ(dialogs.records[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.records[0].left, kLeft);
    EXPECT_EQ(dialogs.records[0].top, kTop);
    // The estimate still solves T(a) = 179 (the instrument altitude is shown without range test).
    EXPECT_NEAR(TrueFromApparent(Tvar[kRowInstrument][0] + 0.5), 179, 1e-9);
    EXPECT_EQ(shown, std::vector<int>{kRowInstrument});
}

TEST_F(SightReduction, NoRefractionLeavesTheSearchWithItsFirstEstimate) {
    // Where the tangent's argument a + 7.31/(a + 4.41) is 90 degrees the refraction vanishes:
    // T(t) = t, both first values are 0, and a secant through them would divide 0 by 0.
    const double b = 4.41 - 90, c = 7.31 - 90 * 4.41;
    const double t = (-b + std::sqrt(b * b - 4 * c)) / 2;  // about 89.9225
    ASSERT_EQ(TrueFromApparent(t), t);
    const double a = ApparentFromTrue(t);
    EXPECT_DOUBLE_EQ(a, t);
    EXPECT_TRUE(dialogs.records.empty());
    // Through the window: the eye height comes out finite, from Hi + Co - t.
    Known(kRowInstrument, 89.98);
    Known(kRowCollimation, 0);
    KnownHt(t);
    EXPECT_EQ(Calculate(kCentre), kRowEyeHeight);
    const double d = 89.98 - t;
    EXPECT_NEAR(Tvar[kRowEyeHeight][0], (d / 0.02943) * (d / 0.02943), 1e-9);
}

TEST_F(SightReduction, MaskFourteenShowsAnInstrumentAltitudeBeyondItsRow) {
    // The upper limb at 90 degrees with a negative collimation gives more than 90 on the arc.
    Known(kRowCollimation, -0.5);
    Known(kRowEyeHeight, 0);
    KnownHt(90 - 16.0 / 60);
    EXPECT_EQ(Calculate(kUpperLimb), kRowInstrument);
    EXPECT_GT(Tvar[kRowInstrument][0], 90);
    EXPECT_NEAR(TrueFromApparent(Tvar[kRowInstrument][0] - 0.5) - 16.0 / 60, 90 - 16.0 / 60, 1e-9);
}

// The reduction as data: the result and the messages come back together, nothing is shown and
// no row is written. The step limit of the search is noted and its estimate still used; an
// error leaves no result.
TEST(ReduceSight, ReturnsTheResultWithItsMessages) {
    RecordingDialogs recorded;
    ScopedDialogs scope{recorded};
    ClearValueTable();
    SightInput limit;
    limit.mask = 2 | 4 | 8;
    limit.collimation = 0.5;
    limit.trueAltitude = 179;
    const SightResult r = ReduceSight(limit);
    EXPECT_EQ(r.row, kRowInstrument);
    EXPECT_NEAR(TrueFromApparent(r.value + 0.5), 179, 1e-9);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].Text(), "Valeur : nombre d’itération maxi");
    EXPECT_EQ(r.messages[0].kind, MessageKind::Error);

    SightInput direct;
    direct.mask = 1 | 2 | 4;
    direct.instrument = 30;
    direct.trueAltitudeLinked = true;
    const SightResult ht = ReduceSight(direct);
    EXPECT_EQ(ht.row, kSightTrueAltitude);
    EXPECT_DOUBLE_EQ(ht.value, TrueFromApparent(30));
    EXPECT_TRUE(ht.messages.empty());
    direct.trueAltitudeLinked = false;
    EXPECT_EQ(ReduceSight(direct).row, -1) << "nowhere to put the true altitude";

    SightInput negative = direct;
    negative.instrument = -1;
    const SightResult refused = ReduceSight(negative);
    EXPECT_EQ(refused.row, -1);
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.messages[0].Text(), "Hauteur observée négative");

    EXPECT_TRUE(recorded.records.empty());
    EXPECT_EQ(Tvar[kRowInstrument][0], 0.0);
}

}  // namespace
}  // namespace kelvad
