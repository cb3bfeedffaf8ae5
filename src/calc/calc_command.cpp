// The command line of kelvad-calc: options, language, one problem or a batch of lines, and
// the three output formats.
#include "calc/calc_command.h"

#include <cmath>
#include <ctime>
#include <optional>

#include "files/language_file.h"
#include "files/file_locations.h"
#include "files/kelvad_settings.h"
#include "files/settings_file.h"
#include "messages/calc_messages.h"
#include "messages/figure_messages.h"
#include "calc/calc_problem.h"
#include "calc/calc_fix.h"
#include "calc/line_reader.h"
#include "messages/fix_messages.h"
#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

enum class Format { Text, Csv, Json };

constexpr const char* kProgram = "kelvad-calc: ";
constexpr const char* kLineOptions = "--plane, --radius, --config, --year, --sun, --explain";
constexpr const char* kAllOptions = "--plane, --radius, --config, --year, --sun, --explain, --format, --lang, --help";
constexpr const char* kCommands = "triangle, sun, sight, dial, fix";
constexpr const char* kCommandsWithFigure = "triangle, sun, sight, dial, fix, figure";

std::string Lines(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

std::optional<CalcCommand> CommandOf(const std::string& word) {
    if (word == "triangle") return CalcCommand::Triangle;
    if (word == "sun") return CalcCommand::Sun;
    if (word == "sight") return CalcCommand::Sight;
    if (word == "dial") return CalcCommand::Dial;
    return std::nullopt;
}

// The language of the settings file, or the one asked for; its messages replace the defaults.
// False when a language asked for has no file.
bool ApplyLanguageFile(const std::string& extension, bool asked, std::ostream& err) {
    if (extension.empty()) return true;
    const std::string name = "Langage" + extension + ".lng";
    bool readable = false;
    // A language is a part of a file name beside the program, never a path elsewhere.
    if (extension.find('/') != std::string::npos) {
        err << kProgram << FormatMsg(CalcMsg(kCalcNoLanguage), {QuotedPart(name)}) << '\n';
        return !asked;
    }
    for (int window : {0, 2, 3, 4, kFigureWindow, kCalcWindow, kWorkingWindow, kFixWindow}) {
        const LanguageFile file = ReadLanguageFile(CurrentFileLocations().ShippedFile(name), window);
        readable = file.readable;
        if (!readable) break;
        for (const LanguageLine& line : file.lines)
            if (line.message) MessageTable(line.unit)[static_cast<std::size_t>(line.index)] = line.value;
    }
    if (!readable) {
        err << kProgram << FormatMsg(CalcMsg(kCalcNoLanguage), {QuotedPart(name)}) << '\n';
        return !asked;
    }
    return true;
}

std::string Csv(const std::string& field) {
    if (field.find_first_of(",\"\n\r") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string Json(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char* kHex = "0123456789abcdef";
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A value of the working as text: an angle in decimal degrees, a length in metres.
std::string WorkingValueText(const WorkingStep& step) {
    switch (step.kind) {
        case WorkingStep::Kind::Angle: return ShortestText(step.value) + "°";
        case WorkingStep::Kind::Length: return ShortestText(step.value) + " m";
        default: return ShortestText(step.value);
    }
}

// The working after a result, a step a line or two: the rule, then the numbers put in.
void WriteWorkingText(std::string& out, const Working& working) {
    for (const WorkingStep& step : working) {
        if (!step.substituted) {
            // A note, or a value found by a search (no formula gives it).
            out += "  " + step.rule.Text() + "\n";
            if (step.kind != WorkingStep::Kind::Note) out += "      " + step.quantity + " = " + WorkingValueText(step) + "\n";
            continue;
        }
        out += "    " + step.rule.Text() + "\n";
        if (!step.formula.empty()) out += "      " + step.formula + "\n";
        out += "      " + step.quantity + " = " + *step.substituted + " = " + WorkingValueText(step) + "\n";
    }
}

// The working as JSON: each step's quantity, rule, formula, the formula with its numbers (null
// for a step that is no formula) and its value (null for a note; a value found by a search has
// one without a formula).
void WriteWorkingJson(std::string& out, const Working& working) {
    out += ",\"working\":[";
    bool first = true;
    for (const WorkingStep& step : working) {
        if (!first) out += ',';
        first = false;
        out += "{\"quantity\":" + Json(step.quantity) + ",\"rule\":" + Json(step.rule.Text()) +
               ",\"formula\":" + Json(step.formula) + ",\"substituted\":" +
               (step.substituted ? Json(*step.substituted) : std::string("null")) +
               ",\"value\":" + (step.kind != WorkingStep::Kind::Note ? ShortestText(step.value) : std::string("null")) + "}";
    }
    out += ']';
}

// Writes the results of one problem; `line` is its line number (1 for a command line).
void Write(std::string& out, Format format, long line, const CalcOutcome& outcome) {
    const std::string n = format == Format::Text ? std::string() : std::to_string(line);  // text shows no number
    if (outcome.status == kCalcNoSolution) {
        switch (format) {
            case Format::Text:
                out += outcome.message + "\n";
                WriteWorkingText(out, outcome.working);
                break;
            case Format::Csv: out += n + ",0," + Csv(outcome.message) + "\n"; break;
            case Format::Json:
                out += "{\"line\":" + n + ",\"solution\":0,\"message\":" + Json(outcome.message);
                if (!outcome.working.empty()) WriteWorkingJson(out, outcome.working);
                out += "}\n";
                break;
        }
        return;
    }
    const std::size_t count = outcome.solutions.size();
    for (std::size_t k = 0; k < count; ++k) {
        const CalcSolution& s = outcome.solutions[k];
        const std::string label = std::to_string(k + 1);
        switch (format) {
            case Format::Text: {
                if (count > 1) out += label + ":";
                bool first = count == 1;
                for (const CalcValue& v : s.values) {
                    if (!first) out += ' ';
                    first = false;
                    out += v.name;
                    out += v.text.starts_with('=') ? " " : "=";
                    out += v.text;
                }
                out += '\n';
                for (const std::string& note : s.notes) out += "# " + note + "\n";
                WriteWorkingText(out, s.working);
                break;
            }
            case Format::Csv:
                out += n + "," + label;
                for (const CalcValue& v : s.values) out += "," + Csv(v.name) + "," + Csv(v.text);
                out += '\n';
                break;
            case Format::Json: {
                out += "{\"line\":" + n + ",\"solution\":" + label + ",\"of\":" + std::to_string(count) + ",\"values\":{";
                bool first = true;
                for (const CalcValue& v : s.values) {
                    if (!first) out += ',';
                    first = false;
                    out += Json(v.name) + ":";
                    // A number with its text beside it; a value without a number form stays a string.
                    if (v.number)
                        out += "{\"value\":" + ShortestText(*v.number) + ",\"text\":" + Json(v.text) + "}";
                    else
                        out += Json(v.text);
                }
                out += "},\"notes\":[";
                for (std::size_t i = 0; i < s.notes.size(); ++i) out += (i ? "," : "") + Json(s.notes[i]);
                out += "]";
                if (!s.working.empty()) WriteWorkingJson(out, s.working);
                out += "}\n";
                break;
            }
        }
    }
}

// Reads the options among `words` into `options`, leaving the other words in `rest`. Returns
// an error message, empty when every option was understood.
std::string ReadLineOptions(std::vector<std::string>& words, CalcOptions& options, std::vector<std::string>& rest,
                            const char* accepted) {
    rest.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string& w = words[i];
        if (!w.starts_with("--")) {
            rest.push_back(std::move(w));
            continue;
        }
        if (w == "--plane") {
            options.plane = true;
            continue;
        }
        if (w == "--explain") {
            options.explain = true;
            continue;
        }
        if (w != "--radius" && w != "--config" && w != "--year" && w != "--sun")
            return FormatMsg(CalcMsg(kCalcUnknownOption), {QuotedPart(w), accepted});
        if (i + 1 >= words.size()) return FormatMsg(CalcMsg(kCalcOptionValue), {w});
        const std::string& v = words[++i];
        if (w == "--config") {
            options.config = v;
        } else if (w == "--sun") {
            if (v == "compact") {
                options.sun = SunModelKind::Compact;
            } else if (v == "precise") {
                options.sun = SunModelKind::Precise;
            } else {
                return FormatMsg(CalcMsg(kCalcUnknownSunModel), {QuotedPart(v), "compact, precise"});
            }
        } else if (w == "--radius") {
            const ReadResult r = DecimalNumber(v);
            if (r.failed || !(r.value > 0) || !std::isfinite(r.value))
                return FormatMsg(CalcMsg(kCalcBadValue), {QuotedPart(v), w, CalcMsg(kCalcPositive)});
            options.radius = r.value;
        } else {
            const ReadResult r = DecimalNumber(v);
            if (r.failed || r.value < 1900 || r.value > 2099 || r.value != std::floor(r.value)) return CalcMsg(kCalcYearRange);
            options.year = static_cast<int>(r.value);
        }
    }
    return {};
}

// The first control character of a line (tab excepted; a CR ending the line is its end, not
// part of it), or -1. Such a byte is no blank: a line holding one is bad input.
int ControlCharacterIn(const std::string& line) {
    const std::size_t size = !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
    for (std::size_t i = 0; i < size; ++i) {
        const auto u = static_cast<unsigned char>(line[i]);
        if ((u < 0x20 && u != '\t') || u == 0x7F) return u;
    }
    return -1;
}

std::string ByteCode(int byte) {
    static const char* kHex = "0123456789ABCDEF";
    return std::string("0x") + kHex[(byte >> 4) & 15] + kHex[byte & 15];
}

int CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

}  // namespace

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    SplitWords(line, words);
    return words;
}

void SplitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    // Without quotes a word is a run of non-blank bytes, taken whole.
    if (line.find('"') == std::string::npos) {
        const char* p = line.data();
        const char* end = p + line.size();
        const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
        while (p != end) {
            while (p != end && blank(*p)) ++p;
            const char* start = p;
            while (p != end && !blank(*p)) ++p;
            if (p != start) words.emplace_back(start, p);
        }
        return;
    }
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && static_cast<unsigned char>(c) <= 32) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
}

