// The gnomonic projection: every mask against shadows cast by plain vector geometry, the sign
// question, the linked site and azimuth, and every error and no-solution case.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "gnomonic/gnomonic_projection.h"
#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "drivers/gnomonic_driver.h"

namespace kelvad {
namespace {

constexpr int kLeft = 645;
constexpr int kTop = 442;
ScreenPoint TestOrigin(int form) { return form == 4 ? ScreenPoint{kLeft, kTop} : ScreenPoint{-7, -7}; }

constexpr double kRad = std::numbers::pi / 180;

// A sun position and the shadow it casts, found by intersecting the ray from the sun through
// the gnomon's tip (0, 0, G) with the plane z = 0. The sun stands at site h above the horizon,
// on the side opposite to azimuth Az, so that the shadow points along Az (from Y toward X).
struct Shadow {
    double g, h, az;
    double x = 0, y = 0;
};
Shadow Cast(double g, double h, double az) {
    const double sun[3] = {-std::cos(h * kRad) * std::sin(az * kRad), -std::cos(h * kRad) * std::cos(az * kRad),
                           std::sin(h * kRad)};
    const double k = g / sun[2];  // from the tip down to the plane, against the sun's direction
    Shadow s{g, h, az};
    s.x = 0 - k * sun[0];
    s.y = 0 - k * sun[1];
    return s;
}

class GnomonicProjection : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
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
    // Empties the five quantities with a value that no case computes.
    static void Reset() {
        ClearValueTable();
        for (int row = kRowGnomon; row <= kRowAzimuth; ++row) Tvar[row][0] = -55;
    }
    int Calculate() {
        cleared = 0;
        shown.clear();
        return GnomonicCalculation({[this] { ++cleared; }, [this](int row) { shown.push_back(row); }});
    }

