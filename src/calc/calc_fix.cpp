// kelvad-calc fix: reads the options and the sights, runs ComputeSunFix, writes the sights and
// the fix (see calc_fix.h).
#include "calc/calc_fix.h"

#include <cmath>

#include "altitude/sun_fix.h"
#include "calc/calc_command.h"
#include "calc/line_reader.h"
#include "messages/calc_messages.h"
#include "messages/fix_messages.h"
#include "messages/message_tables.h"
#include "state/value_table.h"
#include "values/notation.h"

namespace kelvad {
namespace {

// Reads a dead-reckoning position and optional run from the command words, then one sun sight per
// line of standard input, passes them to ComputeSunFix, and writes each reduced sight and the fix
// as text, CSV or JSON lines. ReadFixOptions and ReadSight turn words into FixOptions and SunSight
// and report problems as a returned message, never by throwing. RunFixCommand stops at the first
// such message with the bad-input status. The output is built in one string and written before the
// computation's messages go to `err`.
constexpr const char* kProgram = "kelvad-calc: ";
constexpr const char* kFixOptions = "--dr, --course, --speed, --sun, --explain, --format, --lang, --help";
constexpr const char* kSightWords = "date, time, Hi, limb, eye, collimation, zone";

// The options of fix: the DR, the run, the sun model, the working.
struct FixOptions {
    // Latitude and longitude are only ever set together, by --dr; course and speed must come both
    // or neither.
    std::optional<double> latitude, longitude, course, speed;
    std::optional<SunModelKind> sun;
    bool explain = false;
};

// An angle in degrees as the windows read one (decimal or sexagesimal).
ReadResult Degrees(const std::string& text) { return StrToVal(text, RowNotation{kRowInstrument, kUnitDeg, 0, {}}); }

// The message takes the quoted offending text, the option or word it belongs to, and a hint of the
// expected form.
std::string BadValue(const std::string& text, const std::string& name, const std::string& help) {
    return FormatMsg(CalcMsg(kCalcBadValue), {QuotedPart(text), name, help});
}

// Reads the options; returns an error message, empty when all were understood.
std::string ReadFixOptions(const std::vector<std::string>& words, FixOptions& o) {
    // Options may come in any order; a repeated option overwrites the earlier value.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--explain") {
            o.explain = true;
            continue;
        }
        if (w != "--dr" && w != "--course" && w != "--speed" && w != "--sun")
            return FormatMsg(CalcMsg(kCalcUnknownOption), {QuotedPart(w), kFixOptions});
        // The count check counts the values still needed, e.g. words {"--dr","10"}: i=0, 0+2 >= 2,
        // so the missing longitude is reported before any word past the end is read.
        const std::size_t values = w == "--dr" ? 2 : 1;
        if (i + values >= words.size()) return FormatMsg(CalcMsg(kCalcOptionValue), {w});
        if (w == "--sun") {
            const std::string& v = words[++i];
            if (v == "compact") {
                o.sun = SunModelKind::Compact;
            } else if (v == "precise") {
                o.sun = SunModelKind::Precise;
            } else {
                return FormatMsg(CalcMsg(kCalcUnknownSunModel), {QuotedPart(v), "compact, precise"});
            }
        } else if (w == "--dr") {
            const std::string& lat = words[++i];
            const std::string& lon = words[++i];
            const ReadResult la = Degrees(lat), lo = Degrees(lon);
            if (la.failed) return BadValue(lat, "--dr", UnitHint(kUnitDms));
            if (lo.failed) return BadValue(lon, "--dr", UnitHint(kUnitDms));
            o.latitude = la.value;
            o.longitude = lo.value;
        } else {
            const std::string& v = words[++i];
            const ReadResult r = w == "--course" ? Degrees(v) : DecimalNumber(v);
            // Course is an angle like the windows read it, speed a plain decimal; an infinite or
            // NaN result is refused as a bad value.
            if (r.failed || !std::isfinite(r.value)) return BadValue(v, w, w == "--course" ? UnitHint(kUnitDms) : CalcMsg(kCalcDecimal));
            (w == "--course" ? o.course : o.speed) = r.value;
        }
    }
    // Only --dr sets the latitude, so an empty return guarantees both DR coordinates, which
    // RunFixCommand dereferences unchecked.
    if (!o.latitude) return CalcMsg(kCalcFixNoPosition);
    if (o.course.has_value() != o.speed.has_value()) return CalcMsg(kCalcFixCourseAndSpeed);
    return {};
}

