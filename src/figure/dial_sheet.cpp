// The dial sheet: the dial's lines mapped onto paper, and the blocks around it (what the dial
// is, the check bar, the equation-of-time table, the style's template) packed in rows into
// the room the dial leaves, or onto a second page.
#include "figure/dial_sheet.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <glib.h>

#include "ephemeris/solar_model.h"
#include "figure/sundial_figure.h"
#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kBlockGap = 6.0;        // between two blocks, and between a block and the dial
constexpr double kHourLabelBeyond = 3.5; // an hour's number beyond its line's end, on paper
constexpr double kMillimetresPerPoint = 25.4 / 72.0;

// Placement order: the sheet's own texts first (they have one place), then the dial's.
constexpr int kSheetText = kSheetTextPriority, kDialFixed = 3, kHourLabel = 1, kCurveLabel = 0;

constexpr FigureColour kDateLineColour{0.45, 0.45, 0.45, 1.0};

const std::string& FigMsg(int index) { return Msg(kFigureUnit, index); }
std::string Number(double v) { return GeneralFormat(v, 6); }
// Millimetres of paper, to a hundredth.
std::string Millimetres(double v) { return GeneralFormat(std::round(v * 100) / 100, 6); }

// About the width of a text in millimetres: DejaVu Sans averages 0.6 em a character.
double TextWidth(const std::string& text, double points) {
    return static_cast<double>(g_utf8_strlen(text.c_str(), -1)) * points * 0.6 * kMillimetresPerPoint;
}

std::string ZoneText(double zoneDegrees) {
    const double hours = zoneDegrees / 15.0;
    return (hours < 0 ? "-" : "+") + ClockText(std::fabs(hours) / 24.0, false);
}

FigureLabel SheetLabel(FigurePoint at, const std::string& text, LabelAnchor anchor, double size, bool bold = false,
                       FigureColour colour = kFigureBlack) {
    FigureLabel label{at, text, anchor, size, {0, 0}, colour, bold};
    label.priority = kSheetText;
    return label;
}

// The dial's points set apart at noon: the morning half (x < 0) moves west, the afternoon
// half east, each by `half`; a curve crossing the north-south line is cut there.
std::vector<DialPolyline> ApartAtNoon(const DialPolyline& line, double half) {
    if (half <= 0) return {line};
    std::vector<DialPolyline> pieces(1);
    const auto shifted = [half](DialPoint p, bool east) { return DialPoint{p.x + (east ? half : -half), p.y}; };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const DialPoint p = line[i];
        const bool east = p.x >= 0;
        if (i > 0) {
            const DialPoint q = line[i - 1];
            if ((q.x >= 0) != east) {
                const double y = q.y + (p.y - q.y) * (0 - q.x) / (p.x - q.x);
                pieces.back().push_back(shifted({0, y}, !east));
                pieces.emplace_back();
                pieces.back().push_back(shifted({0, y}, east));
            }
        }
        pieces.back().push_back(shifted(p, east));
    }
    return pieces;
}

// An hour line set apart: by its hour angle, the noon line on both sides.
std::vector<DialPolyline> HourLineApart(const DialHourLine& l, double half) {
    if (half <= 0) return {l.points};
    const auto moved = [&](double dx) {
        DialPolyline out = l.points;
        for (DialPoint& p : out) p.x += dx;
        return out;
    };
    if (l.hourAngle < 0) return {moved(-half)};
    if (l.hourAngle > 0) return {moved(half)};
    return {moved(-half), moved(half)};
}

// A block of the sheet: its size on paper and how it draws itself with its lower left
// corner at a point of a page.
struct Block {
    double width = 0, height = 0;
    std::function<void(FigureModel&, FigurePoint)> draw;
    int* page = nullptr;         // where to tell the page it went on
    FigurePoint* origin = nullptr;
};

