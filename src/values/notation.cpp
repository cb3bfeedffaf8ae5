// Reading and writing values in the units of the rows: decimal and sexagesimal numbers,
// the unit table's conversions, the general number format, clock texts and dates.
#include "values/notation.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <optional>
#include <cstdint>
#include <ctime>
#include <numbers>

#include "messages/message_tables.h"

namespace kelvad {
namespace {

double gUserRadius = 1.0;
TodayProvider gToday = nullptr;

constexpr double kPi = std::numbers::pi;
// Lengths on the sphere: one metre is one ten-millionth of a quarter circle.
constexpr double kDegPerMetre = 0.000009;
constexpr double kDegPerKm = 0.009;
constexpr double kDegPerYard = 0.0000082296;
constexpr double kDegPerMile = 0.014484096;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

CivilDate LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

CivilDate Today() { return gToday ? gToday() : LocalToday(); }

// Days from 1 March of year 0 style civil arithmetic (proleptic Gregorian calendar).
long long DaysFromCivil(long long y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

const long long kEpochDays = DaysFromCivil(1899, 12, 30);

// The numbers of a typed date: digits separated by "/", blanks ignored. At most three
// numbers, none empty; a number of more than nine digits is refused before it can overflow.
bool ReadDateNumbers(std::string_view text, int numbers[3], int& count) {
    count = 0;
    long long current = 0;
    int digits = 0;
    bool any = false;
    for (char c : text) {
        if (c == ' ') continue;
        if (IsDigit(c)) {
            if (++digits > 9) return false;
            current = current * 10 + (c - '0');
            any = true;
        } else if (c == '/') {
            if (!any || count == 3) return false;
            numbers[count++] = static_cast<int>(current);
            current = 0;
            digits = 0;
            any = false;
        } else {
            return false;
        }
    }
    if (!any || count == 3) return false;
    numbers[count++] = static_cast<int>(current);
    return true;
}

// The year of the ephemeris window's year box, as the date reader sees it.
bool ReadYearText(std::string_view text, int& year) {
    int numbers[3];
    int count = 0;
    if (!ReadDateNumbers(text, numbers, count) || count != 1) return false;
    if (numbers[0] < 1 || numbers[0] > 9999) return false;
    year = numbers[0];
    return true;
}

// A typed date is day and month (the month defaults to the current one) of the year in
// the year box. A typed year is replaced by that year, so the day and month are tested in it.
ReadResult ReadDate(std::string_view text, std::string_view yearText) {
    int numbers[3];
    int count = 0;
    int year = 0;
    if (!ReadDateNumbers(text, numbers, count) || !ReadYearText(yearText, year)) return {};
    const int day = numbers[0];
    const int month = count >= 2 ? numbers[1] : Today().month;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return {};
    return {false, DayNumber(year, month, day)};
}

std::string ToChars(double x, std::chars_format format, int precision) {
    if (format == std::chars_format::fixed) return FixedText(x, precision);
    char buf[512];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, format, precision);
    if (ec != std::errc()) return {};
    return std::string(buf, end);
}

std::string TwoDigits(long long n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

std::string ExponentForm(double x, int precision) {
    std::string s = ToChars(x, std::chars_format::scientific, precision > 0 ? precision - 1 : 0);
    const auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    bool negative = false;
    std::size_t i = 0;
    if (i < exponent.size() && (exponent[i] == '+' || exponent[i] == '-')) negative = exponent[i++] == '-';
    while (i + 1 < exponent.size() && exponent[i] == '0') ++i;
    return mantissa + "E" + (negative ? "-" : "") + exponent.substr(i);
}

}  // namespace

double UserRadius() { return gUserRadius; }
void SetUserRadius(double radius) { gUserRadius = radius > 0 && std::isfinite(radius) ? radius : 1.0; }
void SetTodayProvider(TodayProvider provider) { gToday = provider; }

ReadResult DecimalNumber(std::string_view text) {
    std::string_view s = TrimBlanks(text);
    if (s.empty()) return {};
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    int digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            ++digits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return {};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t expStart = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == expStart) return {};
    }
    if (i != s.size()) return {};
    // from_chars takes no leading "+"; it is locale-independent, unlike strtod.
    if (s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value)) return {};
    return {false, value};
}

ReadResult SexaToVal(std::string_view text, std::string_view separator) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    double divisor = 1;
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
        divisor = -1;
    }
    // A text with no part at all (empty, or a lone "-") is no number.
    if (text.empty()) return {};
    double value = 0;
    while (!text.empty()) {
        const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
        const std::string_view part = text.substr(0, at);
        const ReadResult r = DecimalNumber(part);
        if (r.failed) return {};
        value += r.value / divisor;
        divisor *= 60;
        text.remove_prefix(at == std::string_view::npos ? text.size() : at + separator.size());
    }
    if (!std::isfinite(value)) return {};
    return {false, value};
}

