// The triangle view's model, measured back: the drawn arcs have the lengths of the sides and
// meet at the angles (from the model's 3-D points), both solutions are drawn where there are
// two, plane triangles are to scale with a true scale bar, and the cases with nothing to draw
// say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "figure/triangle_figure.h"
#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "solver/solving_cases.h"
#include "solver/triangle_calculation.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "drivers/triangle_driver.h"

namespace kelvad {
namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;
constexpr double kOneMetre = 9e-06;  // the internal length unit

struct Known {
    int row;
    double value;
};

double Dot(Vec3 p, Vec3 q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
Vec3 Cross(Vec3 p, Vec3 q) { return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x}; }
double Norm(Vec3 p) { return std::sqrt(Dot(p, p)); }
// The angle between two vectors, in degrees, without the loss of acos near 0 and 180.
double Between(Vec3 p, Vec3 q) { return std::atan2(Norm(Cross(p, q)), Dot(p, q)) * kRadToDeg; }

// Solves the triangle as "Calculer" does and gathers the view's input from Tvar.
TriangleFigureInput Solved(int mask, const std::vector<Known>& known, int shownColumn = 0) {
    ClearValueTable();
    for (const Known& k : known) Tvar[k.row][0] = k.value;
    EXPECT_EQ(SolveTriangle(mask), 0) << "mask " << mask;
    TriangleFigureInput in;
    in.plane = (mask & kPlaneMaskFlag) != 0;
    bool two = false;
    std::array<double, 6> other{};
    for (int i = 0; i < 6; ++i) {
        in.known[i] = (mask >> i) & 1;
        const int col = in.known[i] ? 0 : shownColumn;
        in.shown[i] = Tvar[i][col];
        other[i] = in.known[i] ? Tvar[i][0] : Tvar[i][1 - col];
        two = two || other[i] != in.shown[i];
        in.shownText[i] = "s" + std::to_string(i);
        in.otherText[i] = "o" + std::to_string(i);
    }
    if (two) in.other = other;
    return in;
}

// Side k and angle k measured from the drawn arcs alone: the arc's length from its ends, the
// angle at a vertex between the planes of the two arcs that leave it (through their samples).
void ExpectArcsMatch(const TriangleGeometry& g, const std::array<double, 6>& v, const std::string& what) {
    for (int k = 0; k < 3; ++k) {
        const std::vector<Vec3>& arc = g.arc[k];
        ASSERT_GE(arc.size(), 2u);
        EXPECT_NEAR(Between(arc.front(), arc.back()), v[k], 1e-9) << what << " side " << k;
        // One great circle, run once from end to end (not its longer complement).
        const Vec3 normal = Cross(arc.front(), arc.back());
        double walked = 0;
        for (std::size_t i = 0; i < arc.size(); ++i) {
            EXPECT_NEAR(Norm(arc[i]), 1.0, 1e-12) << what;
            if (Norm(normal) > 1e-6) {
                EXPECT_NEAR(Dot(arc[i], normal) / Norm(normal), 0.0, 1e-12) << what;
            }
            if (i > 0) walked += Between(arc[i - 1], arc[i]);
        }
        EXPECT_NEAR(walked, v[k], 1e-9) << what << " side " << k;
        // The arc joins the vertices of its side: a from B to C, b from C to A, c from A to B.
        EXPECT_NEAR(Between(arc.front(), g.vertex[(k + 1) % 3]), 0.0, 1e-9) << what;
        EXPECT_NEAR(Between(arc.back(), g.vertex[(k + 2) % 3]), 0.0, 1e-9) << what;
    }
    for (int k = 0; k < 3; ++k) {
        const Vec3 vertex = g.vertex[k];
        // The two arcs at vertex k: side (k+2)%3 starts there, side (k+1)%3 ends there.
        const std::vector<Vec3>& leaving = g.arc[(k + 2) % 3];
        const std::vector<Vec3>& arriving = g.arc[(k + 1) % 3];
        const Vec3 p = leaving[1], q = arriving[arriving.size() - 2];
        EXPECT_NEAR(Between(Cross(vertex, p), Cross(vertex, q)), v[3 + k], 1e-9) << what << " angle " << k;
    }
}

struct SphereCase {
    const char* name;
    int mask;
    std::vector<Known> known;
    bool twoSolutions;
};

const std::vector<SphereCase>& SphereCases() {
    static const std::vector<SphereCase> cases = {
        {"a b C", 35, {{0, 50}, {1, 60}, {5, 40}}, false},
        {"equilateral 60", 7, {{0, 60}, {1, 60}, {2, 60}}, false},
        {"trirectangle", 7, {{0, 90}, {1, 90}, {2, 90}}, false},
        {"three angles", 56, {{3, 100}, {4, 110}, {5, 120}}, false},
        {"more than a hemisphere", 7, {{0, 110}, {1, 115}, {2, 120}}, false},
        {"tiny, decimal inputs", 35, {{0, 0.0133}, {1, 0.0267}, {5, 33.3}}, false},
        {"obtuse with decimals", 35, {{0, 33.3}, {1, 146.7}, {5, 146.7}}, false},
        {"a b A, two", 11, {{0, 50}, {1, 60}, {3, 40}}, true},
        {"a A B, two", 25, {{0, 40}, {3, 50}, {4, 60}}, true},
        {"b c B, two", 22, {{1, 30.5}, {2, 45.25}, {4, 20.75}}, true},
    };
    return cases;
}

TEST(TriangleFigure, SphericalArcsHaveTheSidesAndMeetAtTheAngles) {
    for (const SphereCase& c : SphereCases()) {
        for (int column : {0, 1}) {
            const TriangleFigureInput in = Solved(c.mask, c.known, column);
            const std::string what = std::string(c.name) + " column " + std::to_string(column);
            ASSERT_EQ(in.other.has_value(), c.twoSolutions) << what;
            const TriangleFigure fig = BuildTriangleFigure(in);
            EXPECT_TRUE(fig.model.nothingToDraw.empty()) << what;
            ASSERT_TRUE(fig.shown) << what;
            ExpectArcsMatch(*fig.shown, in.shown, what + " shown");
            ASSERT_EQ(fig.other.has_value(), c.twoSolutions) << what;
            if (fig.other) ExpectArcsMatch(*fig.other, *in.other, what + " other");
        }
    }
}

TEST(TriangleFigure, TriangleFacesTheViewerAndFillsTheView) {
    for (const SphereCase& c : SphereCases()) {
        const TriangleFigureInput in = Solved(c.mask, c.known);
        const TriangleFigure fig = BuildTriangleFigure(in);
        ASSERT_TRUE(fig.shown);
        // The shown triangle is turned towards the viewer: every vertex in front.
        for (const Vec3& v : fig.shown->vertex) EXPECT_GE(v.z, 0.0) << c.name;
        // The view holds every vertex and is not much larger than the triangles.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const TriangleGeometry* g : {&*fig.shown, fig.other ? &*fig.other : nullptr}) {
            if (!g) continue;
            for (const auto& arc : g->arc)
                for (const Vec3& p : arc) {
                    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                }
        }
        const FigureExtent& e = fig.model.extent;
        EXPECT_LE(e.minX, minX) << c.name;
        EXPECT_GE(e.maxX, maxX) << c.name;
        EXPECT_LE(e.minY, minY) << c.name;
        EXPECT_GE(e.maxY, maxY) << c.name;
        const double size = std::max(maxX - minX, maxY - minY);
        EXPECT_LE(std::max(e.Width(), e.Height()), 1.5 * size + 0.05) << c.name;
    }
}

