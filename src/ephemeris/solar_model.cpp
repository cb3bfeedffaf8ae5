// The sun ephemeris core: the solar model, the angle and time-zone rules and the searches.
// Intermediate expressions run in long double (x87 extended); every stored value is a double.
#include "ephemeris/solar_model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ephemeris/precise_sun.h"
#include "messages/message_tables.h"
#include "messages/working_messages.h"
#include "values/notation.h"
#include "state/shared_values.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

using Extended = long double;
// The parabola step of the extremum search needs the 64-bit mantissa of the x87 format.
static_assert(std::numeric_limits<Extended>::digits == 64, "extended precision required");

// Rounds an extended intermediate to the double that is stored between steps.
constexpr double Store(Extended x) { return static_cast<double>(x); }

// Mean anomaly: zero at perihelion, 3 January 2021 11:02:24; one turn in 365.26 days.
constexpr Extended kAnomalyEpoch = 44199.46L;
constexpr Extended kAnomalyRate = 0.017202L;
// Mean longitude: zero on 22 March 2020 01:01:55; one turn in 365.2422 days.
constexpr Extended kLongitudeEpoch = 43912.043L;
constexpr Extended kLongitudeRate = 0.01720279L;
// Equation of centre to the second order in the eccentricity e = 0.0167: 2e and 5e^2/4.
constexpr Extended kCentre1 = 0.0334L;
constexpr Extended kCentre2 = 0.0003486125L;
// Obliquity of the ecliptic, 0.4091 radian.
constexpr Extended kSinObliquity = 0.397783757918551187743L;
constexpr Extended kCosObliquity = 0.917479199729451885760L;
constexpr Extended kDegreesPerRadian = 180.0L / std::numbers::pi_v<Extended>;

// The dialogs of the searches open at the ephemeris window's corner.

struct StartDate {
    SunQuantityKind kind;
    int which;
    int month;
    int day;
};

// Where the parabola search of each yearly extremum starts (00:00 of the day).
constexpr StartDate kExtremumStarts[] = {
    {SunQuantityKind::Declination, 1, 6, 21},      // maximum, June solstice
    {SunQuantityKind::Declination, 2, 12, 21},     // minimum, December solstice
    {SunQuantityKind::EquationOfTime, 1, 11, 3},   // yearly maximum
    {SunQuantityKind::EquationOfTime, 2, 2, 11},   // yearly minimum
    {SunQuantityKind::EquationOfTime, 3, 5, 13},   // secondary maximum
    {SunQuantityKind::EquationOfTime, 4, 7, 26},   // secondary minimum
};

// Where the secant search on each branch of the yearly curve starts (00:00 of the day).
constexpr StartDate kCrossingStarts[] = {
    {SunQuantityKind::Declination, 1, 3, 20},      // rising, spring
    {SunQuantityKind::Declination, 2, 9, 23},      // falling, autumn
    {SunQuantityKind::EquationOfTime, 1, 3, 26},   // rising, February minimum to May maximum
    {SunQuantityKind::EquationOfTime, 2, 6, 20},   // falling, May maximum to July minimum
    {SunQuantityKind::EquationOfTime, 3, 9, 16},   // rising, July minimum to November maximum
    {SunQuantityKind::EquationOfTime, 4, 12, 22},  // falling, November maximum to February minimum
};

// The start day of (kind, which) in `year`, or NaN when the table has no such entry.
template <std::size_t N>
double StartDay(const StartDate (&table)[N], SunQuantityKind kind, int which, int year) {
    for (const StartDate& s : table)
        if (s.kind == kind && s.which == which) return DayNumber(year, s.month, s.day);
    return std::nan("");
}

// A search that ran out of steps says so, into `notes` when the caller takes them.
void ReportSearchLimit(int message, std::vector<CoreMessage>* notes) {
    if (notes != nullptr) notes->push_back(CoreMessage{2, message, MessageKind::Error, -1, {}});
}

}  // namespace