ReadResult StrToVal(std::string_view text, const RowNotation& row) {
    const double radius = UserRadius();
    ReadResult r;
    switch (row.unit) {
        case kUnitDeg:
        case kUnitDms:
            r = SexaToVal(text, Msg(1, 50));
            break;
        case kUnitHour:
            r = SexaToVal(text, ":");
            r.value *= 15;
            break;
        case kUnitHourAngle:
            r = SexaToVal(text, ":");
            r.value = r.value * 15 - 180;
            // An angle counted from 0 to 360 (sign code 2 or -2) takes no negative value.
            if (r.value < 0 && row.row >= 3 && row.row <= 5 && (row.signCode == 2 || row.signCode == -2))
                r.value += 360;
            break;
        case kDateUnit:
            r = ReadDate(text, row.yearText);
            break;
        case kUnitRad: case kUnitGrad: case kUnitMetre: case kUnitKm: case kUnitNauticalMile:
        case kUnitArc: case kUnitChord: case kUnitYard: case kUnitMile: {
            r = DecimalNumber(text);
            const double x = r.value;
            switch (row.unit) {
                case kUnitRad: r.value = x * 180 / kPi; break;
                case kUnitGrad: r.value = x * 0.9; break;
                case kUnitMetre: r.value = x * kDegPerMetre; break;
                case kUnitKm: r.value = x * kDegPerKm; break;
                case kUnitNauticalMile: r.value = x / 60; break;
                case kUnitArc: r.value = x / radius * 180 / kPi; break;
                case kUnitChord: {
                    const double y = x / 2 / radius;
                    if (y > 1 || y < -1) return {};
                    r.value = 2 * std::asin(y) * 180 / kPi;
                    break;
                }
                case kUnitYard: r.value = x * kDegPerYard; break;
                case kUnitMile: r.value = x * kDegPerMile; break;
                default: break;
            }
            break;
        }
        default:
            return {};
    }
    if (r.failed || !std::isfinite(r.value)) return {};
    return r;
}

std::optional<double> DecimalValueInUnit(const RowNotation& row, double value) {
    const double v = value;
    const double radius = UserRadius();
    switch (row.unit) {
        case kUnitDeg:
        case kUnitDms: return v;
        case kUnitRad: return v * kPi / 180;
        case kUnitGrad: return v / 0.9;
        case kUnitMetre: return v / kDegPerMetre;
        case kUnitKm: return v / kDegPerKm;
        case kUnitNauticalMile: return v * 60;
        case kUnitArc: return v * kPi / 180 * radius;
        case kUnitChord: return 2 * radius * std::sin(v / 2 * kPi / 180);
        case kUnitYard: return v / kDegPerYard;
        case kUnitMile: return v / kDegPerMile;
        default: return std::nullopt;
    }
}

std::string ValToStr(const RowNotation& row, int precision, double value) {
    const double v = value;
    switch (row.unit) {
        case kUnitDms: return SexaFormat(v);
        case kUnitHour: {
            const std::string sign = v < 0 ? "-" : "";
            return sign + ClockText(std::fabs(v) / 360, row.row != 8);
        }
        case kUnitHourAngle: return ClockText(v / 360 + 0.5, true);
        case kDateUnit: return FormatDate(v, precision == 0 ? Msg(1, 29) : Msg(1, 28));
        default: {
            const std::optional<double> decimal = DecimalValueInUnit(row, v);
            return decimal ? GeneralFormat(*decimal, precision) : std::string();
        }
    }
}

int UnitIndex(std::string_view label) {
    for (int n = 0; n < kUnitCount; ++n)
        if (Msg(1, 31 + n) == label) return n;
    return -1;
}

int FirstUnit(const std::vector<std::string>& items) { return items.empty() ? kNoUnit : UnitIndex(items.front()); }

std::string UnitLabel(int unit) { return unit >= 0 && unit < kUnitCount ? Msg(1, 31 + unit) : std::string(); }

std::string UnitHint(int unit) {
    switch (unit) {
        case kUnitDeg:
        case kUnitDms: return Msg(1, 5);
        case kUnitHour: return Msg(1, 6);
        case kUnitHourAngle: return Msg(1, 7);
        default: return {};
    }
}

// 128-bit integers (a GCC extension) hold the 73-bit products of the exact rounding.
__extension__ using Uint128 = unsigned __int128;

