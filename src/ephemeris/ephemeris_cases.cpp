// The ephemeris window's calculation cases over the rows 6..11 (or the triangle parameters
// linked to the hour angle and the declination), and the checks of its year and day.
#include "ephemeris/ephemeris_cases.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "ephemeris/solar_model.h"
#include "messages/message_tables.h"
#include "messages/working_messages.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/row_rules.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

constexpr int kUnit2 = 2;
// Unit2 messages of the cases.
enum : int {
    kMsgTooFew = 5, kMsgDeclinationRange = 6, kMsgHourAngleRange = 7, kMsgLongitudeRange = 8,
    kMsgEffectiveHourAngle = 9, kMsgNoDate = 10, kMsgHourRange = 11, kMsgFarZoneBelow = 12,
    kMsgFarZoneAbove = 13, kMsgPreviousDay = 14, kMsgNextDay = 15, kMsgEffectiveDeclination = 16,
    kMsgDeclinationOutOfRange = 17, kMsgTooMany = 18,
};

double Frac(double x) { return x - std::trunc(x); }

// 15 x the nearest whole number of hours in `degrees`; a half goes to the even neighbour
// (nearbyint in the default rounding mode).
double WholeHourZone(double hours) { return 15.0 * std::nearbyint(hours) + 0.0; }

// The hour angle that the sun has at clock time h in zone z at longitude lg on day d.
double EffectiveHourAngle(const SunModel& sun, double d, double h, double z, double lg, Working* working) {
    return WrapAngle(true, SunQuantity(sun, SunQuantityKind::EquationOfTime, d, h - z, working) + (h - z - 180.0 - lg),
                     -180.0, 180.0);
}

// The hour angle H = E + (U − 180°) − Lon (U universal time, Lon longitude, west positive), or
// the longitude Lon = E + (U − 180°) − H, as the working writes it, with the turns that brought
// it into (−180°, 180°]. `other` is the longitude or the hour angle given.
[[gnu::cold, gnu::noinline]] void HourAngleStep(Working& working, bool longitude, double e, double u, double other,
                                                double value) {
    const double raw = e + (u - 180.0 - other);
    const double turns = std::nearbyint((value - raw) / 360.0);
    std::string substituted = ExactNumber(e) + "+(" + ExactNumber(u) + "-180-" + ExactNumber(other) + ")";
    if (turns != 0.0) substituted += "+360*" + ExactNumber(turns);
    working.push_back(WorkingStep{longitude ? "Lon" : "H",
                                  CoreMessage{kWorkingUnit, longitude ? kWorkLongitude : kWorkHourAngle,
                                              MessageKind::Information, -1, {}},
                                  longitude ? "Lon = E + (U − 180°) − H" : "H = E + (U − 180°) − Lon",
                                  std::move(substituted), value, WorkingStep::Kind::Angle});
}

// One run of a case: the values read from the rows, and what the case writes and says, recorded
// in order. A case that offers days runs once per day: `chosen` is the day this run takes; the
// events before the offer are kept from the first run only.
struct Case {
    int mask;
    int year;
    SunModel sun;
    int ah;  // the row of the hour angle
    int dc;  // the row of the declination
    double D, H, Z, L, A, delta;
    EphemerisResult& result;
    std::size_t chosen = 0;
    std::vector<EphemerisEvent>* sink = nullptr;  // where the events go now; none: dropped
    bool explain = false;                         // the working is asked
    Working* work = nullptr;                      // where the working goes now; none: not recorded

    bool Has(int bit) const { return (mask & bit) != 0; }
    double Dec(double t, double a) const { return SunQuantity(sun, SunQuantityKind::Declination, t, a, work); }
    double Eot(double t, double a) const { return SunQuantity(sun, SunQuantityKind::EquationOfTime, t, a, work); }
    // Writes the hour angle at universal time u and longitude lg from the equation of time e
    // (or the longitude into kRowLongitude, lg then being the hour angle).
    void WriteHourAngle(int row, double e, double u, double lg) const {
        const double value = Write(row, e + (u - 180.0 - lg), true);
        if (work != nullptr) [[unlikely]]
            HourAngleStep(*work, row == kRowLongitude, e, u, lg, value);
    }