// The view faces the middle of the triangle's area, so that even a triangle that spans nearly
// a hemisphere is seen whole, filled, with no vertex behind the sphere; an ordinary triangle,
// whose area's middle is near the middle of its vertices, keeps that look.
TEST(TriangleFigure, LargeTrianglesAreSeenWholeAndFilled) {
    struct Case {
        const char* name;
        int mask;
        std::vector<Known> known;
        bool ordinary;  // small enough that the middle of its vertices faces the viewer too
    };
    const Case cases[] = {
        {"a = b = 170, C = 170", 35, {{0, 170}, {1, 170}, {5, 170}}, false},
        {"a = b = 175, C = 175", 35, {{0, 175}, {1, 175}, {5, 175}}, false},
        {"a 120, b 130, C 160", 35, {{0, 120}, {1, 130}, {5, 160}}, false},
        {"a 179, b 100, C 150", 35, {{0, 179}, {1, 100}, {5, 150}}, false},
        {"a 10, b 170, C 170", 35, {{0, 10}, {1, 170}, {5, 170}}, false},
        {"angles 130, 140, 150", 56, {{3, 130}, {4, 140}, {5, 150}}, false},
        {"sides 110, 115, 120", 7, {{0, 110}, {1, 115}, {2, 120}}, false},
        {"a 50, b 60, C 40", 35, {{0, 50}, {1, 60}, {5, 40}}, true},
        {"equilateral 60", 7, {{0, 60}, {1, 60}, {2, 60}}, true},
        {"trirectangle", 7, {{0, 90}, {1, 90}, {2, 90}}, true},
        {"tiny", 35, {{0, 0.0133}, {1, 0.0267}, {5, 33.3}}, true},
        {"a 20, b 30, C 120", 35, {{0, 20}, {1, 30}, {5, 120}}, true},
    };
    for (const Case& c : cases) {
        const TriangleFigure fig = BuildTriangleFigure(Solved(c.mask, c.known));
        ASSERT_TRUE(fig.shown) << c.name;
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(fig.shown->vertex[k].z, 0.0) << c.name << " vertex " << k;
            for (const Vec3& p : fig.shown->arc[k]) EXPECT_GT(p.z, -1e-9) << c.name << " side " << k;
        }
        EXPECT_EQ(fig.model.areas.size(), 1u) << c.name << ": the area is filled";
        // Markers: a dot (in front) at every vertex, no ring (behind).
        for (const FigureMarker& m : fig.model.markers) EXPECT_EQ(m.shape, MarkerShape::Dot) << c.name;
        if (c.ordinary) {
            Vec3 mean{};
            for (const Vec3& v : fig.shown->vertex) mean = {mean.x + v.x, mean.y + v.y, mean.z + v.z};
            EXPECT_LT(Between(mean, Vec3{0, 0, 1}), 2.0) << c.name;
        }
    }
}