// One sight line: "date=D/M/YYYY time=HH:MM:SS Hi=VALUE limb=lower|upper eye=METRES
// [collimation=VALUE] [zone=Z]". The date's range is the computation's to check, so that its
// message names the sight.
std::string ReadSight(const std::vector<std::string>& words, SunSight& s) {
    // One flag per required word; collimation and zone are optional and keep the SunSight defaults
    // when absent.
    bool date = false, time = false, hi = false, limb = false, eye = false;
    for (const std::string& word : words) {
        const std::size_t eq = word.find('=');
        // A word with no '=' or with an empty name such as "=5" is refused as a whole.
        if (eq == std::string::npos || eq == 0) return FormatMsg(CalcMsg(kCalcBadWord), {QuotedPart(word)});
        const std::string name = word.substr(0, eq), value = word.substr(eq + 1);
        if (name == "date") {
            // Three whole numbers: day, month, year.
            int parts[3] = {0, 0, 0};
            std::size_t at = 0;
            for (int k = 0; k < 3; ++k) {
                // The first two parts end at a slash, the third runs to the end: "21/6/2024" gives
                // "21" (at 0, slash 2), "6" (at 3, slash 4) and "2024" (from 5).
                const std::size_t slash = k < 2 ? value.find('/', at) : std::string::npos;
                if (k < 2 && slash == std::string::npos) return BadValue(value, name, CalcMsg(kCalcFixDate));
                const ReadResult r = DecimalNumber(std::string_view(value).substr(at, slash == std::string::npos ? std::string::npos : slash - at));
                // Whole numbers only; the 1e6 bound keeps the cast to int in range, while real
                // calendar limits are left to the computation.
                if (r.failed || r.value != std::floor(r.value) || std::fabs(r.value) > 1e6)
                    return BadValue(value, name, CalcMsg(kCalcFixDate));
                parts[k] = static_cast<int>(r.value);
                at = slash + 1;
            }
            s.day = parts[0];
            s.month = parts[1];
            s.year = parts[2];
            date = true;
        } else if (name == "time" || name == "zone") {
            const ReadResult r = StrToVal(value, RowNotation{kRowHour, kUnitHour, 0, {}});
            if (r.failed) return BadValue(value, name, UnitHint(kUnitHour));
            (name == "time" ? s.time : s.zone) = r.value / 15;
            // Only "time" satisfies the required-word check; "zone" is optional.
            time |= name == "time";
        } else if (name == "Hi" || name == "collimation") {
            const ReadResult r = Degrees(value);
            if (r.failed) return BadValue(value, name, UnitHint(kUnitDms));
            (name == "Hi" ? s.instrument : s.collimation) = r.value;
            hi |= name == "Hi";
        } else if (name == "eye") {
            const ReadResult r = DecimalNumber(value);
            if (r.failed) return BadValue(value, name, CalcMsg(kCalcDecimal));
            s.eyeHeight = r.value;
            eye = true;
        } else if (name == "limb") {
            if (value == "lower") {
                // Stored codes: centre 0, lower 1, upper 2. "centre" is accepted here though the
                // sight line's help names only lower and upper.
                s.limbItem = 1;
            } else if (value == "upper") {
                s.limbItem = 2;
            } else if (value == "centre") {
                s.limbItem = 0;
            } else {
                return BadValue(value, name, CalcMsg(kCalcFixLimb));
            }
            limb = true;
        } else {
            return FormatMsg(CalcMsg(kCalcUnknownParameter), {QuotedPart(name), kSightWords});
        }
    }
    // Reports only the first missing word, in the order date, time, Hi, limb, eye.
    for (const auto& [given, name] : {std::pair{date, "date"}, {time, "time"}, {hi, "Hi"}, {limb, "limb"}, {eye, "eye"}})
        if (!given) return FormatMsg(CalcMsg(kCalcFixMissingWord), {name});
    return {};
}