    void Record(EphemerisEvent event) const {
        if (sink) sink->push_back(std::move(event));
    }
    // Writes a row, wrapped when asked: to (-180, 180], the hour to [0, 360).
    double Write(int row, double value, bool wrap = false) const {
        if (wrap) value = row == kRowHour ? WrapAngle(false, value, 0.0, 360.0) : WrapAngle(true, value, -180.0, 180.0);
        Record(EphemerisEvent{row, value, {}, false});
        return value;
    }
    static std::string Text(int row, double value) { return ValToStr(NotationOf(row), 6, value); }
    static std::string Unit(int row) { return UnitLabel(RowUnit[row]); }
    void Say(int message, MessageKind kind, const std::vector<std::string>& args) const {
        Record(EphemerisEvent{-1, 0.0, CoreMessage{kUnit2, message, kind, -1, args}, false});
    }
    void Inform(int message, const std::vector<std::string>& args) const {
        Say(message, MessageKind::Information, args);
    }
    void Fail(int message) const { Say(message, MessageKind::Error, {}); }

    // The days of the year on which the quantity takes `value`: the search's reports and the
    // offer are recorded by the first run; this run goes on with its own day. False when no day
    // of the year has the value.
    bool ChooseDay(SunQuantityKind kind, double& day, double value, double shift) {
        const DaySearch search = FindDays(sun, kind, value, shift, year, work);
        for (const CoreMessage& note : search.notes) Record(EphemerisEvent{-1, 0.0, note, true});
        if (!search.inRange || search.days.empty()) return false;
        if (!result.dayOffer) {
            result.dayOffer = search.days;
            result.afterChoice.resize(search.days.size());
            if (explain) result.workingAfterChoice.resize(search.days.size());
        }
        day = search.days[std::min(chosen, search.days.size() - 1)];
        sink = chosen < result.afterChoice.size() ? &result.afterChoice[chosen] : nullptr;
        work = explain && chosen < result.workingAfterChoice.size() ? &result.workingAfterChoice[chosen] : nullptr;
        return true;
    }

    void EffectiveHourAngleMessage(double day, double zone) const {
        Inform(kMsgEffectiveHourAngle, {Text(ah, EffectiveHourAngle(sun, day, H, zone, L, work)), Unit(ah)});
    }
    void EffectiveDeclinationMessage(double t, double a) const {
        Inform(kMsgEffectiveDeclination, {Text(dc, Dec(t, a)), Unit(dc)});
    }
    // Found in universal time: in a zone far east or west the local date is the day before
    // or after. `clock` is the time of day of the instant, in degrees.
    void OtherDayMessage(double clock) const {
        if (clock < 180.0) {
            Inform(kMsgPreviousDay, {Text(kRowZone, ZoneStep(false, -clock))});
        } else {
            Inform(kMsgNextDay, {Text(kRowZone, ZoneStep(true, 360.0 - clock))});
        }
    }
};

using CaseRun = void (*)(Case&);

// ---- Day known, neither declination nor both hour and zone ---------------------------------

// The declination is taken at one instant of the day; the bounds cover what the missing data
// leave open.
struct DayOnlyCase {
    int known;  // which of hour and zone are known
    double (*at)(double h, double z);
    double (*bound1)(double h, double z);
    double (*bound2)(double h, double z);
};
constexpr DayOnlyCase kDayOnlyCases[] = {
    // Noon universal time; the whole local day in any zone from -12 to +12 hours.
    {0, [](double, double) { return 180.0; }, [](double, double) { return -180.0; },
     [](double, double) { return 540.0; }},
    // The hour read as universal time; that clock hour in any such zone.
    {kBitHour, [](double h, double) { return h; }, [](double h, double) { return h - 180.0; },
     [](double h, double) { return h + 180.0; }},
    // Local noon; the whole local day in the given zone.
    {kBitZone, [](double, double z) { return 180.0 - z; }, [](double, double z) { return -z; },
     [](double, double z) { return 360.0 - z; }},
};