// What the drawing shows of the 3-D points: the polylines in the shown colour pass through the
// visible samples of the shown arcs, and every vertex has its marker.
TEST(TriangleFigure, ModelDrawsTheProjectedArcs) {
    // Angles of 130°, 140° and 150°: a large triangle, seen whole.
    const TriangleFigureInput in = Solved(56, {{3, 130}, {4, 140}, {5, 150}});
    const TriangleFigure fig = BuildTriangleFigure(in);
    ASSERT_TRUE(fig.shown);
    const FigurePolyline* widest = nullptr;
    for (const FigurePolyline& l : fig.model.polylines)
        if (!widest || l.style.width > widest->style.width) widest = &l;
    ASSERT_NE(widest, nullptr);
    const FigureColour shownColour = widest->style.colour;
    auto drawn = [&](FigurePoint p, bool faint) {
        for (const FigurePolyline& l : fig.model.polylines) {
            if (l.style.colour.r != shownColour.r || l.style.colour.b != shownColour.b || l.style.faint != faint)
                continue;
            for (const FigurePoint& q : l.points)
                if (q.x == p.x && q.y == p.y) return true;
        }
        return false;
    };
    int hidden = 0;
    for (const auto& arc : fig.shown->arc)
        for (const Vec3& p : arc) {
            EXPECT_TRUE(drawn({p.x, p.y}, p.z < 0)) << p.x << " " << p.y << " " << p.z;
            hidden += p.z < 0;
        }
    // Turned to face the middle of its area, this large triangle is wholly in front; the
    // great circles of its sides go round the back of the sphere, drawn faint there.
    EXPECT_EQ(hidden, 0);
    int faintCircles = 0;
    for (const FigurePolyline& l : fig.model.polylines)
        faintCircles += l.style.faint && l.style.colour.r != shownColour.r;
    EXPECT_GE(faintCircles, 3);
    for (const Vec3& v : fig.shown->vertex) {
        bool marked = false;
        for (const FigureMarker& m : fig.model.markers) marked = marked || (m.at.x == v.x && m.at.y == v.y);
        EXPECT_TRUE(marked);
    }
}