namespace {

// ---- The working of the models (recorded only when asked, out of the plain path) -----------

std::string N(double x) { return ExactNumber(x); }
// The model's constants as the working writes them.
std::string N(Extended x) { return ExactNumber(static_cast<double>(x)); }
// Radians to degrees in a written expression (π as ExactNumber writes it).
constexpr const char* kToDegrees = "*180/3.141592653589793";

void AddStep(Working& working, std::string quantity, int rule, std::string formula,
             std::optional<std::string> substituted, double value, WorkingStep::Kind kind,
             std::vector<std::string> args = {}) {
    working.push_back(WorkingStep{std::move(quantity),
                                  CoreMessage{kWorkingUnit, rule, MessageKind::Information, -1, std::move(args)},
                                  std::move(formula), std::move(substituted), value, kind});
}

// The day number of the instant: the day plus the time of day.
[[gnu::cold, gnu::noinline]] void DayNumberStep(Working& working, double day, double angle, double d) {
    AddStep(working, "d", kWorkSunDay, "d = D + t / 360°", N(day) + "+" + N(angle) + "/360", d,
            WorkingStep::Kind::Number);
}

// True when the last evaluation in the working is of the same model (`firstRule`: the rule of
// the step after the day number) at the same instant: its steps are not written again.
// With `quantityRule`, true only when that quantity of the instant is recorded too.
bool SameInstantRecorded(const Working& working, double d, int firstRule, int quantityRule = -1) {
    for (std::size_t k = working.size(); k-- > 0;) {
        const WorkingStep& step = working[k];
        if (step.rule.unit != kWorkingUnit || step.rule.index != kWorkSunDay) continue;
        if (step.value != d || k + 1 >= working.size() || working[k + 1].rule.index != firstRule) return false;
        if (quantityRule < 0) return true;
        for (std::size_t j = k + 1; j < working.size(); ++j)
            if (working[j].rule.index == quantityRule) return true;
        return false;
    }
    return false;
}

// The compact model's angles, recorded in degrees (the model works in radians): the values it
// stored between steps are the numbers the next formulas take.
struct CompactAngles {
    double anomaly, longitude, lambda, obliquity;  // degrees
};

[[gnu::cold, gnu::noinline]] CompactAngles CompactCommonSteps(Working& working, double day, double angle, double d,
                                                              double m, double l, double lambda) {
    const auto angleKind = WorkingStep::Kind::Angle;
    const CompactAngles a{Store(m * kDegreesPerRadian), Store(l * kDegreesPerRadian),
                          Store(lambda * kDegreesPerRadian), Store(std::asin(kSinObliquity) * kDegreesPerRadian)};
    if (SameInstantRecorded(working, d, kWorkMeanAnomaly)) return a;
    DayNumberStep(working, day, angle, d);
    AddStep(working, "M", kWorkMeanAnomaly,
            "M = (d − " + N(kAnomalyEpoch) + ") × " + N(kAnomalyRate) + " rad",
            "(" + N(d) + "-" + N(kAnomalyEpoch) + ")*" + N(kAnomalyRate) + kToDegrees, a.anomaly, angleKind);
    AddStep(working, "L", kWorkMeanLongitude,
            "L = (d − " + N(kLongitudeEpoch) + ") × " + N(kLongitudeRate) + " rad",
            "(" + N(d) + "-" + N(kLongitudeEpoch) + ")*" + N(kLongitudeRate) + kToDegrees, a.longitude, angleKind);
    AddStep(working, "λ", kWorkEclipticLongitude,
            "λ = L + " + N(kCentre1) + " rad × sin M + " + N(kCentre2) + " rad × sin 2M",
            N(a.longitude) + "+" + N(kCentre1) + kToDegrees + "*sin(" + N(a.anomaly) + ")+" + N(kCentre2) +
                kToDegrees + "*sin(2*" + N(a.anomaly) + ")",
            a.lambda, angleKind);
    AddStep(working, "ε", kWorkObliquity, "sin ε = " + N(kSinObliquity), "asin(" + N(kSinObliquity) + ")",
            a.obliquity, angleKind);
    return a;
}

[[gnu::cold, gnu::noinline]] void CompactDeclinationSteps(Working& working, double day, double angle, double d,
                                                          double m, double l, double lambda, double declination) {
    if (SameInstantRecorded(working, d, kWorkMeanAnomaly, kWorkDeclination)) return;
    const CompactAngles a = CompactCommonSteps(working, day, angle, d, m, l, lambda);
    AddStep(working, "δ", kWorkDeclination, "sin δ = sin λ sin ε",
            "asin(sin(" + N(a.lambda) + ")*sin(" + N(a.obliquity) + "))", declination, WorkingStep::Kind::Angle);
}

// The equation of time: the model takes the angle from the right ascension's direction
// (cos λ, cos ε sin λ) to the mean longitude's, which is L − α brought into (−180°, 180°].
[[gnu::cold, gnu::noinline]] void CompactEquationOfTimeSteps(Working& working, double day, double angle, double d,
                                                             double m, double l, double lambda, double c, double s,
                                                             double equationOfTime) {
    if (SameInstantRecorded(working, d, kWorkMeanAnomaly, kWorkEquationOfTime)) return;
    const CompactAngles a = CompactCommonSteps(working, day, angle, d, m, l, lambda);
    const double alpha = Store(std::atan2(static_cast<Extended>(s), static_cast<Extended>(c)) * kDegreesPerRadian);
    AddStep(working, "α", kWorkRightAscension, "tan α = cos ε sin λ / cos λ",
            "atan2(cos(" + N(a.obliquity) + ")*sin(" + N(a.lambda) + "),cos(" + N(a.lambda) + "))", alpha,
            WorkingStep::Kind::Angle);
    const std::string difference = N(a.longitude) + "-" + N(alpha);
    AddStep(working, "E", kWorkEquationOfTime, "E = L − α ∈ (−180°, 180°] = atan2(sin(L − α), cos(L − α))",
            "atan2(sin(" + difference + "),cos(" + difference + "))", equationOfTime, WorkingStep::Kind::Angle);
}

// `x` written with the turn that brings it into (−180°, 180°] as the precise model does.
std::string SignedText(const std::string& text, double x) {
    if (x > 180.0) return text + "-360";
    if (x <= -180.0) return text + "+360";
    return text;
}

[[gnu::cold, gnu::noinline]] void PreciseSteps(Working& working, double day, double angle, double d,
                                               const PreciseSunPosition& s) {
    const auto number = WorkingStep::Kind::Number;
    const auto angleKind = WorkingStep::Kind::Angle;
    if (SameInstantRecorded(working, d, kWorkUtc)) return;
    DayNumberStep(working, day, angle, d);
    AddStep(working, "MJD(UTC)", kWorkUtc, "MJD(UTC) = d + 15018", N(d) + "+15018", s.utc2, number);
    AddStep(working, "MJD(UT1)", kWorkUt1, "MJD(UT1) = MJD(UTC) + DUT1 / 86400 s",
            N(s.utc2) + "+" + N(s.ut1MinusUtc) + "/86400", s.ut1_2, number);
    if (s.deltaTFromTable) {
        AddStep(working, "ΔT", kWorkDeltaTTable, "", std::nullopt, s.deltaT, number);
        AddStep(working, "TT − UTC", kWorkTtMinusUt, "TT − UTC = ΔT + DUT1", N(s.deltaT) + "+" + N(s.ut1MinusUtc),
                s.ttMinusUtc, number);
    } else {
        AddStep(working, "TT − UTC", kWorkLeapSeconds, "TT − UTC = (TAI − UTC) + 32.184 s",
                N(s.ttMinusUtc - 32.184) + "+32.184", s.ttMinusUtc, number);
        if (s.pastLeapSecondTable) AddStep(working, "", kWorkPastLeapSeconds, "", std::nullopt, 0.0, WorkingStep::Kind::Note);
    }
    AddStep(working, "MJD(TT)", kWorkTt, "MJD(TT) = MJD(UTC) + (TT − UTC) / 86400 s",
            N(s.utc2) + "+" + N(s.ttMinusUtc) + "/86400", s.tt2, number);
    // The series of the IAU models: values without a formula to evaluate again.
    AddStep(working, "α", kWorkApparentRightAscension, "", std::nullopt, s.rightAscension, angleKind);
    AddStep(working, "δ", kWorkApparentDeclination, "", std::nullopt, s.declination, angleKind);
    AddStep(working, "GAST", kWorkSiderealTime, "", std::nullopt, s.siderealTime, angleKind);
    AddStep(working, "GHA", kWorkGreenwichHourAngle, "GHA = GAST − α",
            SignedText(N(s.siderealTime) + "-" + N(s.rightAscension), s.siderealTime - s.rightAscension),
            s.greenwichHourAngle, angleKind);
    const double timeOfDay = (d - std::floor(d)) * 360.0;
    AddStep(working, "E", kWorkEquationOfTime, "E = GHA − (U − 180°), U = (d − ⌊d⌋) × 360°",
            SignedText(N(s.greenwichHourAngle) + "-(" + N(timeOfDay) + "-180)",
                       s.greenwichHourAngle - (timeOfDay - 180.0)),
            s.equationOfTime, angleKind);
}

// The compact model. The recording copy (kRecording, with a working) records its steps after it
// ran; the plain one has no trace of them.
template <bool kRecording = false>
double CompactSunQuantity(SunQuantityKind kind, double day, double angle, Working* working = nullptr) {
    const double d = Store(static_cast<Extended>(day) + static_cast<Extended>(angle) / 360.0L);
    const double m = Store((d - kAnomalyEpoch) * kAnomalyRate);
    const double l = Store((d - kLongitudeEpoch) * kLongitudeRate);
    const double lambda =
        Store(std::sin(static_cast<Extended>(m)) * kCentre1 + l + std::sin(2.0L * m) * kCentre2);
    const Extended sinLambda = std::sin(static_cast<Extended>(lambda));
    if (kind == SunQuantityKind::Declination) {
        const double declination = Store(std::asin(sinLambda * kSinObliquity) * kDegreesPerRadian);
        if constexpr (kRecording) CompactDeclinationSteps(*working, day, angle, d, m, l, lambda, declination);
        return declination;
    }

    // Mean longitude minus right ascension, as the angle between the two directions.
    const double c = Store(std::cos(static_cast<Extended>(lambda)));
    const double s = Store(sinLambda * kCosObliquity);
    const Extended sinL = std::sin(static_cast<Extended>(l));
    const Extended cosL = std::cos(static_cast<Extended>(l));
    const double equationOfTime = Store(std::atan2(sinL * c - cosL * s, cosL * c + sinL * s) * kDegreesPerRadian);
    if constexpr (kRecording) CompactEquationOfTimeSteps(*working, day, angle, d, m, l, lambda, c, s, equationOfTime);
    return equationOfTime;
}

template <bool kRecording = false>
PreciseSunPosition PreciseSunAt(const SunModel& model, double day, double angle, Working* working = nullptr) {
    const double d = Store(static_cast<Extended>(day) + static_cast<Extended>(angle) / 360.0L);
    const PreciseSunPosition sun = PreciseSun(d, model.dut1Seconds);
    if constexpr (kRecording) PreciseSteps(*working, day, angle, d, sun);
    return sun;
}

}  // namespace