void DeclinationOfTheDay(Case& c) {
    for (const DayOnlyCase& k : kDayOnlyCases) {
        if ((c.mask & (kBitHour | kBitZone)) != k.known) continue;
        c.Write(c.dc, c.Dec(c.D, k.at(c.H, c.Z)));
        const double b1 = c.Dec(c.D, k.bound1(c.H, c.Z));
        const double b2 = c.Dec(c.D, k.bound2(c.H, c.Z));
        c.Inform(kMsgDeclinationRange,
                     {Case::Text(c.dc, std::min(b1, b2)), Case::Text(c.dc, std::max(b1, b2)), Case::Unit(c.dc)});
        return;
    }
}

// ---- Day, hour and zone known: the instant is known ----------------------------------------

void InstantKnown(Case& c) {
    const double u = c.H - c.Z;  // universal time
    if (c.Has(kBitLongitude)) c.WriteHourAngle(c.ah, c.Eot(c.D, u), u, c.L);
    if (c.Has(kBitHourAngle)) c.WriteHourAngle(kRowLongitude, c.Eot(c.D, u), u, c.A);
    c.Write(c.dc, c.Dec(c.D, u));
}

// ---- Day, longitude and hour angle known ---------------------------------------------------

void HourAngleOnTheDay(Case& c) {
    double z = 0.0;
    double o = 0.0;
    if (c.Has(kBitHour)) {
        // The instant is the given hour: the zone is what makes the hour angle come then.
        o = HourAngleOffset(c.sun, c.D + c.H / 360.0, 0.0, c.A, c.L);
        z = WholeHourZone(-24.0 * o);
        c.Write(kRowZone, z);
        o = c.H / 360.0 - 0.5;
    } else if (c.Has(kBitZone)) {
        z = c.Z;
        o = HourAngleOffset(c.sun, c.D + 0.5, z, c.A, c.L);
    } else {
        o = HourAngleOffset(c.sun, c.D + 0.5, 0.0, c.A, c.L);
    }
    c.Write(c.dc, c.Dec(c.D + 0.5 + o, -z));
    if (c.Has(kBitZone)) {
        c.Write(kRowHour, (o + 0.5) * 360.0);
    } else if (c.Has(kBitHour)) {
        c.EffectiveHourAngleMessage(c.D, z);
    } else if (o < 0.0) {
        // The instant is in universal time; far east the local date is the next day.
        c.Inform(kMsgFarZoneBelow, {Case::Text(c.dc, c.Dec(c.D + 1.5 + o, 0.0)), Case::Unit(c.dc),
                                        Case::Text(kRowZone, ZoneStep(false, -(o + 0.5) * 360.0))});
    } else {
        c.Inform(kMsgFarZoneAbove, {Case::Text(c.dc, c.Dec(c.D - 0.5 + o, 0.0)), Case::Unit(c.dc),
                                        Case::Text(kRowZone, ZoneStep(true, (0.5 - o) * 360.0))});
    }
}

// ---- No day, no declination: the year's range of the equation of time ---------------------

struct YearRange {
    double eMin;
    double eMax;
};
YearRange EquationOfTimeRange(const Case& c) {
    std::vector<CoreMessage> notes;
    const double eMin = c.Eot(FindExtremum(c.sun, 2, SunQuantityKind::EquationOfTime, c.year, nullptr, &notes), 0.0);
    const double eMax = c.Eot(FindExtremum(c.sun, 1, SunQuantityKind::EquationOfTime, c.year, nullptr, &notes), 0.0);
    for (const CoreMessage& note : notes) c.Record(EphemerisEvent{-1, 0.0, note, true});
    return {eMin, eMax};
}