std::string Fixed(double x, int decimals) { return FixedText(x, decimals); }

// A value as text and, in JSON, as a number at full precision.
struct Field {
    const char* name;
    double value;
    int decimals;
};

// `first` is written as given ahead of the fields. In JSON the opening brace is left open so the
// caller can append more members and must close it. Text and CSV round to each field's decimals;
// JSON uses the shortest text that reads back the same double.
void WriteFields(std::string& out, FixOutput format, const std::string& first, const std::vector<Field>& fields) {
    switch (format) {
        case FixOutput::Text:
            out += first;
            for (const Field& f : fields) out += std::string(" ") + f.name + "=" + Fixed(f.value, f.decimals);
            break;
        case FixOutput::Csv:
            out += first;
            for (const Field& f : fields) out += std::string(",") + f.name + "," + Fixed(f.value, f.decimals);
            break;
        case FixOutput::Json: {
            out += "{" + first;
            for (const Field& f : fields) out += std::string(",\"") + f.name + "\":" + ShortestText(f.value);
            break;
        }
    }
}

}  // namespace

// Skips options and the values they take to find the first plain word; if it is "fix" the words
// are returned without it, options before it included. E.g.
// {"--dr","10","20","fix","--sun","precise"} gives the same list less "fix". Any other first plain
// word, or none, gives nullopt.
std::optional<std::vector<std::string>> FixCommandWords(const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--dr") {
            i += 2;
            continue;
        }
        if (w == "--radius" || w == "--config" || w == "--year" || w == "--sun" || w == "--course" || w == "--speed") {
            ++i;
            continue;
        }
        if (w.starts_with("--")) continue;
        if (w != "fix") return std::nullopt;
        std::vector<std::string> rest(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(i));
        rest.insert(rest.end(), words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
        return rest;
    }
    return std::nullopt;
}