SunModel ChosenSunModel() {
    const SharedValues& shared = Shared();
    return {shared.preciseSun ? SunModelKind::Precise : SunModelKind::Compact, shared.dut1Seconds};
}

double SunQuantity(const SunModel& model, SunQuantityKind kind, double day, double angle) {
    if (model.kind == SunModelKind::Compact) return CompactSunQuantity(kind, day, angle);
    const PreciseSunPosition sun = PreciseSunAt(model, day, angle);
    return kind == SunQuantityKind::Declination ? sun.declination : sun.equationOfTime;
}

double SunQuantity(const SunModel& model, SunQuantityKind kind, double day, double angle, Working* working) {
    if (working == nullptr) return SunQuantity(model, kind, day, angle);
    if (model.kind == SunModelKind::Compact) return CompactSunQuantity<true>(kind, day, angle, working);
    const PreciseSunPosition sun = PreciseSunAt<true>(model, day, angle, working);
    return kind == SunQuantityKind::Declination ? sun.declination : sun.equationOfTime;
}

std::vector<SunDeclinationAndTime> SunQuantitiesOfDays(const SunModel& model, double first, int count, double angle) {
    std::vector<SunDeclinationAndTime> days;
    days.reserve(static_cast<std::size_t>(std::max(count, 0)));
    EarthEphemeris earth;
    for (int k = 0; k < count; ++k) {
        const double day = first + k;
        if (model.kind == SunModelKind::Compact) {
            days.push_back(SunQuantities(model, day, angle));
        } else {
            const PreciseSunPosition sun = PreciseSun(
                Store(static_cast<Extended>(day) + static_cast<Extended>(angle) / 360.0L), model.dut1Seconds, &earth);
            days.push_back({sun.declination, sun.equationOfTime});
        }
    }
    return days;
}