TEST(TriangleFigure, TwoSolutionsShareWhatTheDataFix) {
    struct Case {
        int mask;
        std::vector<Known> known;
        int fixed1, fixed2, moving;  // vertices
    };
    const Case cases[] = {
        {11, {{0, 50}, {1, 60}, {3, 40}}, 0, 2, 1},   // a, b, A: A and C fixed, B slides
        {25, {{0, 40}, {3, 50}, {4, 60}}, 1, 2, 0},   // a, A, B: B and C fixed, A slides
    };
    for (const Case& c : cases) {
        const TriangleFigureInput in = Solved(c.mask, c.known);
        const TriangleFigure fig = BuildTriangleFigure(in);
        ASSERT_TRUE(fig.shown && fig.other);
        EXPECT_NEAR(Between(fig.shown->vertex[c.fixed1], fig.other->vertex[c.fixed1]), 0, 1e-12);
        EXPECT_NEAR(Between(fig.shown->vertex[c.fixed2], fig.other->vertex[c.fixed2]), 0, 1e-12);
        EXPECT_GT(Between(fig.shown->vertex[c.moving], fig.other->vertex[c.moving]), 1.0);
        // The other triangle is dashed; the shown one is not.
        int dashed = 0, solidWide = 0;
        for (const FigurePolyline& l : fig.model.polylines) {
            dashed += l.style.dash == DashKind::Dashed;
            solidWide += l.style.dash == DashKind::Solid && l.style.width >= 2;
        }
        EXPECT_GE(dashed, 3);
        EXPECT_GE(solidWide, 3);
        // Labels: exactly what differs in the other triangle, primed, with its own texts.
        for (int i = 0; i < 6; ++i) {
            bool primed = false;
            for (const FigureLabel& l : fig.model.labels)
                primed = primed || l.text == in.names[i] + "′ = o" + std::to_string(i);
            EXPECT_EQ(primed, (*in.other)[i] != in.shown[i]) << c.mask << " row " << i;
        }
    }
}

TEST(TriangleFigure, PlaneTrianglesAreToScaleWithATrueScaleBar) {
    struct Case {
        const char* name;
        int mask;
        std::vector<Known> known;
        int unit;
        const char* unitLabel;
        bool two;
    };
    const Case cases[] = {
        {"3 4 5 m", 7 + kPlaneMaskFlag, {{0, 3 * kOneMetre}, {1, 4 * kOneMetre}, {2, 5 * kOneMetre}}, kUnitMetre,
         " m", false},
        {"0.3 0.4 0.5 Km", 7 + kPlaneMaskFlag,
         {{0, 300 * kOneMetre}, {1, 400 * kOneMetre}, {2, 500 * kOneMetre}}, kUnitKm, " Km", false},
        {"a b A two", 11 + kPlaneMaskFlag, {{0, 3 * kOneMetre}, {1, 4 * kOneMetre}, {3, 30}}, kUnitMetre, " m", true},
        {"b c A decimals", 14 + kPlaneMaskFlag, {{1, 33.3 * kOneMetre}, {2, 146.7 * kOneMetre}, {3, 33.3}},
         kUnitNauticalMile, " M", false},
    };
    for (const Case& c : cases) {
        TriangleFigureInput in = Solved(c.mask, c.known);
        in.sideNotation = RowNotation{0, c.unit, 0, {}};
        ASSERT_EQ(in.other.has_value(), c.two) << c.name;
        const TriangleFigure fig = BuildTriangleFigure(in);
        ASSERT_TRUE(fig.shown) << c.name;
        double width = 0;
        for (const auto* g : {&*fig.shown, fig.other ? &*fig.other : nullptr}) {
            if (!g) continue;
            const std::array<double, 6>& v = g == &*fig.shown ? in.shown : *in.other;
            for (int k = 0; k < 3; ++k) {
                const Vec3 p = g->vertex[(k + 1) % 3], q = g->vertex[(k + 2) % 3];
                const double length = Norm({p.x - q.x, p.y - q.y, 0}) / fig.modelPerLength;
                EXPECT_NEAR(length / v[k], 1.0, 1e-12) << c.name << " side " << k;
                const Vec3 at = g->vertex[k];
                const Vec3 u{p.x - at.x, p.y - at.y, 0}, w{q.x - at.x, q.y - at.y, 0};
                EXPECT_NEAR(Between(u, w), v[3 + k], 1e-9) << c.name << " angle " << k;
                width = std::max(width, std::abs(p.x - q.x) / fig.modelPerLength);
            }
        }
        // The bar: a round length in the sides' unit, drawn as long as its caption says.
        const FigureLabel* caption = nullptr;
        for (const FigureLabel& l : fig.model.labels)
            if (l.text.size() > std::string(c.unitLabel).size() && l.text.ends_with(c.unitLabel) && l.text.find('=') == std::string::npos)
                caption = &l;
        ASSERT_NE(caption, nullptr) << c.name;
        const std::string number = caption->text.substr(0, caption->text.size() - std::string(c.unitLabel).size());
        const ReadResult said = StrToVal(number, in.sideNotation);
        ASSERT_FALSE(said.failed) << caption->text;
        EXPECT_NEAR(fig.scaleBarLength / said.value, 1.0, 1e-12) << c.name;
        const double mantissa = std::stod(number) / std::pow(10.0, std::floor(std::log10(std::stod(number))));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
            << caption->text;
        EXPECT_GT(said.value, width / 10) << c.name;
        EXPECT_LT(said.value, width / 2) << c.name;
        bool drawn = false;
        for (const FigurePolyline& l : fig.model.polylines)
            if (l.points.size() == 4 &&
                std::abs(l.points[2].x - l.points[1].x - said.value * fig.modelPerLength) < 1e-12 &&
                l.points[1].y == caption->at.y)
                drawn = true;
        EXPECT_TRUE(drawn) << c.name;
    }
}