// Places blocks in rows from the top of a region, left to right.
class RowPacker {
public:
    RowPacker(double x0, double y0, double x1, double y1) : x0_(x0), y0_(y0), x1_(x1), top_(y1), x_(x0) {}
    bool Place(double w, double h, FigurePoint& at) {
        if (x_ > x0_ && x_ + w > x1_) {
            top_ -= row_ + kBlockGap;
            x_ = x0_;
            row_ = 0;
        }
        if (x_ + w > x1_ + 1e-9 || top_ - h < y0_ - 1e-9) return false;
        at = {x_, top_ - h};
        x_ += w + kBlockGap;
        row_ = std::max(row_, h);
        return true;
    }

private:
    double x0_, y0_, x1_, top_, x_, row_ = 0;
};

FigureModel EmptyPage(const PaperChoice& paper) {
    FigureModel page;
    page.trueMillimetres = true;
    page.padding = 0;
    page.extent = {0, 0, paper.widthMm, paper.heightMm};
    return page;
}

// A day curve with its name at its noon point (the point nearest the north-south line at
// `meridianX`), or else at other points along it.
void NamedCurve(FigureModel& m, const std::vector<std::vector<FigurePoint>>& pieces, const FigureColour& colour,
                const std::string& name, LabelAnchor anchor, double meridianX) {
    const FigurePoint* noon = nullptr;
    for (const auto& c : pieces) {
        m.polylines.push_back({c, {colour, 1.2}, false});
        for (const FigurePoint& p : c)
            if (!noon || std::fabs(p.x - meridianX) < std::fabs(noon->x - meridianX)) noon = &p;
    }
    if (!noon) return;
    FigureLabel label{*noon, name, anchor, 8.0, {4, 0}, colour};
    label.priority = kCurveLabel;
    for (const auto& c : pieces)
        for (const double f : {0.35, 0.65, 0.2, 0.8, 0.1, 0.9})
            if (c.size() > 2) label.alsoAt.push_back(c[static_cast<std::size_t>(f * double(c.size() - 1))]);
    m.labels.push_back(std::move(label));
}

}  // namespace

std::string SmallSizeText(double millimetres) { return GeneralFormat(std::round(millimetres * 10) / 10, 6); }

std::string MinutesSecondsText(double minutes) {
    const long total = std::lround(std::fabs(minutes) * 60.0);
    const std::string seconds = (total % 60 < 10 ? "0" : "") + std::to_string(total % 60);
    return FormatMsg(FigMsg(kMsgFigMinutesSeconds),
                     {total == 0 ? "" : minutes < 0 ? "−" : "+", std::to_string(total / 60), seconds});
}