SunDeclinationAndTime SunQuantities(const SunModel& model, double day, double angle) {
    if (model.kind == SunModelKind::Compact)
        return {CompactSunQuantity(SunQuantityKind::Declination, day, angle),
                CompactSunQuantity(SunQuantityKind::EquationOfTime, day, angle)};
    const PreciseSunPosition sun = PreciseSunAt(model, day, angle);
    return {sun.declination, sun.equationOfTime};
}

double WrapAngle(bool closedAbove, double value, double lo, double hi) {
    if (!std::isfinite(value)) return value;
    // A value many turns away is first brought near by whole turns at once: stepping would
    // take too long, or not move it at all once 360 is below its precision.
    if (std::fabs(value - lo) > 1.0e6) value = lo + std::fmod(value - lo, 360.0);
    if (closedAbove) {
        while (value > hi) value -= 360.0;
        while (value <= lo) value += 360.0;
    } else {
        while (value >= hi) value -= 360.0;
        while (value < lo) value += 360.0;
    }
    return value;
}

void WrapRowValue(int row) {
    double& v = Tvar[row][0];
    v = row == kRowHour ? WrapAngle(false, v, 0.0, 360.0) : WrapAngle(true, v, -180.0, 180.0);
}

double CarryDay(double& day, double x) {
    if (x <= -180.0) {
        day += 1.0;
        return x + 360.0;
    }
    if (x > 180.0) {
        day -= 1.0;
        return x - 360.0;
    }
    return x;
}