namespace {

// The options of the whole run, read before anything else so that every later message is in
// the language chosen: the language and the output format. The other words stay in `words`.
struct RunOptions {
    std::string extension;
    bool languageAsked = false;
    Format format = Format::Text;
    std::vector<std::string> words;
    // The first bad option: an option without its value, or a format of no name known.
    enum class Fault { None, MissingValue, UnknownFormat } fault = Fault::None;
    std::string faultWord;
};

RunOptions ReadRunOptions(const std::vector<std::string>& args, const std::string& settingsExtension) {
    RunOptions run;
    run.extension = settingsExtension;
    const auto fault = [&run](RunOptions::Fault kind, const std::string& word) {
        if (run.fault != RunOptions::Fault::None) return;
        run.fault = kind;
        run.faultWord = word;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--lang" && a != "--format") {
            run.words.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) {
            fault(RunOptions::Fault::MissingValue, a);
            continue;
        }
        const std::string& v = args[++i];
        if (a == "--lang") {
            run.extension = v == "FR" || v == "fr" ? "" : v;
            run.languageAsked = true;
        } else if (v == "text") {
            run.format = Format::Text;
        } else if (v == "csv") {
            run.format = Format::Csv;
        } else if (v == "json") {
            run.format = Format::Json;
        } else {
            run.format = Format::Text;
            fault(RunOptions::Fault::UnknownFormat, v);
        }
    }
    return run;
}