    RecordingDialogs dialogs;
    ScopedDialogs scope{dialogs};
    int cleared = 0;
    std::vector<int> shown;
};

TEST_F(GnomonicProjection, WorkedFigures) {
    Known(kRowGnomon, 1);
    Known(kRowX, 1);
    Known(kRowY, 1);
    EXPECT_EQ(Calculate(), 2);
    EXPECT_NEAR(Tvar[kRowAzimuth][0], 45, 1e-12);
    EXPECT_NEAR(Tvar[kRowSite][0], 35.26439, 5e-6);  // arctan(1 / sqrt 2)
    EXPECT_EQ(shown, (std::vector<int>{kRowAzimuth, kRowSite}));
    EXPECT_EQ(cleared, 1);

    Reset();
    Known(kRowGnomon, 1);
    Known(kRowSite, 45);
    Known(kRowAzimuth, 30);
    EXPECT_EQ(Calculate(), 2);
    EXPECT_NEAR(Tvar[kRowX][0], 0.5, 1e-12);
    EXPECT_NEAR(Tvar[kRowY][0], 0.8660254, 1e-7);
    EXPECT_EQ(shown, (std::vector<int>{kRowX, kRowY}));
    EXPECT_TRUE(dialogs.records.empty());
}

TEST_F(GnomonicProjection, EveryMaskFindsTheShadowOfTheVectorGeometry) {
    const Shadow suns[] = {Cast(1, 35, 30), Cast(2.5, 20, 120), Cast(0.75, 62, -45), Cast(1.2, 8, -150),
                           Cast(3, 81, 179)};
    struct Mask {
        int mask;
        int first, second;  // rows computed, in the order they are shown
    };
    const Mask masks[] = {
        {7, kRowAzimuth, kRowSite}, {11, kRowY, kRowAzimuth}, {13, kRowX, kRowAzimuth}, {14, kRowAzimuth, kRowGnomon},
        {19, kRowY, kRowSite},      {21, kRowX, kRowSite},      {25, kRowX, kRowY},        {26, kRowY, kRowGnomon},
        {28, kRowX, kRowGnomon},
    };
    for (const Shadow& s : suns) {
        const double truth[5] = {s.g, s.x, s.y, s.h, s.az};
        for (const Mask& m : masks) {
            SCOPED_TRACE(testing::Message() << "G " << s.g << " h " << s.h << " Az " << s.az << " mask " << m.mask);
            Reset();
            for (int bit = 0; bit < 5; ++bit)
                if (m.mask & (1 << bit)) Known(kRowGnomon + bit, truth[bit]);
            // A root asked for: answer with the sign of the shadow's own coordinate.
            const bool asks = m.mask == 11 || m.mask == 13;
            const double root = m.mask == 11 ? s.y : s.x;
            dialogs.records.clear();
            if (asks) dialogs.answers = {root < 0 ? 2 : 1};
            EXPECT_EQ(Calculate(), 2);
            EXPECT_EQ(shown, (std::vector<int>{m.first, m.second}));
            for (int bit = 0; bit < 5; ++bit)
                EXPECT_NEAR(Tvar[kRowGnomon + bit][0], truth[bit], 1e-9) << "row " << kRowGnomon + bit;
            ASSERT_EQ(dialogs.records.size(), asks ? 1u : 0u);
        }
    }
}

TEST_F(GnomonicProjection, TheSignQuestionOffersBothRootsAsTheRowShowsThem) {
    struct Case {
        int answer;  // 1 also stands for the close box
        double y, az;
    };
    // G = 1, X = 0.6, h = 45: the shadow is 1 long, Y = +-0.8.
    for (const Case c : {Case{1, 0.8, 36.869898}, Case{2, -0.8, 143.130102}}) {
        SCOPED_TRACE(c.answer);
        Reset();
        Known(kRowGnomon, 1);
        Known(kRowX, 0.6);
        Known(kRowSite, 45);
        dialogs.records.clear();
        dialogs.answers = {c.answer};
        EXPECT_EQ(Calculate(), 2);
        ASSERT_EQ(dialogs.records.size(), 1u);
        const auto& q = dialogs.records[0];
        EXPECT_TRUE(q.choice);
        EXPECT_EQ(q.caption, "Solution multiple");
        EXPECT_EQ(q.text, "Valeur de Y :");
        EXPECT_EQ(q.buttons, (std::vector<std::string>{"0.8", "-0.8"}));
        EXPECT_EQ(q.left, kLeft);
        EXPECT_EQ(q.top, kTop);
        EXPECT_NEAR(Tvar[kRowY][0], c.y, 1e-12);
        EXPECT_NEAR(Tvar[kRowAzimuth][0], c.az, 1e-6);
    }
    // X sought: G = 2, Y = 1.5, h = 45 gives X = +-sqrt(4 - 2.25).
    Reset();
    Known(kRowGnomon, 2);
    Known(kRowY, 1.5);
    Known(kRowSite, 45);
    dialogs.records.clear();
    dialogs.answers = {2};
    EXPECT_EQ(Calculate(), 2);
    ASSERT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(dialogs.records[0].text, "Valeur de X :");
    EXPECT_EQ(dialogs.records[0].buttons, (std::vector<std::string>{"1.32287", "-1.32287"}));
    EXPECT_NEAR(Tvar[kRowX][0], -std::sqrt(1.75), 1e-12);
}

// Lengths whose squares overflow or underflow a double: the results of the same shadow scaled.
TEST_F(GnomonicProjection, LengthsBeyondTheRangeOfTheirSquares) {
    struct Case {
        const char* what;
        double g, x, y, site;  // 0: unknown
        int soughtRow;
        double expected;
    };
    const Case cases[] = {
        {"site of a huge shadow", 1e155, 1e155, 1, 0, kRowSite, 45},
        {"site of a tiny shadow", 1e-200, 1e-200, 0, 0, kRowSite, 45},
        {"gnomon of a huge shadow", 0, 1e200, 1e200, 45, kRowGnomon, std::sqrt(2.0) * 1e200},
        {"Y of a huge shadow", 1e200, 6e199, 0, 45, kRowY, 8e199},
        {"X of a tiny shadow", 1e-200, 0, 6e-201, 45, kRowX, 8e-201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.g != 0) Known(kRowGnomon, c.g);
        if (c.x != 0) Known(kRowX, c.x);
        if (c.y != 0 || c.site == 0) Known(kRowY, c.y);
        if (c.site != 0) Known(kRowSite, c.site);
        EXPECT_EQ(Calculate(), 2);
        EXPECT_NEAR(Tvar[c.soughtRow][0] / c.expected, 1, 1e-12) << Tvar[c.soughtRow][0];
    }
}

TEST_F(GnomonicProjection, ARadicandOfZeroHasOneSolutionOnlyForY) {
    const double t = 1 / std::tan(45 * kRad);  // the shadow length of G = 1 at h = 45, as computed
    // Y sought: the radicand t^2 - X^2 = 0 gives Y = 0, the shadow along X.
    Known(kRowGnomon, 1);
    Known(kRowX, t);
    Known(kRowSite, 45);
    EXPECT_EQ(Calculate(), 2);
    EXPECT_EQ(Tvar[kRowY][0], 0);
    EXPECT_DOUBLE_EQ(Tvar[kRowAzimuth][0], 90);
    // X sought: X = 0 is no shadow tip the window accepts: no solution.
    Reset();
    Known(kRowGnomon, 1);
    Known(kRowY, t);
    Known(kRowSite, 45);
    dialogs.records.clear();
    EXPECT_EQ(Calculate(), 0);
    ASSERT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(dialogs.records[0].text, "Pas de solution");
    EXPECT_EQ(dialogs.records[0].kind, MessageKind::Warning);
    EXPECT_EQ(Tvar[kRowX][0], -55);
}

TEST_F(GnomonicProjection, EveryErrorAndNoSolution) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> known;
        std::string message;
        MessageKind kind;
        bool clears;
    };
    const std::string few = "Données insuffisantes pour en calculer d’autres",
                      many = "Trop de données, elles peuvent être incohérentes", none = "Pas de solution";
    const Case cases[] = {
        {"nothing known", {}, few, MessageKind::Error, false},
        {"two known", {{15, 1}, {16, 1}}, few, MessageKind::Error, false},
        {"X, Y and azimuth", {{16, 1}, {17, 1}, {19, 45}}, many, MessageKind::Error, true},
        {"four known", {{15, 1}, {16, 1}, {17, 1}, {18, 35}}, many, MessageKind::Error, true},
        {"five known", {{15, 1}, {16, 1}, {17, 1}, {18, 35}, {19, 45}}, many, MessageKind::Error, true},
        {"shadow shorter than X", {{15, 1}, {16, 2}, {18, 45}}, none, MessageKind::Warning, true},
        {"shadow shorter than Y", {{15, 1}, {17, -2}, {18, 45}}, none, MessageKind::Warning, true},
        {"X against the azimuth", {{15, 1}, {16, -1}, {19, 45}}, none, MessageKind::Warning, true},
        {"Y against the azimuth", {{15, 1}, {17, 1}, {19, 120}}, none, MessageKind::Warning, true},
        {"X against the azimuth, site known", {{16, 1}, {18, 30}, {19, -60}}, none, MessageKind::Warning, true},
        {"Y against the azimuth, site known", {{17, -1}, {18, 30}, {19, 10}}, none, MessageKind::Warning, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        for (const auto& [row, value] : c.known) Known(row, value);
        dialogs.records.clear();
        EXPECT_EQ(Calculate(), 0);
        ASSERT_EQ(dialogs.records.size(), 1u);
        EXPECT_FALSE(dialogs.records[0].choice);
        EXPECT_EQ(dialogs.records[0].text, c.message);
        EXPECT_EQ(dialogs.records[0].kind, c.kind);
        EXPECT_EQ(dialogs.records[0].left, kLeft);
        EXPECT_EQ(dialogs.records[0].top, kTop);
        EXPECT_EQ(cleared, c.clears ? 1 : 0);
        EXPECT_TRUE(shown.empty());
        for (int row = kRowGnomon; row <= kRowAzimuth; ++row) {
            bool given = false;
            for (const auto& k : c.known) given = given || k.first == row;
            if (!given) {
                EXPECT_EQ(Tvar[row][0], -55) << "row " << row;
            }
        }
    }
}