// Adding +0.0 turns a negative zero (ceil(-0.5) * 15) into the zero that is displayed.
double ZoneStep(bool up, double x) {
    return (up ? std::ceil(x / 15.0) : std::floor(x / 15.0)) * 15.0 + 0.0;
}

bool ZoneInRange(double& zone, double lo, double hi) {
    const double k = std::floor(hi / 15.0);
    if (lo / 15.0 > k) return false;
    zone = 15.0 * k + 0.0;
    return true;
}

double HourAngleOffset(const SunModel& model, double start, double zone, double hourAngle, double longitude) {
    const Extended startX = start;
    const Extended fraction = startX - std::trunc(startX);
    const double t = Store(hourAngle + (180.0L + zone + longitude) - fraction * 360.0L);
    const double h = WrapAngle(false, t, -180.0, 180.0);
    // The equation of time hardly moves within a day: five fixed rounds settle the offset.
    const auto settle = [&](double target) {
        double o = 0.0;
        for (int round = 0; round < 5; ++round) {
            const double e = SunQuantity(model, SunQuantityKind::EquationOfTime, Store(startX + o), -zone);
            o = Store((static_cast<Extended>(target) - e) / 360.0L);
        }
        return o;
    };
    // A passage outside the window is replaced by the one a turn later or earlier.
    double before = settle(h);
    double after = before;
    if (before < -0.5) {
        after = settle(h + 360.0);
        if (after < 0.5) return after;
    } else if (before >= 0.5) {
        before = settle(h - 360.0);
        if (before >= -0.5) return before;
    } else {
        return before;  // also a NaN from non-finite arguments
    }
    // While the equation of time falls, the hour angle gains less than 360 degrees in a day
    // and a band of hour angles is not reached inside the window at all: one passage lies
    // just before it and the next just after. The window's end nearer to its passage wins.
    return -0.5 - before <= after - 0.5 ? -0.5 : std::nextafter(0.5, 0.0);
}