// The message of a bad option, formatted once the language file is in force.
std::string RunOptionError(const RunOptions& run) {
    if (run.fault == RunOptions::Fault::UnknownFormat)
        return FormatMsg(CalcMsg(kCalcUnknownFormat), {QuotedPart(run.faultWord), "text, csv, json"});
    return FormatMsg(CalcMsg(kCalcOptionValue), {run.faultWord});
}

// What every problem of the run reads: the configuration file that the settings (or --lang)
// name, the user radius, the current year.
CalcContext ContextOf(const KelvadSettings& settings, const std::string& extension) {
    CalcContext context;
    // The configuration file follows --lang as the program follows its chosen language.
    context.configurationFile = ConfigurationFilePath(CurrentFileLocations(), settings.ConfigurationFileName(extension));
    context.radius = settings.userRadius;
    if (!(context.radius > 0)) context.radius = 1.0;
    context.currentYear = CurrentYear();
    context.sun = {settings.preciseSun ? SunModelKind::Precise : SunModelKind::Compact, settings.dut1Seconds};
    return context;
}

// The command and the words of its problem: the command's name, or "triangle" when the first
// word is already a parameter. False, with the message written, for an unknown command.
// `figureKnown`: "figure" is a command of this program; `figure` is set when it is the one named.
bool ReadCommand(const std::vector<std::string>& words, CalcCommand& command, std::vector<std::string>& problem,
                 std::ostream& err, bool figureKnown, bool& figure) {
    command = CalcCommand::Triangle;
    figure = false;
    bool named = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (!named && !w.starts_with("--")) {
            named = true;
            if (const auto c = CommandOf(w)) {
                command = *c;
                continue;
            }
            if (figureKnown && w == "figure") {
                figure = true;
                continue;
            }
            if (w.find('=') == std::string::npos) {
                err << kProgram
                    << FormatMsg(CalcMsg(kCalcUnknownCommand), {QuotedPart(w), figureKnown ? kCommandsWithFigure : kCommands})
                    << '\n';
                return false;
            }
        }
        problem.push_back(w);
        // An option's value is never the command.
        if ((w == "--radius" || w == "--config" || w == "--year" || w == "--sun") && i + 1 < words.size())
            problem.push_back(words[++i]);
    }
    return true;
}