// ---- Nothing to draw -------------------------------------------------------------------------

class TriangleFigureStateTest : public testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        handed.reset();
    }

    // "Calculer" as far as the view is concerned: the known rows typed, the triangle solved and
    // written into both columns of the rows, the result kept as the figure is handed it.
    void Calculate(int mask, const std::vector<Known>& known) {
        ClearValueTable();
        TriangleInput in;
        in.mask = mask & 63;
        in.plane = (mask & kPlaneMaskFlag) != 0;
        for (const Known& k : known) {
            Tvar[k.row][0] = k.value;
            Tbol[k.row] = true;
            in.values[k.row][0] = k.value;
        }
        handed = SolvedTriangle{ComputeTriangle(in), 0, in};
        if (!handed->Solved()) return;
        for (int i = 0; i < 6; ++i) {
            Tvar[i][0] = handed->result.solution.values[i][0];
            Tvar[i][1] = handed->result.solution.values[i][1];
        }
    }
    // The view's input from the triangle handed and the rows as they are.
    TriangleFigureInput Input() const { return TriangleFigureInputOf(handed ? &*handed : nullptr, TriangleRowsNow()); }

    std::optional<SolvedTriangle> handed;
};

TEST_F(TriangleFigureStateTest, NothingToDrawSaysWhyInOneLine) {
    struct Case {
        const char* name;
        int mask;
        std::vector<Known> known;
        int alteredRow;  // a row changed after the calculation (another window wrote it), or -1
        int message;
    };
    const Case cases[] = {
        {"nothing calculated", 0, {}, -1, kMsgFigFewValues},
        {"no solution", 11, {{0, 20}, {1, 60}, {3, 40}}, -1, kMsgFigNoSolution},
        {"undetermined c and C", 11, {{0, 90}, {1, 90}, {3, 90}}, -1, kMsgFigUndetermined},
        {"known value changed", 35, {{0, 50}, {1, 60}, {5, 40}}, 1, kMsgFigStale},
        {"result changed", 35, {{0, 50}, {1, 60}, {5, 40}}, 2, kMsgFigStale},
    };
    for (const Case& c : cases) {
        handed.reset();
        if (c.mask) Calculate(c.mask, c.known);
        if (c.alteredRow >= 0) Tvar[c.alteredRow][0] += 0.5;
        const TriangleFigure fig = BuildTriangleFigure(Input());
        EXPECT_EQ(fig.model.nothingToDraw, Msg(kFigureUnit, c.message)) << c.name;
        EXPECT_EQ(fig.model.nothingToDraw.find('\n'), std::string::npos) << c.name;
        EXPECT_TRUE(fig.model.Empty()) << c.name;
        EXPECT_FALSE(fig.shown) << c.name;
    }
    // The same calculation untouched draws.
    Calculate(35, {{0, 50}, {1, 60}, {5, 40}});
    EXPECT_TRUE(BuildTriangleFigure(Input()).model.nothingToDraw.empty());
}

