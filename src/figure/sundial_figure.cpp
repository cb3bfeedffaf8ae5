// The sundial, horizontal or on a wall, drawn as plain figure data.
#include "figure/sundial_figure.h"

#include <cmath>

#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

constexpr FigureColour kJuneColour = kDialJuneColour;
constexpr FigureColour kEquinoxColour = kDialEquinoxColour;
constexpr FigureColour kDecemberColour = kDialDecemberColour;
constexpr FigureColour kEightColour = kDialEightColour;
constexpr FigureColour kShadowColour = kDialShadowColour;
constexpr FigureColour kSubstyleColour{0.35, 0.35, 0.35, 1.0};


std::string Number(double v) { return GeneralFormat(v, 6); }

std::string HourText(double hour) {
    const int h = static_cast<int>(std::lround(std::floor(hour))) % 24;
    return std::to_string(h);
}

// Placement order of the dial's labels: those with one place first, the shadow's name, the
// hour numbers, then the curves' names, which may stand anywhere along their curve.
constexpr int kFixedLabel = 3, kShadowLabel = 2, kHourLabel = 1, kCurveLabel = 0;

// A day curve with its name at its noon point (the point nearest the meridian), or else at
// other points along the curve, from its middle outwards.
void DayCurve(FigureModel& m, const std::vector<DialPolyline>& pieces, const FigureColour& colour,
              const std::string& name, LabelAnchor anchor) {
    const DialPoint* noon = nullptr;
    for (const DialPolyline& c : pieces) {
        m.polylines.push_back({c, {colour, 1.2}, false});
        for (const DialPoint& p : c)
            if (!noon || std::fabs(p.x) < std::fabs(noon->x)) noon = &p;
    }
    if (!noon) return;
    FigureLabel label{*noon, name, anchor, 8.0, {4, 0}, colour};
    label.priority = kCurveLabel;
    for (const DialPolyline& c : pieces)
        for (const double f : {0.35, 0.65, 0.2, 0.8, 0.1, 0.9})
            if (c.size() > 2) label.alsoAt.push_back(c[static_cast<std::size_t>(f * double(c.size() - 1))]);
    m.labels.push_back(std::move(label));
}

// An hour's number just beyond the line's end farther from the foot, or else as far beyond its
// other end; one of many, it may be left out where the lines crowd.
FigureLabel HourLabel(const DialHourLine& l) {
    FigureLabel label{l.labelAt, HourText(l.hour), LabelAnchor::Centre, 9.0, {0, 0}};
    label.priority = kHourLabel;
    label.mayDrop = true;
    if (l.points.size() >= 2) {
        const DialPoint a = l.points.front(), b = l.points.back();
        const double da = std::hypot(l.labelAt.x - a.x, l.labelAt.y - a.y);
        const double db = std::hypot(l.labelAt.x - b.x, l.labelAt.y - b.y);
        const DialPoint near = da <= db ? a : b, far = da <= db ? b : a;
        const double length = std::hypot(far.x - near.x, far.y - near.y), beyond = std::min(da, db);
        if (length > 0)
            label.alsoAt.push_back({far.x + (far.x - near.x) / length * beyond, far.y + (far.y - near.y) / length * beyond});
    }
    return label;
}

}  // namespace

FigureModel SundialNothingToDraw(const std::string& reason) {
    FigureModel m;
    m.nothingToDraw = reason;
    return m;
}