// Hour, zone, longitude and hour angle tied by the relation with an unknown equation of
// time: the result is written for a zero equation of time and the message gives its range.
struct RangeCase {
    int mask;
    int row;  // the row written; -1 for the hour-angle row
    int message;
    double (*value)(const Case& c);
    bool hourBounds;  // the bounds are clock times, wrapped into a day
};
constexpr RangeCase kRangeCases[] = {
    {kBitHour | kBitZone | kBitLongitude, -1, kMsgHourAngleRange,
     [](const Case& c) { return c.H - c.Z - 180.0 - c.L; }, false},
    {kBitHour | kBitZone | kBitHourAngle, kRowLongitude, kMsgLongitudeRange,
     [](const Case& c) { return (c.H - c.Z - 180.0) - c.A; }, false},
    {kBitZone | kBitLongitude | kBitHourAngle, kRowHour, kMsgHourRange,
     [](const Case& c) { return c.A + 180.0 + c.Z + c.L; }, true},
};

void RangeOverTheYear(Case& c) {
    const YearRange e = EquationOfTimeRange(c);
    for (const RangeCase& k : kRangeCases) {
        if (k.mask != c.mask) continue;
        const int row = k.row < 0 ? c.ah : k.row;
        const double v = DisplayValOf(row, c.Write(row, k.value(c), true));
        double lo = v + e.eMin, hi = v + e.eMax;
        if (k.hourBounds) {
            lo = WrapAngle(false, v - e.eMax, 0.0, 360.0);
            hi = WrapAngle(false, v - e.eMin, 0.0, 360.0);
        }
        c.Inform(k.message, {Case::Text(row, lo), Case::Text(row, hi), Case::Unit(row)});
        return;
    }
}

// Hour, longitude and hour angle (and the zone): the equation of time is known, and with it
// the days on which it has that value.
void DayFromEquationOfTime(Case& c) {
    const YearRange e = EquationOfTimeRange(c);
    // The zone the relation gives with a zero equation of time.
    const double z0 = WrapAngle(true, c.H - 180.0 - c.L - c.A, -180.0, 180.0);
    double z = c.Z;
    if (!c.Has(kBitZone) && !ZoneInRange(z, e.eMin + z0, e.eMax + z0)) {
        z = e.eMax + z0 + 1.0;  // no day reaches it: the choice below fails
    }
    double t = 0.0;
    if (!c.ChooseDay(SunQuantityKind::EquationOfTime, t, z - z0, z)) {
        c.Fail(kMsgNoDate);
        return;
    }
    CarryDay(t, c.H - Frac(t) * 360.0);
    const double day = std::floor(t);
    c.Write(kRowDay, day);
    if (!c.Has(kBitZone)) c.Write(kRowZone, z);
    c.Write(c.dc, c.Dec(day, c.H - z));
    c.EffectiveHourAngleMessage(day, z);
}

// ---- Declination known, no day -------------------------------------------------------------

// Neither both longitude and hour angle: the day of the declination, then what the hour, the
// zone and the longitude or hour angle give on it.
void DayFromDeclination(Case& c) {
    double z = c.Has(kBitZone) ? c.Z : 0.0;
    double t = 0.0;
    if (!c.ChooseDay(SunQuantityKind::Declination, t, c.delta, z)) {
        c.Fail(kMsgDeclinationOutOfRange);
        return;
    }
    // t is the local instant (zone z) of the chosen crossing.
    if (c.Has(kBitHour) && !c.Has(kBitZone)) {
        z = WholeHourZone((c.H - Frac(t) * 360.0) / 15.0);
        z = CarryDay(t, z);
        c.Write(kRowZone, z);
        t = std::floor(t) + c.H / 360.0;
    } else if (c.Has(kBitHour)) {
        CarryDay(t, c.H - Frac(t) * 360.0);
        t = std::floor(t) + c.H / 360.0;
    }
    c.Write(kRowDay, std::floor(t));
    const double clock = Frac(t) * 360.0;
    if (c.Has(kBitZone) && !c.Has(kBitHour)) c.Write(kRowHour, clock);
    if (c.Has(kBitLongitude)) c.WriteHourAngle(c.ah, c.Eot(t, -z), clock - z, c.L);
    if (c.Has(kBitHourAngle)) c.WriteHourAngle(kRowLongitude, c.Eot(t, -z), clock - z, c.A);
    if (!c.Has(kBitHour) && !c.Has(kBitZone)) {
        c.OtherDayMessage(clock);
    } else if (c.Has(kBitHour)) {
        c.EffectiveDeclinationMessage(t, -z);
    }
}