// The view draws the triangle it is handed, compared with the rows it is given, and reads no
// program state: the shared rows and configuration here say something else entirely.
TEST_F(TriangleFigureStateTest, DrawsTheHandedTriangleFromNothingButWhatItIsGiven) {
    TriangleInput in;
    in.mask = 1 | 2 | 8;  // a, b, A = 50, 60, 40: two triangles, c = 13.6881 or 92.3028
    in.values[kRowA][0] = 50;
    in.values[kRowB][0] = 60;
    in.values[kRowAngleA][0] = 40;
    const TriangleResult result = ComputeTriangle(in);
    ASSERT_TRUE(result.TwoSolutions());
    // What the program holds says nothing was calculated, under other names.
    ClearValueTable();
    Config().names = {"p", "q", "r", "P", "Q", "R"};

    for (int column : {0, 1}) {
        SCOPED_TRACE(column);
        const SolvedTriangle solved{result, column, std::nullopt};
        TriangleRows rows;
        rows.names = {"d", "e", "f", "D", "E", "F"};
        rows.valueText = [](int row, double v) { return "#" + std::to_string(row) + ":" + GeneralFormat(v, 6); };
        for (int i = 0; i < 6; ++i) {
            rows.known[i] = (in.mask >> i) & 1;
            rows.value[i] = result.Triangle(column)[i];
        }
        const TriangleFigureInput got = TriangleFigureInputOf(&solved, rows);
        ASSERT_EQ(got.gap, TriangleGap::None);
        EXPECT_EQ(got.shown, result.Triangle(column));
        ASSERT_TRUE(got.other.has_value());
        EXPECT_EQ(*got.other, result.Triangle(1 - column));
        const double c = result.Triangle(column)[kRowC];
        EXPECT_NEAR(c, column == result.ColumnOfButton(1) ? 13.6881 : 92.3028, 1e-4);
        const TriangleFigure fig = BuildTriangleFigure(got);
        ASSERT_TRUE(fig.shown && fig.other);
        std::vector<std::string> texts;
        for (const FigureLabel& l : fig.model.labels) texts.push_back(l.text);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "f = #2:" + GeneralFormat(c, 6)), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "d = #0:50"), texts.end());
        // The chosen side c is drawn with its length.
        EXPECT_NEAR(Between(fig.shown->vertex[0], fig.shown->vertex[1]), c, 1e-6);

        // Rows that no longer show the triangle handed: stale, nothing drawn.
        rows.value[kRowC] += 1;
        EXPECT_EQ(TriangleFigureInputOf(&solved, rows).gap, TriangleGap::Stale);
    }
    TriangleRows none;
    EXPECT_EQ(TriangleFigureInputOf(nullptr, none).gap, TriangleGap::FewValues);
}

TEST_F(TriangleFigureStateTest, LabelsNameAndShowValuesAsTheRowsDo) {
    // A configuration that names the parameters, shows b as a complement and A with a sign.
    ConfigurationState& conf = Config();
    conf.names = {"d", "colat", "p", "H", "Z", "q"};
    conf.complement[1] = true;
    conf.signCode[0] = -1;
    conf.orientation = 1;
    Calculate(35, {{0, 50}, {1, 60}, {5, 40}});
    RowUnit[0] = kUnitDeg;
    RowUnit[1] = kUnitDeg;
    RowUnit[2] = kUnitRad;
    RowUnit[3] = kUnitDms;
    const TriangleFigureInput in = Input();
    ASSERT_EQ(in.gap, TriangleGap::None);
    const TriangleFigure fig = BuildTriangleFigure(in);
    std::vector<std::string> texts;
    for (const FigureLabel& l : fig.model.labels) texts.push_back(l.text);
    auto has = [&texts](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("d = 50°"));
    EXPECT_TRUE(has("colat = 30°"));  // 90 - 60
    EXPECT_TRUE(has("q = 40°"));
    // c and A computed: c in radians with its unit, A with the sign code, sexagesimal.
    EXPECT_TRUE(has("p = " + ValToStr(RowNotation{2, kUnitRad, 0, {}}, 6, in.shown[2]) + " rad"));
    EXPECT_EQ(in.shownText[3].front(), '-');
    EXPECT_TRUE(has("H = " + in.shownText[3]));
    EXPECT_EQ(texts.size(), 6u);
}

}  // namespace
}  // namespace kelvad