std::string FixedText(double x, int decimals) {
    // |x| = mantissa * 2^-shift with a 53-bit integer mantissa; mantissa * 10^decimals then
    // fits in 73 bits, and the shift rounds it exactly. Values of 2^53 and more, and other
    // decimal counts, take the general conversion.
    constexpr std::uint64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double a = std::fabs(x);
    if (decimals < 0 || decimals > 6 || !(a < 0x1p53)) {
        char buf[512];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
        return ec == std::errc() ? std::string(buf, end) : std::string();
    }
    const std::uint64_t scale = kScale[decimals];
    Uint128 units = 0;  // round(|x| * scale), half to even
    if (a != 0) {
        // a = mantissa * 2^-shift, read from the bits (subnormals have no hidden bit).
        const auto bits = std::bit_cast<std::uint64_t>(a);
        const int biased = static_cast<int>(bits >> 52);
        std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
        if (biased != 0) mantissa |= std::uint64_t{1} << 52;
        const int shift = biased != 0 ? 1075 - biased : 1074;  // 0 for 2^52 <= a < 2^53: a whole number
        const Uint128 product = static_cast<Uint128>(mantissa) * scale;
        if (shift == 0) {
            units = product;
        } else if (shift < 74) {  // beyond, the product (below 2^73) is under half a unit
            units = product >> shift;
            const Uint128 rest = product - (units << shift);
            const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
            if (rest > half || (rest == half && (units & 1) != 0)) ++units;
        }
    }
    char digits[48];
    char* p = digits + sizeof digits;
    // Below 2^64 (values under 1.8e13) the division stays in 64 bits, much the faster.
    const bool narrow = (units >> 64) == 0;
    auto whole = narrow ? static_cast<std::uint64_t>(units) / scale : static_cast<std::uint64_t>(units / scale);
    auto part = narrow ? static_cast<std::uint64_t>(units) % scale : static_cast<std::uint64_t>(units % scale);
    for (int k = 0; k < decimals; ++k, part /= 10) *--p = static_cast<char>('0' + part % 10);
    if (decimals > 0) *--p = '.';
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (std::signbit(x)) *--p = '-';
    return std::string(p, digits + sizeof digits);
}

std::string GeneralFormat(double x, int precision) {
    if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x < 0 ? "-INF" : "INF");
    const int p = precision;
    if (x != 0 && std::fabs(x) < 0.00001) return ExponentForm(x, p);
    std::string s = ToChars(x, std::chars_format::fixed, p);
    // The fixed form ends with exactly p decimals after its point.
    const std::size_t dot = p > 0 ? s.size() - static_cast<std::size_t>(p) - 1 : std::string::npos;
    const std::size_t pointPos = dot == std::string::npos ? s.size() + 1 : dot + 1;  // 1-based
    if (pointPos > static_cast<std::size_t>(p + 1)) return ExponentForm(x, p);
    const std::size_t q = static_cast<std::size_t>(s[0] == '-' ? p + 1 : p);
    // Six significant characters, cut and not rounded.
    if (s.size() > q + 1 && pointPos < q + 1) s.resize(q + 1);
    if (dot < s.size()) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0" || s == "-") s = "0";
    return s;
}

std::string SexaFormat(double v) {
    if (!std::isfinite(v)) return GeneralFormat(v, 6);
    const std::string& sep = Msg(1, 50);
    std::string out = v < 0 ? "-" : "";
    double a = std::fabs(v);
    // Within 0.005 second of arc of a whole degree or minute, show the whole one
    // (13°0°0.00 rather than 12°59°60.00). nearbyint rounds halves to even.
    if (std::fabs(a - std::nearbyint(a)) <= 1.0 / 720000) a = std::nearbyint(a);
    const double degrees = std::trunc(a);
    out += ToChars(degrees, std::chars_format::fixed, 0) + sep;
    double m = (a - degrees) * 60;
    if (std::fabs(m - std::nearbyint(m)) <= 1.0 / 12000) m = std::nearbyint(m);
    const double minutes = std::trunc(m);
    out += ToChars(minutes, std::chars_format::fixed, 0) + sep;
    out += ToChars((m - minutes) * 60, std::chars_format::fixed, 2);
    return out;
}

std::string ClockText(double dayFraction, bool withSeconds) {
    constexpr long long kDayMs = 86400000;
    if (!std::isfinite(dayFraction)) return withSeconds ? "00:00:00" : "00:00";
    // Whole days are dropped; the remainder is rounded to the millisecond.
    long long ms = std::llround(std::fmod(dayFraction, 1.0) * static_cast<double>(kDayMs));
    ms %= kDayMs;
    if (ms < 0) ms += kDayMs;
    const long long h = ms / 3600000, n = ms / 60000 % 60, s = ms / 1000 % 60;
    std::string out = TwoDigits(h) + ":" + TwoDigits(n);
    if (withSeconds) out += ":" + TwoDigits(s);
    return out;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

double DayNumber(int year, int month, int day) {
    return static_cast<double>(DaysFromCivil(year, month, day) - kEpochDays);
}

CivilDate DateOfDayNumber(double dayNumber) {
    // Inverse of DaysFromCivil on the whole day the instant falls in.
    const long long z = static_cast<long long>(std::floor(dayNumber)) + kEpochDays + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

std::string FormatDate(double dayNumber, std::string_view pattern) {
    // Day numbers far outside the calendar have no date to show.
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3e6) return {};
    const CivilDate date = DateOfDayNumber(dayNumber);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with("yyyy")) {
            std::string y = std::to_string(date.year);
            out += std::string(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
            i += 4;
        } else if (rest.starts_with("mmm")) {
            out += Msg(2, 18 + date.month);
            i += 3;
        } else if (rest.starts_with("mm")) {
            out += TwoDigits(date.month);
            i += 2;
        } else if (rest.starts_with("m")) {
            out += std::to_string(date.month);
            i += 1;
        } else if (rest.starts_with("dd")) {
            out += TwoDigits(date.day);
            i += 2;
        } else if (rest.starts_with("d")) {
            out += std::to_string(date.day);
            i += 1;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace kelvad
