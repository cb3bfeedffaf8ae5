// The fix from sun sights: each sight reduced to Ho, the sun's place at its universal time, the
// altitude and azimuth computed at the dead-reckoning position of its time, the intercept, and
// the least-squares crossing of the lines of position in a local plane, recomputed from the
// crossing until it settles.
#include "altitude/sun_fix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "altitude/sight_reduction.h"
#include "messages/fix_messages.h"
#include "messages/working_messages.h"
#include "values/notation.h"

namespace kelvad {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180;
constexpr double kMilesPerDegree = 60;          // one minute of latitude is one nautical mile
constexpr double kSettledMinutes = 0.01;        // the fix has settled when it moves less than this
constexpr int kMostRecomputations = 20;
// A crossing still moving by more than a mile after the last recomputation is no fix: the lines
// do not meet (circles of equal altitude apart) or cut too finely to say where.
constexpr double kUnsettledMinutes = 1.0;
constexpr double kPoorCutDegrees = 30;          // closest cut of two lines still called good
// The ranges of the altitude window's rows, and the others of a sight.
constexpr double kInstrumentLow = -1, kInstrumentHigh = 90;
constexpr double kCollimationLow = -1, kCollimationHigh = 1;
constexpr double kEyeLow = 0, kEyeHigh = 100;
constexpr double kZoneLow = -14, kZoneHigh = 14;
constexpr int kFirstYear = 1900, kLastYear = 2099;

double Sin(double degrees) { return std::sin(degrees * kRadPerDeg); }
double Cos(double degrees) { return std::cos(degrees * kRadPerDeg); }

std::string N(double x) { return ExactNumber(x); }

CoreMessage FixNote(int index, MessageKind kind, std::vector<std::string> args) {
    return CoreMessage{kFixUnit, index, kind, -1, std::move(args)};
}

std::string Text(double x, int decimals) { return FixedText(x, decimals); }

// A position in degrees, longitude west positive.
struct Position {
    double latitude = 0, longitude = 0;
};

// `from` moved `miles` along the rhumb line of true course `course`.
Position AlongRhumbLine(Position from, double course, double miles) {
    if (miles == 0) return from;
    const double dLat = miles * Cos(course) / kMilesPerDegree;
    const double to = from.latitude + dLat;
    // The departure turned into longitude by the mean of the secant of the latitude along the
    // line (the stretched latitude difference), or the cosine itself on an east-west line.
    double q = Cos(from.latitude);
    const auto stretched = [](double lat) { return std::log(std::tan(std::numbers::pi / 4 + lat * kRadPerDeg / 2)); };
    if (std::fabs(dLat) > 1e-9 && std::fabs(to) < 89.999) q = dLat * kRadPerDeg / (stretched(to) - stretched(from.latitude));
    const double dLonEast = q != 0 ? miles * Sin(course) / (kMilesPerDegree * q) : 0.0;
    return Position{to, WrapAngle(true, from.longitude - dLonEast, -180.0, 180.0)};
}

// The triangle pole - zenith - sun closed: the altitude and azimuth of the sun of declination
// `dec` at local hour angle `lha` from latitude `lat`.
double ComputedAltitude(double lat, double dec, double lha) {
    return std::asin(Sin(lat) * Sin(dec) + Cos(lat) * Cos(dec) * Cos(lha)) / kRadPerDeg;
}
double Azimuth(double lat, double dec, double lha) {
    const double z = std::atan2(-Cos(dec) * Sin(lha), Cos(lat) * Sin(dec) - Sin(lat) * Cos(dec) * Cos(lha)) / kRadPerDeg;
    return z < 0 ? z + 360 : z;
}

// What a sight gives before any position: its instant, Ho and the sun's place.
struct PreparedSight {
    double localDay = 0;   // day number of the zone's date
    double universal = 0;  // universal time as an angle, degrees (may leave 0..360)
    double observed = 0;
    double greenwichHourAngle = 0, declination = 0, equationOfTime = 0;
    double runMiles = 0;   // from the sight to the fix's time
    Working reduction;     // Ho and the sun, when the working is asked
};

// The altitude, azimuth and intercept of a prepared sight at a position.
struct SightLine {
    double localHourAngle = 0, computed = 0, azimuth = 0, intercept = 0;
};

SightLine LineAt(const PreparedSight& p, Position at) {
    SightLine l;
    l.localHourAngle = WrapAngle(false, p.greenwichHourAngle - at.longitude, 0.0, 360.0);
    l.computed = ComputedAltitude(at.latitude, p.declination, l.localHourAngle);
    l.azimuth = Azimuth(at.latitude, p.declination, l.localHourAngle);
    l.intercept = (p.observed - l.computed) * kMilesPerDegree;
    return l;
}

// The smallest angle between the two directions of a line: 0 when parallel or opposite.
double CutAngle(double z1, double z2) {
    const double d = std::fmod(std::fabs(z1 - z2), 180.0);
    return std::min(d, 180.0 - d);
}

void Step(Working& w, const char* quantity, int rule, std::string formula, std::optional<std::string> substituted,
          double value, WorkingStep::Kind kind, std::vector<std::string> args = {}) {
    w.push_back(WorkingStep{quantity, CoreMessage{kWorkingUnit, rule, MessageKind::Information, -1, std::move(args)},
                            std::move(formula), std::move(substituted), value, kind, -1, 0});
}

// The part of the form that follows the position: longitude, latitude, LHA, Hc, Zn, intercept.
void PositionForm(Working& w, const PreparedSight& p, Position at, const SightLine& l) {
    Step(w, "φ", kWorkAssumedLatitude, "", std::nullopt, at.latitude, WorkingStep::Kind::Angle);
    Step(w, "Lon", kWorkAssumedLongitude, "", std::nullopt, at.longitude, WorkingStep::Kind::Angle);
    const double rawLha = p.greenwichHourAngle - at.longitude;
    std::string lha = N(p.greenwichHourAngle) + "-(" + N(at.longitude) + ")";
    if (const double turns = std::nearbyint((l.localHourAngle - rawLha) / 360); turns != 0) lha += "+360*" + N(turns);
    Step(w, "LHA", kWorkLocalHourAngle, "LHA = GHA − Lon", lha, l.localHourAngle, WorkingStep::Kind::Angle);
    const std::string f = N(at.latitude), d = N(p.declination), t = N(l.localHourAngle);
    Step(w, "Hc", kWorkComputedAltitude, "Hc = asin(sin φ sin δ + cos φ cos δ cos LHA)",
         "asin(sin(" + f + ")*sin(" + d + ")+cos(" + f + ")*cos(" + d + ")*cos(" + t + "))", l.computed,
         WorkingStep::Kind::Angle);
    std::string zn = "atan2(-cos(" + d + ")*sin(" + t + "),cos(" + f + ")*sin(" + d + ")-sin(" + f + ")*cos(" + d +
                     ")*cos(" + t + "))";
    const double rawZn = std::atan2(-Cos(p.declination) * Sin(l.localHourAngle),
                                    Cos(at.latitude) * Sin(p.declination) -
                                        Sin(at.latitude) * Cos(p.declination) * Cos(l.localHourAngle)) /
                         kRadPerDeg;
    if (rawZn < 0) zn += "+360";
    Step(w, "Zn", kWorkAzimuth, "Zn = atan2(−cos δ sin LHA, cos φ sin δ − sin φ cos δ cos LHA)", zn, l.azimuth,
         WorkingStep::Kind::Angle);
    Step(w, "a", kWorkIntercept, "a = 60 (Ho − Hc)", "60*(" + N(p.observed) + "-" + N(l.computed) + ")", l.intercept,
         WorkingStep::Kind::Number);
    Step(w, "", l.intercept >= 0 ? kWorkInterceptToward : kWorkInterceptAway, "", std::nullopt, 0.0,
         WorkingStep::Kind::Note, {Text(std::fabs(l.intercept), 2)});
}

// The least-squares crossing of the lines u_i . x = a_i (u_i the unit vector of azimuth Zn_i
// in east, north miles; a_i the intercept) around their common assumed position.
struct Crossing {
    bool found = false;
    double east = 0, north = 0;
};

Crossing LeastSquares(const std::vector<SightLine>& lines) {
    double see = 0, sen = 0, snn = 0, be = 0, bn = 0;
    for (const SightLine& l : lines) {
        const double e = Sin(l.azimuth), n = Cos(l.azimuth);
        see += e * e;
        sen += e * n;
        snn += n * n;
        be += e * l.intercept;
        bn += n * l.intercept;
    }
    const double det = see * snn - sen * sen;
    // Parallel lines (azimuths equal or opposite) leave the crossing undetermined.
    if (!(det > 1e-12 * static_cast<double>(lines.size() * lines.size()))) return {};
    return Crossing{true, (snn * be - sen * bn) / det, (see * bn - sen * be) / det};
}

Position Moved(Position p, double east, double north) {
    return Position{p.latitude + north / kMilesPerDegree,
                    WrapAngle(true, p.longitude - east / (kMilesPerDegree * Cos(p.latitude)), -180.0, 180.0)};
}

}  // namespace

