// The horizontal sundial drawn as plain figure data.
#include "figure/sundial_figure.h"

#include <cmath>

#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

constexpr FigureColour kJuneColour{0.85, 0.45, 0.0, 1.0};
constexpr FigureColour kEquinoxColour{0.1, 0.55, 0.1, 1.0};
constexpr FigureColour kDecemberColour{0.0, 0.3, 0.8, 1.0};
constexpr FigureColour kEightColour{0.55, 0.0, 0.6, 1.0};
constexpr FigureColour kShadowColour{0.85, 0.0, 0.0, 1.0};


std::string Number(double v) { return GeneralFormat(v, 6); }

std::string HourText(double hour) {
    const int h = static_cast<int>(std::lround(std::floor(hour))) % 24;
    return std::to_string(h);
}

// A day curve with its name at its noon point (the point nearest the meridian).
void DayCurve(FigureModel& m, const std::vector<DialPolyline>& pieces, const FigureColour& colour,
              const std::string& name, LabelAnchor anchor) {
    const DialPoint* noon = nullptr;
    for (const DialPolyline& c : pieces) {
        m.polylines.push_back({c, {colour, 1.2}, false});
        for (const DialPoint& p : c)
            if (!noon || std::fabs(p.x) < std::fabs(noon->x)) noon = &p;
    }
    if (noon) m.labels.push_back({*noon, name, anchor, 8.0, {4, 0}, colour});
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

    // The north-south line under everything.
    StrokeStyle meridian;
    meridian.dash = DashKind::Dotted;
    m.polylines.push_back({dial.meridian, meridian, false});

    for (const DialHourLine& l : dial.hourLines) {
        StrokeStyle s;
        s.width = l.wholeHour ? 1.2 : 0.6;
        if (!l.wholeHour) s.dash = DashKind::Dashed;
        m.polylines.push_back({l.points, s, false});
        if (l.wholeHour) m.labels.push_back({l.labelAt, HourText(l.hour), LabelAnchor::Centre, 9.0, {0, 0}});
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
    if (dial.centre && dial.centre->y > b.minY && dial.centre->y < b.maxY)
        m.markers.push_back({*dial.centre, MarkerShape::Cross, 3.0});
    if (dial.input.shadow) {
        m.markers.push_back({*dial.input.shadow, MarkerShape::Ring, 4.0, kShadowColour});
        m.labels.push_back({*dial.input.shadow, Msg(kFigureUnit, kMsgFigShadow), LabelAnchor::Left, 8.0, {6, 0},
                            kShadowColour});
    }

    // North arrow and its letter.
    m.polylines.push_back({dial.northArrow, {kFigureBlack, 1.5}, false});
    m.labels.push_back({dial.northTip, Msg(kFigureUnit, kMsgFigNorthLetter), LabelAnchor::Bottom, 11.0, {0, 3},
                        kFigureBlack, true});

    // Scale bar: a plain stroke of its exact length (butt ends), its length written below.
    m.polylines.push_back({dial.scaleBar, {kScaleBarColour, 2.0}, false});
    const FigurePoint mid{(dial.scaleBar[0].x + dial.scaleBar[1].x) / 2, dial.scaleBar[0].y};
    m.labels.push_back({mid, FormatMsg(Msg(kFigureUnit, kMsgFigScaleMillimetres), {Number(dial.scaleLength)}),
                        LabelAnchor::Top, 8.0, {0, -3}, kScaleBarColour});

    m.labels.push_back({{b.minX, b.maxY}, FormatMsg(Msg(kFigureUnit, kMsgFigDialLatitude),
                                                    {Number(dial.input.latitude) + "°", Number(dial.input.gnomon)}),
                        LabelAnchor::TopLeft, 9.0, {2, -2}});
    m.extent = b;
    return m;
}

}  // namespace kelvad
