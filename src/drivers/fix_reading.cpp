// Reading the entries of the window "Point astronomique" (see fix_reading.h).
#include "drivers/fix_reading.h"

#include <cmath>

#include "messages/fix_messages.h"
#include "messages/message_tables.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

const std::string& FixMsg(int index) { return Msg(kFixUnit, index); }

CoreMessage Fault(int index, std::vector<std::string> args) {
    return CoreMessage{kFixUnit, index, MessageKind::Error, -1, std::move(args)};
}

// Empty text counts as blank too, since it has no character other than space or tab.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// An angle in degrees, decimal or sexagesimal ("35.5", "35°30"), as every angle row reads it.
std::optional<double> Angle(const std::string& text) {
    const ReadResult r = SexaToVal(text, Msg(1, 50));
    // A blank text yields no value whatever SexaToVal returns for it.
    if (Blank(text) || r.failed) return std::nullopt;
    return r.value;
}

// Hours, "14", "14:30" or "14:30:15".
std::optional<double> Hours(const std::string& text) {
    const ReadResult r = SexaToVal(text, ":");
    if (Blank(text) || r.failed) return std::nullopt;
    return r.value;
}

std::optional<double> Number(const std::string& text) {
    const ReadResult r = DecimalNumber(text);
    // Besides blank and unparsed text, infinite and NaN values are refused.
    if (Blank(text) || r.failed || !std::isfinite(r.value)) return std::nullopt;
    return r.value;
}

// A date "d/m/yyyy" that the calendar has.
bool ReadDate(const std::string& text, SunSight& sight) {
    int numbers[3] = {0, 0, 0};
    int count = 0;
    bool digits = false;
    long long current = 0;
    for (const char c : text) {
        // Spaces are skipped wherever they stand, so "1 2/3/2020" reads day 12.
        if (c == ' ') continue;
        if (c >= '0' && c <= '9') {
            current = current * 10 + (c - '0');
            // The cap keeps each part small enough for the cast to int; "100000/1/2000" is refused
            // here.
            if (current > 99999) return false;
            digits = true;
        } else if (c == '/' && digits && count < 2) {
            numbers[count++] = static_cast<int>(current);
            current = 0;
            digits = false;
        } else {
            return false;
        }
    }
    // Exactly three numbers are needed; "12/3" stops here. The calendar check then refuses e.g.
    // "31/4/2023", since April has 30 days.
    if (!digits || count != 2) return false;
    numbers[2] = static_cast<int>(current);
    const int day = numbers[0], month = numbers[1], year = numbers[2];
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    sight.day = day;
    sight.month = month;
    sight.year = year;
    return true;
}

// The sight's fields in their order on the row, each read and checked as its row of the sun
// altitude or ephemeris window would be; an empty collimation or eye height is 0.
std::optional<CoreMessage> ReadSight(int index, const SightTexts& t, SunSight& s) {
    const auto bad = [index](int column, const std::string& text) {
        return Fault(kFixBadSightValue, {SightName(index), FixMsg(column), text});
    };
    if (!ReadDate(t.date, s)) return bad(kFixColumnDate, t.date);
    const std::optional<double> time = Hours(t.time);
    // The time must lie in [0, 24): "24:00" is refused.
    if (!time || *time < 0 || *time >= 24) return bad(kFixColumnTime, t.time);
    s.time = *time;
    const std::optional<double> zone = Hours(t.zone);
    // The zone is read in hours but checked as the zone row checks it, in degrees: 2 hours is
    // checked as 30.
    if (!zone || AuxiliaryValueRejected(kRowZone, *zone * 15)) return bad(kFixColumnZone, t.zone);
    s.zone = *zone;
    const std::optional<double> hi = Angle(t.instrument);
    if (!hi || AuxiliaryValueRejected(kRowInstrument, *hi)) return bad(kFixColumnInstrument, t.instrument);
    s.instrument = *hi;
    // Only limb items 0, 1 and 2 are accepted; the refused value is shown as its number.
    if (t.limbItem < 0 || t.limbItem > 2) return bad(kFixColumnLimb, std::to_string(t.limbItem));
    s.limbItem = t.limbItem;
    // A blank collimation means 0, which still goes through the row's check.
    const std::optional<double> co = Blank(t.collimation) ? std::optional<double>(0) : Angle(t.collimation);
    if (!co || AuxiliaryValueRejected(kRowCollimation, *co)) return bad(kFixColumnCollimation, t.collimation);
    s.collimation = *co;
    const std::optional<double> eye = Blank(t.eyeHeight) ? std::optional<double>(0) : Number(t.eyeHeight);
    if (!eye || AuxiliaryValueRejected(kRowEyeHeight, *eye)) return bad(kFixColumnEye, t.eyeHeight);
    s.eyeHeight = *eye;
    return std::nullopt;
}

}  // namespace

// Sights are counted from 0 in the code and from 1 in the text.
std::string SightName(int index) { return FormatMsg(FixMsg(kFixSightName), {std::to_string(index + 1)}); }

FixReading ReadFixTexts(const FixTexts& texts) {
    FixReading reading;
    // The lambda stores the fault and returns a copy of the reading, so each refusal is a one-line
    // return.
    const auto bad = [&reading](int label, const std::string& text) {
        reading.fault = Fault(kFixBadValue, {FixMsg(label), text});
        return reading;
    };
    FixInput in;
    const std::optional<double> latitude = Angle(texts.latitude);
    // Latitudes of 90° or more in magnitude are refused, so the poles themselves are excluded.
    if (!latitude || std::fabs(*latitude) >= 90) return bad(kFixLatitude, texts.latitude);
    in.latitude = *latitude;
    const std::optional<double> longitude = Angle(texts.longitude);
    if (!longitude || AuxiliaryValueRejected(kRowLongitude, *longitude)) return bad(kFixLongitude, texts.longitude);
    in.longitude = *longitude;
    // Course and speed must both be given or both be blank; either one alone is a fault.
    if (Blank(texts.course) != Blank(texts.speed)) {
        reading.fault = Fault(kFixSpeedWithoutCourse, {});
        return reading;
    }
    if (!Blank(texts.course)) {
        const std::optional<double> course = Angle(texts.course);
        // The course may be anywhere from 0 to 360 inclusive, and the speed may be zero but not
        // negative.
        if (!course || *course < 0 || *course > 360) return bad(kFixCourse, texts.course);
        const std::optional<double> speed = Number(texts.speed);
        if (!speed || *speed < 0) return bad(kFixSpeed, texts.speed);
        in.course = *course;
        in.speed = *speed;
    }
    if (texts.sights.empty()) {
        reading.fault = Fault(kFixNoSightRow, {});
        return reading;
    }
    for (std::size_t i = 0; i < texts.sights.size(); ++i) {
        SunSight s;
        // The first faulty sight ends the reading; sights read before it are dropped with the
        // unfinished input.
        if (std::optional<CoreMessage> fault = ReadSight(static_cast<int>(i), texts.sights[i], s)) {
            reading.fault = std::move(fault);
            return reading;
        }
        in.sights.push_back(s);
    }
    // The input is set only after every check passed, so a reading holds either a fault or an
    // input, never both.
    reading.input = std::move(in);
    return reading;
}

}  // namespace kelvad
