// The plotting sheet of a fix drawn as plain figure data (see plotting_sheet.h).
#include "figure/plotting_sheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "messages/fix_messages.h"
#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

constexpr double kRadian = std::numbers::pi / 180;

const std::string& FixMsg(int index) { return Msg(kFixUnit, index); }

// The lines take these colours in turn, so that each arrow and label goes with its line.
constexpr FigureColour kLineColours[] = {
    {0.0, 0.3, 0.8, 1.0}, {0.8, 0.2, 0.0, 1.0}, {0.1, 0.55, 0.1, 1.0}, {0.55, 0.0, 0.6, 1.0}, {0.6, 0.45, 0.0, 1.0},
};
constexpr FigureColour kFixColour{0.85, 0.0, 0.0, 1.0};

// Placement order: the marks' names and the scales first, then the lines' labels.
constexpr int kFixedLabel = 2, kLineLabel = 1;

// The smallest span drawn: a fix on the dead-reckoning position still shows a sheet of miles.
constexpr double kSmallestSpan = 4.0;

FigurePoint Plus(FigurePoint p, FigurePoint d, double k) { return {p.x + d.x * k, p.y + d.y * k}; }
double Dot(FigurePoint a, FigurePoint b) { return a.x * b.x + a.y * b.y; }
FigurePoint Minus(FigurePoint a, FigurePoint b) { return {a.x - b.x, a.y - b.y}; }

// An arrow from `from` to `to`, its head two lines at the tip.
void Arrow(FigureModel& m, FigurePoint from, FigurePoint to, double head, const StrokeStyle& style) {
    m.polylines.push_back({{from, to}, style, false});
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (length <= 0) return;
    const FigurePoint d{(to.x - from.x) / length, (to.y - from.y) / length};
    const FigurePoint n{-d.y, d.x};
    const FigurePoint back = Plus(to, d, -head);
    m.polylines.push_back({{Plus(back, n, head * 0.4), to, Plus(back, n, -head * 0.4)}, style, false});
}

std::string Decimals(double value, int decimals) {
    std::string text = FixedText(value, decimals);
    return text == "-" + FixedText(0, decimals) ? FixedText(0, decimals) : text;
}

}  // namespace

FigurePoint SheetPoint(const SheetOrigin& origin, double latitude, double longitude) {
    double west = std::remainder(longitude - origin.longitude, 360.0);
    return {-west * 60 * std::cos(origin.latitude * kRadian), (latitude - origin.latitude) * 60};
}

double SheetScaleLength(double span) {
    const double target = std::max(span, 1e-6) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(target)));
    for (const double step : {1.0, 2.0, 5.0})
        if (step * power >= target * 0.7) return step * power;
    return 10 * power;
}