DialSheet ComposeDialSheet(const Sundial& dial, const DialSheetOptions& options) {
    DialSheet sheet;
    const SundialInput& in = dial.input;
    // The two half-dials are set apart along the noon line, which is the substyle only on the
    // ground and on a wall facing the equator: a declining wall's style stands elsewhere and
    // its dial is drawn whole.
    const bool wall = in.plane == DialPlane::Vertical;
    const double half = wall && in.wallDeclination != 0 ? 0.0 : std::max(options.styleThickness, 0.0) / 2;
    const std::vector<DialDateLine> dateLines = DialDateLines(in);

    // Everything the dial draws, set apart at noon, in the unit of the gnomon height.
    struct Stroke {
        DialPolyline points;
        StrokeStyle style;
    };
    std::vector<Stroke> strokes;
    std::vector<FigureLabel> dialLabels;
    FigureExtent lines;
    bool empty = true;
    ExtendExtent(lines, empty, {-half, 0});
    ExtendExtent(lines, empty, {half, 0});
    const auto addStroke = [&](const DialPolyline& p, const StrokeStyle& s) {
        for (const DialPolyline& piece : ApartAtNoon(p, half)) {
            for (const DialPoint& q : piece) ExtendExtent(lines, empty, q);
            strokes.push_back({piece, s});
        }
    };
    struct HourEnds {
        const DialHourLine* line;
        DialPolyline points;
    };
    std::vector<HourEnds> hourPieces;
    for (const DialHourLine& l : dial.hourLines) {
        StrokeStyle s;
        s.width = l.wholeHour ? 1.2 : 0.6;
        if (!l.wholeHour) s.dash = DashKind::Dashed;
        for (const DialPolyline& piece : HourLineApart(l, half)) {
            for (const DialPoint& q : piece) ExtendExtent(lines, empty, q);
            strokes.push_back({piece, s});
            if (l.wholeHour) hourPieces.push_back({&l, piece});
        }
    }
    for (const DialDateLine& d : dateLines)
        for (const DialPolyline& p : d.pieces) addStroke(p, {kDateLineColour, 0.5});
    for (const auto* curves : {&dial.juneSolstice, &dial.equinox, &dial.decemberSolstice, &dial.noonEight})
        for (const DialPolyline& c : *curves)
            for (const DialPolyline& piece : ApartAtNoon(c, half))
                for (const DialPoint& q : piece) ExtendExtent(lines, empty, q);
    if (options.showShadow && in.shadow) ExtendExtent(lines, empty, *in.shadow);
    sheet.dialLines = lines;
    sheet.noonGap = 2 * half;

    // The sheet for the lines with the room of their numbers; reduced, the room stays the
    // same on paper, so the reduction is sought again with it until it holds.
    const double room = kDialLabelRoom;
    PaperChoice paper = ChoosePaper(lines.Width() + 2 * room, lines.Height() + 2 * room, options.paper);
    for (int i = 0; i < 4 && !paper.TrueSize(); ++i)
        paper = ChoosePaper(lines.Width() + 2 * room * paper.reduction, lines.Height() + 2 * room * paper.reduction,
                            options.paper);
    // A dial too small for its numbers is enlarged, by the least of the steps that makes it
    // legible, or the largest that still fits its paper at that scale.
    double enlargement = 1;
    const double longer = std::max(lines.Width(), lines.Height());
    if (options.enlargeWhenSmall && paper.TrueSize() && longer > 0 && longer < kLegibleDialMm) {
        for (const double k : {2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0}) {
            const PaperChoice enlarged =
                ChoosePaper(lines.Width() * k + 2 * room, lines.Height() * k + 2 * room, options.paper);
            if (!enlarged.TrueSize()) break;
            enlargement = k;
            paper = enlarged;
            if (longer * k >= kLegibleDialMm) break;
        }
    }
    sheet.enlargement = enlargement;
    sheet.paper = paper;
    const double scale = enlargement / paper.reduction;
    sheet.noonGap *= scale;
    const double W = paper.widthMm, H = paper.heightMm, M = kPaperMargin;
    sheet.dialScale = scale;
    sheet.dialOffset = {M + room - lines.minX * scale, H - M - room - lines.maxY * scale};
    const auto toPage = [&](DialPoint p) {
        return FigurePoint{sheet.dialOffset.x + p.x * scale, sheet.dialOffset.y + p.y * scale};
    };
    const auto mapped = [&](const DialPolyline& p) {
        std::vector<FigurePoint> out;
        out.reserve(p.size());
        for (const DialPoint& q : p) out.push_back(toPage(q));
        return out;
    };
    const double frameW = lines.Width() * scale + 2 * room, frameH = lines.Height() * scale + 2 * room;

    std::vector<FigureModel> pages{EmptyPage(paper)};
    FigureModel& first = pages[0];

    // The dial: the north-south line under everything, the lines, the curves, the marks.
    StrokeStyle meridian;
    meridian.dash = DashKind::Dotted;
    first.polylines.push_back({{toPage({0, lines.minY}), toPage({0, lines.maxY})}, meridian, false});
    for (const Stroke& s : strokes) first.polylines.push_back({mapped(s.points), s.style, false});
    for (const HourEnds& h : hourPieces) {
        if (h.points.size() < 2) continue;
        const FigurePoint a = toPage(h.points.front()), z = toPage(h.points.back());
        const FigurePoint foot = toPage({0, 0});
        const bool zOuter = std::hypot(z.x - foot.x, z.y - foot.y) >= std::hypot(a.x - foot.x, a.y - foot.y);
        const FigurePoint outer = zOuter ? z : a, inner = zOuter ? a : z;
        const double length = std::hypot(outer.x - inner.x, outer.y - inner.y);
        if (length <= 0) continue;
        const FigurePoint d{(outer.x - inner.x) / length, (outer.y - inner.y) / length};
        const int hour = static_cast<int>(std::lround(std::floor(h.line->hour))) % 24;
        FigureLabel label{{outer.x + d.x * kHourLabelBeyond, outer.y + d.y * kHourLabelBeyond},
                          std::to_string(hour), LabelAnchor::Centre, 9.0, {0, 0}};
        label.priority = kHourLabel;
        label.mayDrop = true;
        label.alsoAt.push_back({inner.x - d.x * kHourLabelBeyond, inner.y - d.y * kHourLabelBeyond});
        dialLabels.push_back(std::move(label));
    }
    const bool north = in.latitude >= 0;
    const auto curve = [&](const std::vector<DialPolyline>& c, const FigureColour& colour, int message,
                           LabelAnchor anchor) {
        std::vector<std::vector<FigurePoint>> pieces;
        for (const DialPolyline& p : c)
            for (const DialPolyline& piece : ApartAtNoon(p, half)) pieces.push_back(mapped(piece));
        NamedCurve(first, pieces, colour, FigMsg(message), anchor, toPage({0, 0}).x);
    };
    curve(dial.juneSolstice, kDialJuneColour, kMsgFigJuneSolstice, north ? LabelAnchor::TopLeft : LabelAnchor::BottomLeft);
    curve(dial.equinox, kDialEquinoxColour, kMsgFigEquinoxes, LabelAnchor::BottomLeft);
    curve(dial.decemberSolstice, kDialDecemberColour, kMsgFigDecemberSolstice,
          north ? LabelAnchor::BottomLeft : LabelAnchor::TopLeft);
    if (!dial.noonEight.empty()) curve(dial.noonEight, kDialEightColour, kMsgFigClockNoon, LabelAnchor::Right);
    // The date lines named at their ends: from January to June (the sun rising) at the
    // morning end, from July to December at the afternoon end, so that the names of two
    // months with nearly the same line stand apart.
    for (const DialDateLine& d : dateLines) {
        if (d.pieces.empty()) continue;
        const bool morning = d.month <= 6;
        DialPoint end = morning ? d.pieces.front().front() : d.pieces.back().back();
        end.x += end.x >= 0 ? half : -half;
        FigureLabel label{toPage(end), FormatDate(d.day, "d mmm"), morning ? LabelAnchor::Right : LabelAnchor::Left,
                          6.5, {morning ? -2.0 : 2.0, 0}, kDateLineColour};
        label.priority = kCurveLabel;
        // Where the lines of neighbouring months end close together, the name goes along its
        // own line, inward from the end, or at the other end.
        std::vector<DialPoint> along;
        for (const DialPolyline& p : d.pieces) along.insert(along.end(), p.begin(), p.end());
        if (!morning) std::reverse(along.begin(), along.end());
        for (const double f : {0.06, 0.12, 0.2, 0.3, 0.42, 0.55, 1.0})
            if (along.size() > 2) {
                DialPoint q = along[static_cast<std::size_t>(f * double(along.size() - 1))];
                q.x += q.x >= 0 ? half : -half;
                label.alsoAt.push_back(toPage(q));
            }
        dialLabels.push_back(std::move(label));
    }
    first.markers.push_back({toPage({0, 0}), MarkerShape::Dot, 3.0});
    if (dial.centre && dial.centre->y > lines.minY && dial.centre->y < lines.maxY)
        first.markers.push_back({toPage(*dial.centre), MarkerShape::Cross, 3.0});
    if (options.showShadow && in.shadow) {
        DialPoint s = *in.shadow;
        s.x += s.x >= 0 ? half : -half;
        first.markers.push_back({toPage(s), MarkerShape::Ring, 4.0, kDialShadowColour});
        FigureLabel label{toPage(s), FigMsg(kMsgFigShadow), LabelAnchor::Left, 8.0, {6, 0}, kDialShadowColour};
        label.priority = kDialFixed;
        dialLabels.push_back(std::move(label));
    }

    // What the dial is.
    std::vector<std::string>& info = sheet.information;
    info.push_back(wall ? FormatMsg(FigMsg(kMsgFigSheetWallTitle), {Number(in.wallDeclination) + "°",
                                                                     Number(dial.styleAngle) + "°"})
                        : FigMsg(kMsgFigSheetTitle));
    info.push_back(FormatMsg(FigMsg(kMsgFigSheetLatitude), {Number(in.latitude) + "°"}));
    info.push_back(FormatMsg(FigMsg(kMsgFigSheetLongitudeZone), {Number(in.longitude) + "°", ZoneText(in.zone)}));
    info.push_back(FigMsg(in.civilTime ? kMsgFigSheetCivilTime : kMsgFigSheetSolarTime));
    info.push_back(FormatMsg(FigMsg(kMsgFigSheetGnomon),
                             {Number(in.gnomon), options.gnomonUnit, Millimetres(in.gnomon * scale)}));
    if (!paper.TrueSize()) info.push_back(FormatMsg(FigMsg(kMsgFigSheetScale), {"1:" + Number(paper.reduction)}));
    if (enlargement > 1) info.push_back(FormatMsg(FigMsg(kMsgFigSheetScale), {Number(enlargement) + ":1"}));
    if (options.showShadow && in.shadow)
        info.push_back(FormatMsg(FigMsg(kMsgFigSheetShadow), {Number(in.shadow->x), Number(in.shadow->y)}));
    if (half > 0) info.push_back(FormatMsg(FigMsg(kMsgFigStyleThickness), {Number(options.styleThickness)}));

    std::vector<Block> blocks;
    {
        Block b;
        double widest = TextWidth(info[0], 11.0);
        for (std::size_t i = 1; i < info.size(); ++i) widest = std::max(widest, TextWidth(info[i], 9.0));
        constexpr double kArrowColumn = 14.0, kTitleStep = 6.0, kLineStep = 4.6;
        b.width = widest + kArrowColumn;
        b.height = std::max(kTitleStep + kLineStep * double(info.size() - 1) + 1.0, 20.0);
        b.draw = [info, b](FigureModel& m, FigurePoint o) {
            double y = o.y + b.height;
            m.labels.push_back(SheetLabel({o.x, y}, info[0], LabelAnchor::TopLeft, 11.0, true));
            y -= kTitleStep;
            for (std::size_t i = 1; i < info.size(); ++i, y -= kLineStep)
                m.labels.push_back(SheetLabel({o.x, y}, info[i], LabelAnchor::TopLeft, 9.0));
            // The north arrow: the dial's north is up the page.
            const double x = o.x + b.width - 5, tip = o.y + b.height - 6, base = tip - 12;
            m.polylines.push_back({{{x, base}, {x, tip}, {x - 1.5, tip - 3}, {x, tip}, {x + 1.5, tip - 3}},
                                   {kFigureBlack, 1.5}, false, true});
            FigureLabel n = SheetLabel({x, tip}, FigMsg(kMsgFigNorthLetter), LabelAnchor::Bottom, 11.0, true);
            n.offset = {0, 2};
            m.labels.push_back(std::move(n));
        };
        blocks.push_back(std::move(b));
    }
    {
        Block b;
        b.width = kCheckBarLength;
        b.height = 10.0;
        b.page = &sheet.checkBarPage;
        b.origin = &sheet.checkBarFrom;
        b.draw = [](FigureModel& m, FigurePoint o) {
            const double y = o.y + 3.5;
            // Ticks every centimetre under the bar, apart from it, so that the bar is one
            // plain stroke of its exact length.
            for (int i = 0; i <= 10; ++i) {
                const double x = o.x + 10.0 * i;
                m.polylines.push_back({{{x, o.y + 0.3}, {x, o.y + (i % 5 == 0 ? 2.8 : 2.0)}}, {kFigureBlack, 0.5}, false, true});
            }
            m.polylines.push_back({{{o.x, y}, {o.x + kCheckBarLength, y}}, {kScaleBarColour, 2.0}, false, true});
            m.labels.push_back(SheetLabel({o.x + kCheckBarLength / 2, y + 1.0},
                                          FormatMsg(FigMsg(kMsgFigCheckBar), {Number(kCheckBarLength)}),
                                          LabelAnchor::Bottom, 8.0, false, kScaleBarColour));
        };
        blocks.push_back(std::move(b));
    }
    {
        // The equation of time at clock noon of the 1st and 15th of each month; what to add
        // to the dial's reading: minus the equation, and on a dial of solar time the
        // longitude and zone too (a dial of clock time has them in its lines).
        const int year = std::clamp(in.year, 1900, 2099);
        sheet.longitudeCorrection = in.civilTime ? 0.0 : 4.0 * (in.zone + in.longitude);
        for (int month = 1; month <= 12; ++month)
            for (int day : {1, 15}) {
                SheetTimeRow row;
                row.day = DayNumber(year, month, day);
                row.equationOfTime = 4.0 * SunQuantity(in.sun, SunQuantityKind::EquationOfTime, row.day, 180.0 - in.zone);
                row.toAdd = -row.equationOfTime + sheet.longitudeCorrection;
                sheet.timeTable.push_back(row);
            }
        const std::string title = FormatMsg(FigMsg(kMsgFigEotTitle), {std::to_string(year)});
        const std::string note = in.civilTime ? FigMsg(kMsgFigEotCivilNote)
                                              : FormatMsg(FigMsg(kMsgFigEotSolarNote),
                                                          {MinutesSecondsText(sheet.longitudeCorrection)});
        // Rows a text's height and the gap between labels apart, so that none is moved.
        constexpr double kSize = 7.5, kRow = 4.2, kDate = 15, kColumn = 24, kGroup = kDate + 2 * kColumn + 4;
        Block b;
        b.width = std::max(2 * kGroup, TextWidth(note, kSize));
        b.height = 5.5 + kRow + 12 * kRow + 5.0;
        const std::vector<SheetTimeRow> rows = sheet.timeTable;
        b.draw = [rows, title, note, b](FigureModel& m, FigurePoint o) {
            double top = o.y + b.height;
            m.labels.push_back(SheetLabel({o.x, top}, title, LabelAnchor::TopLeft, 9.0, true));
            top -= 5.5;
            for (int group = 0; group < 2; ++group) {
                const double x = o.x + group * kGroup;
                m.labels.push_back(SheetLabel({x, top}, FigMsg(kMsgFigEotDate), LabelAnchor::TopLeft, kSize, true));
                m.labels.push_back(SheetLabel({x + kDate + kColumn - 2, top}, FigMsg(kMsgFigEotValue),
                                              LabelAnchor::TopRight, kSize, true));
                m.labels.push_back(SheetLabel({x + kDate + 2 * kColumn - 2, top}, FigMsg(kMsgFigEotToAdd),
                                              LabelAnchor::TopRight, kSize, true));
                for (int i = 0; i < 12; ++i) {
                    const SheetTimeRow& r = rows[static_cast<std::size_t>(group * 12 + i)];
                    const double y = top - kRow - i * kRow;
                    m.labels.push_back(SheetLabel({x, y}, FormatDate(r.day, "d mmm"), LabelAnchor::TopLeft, kSize));
                    m.labels.push_back(SheetLabel({x + kDate + kColumn - 2, y}, MinutesSecondsText(r.equationOfTime),
                                                  LabelAnchor::TopRight, kSize));
                    m.labels.push_back(SheetLabel({x + kDate + 2 * kColumn - 2, y}, MinutesSecondsText(r.toAdd),
                                                  LabelAnchor::TopRight, kSize));
                }
            }
            m.labels.push_back(SheetLabel({o.x, o.y + 4.0}, note, LabelAnchor::TopLeft, kSize));
        };
        blocks.push_back(std::move(b));
    }
    // The style: a right triangle, the gnomon's height upright at the gnomon's foot, the
    // hypotenuse the polar edge meeting the dial at the latitude. A dial on the equator has
    // its style lying flat: no triangle to cut.
    // On a wall the polar style meets the wall at the style angle, over the substyle.
    const double phi = wall ? std::fabs(dial.styleAngle) : std::fabs(in.latitude);
    if (phi >= 1.0) {
        StyleTemplate& st = sheet.style;
        st.angle = phi;
        st.height = in.gnomon * scale;
        st.base = st.height / std::tan(phi * kRad);
        const std::string heightText = FormatMsg(FigMsg(kMsgFigStyleHeight), {Millimetres(st.height)});
        const std::string baseText = FormatMsg(FigMsg(kMsgFigStyleBase), {Millimetres(st.base)});
        const std::string title = FigMsg(kMsgFigStyleTitle);
        Block b;
        b.width = std::max(st.base + 4 + TextWidth(heightText, 8.0), std::max(TextWidth(title, 9.0), TextWidth(baseText, 8.0)));
        b.height = st.height + 6.0 + 5.0;
        b.page = &st.page;
        b.draw = [&st, heightText, baseText, title, b](FigureModel& m, FigurePoint o) {
            const FigurePoint c{o.x + 1, o.y + 5}, f{c.x + st.base, c.y}, t{f.x, f.y + st.height};
            st.corners = {c, f, t};
            m.polylines.push_back({{c, f, t}, {kFigureBlack, 1.0}, true, true});
            m.labels.push_back(SheetLabel({o.x, o.y + b.height}, title, LabelAnchor::TopLeft, 9.0, true));
            m.labels.push_back(SheetLabel({f.x + 1.5, (f.y + t.y) / 2}, heightText, LabelAnchor::Left, 8.0));
            m.labels.push_back(SheetLabel({(c.x + f.x) / 2, c.y - 1}, baseText, LabelAnchor::Top, 8.0));
            FigureLabel angle = SheetLabel(c, Number(st.angle) + "°", LabelAnchor::BottomLeft, 7.0);
            angle.offset = {6, 1};
            angle.alsoAt.push_back({c.x - 1, c.y});
            m.labels.push_back(std::move(angle));
        };
        blocks.push_back(std::move(b));
    }

    // The blocks beside the dial, then under it, then on the next page.
    RowPacker beside(M + frameW + kBlockGap, H - M - frameH, W - M, H - M);
    RowPacker under(M, M, W - M, H - M - frameH - kBlockGap);
    RowPacker next(M, M + 6, W - M, H - M);
    for (Block& b : blocks) {
        FigurePoint at;
        int page = 0;
        if (!beside.Place(b.width, b.height, at) && !under.Place(b.width, b.height, at)) {
            page = 1;
            if (pages.size() < 2) pages.push_back(EmptyPage(paper));
            if (!next.Place(b.width, b.height, at)) at = {M, std::max(M, H - M - b.height)};
        }
        b.draw(pages[static_cast<std::size_t>(page)], at);
        if (b.page) *b.page = page;
        if (b.origin) *b.origin = {at.x, at.y + 3.5};
    }
    sheet.checkBarTo = {sheet.checkBarFrom.x + kCheckBarLength, sheet.checkBarFrom.y};
    FigureModel& dialPage = pages[0];
    for (FigureLabel& l : dialLabels) dialPage.labels.push_back(std::move(l));
    if (pages.size() > 1)
        for (std::size_t i = 0; i < pages.size(); ++i)
            pages[i].labels.push_back(SheetLabel(
                {W / 2, M / 2}, FormatMsg(FigMsg(kMsgFigPageOf), {std::to_string(i + 1), std::to_string(pages.size())}),
                LabelAnchor::Centre, 8.0));
    sheet.pages = std::move(pages);
    return sheet;
}

}  // namespace kelvad