FixResult ComputeSunFix(const FixInput& input) {
    FixResult r;
    const auto fail = [&r](int index, std::vector<std::string> args) {
        r.status = FixStatus::Failed;
        r.messages.push_back(FixNote(index, MessageKind::Error, std::move(args)));
        return r;
    };
    const auto outOfRange = [&](int name, double low, double high) {
        return fail(kFixDataOutOfRange, {Msg(kFixUnit, name), Text(low, 0), Text(high, 0)});
    };
    if (input.sights.empty()) return fail(kFixNoSight, {});
    if (!(std::fabs(input.latitude) < 90)) return outOfRange(kFixNameLatitude, -90, 90);
    if (!(std::fabs(input.longitude) <= 180)) return outOfRange(kFixNameLongitude, -180, 180);
    const bool run = input.course && input.speed;
    if (run && !(*input.course >= 0 && *input.course <= 360)) return outOfRange(kFixNameCourse, 0, 360);
    if (run && !(*input.speed >= 0 && *input.speed <= 1000)) return outOfRange(kFixNameSpeed, 0, 1000);

    // Each sight on its own: its instant, Ho, the sun.
    std::vector<PreparedSight> prepared(input.sights.size());
    for (std::size_t i = 0; i < input.sights.size(); ++i) {
        const SunSight& s = input.sights[i];
        const std::string number = std::to_string(i + 1);
        PreparedSight& p = prepared[i];
        const auto sightOutOfRange = [&](int name, double low, double high) {
            return fail(kFixOutOfRange, {number, Msg(kFixUnit, name), Text(low, 0), Text(high, 0)});
        };
        if (s.year < kFirstYear || s.year > kLastYear || s.month < 1 || s.month > 12 || s.day < 1 ||
            s.day > DaysInMonth(s.year, s.month))
            return fail(kFixBadDate, {number, std::to_string(s.day) + "/" + std::to_string(s.month) + "/" +
                                                  std::to_string(s.year)});
        if (!(s.time >= 0 && s.time < 24)) return sightOutOfRange(kFixNameTime, 0, 24);
        if (!(s.zone >= kZoneLow && s.zone <= kZoneHigh)) return sightOutOfRange(kFixNameZone, kZoneLow, kZoneHigh);
        if (!(s.instrument >= kInstrumentLow && s.instrument <= kInstrumentHigh))
            return sightOutOfRange(kFixNameInstrument, kInstrumentLow, kInstrumentHigh);
        if (!(s.collimation >= kCollimationLow && s.collimation <= kCollimationHigh))
            return sightOutOfRange(kFixNameCollimation, kCollimationLow, kCollimationHigh);
        if (!(s.eyeHeight >= kEyeLow && s.eyeHeight <= kEyeHigh))
            return sightOutOfRange(kFixNameEyeHeight, kEyeLow, kEyeHigh);
        if (s.limbItem < 0 || s.limbItem > 2) return sightOutOfRange(kFixNameLimb, 0, 2);

        // Ho as the altitude window computes the true altitude from Hi, collimation and eye height.
        SightInput reduce;
        reduce.mask = 7;
        reduce.limbItem = s.limbItem;
        reduce.instrument = s.instrument;
        reduce.collimation = s.collimation;
        reduce.eyeHeight = s.eyeHeight;
        reduce.trueAltitudeLinked = true;
        reduce.working = input.working;
        const SightResult reduced = ReduceSight(reduce);
        for (const CoreMessage& m : reduced.messages)
            if (m.kind == MessageKind::Error || reduced.row != kSightTrueAltitude)
                return fail(kFixReductionFailed, {number, m.Text()});
        p.observed = reduced.value;

        p.localDay = DayNumber(s.year, s.month, s.day);
        const double universalHours = s.time - s.zone;
        p.universal = universalHours * 15;
        const SunDeclinationAndTime sun = SunQuantities(input.sun, p.localDay, p.universal);
        p.declination = sun.declination;
        p.equationOfTime = sun.equationOfTime;
        p.greenwichHourAngle = WrapAngle(false, sun.equationOfTime + p.universal - 180, 0.0, 360.0);

        if (input.working) {
            Working& w = p.reduction;
            Step(w, "", kWorkSightHeading, "", std::nullopt, 0.0, WorkingStep::Kind::Note,
                 {number, FormatDate(p.localDay, "d/m/yyyy"), ClockText(s.time / 24, true), Text(s.zone, 2)});
            w.insert(w.end(), reduced.working.begin(), reduced.working.end());
            // The reduction's last step is the true altitude of the centre: here, Ho.
            Step(w, "Ho", kWorkObservedAltitude, "Ho = Ht", N(p.observed), p.observed, WorkingStep::Kind::Angle);
            Step(w, "UT", kWorkUniversalTime, "UT = T − Z", N(s.time) + "-(" + N(s.zone) + ")", universalHours,
                 WorkingStep::Kind::Number);
            SunQuantity(input.sun, SunQuantityKind::Declination, p.localDay, p.universal, &w);
            SunQuantity(input.sun, SunQuantityKind::EquationOfTime, p.localDay, p.universal, &w);
            const double rawGha = p.equationOfTime + p.universal - 180;
            std::string gha = N(p.equationOfTime) + "+15*" + N(universalHours) + "-180";
            if (const double turns = std::nearbyint((p.greenwichHourAngle - rawGha) / 360); turns != 0)
                gha += "+360*" + N(turns);
            Step(w, "GHA", kWorkGreenwichHourAngle, "GHA = E + 15° UT − 180°", gha, p.greenwichHourAngle,
                 WorkingStep::Kind::Angle);
        }
    }

    // The fix's time is the last sight's, and the DR given is the one at that time: each earlier
    // sight was taken where the DR runs back to along the course.
    const auto instant = [](const PreparedSight& p) { return p.localDay + p.universal / 360; };
    double last = instant(prepared[0]);
    for (const PreparedSight& p : prepared) last = std::max(last, instant(p));
    const double course = run ? *input.course : 0.0, speed = run ? *input.speed : 0.0;
    for (PreparedSight& p : prepared) p.runMiles = speed * (last - instant(p)) * 24;
    const Position dr{input.latitude, input.longitude};
    // A rhumb line winds round a pole without reaching it: a run back that would pass one has
    // no position to work the sight from.
    for (std::size_t i = 0; i < prepared.size(); ++i)
        if (!(std::fabs(dr.latitude - prepared[i].runMiles * Cos(course) / kMilesPerDegree) < 90))
            return fail(kFixRunPastPole, {std::to_string(i + 1)});
    r.drLatitude = dr.latitude;
    r.drLongitude = dr.longitude;

    // Every line reduced at the position of its own time that runs to `at` at the fix's time.
    const auto linesFrom = [&](Position at) {
        std::vector<SightLine> lines;
        for (const PreparedSight& p : prepared) lines.push_back(LineAt(p, AlongRhumbLine(at, course + 180, p.runMiles)));
        return lines;
    };

    // The form and the reported sights: against the DR.
    const std::vector<SightLine> fromDr = linesFrom(dr);
    for (std::size_t i = 0; i < fromDr.size(); ++i)
        if (fromDr[i].computed < 0) return fail(kFixSunBelowHorizon, {std::to_string(i + 1), Text(fromDr[i].computed, 4)});
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        const PreparedSight& p = prepared[i];
        const SightLine& l = fromDr[i];
        const Position at = AlongRhumbLine(dr, course + 180, p.runMiles);
        ReducedSight s;
        s.universalDay = instant(p);
        s.observed = p.observed;
        s.greenwichHourAngle = p.greenwichHourAngle;
        s.declination = p.declination;
        s.localHourAngle = l.localHourAngle;
        s.computed = l.computed;
        s.azimuth = l.azimuth;
        s.intercept = l.intercept;
        s.assumedLatitude = dr.latitude;
        s.assumedLongitude = dr.longitude;
        r.sights.push_back(s);
        if (input.working) {
            Working w = p.reduction;
            PositionForm(w, p, at, l);
            if (p.runMiles > 0)
                Step(w, "", kWorkLineAdvanced, "", std::nullopt, 0.0, WorkingStep::Kind::Note,
                     {Text(p.runMiles, 2), Text(course, 1)});
            r.working.push_back(std::move(w));
        }
    }

    if (prepared.size() == 1) {
        r.status = FixStatus::OneLine;
        r.messages.push_back(FixNote(kFixOneLine, MessageKind::Information, {}));
        return r;
    }

    // A poor cut is said and the fix is still computed.
    for (std::size_t i = 0; i < r.sights.size() && !r.poorCut; ++i)
        for (std::size_t j = i + 1; j < r.sights.size() && !r.poorCut; ++j)
            if (CutAngle(r.sights[i].azimuth, r.sights[j].azimuth) < kPoorCutDegrees) {
                r.poorCut = true;
                r.messages.push_back(FixNote(kFixPoorCut, MessageKind::Warning,
                                                {std::to_string(i + 1), std::to_string(j + 1),
                                                 Text(r.sights[i].azimuth, 1), Text(r.sights[j].azimuth, 1)}));
            }

    // The crossing, recomputed from itself until it moves less than 0.01'.
    Position at = dr;
    std::vector<SightLine> lines = fromDr;
    Crossing x;
    const auto noCrossing = [&](double moved, int rounds) {
        return fail(kFixNoCrossing, {Text(moved, 3), std::to_string(rounds)});
    };
    for (int round = 0;; ++round) {
        x = LeastSquares(lines);
        if (!x.found) return fail(kFixParallelLines, {});
        const double moved = std::hypot(x.east, x.north);
        if (moved < kSettledMinutes) break;
        if (round == kMostRecomputations) {
            if (!(moved <= kUnsettledMinutes)) return noCrossing(moved, round);
            r.messages.push_back(FixNote(kFixNotSettled, MessageKind::Warning,
                                            {Text(moved, 3), std::to_string(round)}));
            break;
        }
        // A crossing thrown over a pole has left the lines' region altogether.
        const Position next = Moved(at, x.east, x.north);
        if (!(std::fabs(next.latitude) < 90)) return noCrossing(moved, round + 1);
        at = next;
        lines = linesFrom(at);
        ++r.iterations;
    }
    const Position fix = Moved(at, x.east, x.north);
    if (!(std::fabs(fix.latitude) < 90)) return noCrossing(std::hypot(x.east, x.north), r.iterations + 1);
    r.latitude = fix.latitude;
    r.longitude = fix.longitude;
    for (std::size_t i = 0; i < lines.size(); ++i)
        r.sights[i].residual = Sin(lines[i].azimuth) * x.east + Cos(lines[i].azimuth) * x.north - lines[i].intercept;
    r.status = FixStatus::Fixed;
    return r;
}

}  // namespace kelvad