PlottingSheet BuildPlottingSheet(const FixResult& fix, const std::string& title, const std::string& nothingToDraw) {
    PlottingSheet sheet;
    FigureModel& m = sheet.model;
    if (fix.status == FixStatus::Failed || fix.sights.empty()) {
        m.nothingToDraw = nothingToDraw;
        return sheet;
    }
    m.title = title;
    sheet.origin = {fix.drLatitude, fix.drLongitude};
    if (fix.status == FixStatus::Fixed) sheet.fix = SheetPoint(sheet.origin, fix.latitude, fix.longitude);

    // The points the sheet must hold: the DR, the fix, every assumed position and intercept.
    std::vector<FigurePoint> held{{0, 0}};
    if (sheet.fix) held.push_back(*sheet.fix);
    for (const ReducedSight& s : fix.sights) {
        SheetLine line;
        line.assumed = SheetPoint(sheet.origin, s.assumedLatitude, s.assumedLongitude);
        const FigurePoint toward{std::sin(s.azimuth * kRadian), std::cos(s.azimuth * kRadian)};
        line.foot = Plus(line.assumed, toward, s.intercept);
        held.push_back(line.assumed);
        held.push_back(line.foot);
        sheet.lines.push_back(line);
    }
    FigureExtent box{held[0].x, held[0].y, held[0].x, held[0].y};
    for (const FigurePoint& p : held) {
        box.minX = std::min(box.minX, p.x), box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, p.y), box.maxY = std::max(box.maxY, p.y);
    }
    const double span = std::max({box.Width(), box.Height(), kSmallestSpan});
    const FigurePoint centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};

    // Each line of position across the sheet, centred where it passes nearest the fix (or the
    // sheet's centre), so that the crossing shows; the azimuth's arrow from its assumed position.
    for (std::size_t i = 0; i < fix.sights.size(); ++i) {
        const ReducedSight& s = fix.sights[i];
        SheetLine& line = sheet.lines[i];
        const FigureColour colour = kLineColours[i % std::size(kLineColours)];
        const FigurePoint toward{std::sin(s.azimuth * kRadian), std::cos(s.azimuth * kRadian)};
        const FigurePoint along{toward.y, -toward.x};
        const FigurePoint aim = sheet.fix ? *sheet.fix : centre;
        const FigurePoint middle = Plus(line.foot, along, Dot(Minus(aim, line.foot), along));
        line.from = Plus(middle, along, -0.6 * span);
        line.to = Plus(middle, along, 0.6 * span);
        m.polylines.push_back({{line.from, line.to}, {colour, 1.6}, false});
        // The intercept from the assumed position to the line, and the azimuth's arrow beyond.
        m.polylines.push_back({{line.assumed, line.foot}, {colour, 1.0, DashKind::Dashed}, false});
        Arrow(m, line.assumed, Plus(line.assumed, toward, 0.25 * span), 0.04 * span, {colour, 1.0});
        m.markers.push_back({line.assumed, MarkerShape::Dot, 2.0, colour});

        const std::string label =
            FormatMsg(FixMsg(kFixSheetLine), {Decimals(s.azimuth, 0), Decimals(std::fabs(s.intercept), 1),
                                              FixMsg(s.intercept >= 0 ? kFixToward : kFixAway)});
        FigureLabel l{line.to, label, LabelAnchor::Left, 9.0, {3, 0}, colour};
        l.alsoAt = {line.from, Plus(middle, along, 0.3 * span), Plus(middle, along, -0.3 * span)};
        l.priority = kLineLabel;
        m.labels.push_back(std::move(l));
    }

    // The dead-reckoning position and the fix.
    m.markers.push_back({{0, 0}, MarkerShape::Cross, 5.0});
    m.labels.push_back({{0, 0}, FixMsg(kFixDeadReckoning), LabelAnchor::TopRight, 9.0, {-4, -4}});
    m.labels.back().priority = kFixedLabel;
    if (sheet.fix) {
        m.markers.push_back({*sheet.fix, MarkerShape::Ring, 6.0, kFixColour});
        m.markers.push_back({*sheet.fix, MarkerShape::Dot, 2.0, kFixColour});
        m.labels.push_back({*sheet.fix, FixMsg(kFixSheetFix), LabelAnchor::BottomLeft, 10.0, {6, 6}, kFixColour, true});
        m.labels.back().priority = kFixedLabel;
    }

    // North arrow at the top left, scales at the bottom left, outside the lines' span.
    FigureExtent drawn = ExtentOfContents(m);
    const double left = drawn.minX, bottom = drawn.minY - 0.12 * span;
    const FigurePoint northFoot{left, drawn.maxY - 0.15 * span};
    Arrow(m, northFoot, {left, drawn.maxY}, 0.04 * span, {kFigureBlack, 1.5});
    m.polylines.back().keepLabelsOff = true;
    m.polylines[m.polylines.size() - 2].keepLabelsOff = true;
    m.labels.push_back({{left, drawn.maxY}, FixMsg(kFixSheetNorth), LabelAnchor::Bottom, 11.0, {0, 3}, kFigureBlack, true});
    m.labels.back().priority = kFixedLabel;

    // A mile is a minute of latitude; a minute of longitude is cos(latitude) miles.
    sheet.scaleMiles = SheetScaleLength(span);
    const double tick = 0.02 * span;
    const FigurePoint a{left, bottom}, b{left + sheet.scaleMiles, bottom};
    m.polylines.push_back({{{a.x, a.y + tick}, a, b, {b.x, b.y + tick}}, {kFigureBlack, 1.5}, false, true});
    const std::string miles = GeneralFormat(sheet.scaleMiles, 6);
    m.labels.push_back({{(a.x + b.x) / 2, a.y}, FormatMsg(FixMsg(kFixSheetLatitudeScale), {miles, miles}),
                        LabelAnchor::Top, 8.0, {0, -3}});
    m.labels.back().priority = kFixedLabel;
    const double minuteOfLongitude = std::cos(sheet.origin.latitude * kRadian);
    const double lower = bottom - 0.1 * span;
    const FigurePoint c{left, lower}, d{left + sheet.scaleMiles * minuteOfLongitude, lower};
    m.polylines.push_back({{{c.x, c.y + tick}, c, d, {d.x, d.y + tick}}, {kFigureBlack, 1.0}, false, true});
    m.labels.push_back({{(c.x + d.x) / 2, c.y}, FormatMsg(FixMsg(kFixSheetLongitudeScale), {miles}), LabelAnchor::Top,
                        8.0, {0, -3}});
    m.labels.back().priority = kFixedLabel;

    m.extent = ExtentOfContents(m, 0.05 * span);
    return sheet;
}

}  // namespace kelvad