double FindExtremum(const SunModel& model, int which, SunQuantityKind kind, int year, SearchSteps* steps, std::vector<CoreMessage>* notes) {
    const double start = StartDay(kExtremumStarts, kind, which, year);
    if (std::isnan(start)) return start;
    double x[3] = {start - 1.0, start, start + 1.0};
    double f[3];
    for (int k = 0; k < 3; ++k) f[k] = SunQuantity(model, kind, x[k], 0.0);

    double xm = start;
    int step = 0;
    bool met = false;
    // The precise curves are less of a parabola near their extremes (the moon's monthly pull
    // on the earth adds a small wave): their search gets twice the steps.
    const int lastStep = model.kind == SunModelKind::Compact ? 5 : 11;
    for (; step <= lastStep; ++step) {
        const double a0 = Store(static_cast<Extended>(x[2] - x[1]) * f[0]);
        const double a1 = Store(static_cast<Extended>(x[0] - x[2]) * f[1]);
        const double a2 = Store(static_cast<Extended>(x[1] - x[0]) * f[2]);
        // Vertex of the parabola through the three points. The abscissas end up seconds
        // apart near 40 000: only the extended sums keep the step significant.
        const Extended num = (static_cast<Extended>(x[1]) + x[2]) * a0 + (static_cast<Extended>(x[2]) + x[0]) * a1 +
                             (static_cast<Extended>(x[0]) + x[1]) * a2;
        xm = Store(num / (static_cast<Extended>(a1) + a0 + a2) / 2.0L);
        if (std::fabs(xm - x[0]) <= 1.0e-4 || std::fabs(xm - x[1]) <= 1.0e-4 || std::fabs(xm - x[2]) <= 1.0e-4) {
            met = true;
            break;
        }
        // The point farthest from the vertex gives way to it (the first of equals stays).
        int j = 0;
        for (int k = 1; k < 3; ++k)
            if (std::fabs(xm - x[k]) > std::fabs(xm - x[j])) j = k;
        x[j] = xm;
        f[j] = SunQuantity(model, kind, xm, 0.0);
    }
    if (steps != nullptr) *steps = {met ? step + 1 : step, met};
    // The last step ran: reported even when it met the stop test.
    if (step >= lastStep) ReportSearchLimit(0, notes);
    return xm;
}

