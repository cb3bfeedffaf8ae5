// The sun's year drawn as plain figure data.
#include "figure/sun_year_figure.h"

#include <string>

#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

using L = SunYearLayout;
constexpr double kMinutesPerDegree = 4.0;

constexpr FigureColour kDeclinationColour{0.80, 0.35, 0.0, 1.0};
constexpr FigureColour kEotColour{0.0, 0.30, 0.75, 1.0};
constexpr FigureColour kMarkColour{0.0, 0.0, 0.0, 1.0};
constexpr FigureColour kSelectedColour{0.85, 0.0, 0.0, 1.0};

double Map(double v, double range, double lo, double hi) { return lo + (v + range) / (2 * range) * (hi - lo); }

FigurePolyline Line(std::vector<FigurePoint> points, StrokeStyle style = {}) {
    return {std::move(points), style, false};
}

// Placement order of the labels: the captions, then the axes' values and months, which have
// one place each, the day chosen, then the searches' dates, which may move round their mark.
constexpr int kCaptionLabel = 3, kAxisLabel = 2, kSelectedLabel = 1, kDateLabel = 0;

// A panel's frame, which no label crosses.
void Frame(FigureModel& m, double left, double bottom, double right, double top) {
    m.polylines.push_back({{{left, bottom}, {right, bottom}, {right, top}, {left, top}}, {}, true, true});
}

void AxisLabel(FigureModel& m, FigurePoint at, std::string text, LabelAnchor anchor, FigurePoint offset) {
    FigureLabel l{at, std::move(text), anchor, 8.0, offset};
    l.priority = kAxisLabel;
    m.labels.push_back(std::move(l));
}

// Horizontal grid lines with their values at the left of a panel.
void ValueGrid(FigureModel& m, double left, double right, double (*y)(double), std::initializer_list<int> values) {
    for (int v : values) {
        const double at = y(v);
        StrokeStyle s;
        s.faint = v != 0;
        s.dash = v == 0 ? DashKind::Dotted : DashKind::Solid;
        m.polylines.push_back(Line({{left, at}, {right, at}}, s));
        AxisLabel(m, {left, at}, std::to_string(v), LabelAnchor::Right, {-3, 0});
    }
}

std::string DateText(double day) { return FormatDate(day, Msg(1, 29)); }

}  // namespace

double SunYearX(const SunYear& year, double day) {
    const double first = DayNumber(year.year, 1, 1);
    const double length = DayNumber(year.year + 1, 1, 1) - first;
    return L::kPlotLeft + (day - first) / length * (L::kPlotRight - L::kPlotLeft);
}
double DeclinationY(double d) { return Map(d, L::kDeclinationRange, L::kDeclinationBottom, L::kDeclinationTop); }
double EotY(double e) { return Map(e * kMinutesPerDegree, L::kEotRange, L::kEotBottom, L::kEotTop); }
double AnalemmaX(double e) {
    return Map(e * kMinutesPerDegree, L::kEotRange, L::kAnalemmaLeft, L::kAnalemmaRight);
}
double AnalemmaY(double d) { return Map(d, L::kDeclinationRange, L::kEotBottom, L::kDeclinationTop); }