// The problem given on the command line.
int RunOneProblem(CalcContext& context, CalcCommand command, const CalcOptions& options,
                  const std::vector<std::string>& given, Format format, std::ostream& out, std::ostream& err) {
    const CalcOutcome outcome = SolveProblem(context, command, options, given);
    if (outcome.status == kCalcBadInput) {
        err << kProgram << outcome.message << '\n';
        return kCalcBadInput;
    }
    std::string text;
    Write(text, format, 1, outcome);
    out << text;
    if (!outcome.warnings.empty()) out.flush();
    for (const std::string& warning : outcome.warnings)
        err << kProgram << FormatMsg(CalcMsg(kCalcWarning), {warning}) << '\n';
    return outcome.status;
}

// One problem per line of standard input, with the command line's options as defaults; the
// batch goes on after a bad line. The worst status of the lines is the run's.
int RunBatch(CalcContext& context, CalcCommand command, const CalcOptions& options, Format format, std::istream& in,
             std::ostream& out, std::ostream& err) {
    int status = kCalcSolved;
    LineReader reader(in);
    std::string line, text;
    long number = 0;
    // Kept from line to line, so that their storage is not allocated again for each.
    std::vector<std::string> lineWords, lineGiven;
    bool tooLong = false;
    while (reader.Next(line, tooLong)) {
        ++number;
        CalcOutcome outcome;
        const int control = tooLong ? -1 : ControlCharacterIn(line);
        if (!tooLong && control < 0) {
            SplitWords(line, lineWords);
            if (lineWords.empty() || lineWords[0].starts_with('#')) continue;
        }
        CalcOptions lineOptions = options;
        lineGiven.clear();
        const std::string lineError =
            tooLong        ? FormatMsg(CalcMsg(kCalcLineTooLong), {std::to_string(LineReader::kMaxLine)})
            : control >= 0 ? FormatMsg(CalcMsg(kCalcControlCharacter), {ByteCode(control)})
                           : ReadLineOptions(lineWords, lineOptions, lineGiven, kLineOptions);
        if (!lineError.empty()) {
            outcome.status = kCalcBadInput;
            outcome.message = lineError;
        } else {
            outcome = SolveProblem(context, command, lineOptions, lineGiven);
        }
        // What was printed before goes out before a message on standard error, so that the two
        // streams read in order.
        const auto flush = [&] {
            out << text;
            text.clear();
            out.flush();
        };
        if (outcome.status == kCalcBadInput) {
            flush();
            err << kProgram << FormatMsg(CalcMsg(kCalcOnLine), {std::to_string(number), outcome.message}) << '\n';
        } else {
            Write(text, format, number, outcome);
            if (!outcome.warnings.empty()) flush();
            for (const std::string& warning : outcome.warnings)
                err << kProgram
                    << FormatMsg(CalcMsg(kCalcOnLine), {std::to_string(number), FormatMsg(CalcMsg(kCalcWarning), {warning})})
                    << '\n';
            if (text.size() > 1 << 16) {
                out << text;
                text.clear();
            }
        }
        status = std::max(status, outcome.status);
    }
    out << text;
    return status;
}

}  // namespace