// Declination, longitude and hour angle: the day of the declination, and on it the instant at
// which the sun has the hour angle.
void DayFromDeclinationAndHourAngle(Case& c) {
    double z = c.Has(kBitZone) ? c.Z : 0.0;
    double t = 0.0;
    if (!c.ChooseDay(SunQuantityKind::Declination, t, c.delta, z)) {
        c.Fail(kMsgDeclinationOutOfRange);
        return;
    }
    const double o = HourAngleOffset(c.sun, t, z, c.A, c.L);
    double clock = 0.0;
    double day = 0.0;
    if (c.Has(kBitHour)) {
        z = WholeHourZone((c.H - Frac(t + o) * 360.0) / 15.0);
        z = CarryDay(t, z);
        day = std::floor(t + o);
        c.Write(kRowDay, day);
        c.Write(kRowZone, z);
        c.EffectiveHourAngleMessage(day, z);
        clock = c.H;
    } else {
        day = std::floor(t + o);
        c.Write(kRowDay, day);
        clock = Frac(t + o) * 360.0;
    }
    if (!c.Has(kBitHour) && !c.Has(kBitZone)) c.OtherDayMessage(clock);
    if (c.Has(kBitZone)) c.Write(kRowHour, clock);
    c.EffectiveDeclinationMessage(day, clock - z);
}

void TooFew(Case& c) { c.Fail(kMsgTooFew); }

// ---- The table of cases --------------------------------------------------------------------

constexpr std::uint64_t Masks(std::initializer_list<int> masks) {
    std::uint64_t set = 0;
    for (int m : masks) set |= std::uint64_t{1} << m;
    return set;
}

struct CaseGroup {
    std::uint64_t masks;
    CaseRun run;
};
// Every mask not listed has too many data: the day with the declination, or all of hour,
// zone, longitude and hour angle with either of them.
constexpr CaseGroup kCases[] = {
    {Masks({0, 2, 4, 6, 8, 10, 12, 16, 18, 20, 24}), TooFew},
    {Masks({1, 9, 17, 3, 11, 19, 5, 13, 21}), DeclinationOfTheDay},
    {Masks({7, 15, 23}), InstantKnown},
    {Masks({25, 27, 29}), HourAngleOnTheDay},
    {Masks({14, 22, 28}), RangeOverTheYear},
    {Masks({26, 30}), DayFromEquationOfTime},
    {Masks({32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54}), DayFromDeclination},
    {Masks({56, 58, 60}), DayFromDeclinationAndHourAngle},
};

const CaseGroup* GroupOf(int mask) {
    if (mask < 0 || mask > 63) return nullptr;
    for (const CaseGroup& g : kCases)
        if ((g.masks >> mask) & 1) return &g;
    return nullptr;
}

// The year box is read as a date's year would be: digits only, with an optional sign.
struct IntegerText {
    bool integer = false;
    bool negative = false;
    std::string digits;  // without leading zeros ("0" for zero)
};
IntegerText ReadInteger(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    IntegerText r;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        r.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return r;
    for (char ch : text)
        if (ch < '0' || ch > '9') return r;
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    r.integer = true;
    r.digits = std::string(text);
    if (r.digits == "0") r.negative = false;
    return r;
}

std::string FourDigits(int year) {
    std::string s = std::to_string(year);
    return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
}

}  // namespace

int HourAngleRow() {
    const int link = Config().link[kLinkAH];
    return link >= 0 && link < kTriangleRows ? link : static_cast<int>(kRowHourAngle);
}

int DeclinationRow() {
    const int link = Config().link[kLinkDC];
    return link >= 0 && link < kTriangleRows ? link : static_cast<int>(kRowDeclination);
}

bool EphemerisKnown(int row) { return row < kTriangleRows ? Tbol2[row] : Tbol[row]; }

