// Placing labels without a display: a measure of fixed character width stands for the font.
// Labels keep where they would like to stand when it is free; otherwise they move round their
// point, to their other points, to the end of a leader, to their short text, or out when the
// figure can do without them; none covers another, a mark or a line kept free, or leaves the
// frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figure/label_placement.h"

namespace kelvad {
namespace {

// Each character half the size wide, the box as high as the size.
TextBoxSize FixedWidth(const std::string& text, double size, bool) {
    return {0.5 * size * double(text.size()), size};
}

bool Apart(const FigureRect& a, const FigureRect& b) {
    return a.Right() + kLabelGap <= b.x || b.Right() + kLabelGap <= a.x || a.Bottom() + kLabelGap <= b.y ||
           b.Bottom() + kLabelGap <= a.y;
}

bool Within(const FigureRect& box, const FigureRect& frame) {
    return box.x >= frame.x && box.y >= frame.y && box.Right() <= frame.Right() && box.Bottom() <= frame.Bottom();
}

// A model of 100 × 100 units drawn one point a unit in a 100 × 100 frame.
struct Fixture {
    FigureModel model;
    FigureRect frame{0, 0, 100, 100};
    FigureTransform t{1.0, 0.0, 100.0};
    Fixture() { model.extent = {0, 0, 100, 100}; }
    FigureLabel& Add(FigurePoint at, std::string text, LabelAnchor anchor = LabelAnchor::Centre) {
        FigureLabel l;
        l.at = at;
        l.text = std::move(text);
        l.anchor = anchor;
        l.size = 10;
        model.labels.push_back(l);
        return model.labels.back();
    }
    LabelPlacement Place() const { return PlaceLabels(model, t, frame, FixedWidth); }
};

void ExpectLegible(const LabelPlacement& p, const FigureRect& frame) {
    EXPECT_TRUE(p.crowded.empty());
    for (std::size_t i = 0; i < p.placed.size(); ++i) {
        EXPECT_TRUE(Within(p.placed[i].box, frame)) << p.placed[i].text;
        for (std::size_t j = i + 1; j < p.placed.size(); ++j)
            EXPECT_TRUE(Apart(p.placed[i].box, p.placed[j].box)) << p.placed[i].text << " / " << p.placed[j].text;
    }
}

TEST(LabelPlacement, AFreeLabelStandsWhereItWouldLike) {
    Fixture f;
    f.Add({50, 50}, "Nord", LabelAnchor::Bottom).offset = {0, 3};
    const LabelPlacement p = f.Place();
    ASSERT_EQ(p.placed.size(), 1u);
    const FigureRect& b = p.placed[0].box;
    EXPECT_DOUBLE_EQ(b.x, 50 - 10);  // centred over the point, 3 points above it
    EXPECT_DOUBLE_EQ(b.Bottom(), 50 - 3);
    EXPECT_FALSE(p.placed[0].hasLeader);
}

// Labels wanting one place: each moves round its point or to the end of a leader, none
// leaving the frame when their point is near its edge.
TEST(LabelPlacement, LabelsOnOnePointMoveApartAndStayInTheFrame) {
    for (FigurePoint at : {FigurePoint{100, 100}, FigurePoint{3, 100}, FigurePoint{100, 185}, FigurePoint{170, 15}}) {
        Fixture f;
        f.frame = {0, 0, 200, 200};
        f.t = {1.0, 0.0, 200.0};
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        f.Add(at, "Équinoxes", LabelAnchor::BottomLeft).offset = {4, 0};
        f.Add(at, "Ombre", LabelAnchor::Left).offset = {6, 0};
        f.Add(at, "C = 11.45°", LabelAnchor::BottomLeft).offset = {5, 5};
        f.Add(at, "C′ = 123.03°", LabelAnchor::BottomLeft).offset = {5, 5};
        const LabelPlacement p = f.Place();
        EXPECT_EQ(p.placed.size(), 4u);
        ExpectLegible(p, f.frame);
    }
}

// A row of hour numbers closer than their width: they use the other end of their line, then
// leaders; those that may be left out are, rather than be drawn on another.
TEST(LabelPlacement, CrowdedNumbersTakeTheirOtherPointsLeadersOrAreLeftOut) {
    Fixture f;
    f.frame = {0, 0, 100, 60};
    for (int h = 0; h < 20; ++h) {
        FigureLabel& l = f.Add({40 + 1.0 * h, 80}, std::to_string(10 + h));
        l.alsoAt = {{40 + 1.0 * h, 50}};
        l.mayDrop = true;
    }
    const LabelPlacement p = f.Place();
    ExpectLegible(p, f.frame);
    EXPECT_EQ(p.placed.size() + p.leftOut.size(), 20u);
    EXPECT_GE(p.placed.size(), 6u);
    EXPECT_FALSE(p.leftOut.empty());
    bool lower = false, leader = false;
    for (const PlacedLabel& l : p.placed) {
        lower = lower || l.box.y > 40;
        leader = leader || l.hasLeader;
    }
    EXPECT_TRUE(lower);
    EXPECT_TRUE(leader);
}

// No room beside the point nor at a leader's end for the whole text: the short one is drawn.
TEST(LabelPlacement, TheShortTextWhenTheWholeOneFindsNoRoom) {
    Fixture f;
    f.frame = {0, 0, 40, 14};
    f.t = {1.0, 0.0, 14.0};
    f.Add({20, 7}, "B = 178.989°").shortText = "B";
    const LabelPlacement p = f.Place();
    ASSERT_EQ(p.placed.size(), 1u);
    EXPECT_EQ(p.placed[0].text, "B");
    EXPECT_TRUE(p.crowded.empty());
}

// Marks and lines kept free push labels off; other lines do not.
TEST(LabelPlacement, MarksAndLinesKeptFreeAreAvoided) {
    Fixture f;
    f.model.markers.push_back({{50, 50}, MarkerShape::Dot, 3});
    FigurePolyline bar{{{20, 30}, {80, 30}}, {}};
    bar.keepLabelsOff = true;
    f.model.polylines.push_back(bar);
    f.model.polylines.push_back({{{20, 40}, {80, 40}}, {}});
    f.Add({50, 50}, "Ombre");
    f.Add({50, 30}, "10 mm");
    const LabelPlacement p = f.Place();
    ASSERT_EQ(p.placed.size(), 2u);
    const FigureRect& shadow = p.placed[0].box;
    EXPECT_TRUE(shadow.x > 53 || shadow.Right() < 47 || shadow.y > 53 || shadow.Bottom() < 47);
    const FigureRect& scale = p.placed[1].box;
    EXPECT_TRUE(scale.y > 70 || scale.Bottom() < 70);  // the bar is at output y = 70
    // A label on a line not kept free stays where it would like.
    Fixture g;
    g.model.polylines.push_back({{{20, 30}, {80, 30}}, {}});
    g.Add({50, 30}, "10 mm");
    EXPECT_DOUBLE_EQ(g.Place().placed[0].box.y, 70 - 5);
}

// The title stands at the top and labels keep off it.
TEST(LabelPlacement, TheTitleAtTheTopIsKeptFree) {
    Fixture f;
    f.model.title = "Soleil 2024";
    f.Add({50, 80}, "Déclinaison", LabelAnchor::Bottom);  // its box would touch the title's
    const LabelPlacement p = f.Place();
    ASSERT_EQ(p.placed.size(), 2u);
    EXPECT_EQ(p.placed[0].label, -1);
    EXPECT_DOUBLE_EQ(p.placed[0].box.y, kFigureTitleTop);
    EXPECT_GT(p.placed[1].box.y, 20);  // below its point instead
    ExpectLegible(p, f.frame);
}

}  // namespace
}  // namespace kelvad