int RunCalc(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
            CalcFigureCommand figure) {
    ResetMessageTables();
    const KelvadSettings settings = ReadKelvadSettings(SettingsFile(SettingsPathToRead(CurrentFileLocations())));
    const RunOptions run = ReadRunOptions(args, settings.LanguageExtension());
    if (!ApplyLanguageFile(run.extension, run.languageAsked, err)) return kCalcBadInput;
    if (run.fault != RunOptions::Fault::None) {
        err << kProgram << RunOptionError(run) << '\n';
        return kCalcBadInput;
    }
    for (const std::string& w : run.words)
        if (w == "--help" || w == "-h") {
            out << Lines(CalcMsg(kCalcUsage)) << '\n';
            return kCalcSolved;
        }
    if (args.empty()) {
        err << Lines(CalcMsg(kCalcUsage)) << '\n';
        return kCalcBadInput;
    }

    if (const auto fix = FixCommandWords(run.words))
        return RunFixCommand(ContextOf(settings, run.extension), *fix,
                             run.format == Format::Json  ? FixOutput::Json
                             : run.format == Format::Csv ? FixOutput::Csv
                                                         : FixOutput::Text,
                             in, out, err);
    CalcCommand command = CalcCommand::Triangle;
    std::vector<std::string> problem;
    bool isFigure = false;
    if (!ReadCommand(run.words, command, problem, err, figure != nullptr, isFigure)) return kCalcBadInput;
    CalcOptions options;
    std::vector<std::string> given;
    if (const std::string error = ReadLineOptions(problem, options, given, kAllOptions); !error.empty()) {
        err << kProgram << error << '\n';
        return kCalcBadInput;
    }
    CalcContext context = ContextOf(settings, run.extension);
    // A figure is one file: its words are on the command line, never read from a batch.
    if (isFigure) return figure(context, options, given, out, err);
    if (!given.empty()) return RunOneProblem(context, command, options, given, run.format, out, err);
    return RunBatch(context, command, options, run.format, in, out, err);
}

// The working's writers for the fix command (calc_fix.h).
void AppendWorkingText(std::string& out, const Working& working) { WriteWorkingText(out, working); }
void AppendWorkingJson(std::string& out, const Working& working) { WriteWorkingJson(out, working); }

}  // namespace kelvad