TEST_F(GnomonicProjection, LinkedSiteAndAzimuthAreTheValuesTheParametersShow) {
    // The site is side b shown as a complement (the triangle holds 90 - h), the azimuth angle A.
    Config().link[kLinkST] = kRowB;
    Config().link[kLinkAZ] = kRowAngleA;
    Config().complement[kRowB] = true;
    const Shadow s = Cast(1.5, 40, -70);
    Tvar[kRowB][0] = 90 - s.h;
    Tbol2[kRowB] = true;
    Tvar[kRowAngleA][0] = s.az;
    Tbol2[kRowAngleA] = true;
    Known(kRowGnomon, s.g);
    Tbol[kRowSite] = Tbol[kRowAzimuth] = true;  // the hidden own rows no longer count
    EXPECT_EQ(Calculate(), 2);
    EXPECT_NEAR(Tvar[kRowX][0], s.x, 1e-9);
    EXPECT_NEAR(Tvar[kRowY][0], s.y, 1e-9);

    // X, Y and the linked site known: the azimuth goes to its parameter, then G.
    Tbol2[kRowAngleA] = false;
    Tbol[kRowAngleA] = true;  // the triangle's own flag is not the window's
    Tbol[kRowGnomon] = false;
    Known(kRowX, s.x);
    Known(kRowY, s.y);
    EXPECT_EQ(Calculate(), 2);
    EXPECT_EQ(shown, (std::vector<int>{kRowAngleA, kRowGnomon}));
    EXPECT_NEAR(Tvar[kRowAngleA][0], s.az, 1e-9);
    EXPECT_NEAR(Tvar[kRowGnomon][0], s.g, 1e-9);

    // G, X and Y known: the azimuth and then the site are handed to the parameters as the
    // values they are to show.
    Tbol2[kRowB] = false;
    Known(kRowGnomon, s.g);
    EXPECT_EQ(Calculate(), 2);
    EXPECT_EQ(shown, (std::vector<int>{kRowAngleA, kRowB}));
    EXPECT_NEAR(Tvar[kRowAngleA][0], s.az, 1e-9);
    EXPECT_NEAR(Tvar[kRowB][0], s.h, 1e-9);
}