double FindCrossing(const SunModel& model, int which, SunQuantityKind kind, double value, double shift, int year, SearchSteps* steps,
                    std::vector<CoreMessage>* notes) {
    double g = StartDay(kCrossingStarts, kind, which, year);
    if (std::isnan(g)) return g;
    for (int pass = 0;; ++pass) {
        double x0 = g;
        double f0 = SunQuantity(model, kind, x0, 0.0) - value;
        double x1 = g + 1.0;
        double f1 = SunQuantity(model, kind, x1, 0.0) - value;
        double x = x1;
        bool exhausted = false;
        bool met = false;
        int step = 0;
        for (; step <= 20; ++step) {
            const Extended slope = static_cast<Extended>(f1) - f0;
            if (slope == 0.0L) {
                // A flat secant cannot move: the search ends without meeting its test.
                exhausted = true;
                break;
            }
            x = Store((static_cast<Extended>(f1) * x0 - static_cast<Extended>(f0) * x1) / slope);
            if (std::fabs(x - x0) <= 1.0e-5 || std::fabs(x - x1) <= 1.0e-5) {
                met = true;
                break;
            }
            if (std::fabs(x - x0) < std::fabs(x - x1)) {
                x1 = x;
                f1 = SunQuantity(model, kind, x, 0.0) - value;
            } else {
                x0 = x;
                f0 = SunQuantity(model, kind, x, 0.0) - value;
            }
        }
        if (steps != nullptr) *steps = {met ? step + 1 : step, met};
        if (exhausted || step >= 20) ReportSearchLimit(1, notes);
        // The search runs in universal time; the zone shift makes the instant local.
        x = Store(static_cast<Extended>(x) + static_cast<Extended>(shift) / 360.0L);
        if (pass > 0 || !std::isfinite(x) || DateOfDayNumber(x).year == year) return x;
        // The crossing fell outside the year: search the branch once more a year away. A
        // declination crossing near the December solstice slips into the previous year and
        // is found again from the next spring or autumn; the equation of time's December
        // branch slips into the next January and is searched again from the previous December.
        g += kind == SunQuantityKind::Declination ? 365.25 : -365.25;
    }
}

namespace {

// A search run as a note of the working: which search, its steps, how it stopped, the day.
[[gnu::cold, gnu::noinline]] void SearchStep(Working& working, int rule, int which, const SearchSteps& steps,
                                             double day) {
    AddStep(working, "d", rule, "", std::nullopt, day, WorkingStep::Kind::Number,
            {std::to_string(which), std::to_string(steps.run),
             WorkMsg(steps.metTest ? kWorkSearchMet : kWorkSearchExhausted)});
}

}  // namespace

DaySearch FindDays(const SunModel& model, SunQuantityKind kind, double value, double shift, int year,
                   Working* working) {
    DaySearch search;
    std::vector<CoreMessage>* notes = &search.notes;
    const auto extremum = [&](int which) {
        SearchSteps steps;
        const double day = FindExtremum(model, which, kind, year, &steps, notes);
        if (working != nullptr) [[unlikely]]
            SearchStep(*working, kWorkExtremumSearch, which, steps, day);
        return SunQuantity(model, kind, day, 0.0);
    };
    // Range test; the second extremum is searched only when the first bound holds.
    if (value > extremum(1)) return search;
    if (value < extremum(2)) return search;
    search.inRange = true;

    double d[4];
    int n = 2;
    const auto crossing = [&](int which) {
        SearchSteps steps;
        const double day = FindCrossing(model, which, kind, value, shift, year, &steps, notes);
        if (working != nullptr) [[unlikely]]
            SearchStep(*working, kWorkCrossingSearch, which, steps, day);
        return day;
    };
    auto twoSorted = [&](int first, int second) {
        d[0] = crossing(first);
        d[1] = crossing(second);
        if (d[0] > d[1]) std::swap(d[0], d[1]);
    };
    if (kind == SunQuantityKind::Declination) {
        twoSorted(1, 2);
    } else if (value < 0.0) {
        if (value >= extremum(4)) n = 4;
        else twoSorted(1, 4);
    } else {
        if (value <= extremum(3)) {
            n = 4;
        } else {
            d[0] = crossing(3);
            d[1] = crossing(4);
        }
    }
    if (n == 4) {
        for (int k = 0; k < 4; ++k) d[k] = crossing(k + 1);
        // The December branch landed in January: it comes first.
        if (d[0] > d[3]) {
            const double last = d[3];
            d[3] = d[2];
            d[2] = d[1];
            d[1] = d[0];
            d[0] = last;
        }
    }
    search.days.assign(d, d + n);
    return search;
}

}  // namespace kelvad