FigureModel SunYearFigure(const SunYear& year) {
    FigureModel m;
    m.title = FormatMsg(Msg(kFigureUnit, kMsgFigSunYearTitle), {std::to_string(year.year)});

    // Panels, grids and their captions.
    Frame(m, L::kPlotLeft, L::kDeclinationBottom, L::kPlotRight, L::kDeclinationTop);
    Frame(m, L::kPlotLeft, L::kEotBottom, L::kPlotRight, L::kEotTop);
    Frame(m, L::kAnalemmaLeft, L::kEotBottom, L::kAnalemmaRight, L::kDeclinationTop);
    ValueGrid(m, L::kPlotLeft, L::kPlotRight, [](double v) { return DeclinationY(v); }, {-20, -10, 0, 10, 20});
    ValueGrid(m, L::kPlotLeft, L::kPlotRight, [](double v) { return EotY(v / kMinutesPerDegree); },
              {-15, -10, -5, 0, 5, 10, 15});
    m.labels.push_back({{L::kPlotLeft, L::kDeclinationTop}, Msg(kFigureUnit, kMsgFigDeclination), LabelAnchor::BottomLeft,
                        10.0, {0, 3}, kDeclinationColour, true});
    m.labels.back().priority = kCaptionLabel;
    m.labels.push_back({{L::kPlotLeft, L::kEotTop}, Msg(kFigureUnit, kMsgFigEquationOfTime), LabelAnchor::BottomLeft,
                        10.0, {0, 3}, kEotColour, true});
    m.labels.back().priority = kCaptionLabel;
    m.labels.push_back({{L::kAnalemmaLeft, L::kDeclinationTop}, Msg(kFigureUnit, kMsgFigAnalemma),
                        LabelAnchor::BottomLeft, 10.0, {0, 3}, kMarkColour, true});
    m.labels.back().priority = kCaptionLabel;

    // Months on the time axis: a faint line at each first day, the name in the middle.
    for (int month = 1; month <= 12; ++month) {
        const double start = DayNumber(year.year, month, 1);
        const double x = SunYearX(year, start);
        const double mid = SunYearX(year, start + DaysInMonth(year.year, month) / 2.0);
        StrokeStyle faint;
        faint.faint = true;
        if (month > 1) {
            m.polylines.push_back(Line({{x, L::kDeclinationBottom}, {x, L::kDeclinationTop}}, faint));
            m.polylines.push_back(Line({{x, L::kEotBottom}, {x, L::kEotTop}}, faint));
        }
        const std::string& name = Msg(2, 18 + month);
        AxisLabel(m, {mid, L::kEotBottom}, name, LabelAnchor::Top, {0, -3});
        AxisLabel(m, {mid, L::kDeclinationBottom}, name, LabelAnchor::Top, {0, -3});
    }
    // Analemma axes: zero equation of time and the equator.
    StrokeStyle dotted;
    dotted.dash = DashKind::Dotted;
    m.polylines.push_back(Line({{AnalemmaX(0), AnalemmaY(-L::kDeclinationRange)},
                                {AnalemmaX(0), AnalemmaY(L::kDeclinationRange)}}, dotted));
    m.polylines.push_back(Line({{L::kAnalemmaLeft, AnalemmaY(0)}, {L::kAnalemmaRight, AnalemmaY(0)}}, dotted));
    for (int v : {-15, 0, 15})
        AxisLabel(m, {AnalemmaX(v / kMinutesPerDegree), L::kEotBottom}, std::to_string(v), LabelAnchor::Top, {0, -3});
    for (int v : {-20, -10, 0, 10, 20})
        AxisLabel(m, {L::kAnalemmaRight, AnalemmaY(v)}, std::to_string(v), LabelAnchor::Left, {3, 0});

    // The curves, one point a day.
    StrokeStyle decStyle{kDeclinationColour, 1.5};
    StrokeStyle eotStyle{kEotColour, 1.5};
    FigurePolyline dec{{}, decStyle}, eot{{}, eotStyle}, analemma{{}, {kMarkColour, 1.5}};
    for (const SunYearDay& d : year.days) {
        const double x = SunYearX(year, d.day + 0.5);
        dec.points.push_back({x, DeclinationY(d.declination)});
        eot.points.push_back({x, EotY(d.equationOfTime)});
        analemma.points.push_back({AnalemmaX(d.equationOfTime), AnalemmaY(d.declination)});
    }
    analemma.closed = true;
    m.polylines.push_back(std::move(dec));
    m.polylines.push_back(std::move(eot));
    m.polylines.push_back(std::move(analemma));

    // The searches' dates, alternately above and below their mark.
    bool above = true;
    for (const SunYearMark& mark : year.marks) {
        const double x = SunYearX(year, mark.day);
        const double y = mark.declination ? DeclinationY(mark.value) : EotY(mark.value);
        m.markers.push_back({{x, y}, MarkerShape::Dot, 2.5, kMarkColour});
        m.labels.push_back({{x, y}, DateText(mark.day), above ? LabelAnchor::Bottom : LabelAnchor::Top, 7.5,
                            {0, above ? 4.0 : -4.0}});
        m.labels.back().priority = kDateLabel;
        above = !above;
    }

    if (year.selected) {
        const SunYearDay& s = *year.selected;
        const double x = SunYearX(year, s.day + 0.5);
        const FigurePoint points[] = {{x, DeclinationY(s.declination)}, {x, EotY(s.equationOfTime)},
                                      {AnalemmaX(s.equationOfTime), AnalemmaY(s.declination)}};
        StrokeStyle day{kSelectedColour, 1.0};
        m.polylines.push_back(Line({{x, L::kEotBottom}, {x, L::kDeclinationTop}}, day));
        for (const FigurePoint& p : points) m.markers.push_back({p, MarkerShape::Ring, 4.0, kSelectedColour});
        m.labels.push_back({points[2], DateText(s.day), LabelAnchor::Left, 9.0, {6, 0}, kSelectedColour, true});
        m.labels.back().priority = kSelectedLabel;
    }

    m.extent = ExtentOfContents(m, 12.0);
    return m;
}

}  // namespace kelvad