FigureModel SundialFigure(const Sundial& dial) {
    FigureModel m;
    m.trueMillimetres = true;
    const FigureExtent& b = dial.bounds;
    const bool north = dial.input.latitude >= 0;
    const bool vertical = dial.input.plane == DialPlane::Vertical;

    // The north-south line under everything; on a wall the horizon's line and the substyle.
    StrokeStyle construction;
    construction.dash = DashKind::Dotted;
    if (!dial.meridian.empty()) m.polylines.push_back({dial.meridian, construction, false});
    if (vertical) {
        m.polylines.push_back({dial.horizon, construction, false});
        m.labels.push_back({dial.horizon.back(), Msg(kFigureUnit, kMsgFigHorizon), LabelAnchor::BottomRight, 8.0,
                            {-2, 2}});
        m.labels.back().priority = kFixedLabel;
        StrokeStyle substyle{kSubstyleColour, 0.8};
        substyle.dash = DashKind::Dashed;
        m.polylines.push_back({dial.substyle, substyle, false});
        FigureLabel label{dial.substyle.back(), Msg(kFigureUnit, kMsgFigSubstyle), LabelAnchor::Left, 8.0, {4, 0},
                          kSubstyleColour};
        label.priority = kCurveLabel;
        label.alsoAt.push_back(dial.substyle.front());
        m.labels.push_back(std::move(label));
    }

    for (const DialHourLine& l : dial.hourLines) {
        StrokeStyle s;
        s.width = l.wholeHour ? 1.2 : 0.6;
        if (!l.wholeHour) s.dash = DashKind::Dashed;
        m.polylines.push_back({l.points, s, false});
        if (l.wholeHour) m.labels.push_back(HourLabel(l));
    }
    // Each curve's name on the side away from the foot.
    DayCurve(m, dial.juneSolstice, kJuneColour, Msg(kFigureUnit, kMsgFigJuneSolstice),
             north ? LabelAnchor::TopLeft : LabelAnchor::BottomLeft);
    DayCurve(m, dial.equinox, kEquinoxColour, Msg(kFigureUnit, kMsgFigEquinoxes), LabelAnchor::BottomLeft);
    DayCurve(m, dial.decemberSolstice, kDecemberColour, Msg(kFigureUnit, kMsgFigDecemberSolstice),
             north ? LabelAnchor::BottomLeft : LabelAnchor::TopLeft);
    if (!dial.noonEight.empty()) DayCurve(m, dial.noonEight, kEightColour, Msg(kFigureUnit, kMsgFigClockNoon), LabelAnchor::Right);

    // The gnomon's foot, the polar style's foot when it lies on the plate, the shadow.
    m.markers.push_back({{0, 0}, MarkerShape::Dot, 3.0});
    if (dial.centre && dial.centre->y > b.minY && dial.centre->y < b.maxY &&
        (!vertical || (dial.centre->x > b.minX && dial.centre->x < b.maxX)))
        m.markers.push_back({*dial.centre, MarkerShape::Cross, 3.0});
    if (dial.shadow) {
        m.markers.push_back({*dial.shadow, MarkerShape::Ring, 4.0, kShadowColour});
        m.labels.push_back({*dial.shadow, Msg(kFigureUnit, kMsgFigShadow), LabelAnchor::Left, 8.0, {6, 0},
                            kShadowColour});
        m.labels.back().priority = kShadowLabel;
    }

    // North arrow and its letter (a wall's "up" is up the sheet).
    if (!dial.northArrow.empty()) {
        m.polylines.push_back({dial.northArrow, {kFigureBlack, 1.5}, false, true});
        m.labels.push_back({dial.northTip, Msg(kFigureUnit, kMsgFigNorthLetter), LabelAnchor::Bottom, 11.0, {0, 3},
                            kFigureBlack, true});
        m.labels.back().priority = kFixedLabel;
    }

    // Scale bar: a plain stroke of its exact length (butt ends), its length written below.
    m.polylines.push_back({dial.scaleBar, {kScaleBarColour, 2.0}, false, true});
    const FigurePoint mid{(dial.scaleBar[0].x + dial.scaleBar[1].x) / 2, dial.scaleBar[0].y};
    m.labels.push_back({mid, FormatMsg(Msg(kFigureUnit, kMsgFigScaleMillimetres), {Number(dial.scaleLength)}),
                        LabelAnchor::Top, 8.0, {0, -3}, kScaleBarColour});
    m.labels.back().priority = kFixedLabel;

    const std::string caption =
        vertical ? FormatMsg(Msg(kFigureUnit, kMsgFigWallDialCaption),
                             {Number(dial.input.wallDeclination) + "°", Number(dial.input.latitude) + "°",
                              Number(dial.input.gnomon), Number(dial.styleAngle) + "°"})
                 : FormatMsg(Msg(kFigureUnit, kMsgFigDialLatitude),
                             {Number(dial.input.latitude) + "°", Number(dial.input.gnomon)});
    m.labels.push_back({{b.minX, b.maxY}, caption, LabelAnchor::TopLeft, 9.0, {2, -2}});
    m.labels.back().priority = kFixedLabel;
    m.extent = b;
    return m;
}

}  // namespace kelvad