TEST_F(GnomonicProjection, ALinkedSiteMustBeAboveTheHorizon) {
    Config().link[kLinkST] = kRowC;
    for (double site : {0.0, -10.0}) {
        SCOPED_TRACE(site);
        Reset();
        Tvar[kRowC][0] = site;
        Tbol2[kRowC] = true;
        Known(kRowGnomon, 1);
        Known(kRowX, 0.5);
        dialogs.records.clear();
        EXPECT_EQ(Calculate(), 0);
        ASSERT_EQ(dialogs.records.size(), 1u);
        EXPECT_EQ(dialogs.records[0].text, "Site négatif ou nul");
        EXPECT_EQ(dialogs.records[0].kind, MessageKind::Error);
        EXPECT_EQ(cleared, 1);
        EXPECT_EQ(Tvar[kRowY][0], -55);
    }
    // With four known the count decides first.
    Known(kRowY, 1);
    dialogs.records.clear();
    EXPECT_EQ(Calculate(), 0);
    ASSERT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(dialogs.records[0].text, "Trop de données, elles peuvent être incohérentes");
}

// The calculation as data: a free sign gives both solutions, each with the second quantity
// computed from its own first one, and the question; refusals come back as messages. Nothing is
// shown and no row is written.
TEST(ProjectGnomon, ReturnsEverySolutionAndTheQuestion) {
    RecordingDialogs recorded;
    ScopedDialogs scope{recorded};
    ClearValueTable();
    GnomonicInput in;
    in.mask = kBitG | kBitX | kBitSite;
    in.gnomon = 1;
    in.x = 0.5;
    in.site = 40;
    const GnomonicResult r = ProjectGnomon(in);
    EXPECT_TRUE(r.messages.empty());
    ASSERT_TRUE(r.signQuestion.has_value());
    EXPECT_EQ(r.signQuestion->Text(), "Valeur de Y :");
    ASSERT_EQ(r.solutions.size(), 2u);
    EXPECT_NEAR(r.solutions[0][0].value, 1.08179, 1e-5);
    EXPECT_EQ(r.solutions[1][0].value, -r.solutions[0][0].value);
    EXPECT_EQ(r.solutions[0][1].quantity, GnomonQuantity::Azimuth);
    EXPECT_NEAR(r.solutions[0][1].value, 24.8061, 1e-4);
    EXPECT_NEAR(r.solutions[1][1].value, 155.193, 1e-3);

    const struct {
        int mask;
        double site;
        const char* message;
    } refused[] = {
        {kBitG | kBitX, 40, "Données insuffisantes pour en calculer d’autres"},
        {kBitG | kBitX | kBitY | kBitSite, 40, "Trop de données, elles peuvent être incohérentes"},
        {kBitG | kBitX | kBitSite, 0, "Site négatif ou nul"},
        {kBitG | kBitX | kBitSite, 89, "Pas de solution"},  // the shadow is shorter than X
    };
    for (const auto& c : refused) {
        in.mask = c.mask;
        in.site = c.site;
        const GnomonicResult no = ProjectGnomon(in);
        EXPECT_TRUE(no.solutions.empty()) << c.message;
        ASSERT_EQ(no.messages.size(), 1u) << c.message;
        EXPECT_EQ(no.messages[0].Text(), c.message);
    }
    EXPECT_TRUE(recorded.records.empty());
    EXPECT_EQ(Tvar[kRowY][0], 0.0);
}

}  // namespace
}  // namespace kelvad