int RunFixCommand(const CalcContext& context, const std::vector<std::string>& words, FixOutput format,
                  std::istream& in, std::ostream& out, std::ostream& err) {
    FixOptions options;
    // Options are checked before standard input is read, so a bad option never consumes a sight.
    if (const std::string error = ReadFixOptions(words, options); !error.empty()) {
        err << kProgram << error << '\n';
        return kCalcBadInput;
    }
    FixInput input;
    input.latitude = *options.latitude;
    input.longitude = *options.longitude;
    input.course = options.course;
    input.speed = options.speed;
    input.sun = context.sun;
    // --sun replaces only the model kind; the other settings of the context's model stay.
    if (options.sun) input.sun.kind = *options.sun;
    input.working = options.explain;

    // One sight a line; blank lines and lines starting with # are skipped.
    // Read as the batch reads its problems: an endless line costs no more than a long one.
    LineReader reader(in);
    std::string line;
    std::vector<std::string> lineWords;
    // Counts every line read, blank and comment lines included, so messages name the line as it
    // stands in the input.
    long number = 0;
    bool tooLong = false;
    while (reader.Next(line, tooLong)) {
        ++number;
        // An overlong line ends the whole run instead of being skipped.
        if (tooLong) {
            err << kProgram
                << FormatMsg(CalcMsg(kCalcOnLine),
                             {std::to_string(number),
                              FormatMsg(CalcMsg(kCalcLineTooLong), {std::to_string(LineReader::kMaxLine)})})
                << '\n';
            return kCalcBadInput;
        }
        SplitWords(line, lineWords);
        // A first word beginning with '#' marks a comment even when it came from a quoted group.
        if (lineWords.empty() || lineWords[0].starts_with('#')) continue;
        SunSight sight;
        if (const std::string error = ReadSight(lineWords, sight); !error.empty()) {
            err << kProgram << FormatMsg(CalcMsg(kCalcOnLine), {std::to_string(number), error}) << '\n';
            return kCalcBadInput;
        }
        input.sights.push_back(sight);
    }

    const FixResult r = ComputeSunFix(input);
    if (r.status == FixStatus::Failed) {
        // The poor cut that came before the failure is still a warning.
        for (const CoreMessage& m : r.messages)
            err << kProgram
                << (m.kind == MessageKind::Warning ? FormatMsg(CalcMsg(kCalcWarning), {m.Text()}) : m.Text()) << '\n';
        // Sights that were all read and reduced but whose lines give no crossing have no
        // solution, like a single sight; anything else is a bad sight.
        const int last = r.messages.empty() ? -1 : r.messages.back().index;
        return last == kFixParallelLines || last == kFixNoCrossing ? kCalcNoSolution : kCalcBadInput;
    }
    std::string text;
    for (std::size_t i = 0; i < r.sights.size(); ++i) {
        const ReducedSight& s = r.sights[i];
        const std::string n = std::to_string(i + 1);
        // Text and CSV carry these four values per sight; JSON adds the hour angles and
        // declination, and residuals only when a fix was found.
        std::vector<Field> fields = {{"Ho", s.observed, 4}, {"Hc", s.computed, 4}, {"intercept", s.intercept, 2},
                                     {"Zn", s.azimuth, 2}};
        if (format == FixOutput::Json) {
            fields.insert(fields.end(), {{"GHA", s.greenwichHourAngle, 4}, {"declination", s.declination, 4},
                                         {"LHA", s.localHourAngle, 4}});
            if (r.status == FixStatus::Fixed) fields.push_back({"residual", s.residual, 2});
        }
        // The sight number, counted from 1, leads the line in each format's own shape: "sight=1",
        // "sight,1" or "\"sight\":1".
        WriteFields(text, format, format == FixOutput::Json ? "\"sight\":" + n : format == FixOutput::Csv ? "sight," + n : "sight=" + n,
                    fields);
        if (format == FixOutput::Json) {
            // The working is written only for sights that have an entry in r.working, i.e. when
            // --explain asked for it.
            if (i < r.working.size()) AppendWorkingJson(text, r.working[i]);
            text += "}";
        }
        text += '\n';
        if (format == FixOutput::Text && i < r.working.size()) AppendWorkingText(text, r.working[i]);
    }
    // Text writes the fix by hand rather than through WriteFields, without the "fix" lead word CSV
    // puts first.
    if (r.status == FixStatus::Fixed) {
        const std::vector<Field> fix = {{"latitude", r.latitude, 4}, {"longitude", r.longitude, 4}};
        switch (format) {
            case FixOutput::Text:
                text += "latitude=" + Fixed(r.latitude, 4) + " longitude=" + Fixed(r.longitude, 4) + "\n";
                break;
            case FixOutput::Csv:
                WriteFields(text, format, "fix", fix);
                text += '\n';
                break;
            case FixOutput::Json:
                WriteFields(text, format, "\"fix\":true", {{"latitude", r.latitude, 4}, {"longitude", r.longitude, 4},
                                                           {"drLatitude", r.drLatitude, 4},
                                                           {"drLongitude", r.drLongitude, 4}});
                text += ",\"iterations\":" + std::to_string(r.iterations) +
                        ",\"poorCut\":" + (r.poorCut ? "true" : "false") + "}\n";
                break;
        }
    }
    // Standard output is flushed before the warnings go to `err`, so where both streams share a
    // terminal the results come first.
    out << text;
    out.flush();
    for (const CoreMessage& m : r.messages) {
        if (m.kind == MessageKind::Warning)
            err << kProgram << FormatMsg(CalcMsg(kCalcWarning), {m.Text()}) << '\n';
        else
            err << kProgram << m.Text() << '\n';
    }
    // A status that is neither Failed nor Fixed, a single line of position, still prints its
    // sights but returns no solution.
    return r.status == FixStatus::Fixed ? kCalcSolved : kCalcNoSolution;
}

}  // namespace kelvad