int EphemerisMask() {
    int mask = 0;
    if (Tbol[kRowDay]) mask |= kBitDay;
    if (Tbol[kRowHour]) mask |= kBitHour;
    if (Tbol[kRowZone]) mask |= kBitZone;
    if (Tbol[kRowLongitude]) mask |= kBitLongitude;
    if (EphemerisKnown(HourAngleRow())) mask |= kBitHourAngle;
    if (EphemerisKnown(DeclinationRow())) mask |= kBitDeclination;
    return mask;
}

bool TooFewEphemerisData(int mask) {
    const CaseGroup* g = GroupOf(mask);
    return g && g->run == TooFew;
}

EphemerisInput EphemerisInputOfRows(int mask, int year, const SunModel& sun) {
    EphemerisInput in;
    in.mask = mask;
    in.year = year;
    in.sun = sun;
    in.hourAngleRow = HourAngleRow();
    in.declinationRow = DeclinationRow();
    in.day = Tvar[kRowDay][0];
    in.hour = Tvar[kRowHour][0];
    in.zone = Tvar[kRowZone][0];
    in.longitude = Tvar[kRowLongitude][0];
    in.hourAngle = DisplayVal(in.hourAngleRow);
    in.declination = DisplayVal(in.declinationRow);
    return in;
}

EphemerisResult ComputeEphemeris(const EphemerisInput& in) {
    EphemerisResult result;
    const CaseGroup* g = GroupOf(in.mask);
    // A case that offers days runs once more for each day after the first.
    for (std::size_t run = 0; run == 0 || (result.dayOffer && run < result.dayOffer->size()); ++run) {
        Case c{in.mask, in.year, in.sun, in.hourAngleRow, in.declinationRow, in.day, in.hour, in.zone, in.longitude,
               in.hourAngle, in.declination, result, run, run == 0 ? &result.events : nullptr,
               in.working, in.working && run == 0 ? &result.working : nullptr};
        if (!g) {
            c.Fail(kMsgTooMany);
            break;
        }
        g->run(c);
    }
    return result;
}

YearCheck CheckYearText(std::string_view text, int currentYear) {
    YearCheck r;
    const IntegerText n = ReadInteger(text);
    int y = currentYear;
    if (n.integer) {
        // A negative year or one of more than four digits forms no date.
        if (n.negative || n.digits.size() > 4) {
            r.noDate = true;
            return r;
        }
        y = std::stoi(n.digits);
        // One or two digits name the year with those last digits among the 100 years that
        // begin 50 years before the current one.
        if (n.digits.size() <= 2) {
            const int first = currentYear - 50;
            y = first + ((y - first) % 100 + 100) % 100;
        }
    }
    r.text = FourDigits(y);
    if (y < 1900) {
        r.message = 3;
        r.text = FourDigits(currentYear);
    } else if (y > 2099) {
        r.message = 4;
        r.text = FourDigits(currentYear);
    }
    return r;
}

int YearOfText(std::string_view text) {
    const IntegerText n = ReadInteger(text);
    if (!n.integer || n.negative || n.digits.size() > 4) return 0;
    const int y = std::stoi(n.digits);
    return y >= 1 ? y : 0;
}

bool PutDayInYear(std::string_view yearText) {
    if (YearOfText(yearText) == 0) return false;
    RowNotation notation = NotationOf(kRowDay);
    notation.unit = kDateUnit;
    notation.yearText = std::string(yearText);
    const ReadResult r = StrToVal(FormatDate(Tvar[kRowDay][0], Msg(1, 28)), notation);
    if (r.failed) return false;
    Tvar[kRowDay][0] = r.value;
    return true;
}

std::string YearFormsNoDateText(std::string_view yearText) {
    return FormatMsg(Msg(2, kMsgYearFormsNoDate), {std::string(yearText)});
}

std::string DayNotInYearText(std::string_view yearText) {
    return FormatMsg(Msg(2, kMsgDayNotInYear), {FormatDate(Tvar[kRowDay][0], Msg(1, 28)), std::string(yearText)});
}

}  // namespace kelvad
