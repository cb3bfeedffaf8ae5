// kelvad-calc figure: the figure window's views drawn with Cairo and Pango (no GTK).
#include "calc/figure_command.h"

#include <cmath>
#include <optional>

#include "figure/dial_sheet.h"
#include "figure/paper_export_gtk.h"
#include "figure/sun_year.h"
#include "figure/sun_year_figure.h"
#include "figure/sundial.h"
#include "figure/sundial_figure.h"
#include "figure/triangle_figure.h"
#include "figure/working_draw_gtk.h"
#include "figure/working_sheet.h"
#include "messages/calc_messages.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "values/notation.h"

namespace kelvad {
namespace {

// Every message this command writes to the error stream starts with this prefix, whether it comes
// from fail or is a warning about the dial sheet's scale.
constexpr const char* kProgram = "kelvad-calc: ";
// The message for a missing or unknown figure kind quotes this list; keep it in step with the
// words KindOf accepts.
constexpr const char* kKinds = "dial, year, triangle, working";
// The message for an unknown dial parameter quotes this list; it names the seven name=value slots
// of DialWords and the two flags.
constexpr const char* kDialWords = "latitude, gnomon, longitude, zone, wall, paper, style, civil, half-hours";

enum class FigureKind { Dial, Year, Triangle, Working };

// The match is exact and case-sensitive, so "Dial" or "dial " gives nullopt, and RunFigureCommand
// reports that word with kKinds.
std::optional<FigureKind> KindOf(const std::string& word) {
    if (word == "dial") return FigureKind::Dial;
    if (word == "year") return FigureKind::Year;
    if (word == "triangle") return FigureKind::Triangle;
    if (word == "working") return FigureKind::Working;
    return std::nullopt;
}

// Where the figure goes and in what form: the working is text to read or print (text, SVG or
// PDF, as the window exports it); the others are pictures (PNG, SVG, PDF).
struct FigureFile {
    std::string path;
    FigureFormat format = FigureFormat::Pdf;
    // This is set only for a working written to a name ending in .txt; ExportWorkingText is then
    // used and format is not read.
    bool text = false;
};

// Only the path side is case-folded (ASCII A–Z), so the extension must be passed in lowercase:
// "Sheet.TXT" matches ".txt". A path shorter than the extension returns false before any indexing.
bool EndsWith(const std::string& path, const char* extension) {
    const std::string e(extension);
    if (path.size() < e.size()) return false;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const char c = path[path.size() - e.size() + i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != e[i]) return false;
    }
    return true;
}

// The .txt test comes first and only for the working. Every other case takes its format from
// FormatOfFileName, and PNG is refused for the working: "w.png" with the working kind gives
// nullopt, which the caller reports as a bad extension.
std::optional<FigureFile> FileOf(const std::string& path, FigureKind kind) {
    if (kind == FigureKind::Working && EndsWith(path, ".txt")) return FigureFile{path, FigureFormat::Pdf, true};
    const std::optional<FigureFormat> format = FormatOfFileName(path);
    if (!format || (kind == FigureKind::Working && *format == FigureFormat::Png)) return std::nullopt;
    return FigureFile{path, *format, false};
}

// These are the extension lists quoted by the messages for a missing file or a refused extension.
const char* ExtensionsOf(FigureKind kind) { return kind == FigureKind::Working ? "txt, svg, pdf" : "pdf, svg, png"; }

// A word "name=value" of the dial, or a flag.
struct DialWords {
    // A slot stays empty until a word names it. "latitude=" fills it with empty text, which
    // ReadAngle later rejects, so it is not the same as an absent word.
    std::optional<std::string> latitude, gnomon, longitude, zone, wall, paper, style;
    bool civil = false, halfHours = false;
};

// Reads the dial's words into `dial`; the message of the first bad word, else empty.
std::string ReadDialWords(const std::vector<std::string>& words, DialWords& dial) {
    // The flags may repeat without complaint, but each named word may appear only once. The loop
    // stops at the first bad word, so later words are not checked.
    for (const std::string& word : words) {
        if (word == "civil") {
            dial.civil = true;
            continue;
        }
        if (word == "half-hours") {
            dial.halfHours = true;
            continue;
        }
        // The split is at the first '=', so the value may itself contain '='. A word with no '='
        // that is not one of the two flags is a bad word.
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) return FormatMsg(CalcMsg(kCalcBadWord), {QuotedPart(word)});
        const std::string name = word.substr(0, equals), value = word.substr(equals + 1);
        std::optional<std::string>* slot = name == "latitude"    ? &dial.latitude
                                           : name == "gnomon"    ? &dial.gnomon
                                           : name == "longitude" ? &dial.longitude
                                           : name == "zone"      ? &dial.zone
                                           : name == "wall"      ? &dial.wall
                                           : name == "paper"     ? &dial.paper
                                           : name == "style"     ? &dial.style
                                                                 : nullptr;
        if (!slot) return FormatMsg(CalcMsg(kCalcUnknownParameter), {QuotedPart(name), kDialWords});
        // A second word for a filled slot is refused: "latitude=45 latitude=46" fails on the
        // second.
        if (*slot) return FormatMsg(CalcMsg(kCalcTwice), {QuotedPart(name)});
        *slot = value;
    }
    // An empty string means every word was read; callers test error.empty().
    return {};
}

// An angle as the window's dial strip reads it: decimal or sexagesimal degrees, or hours for
// the zone (internal value in degrees).
std::optional<double> ReadAngle(const std::string& text, int unit) {
    RowNotation notation;
    notation.unit = unit;
    const ReadResult r = StrToVal(text, notation);
    // Empty text, a failed read and an infinite or NaN value are all refused, whatever StrToVal
    // returns for them.
    if (text.empty() || r.failed || !std::isfinite(r.value)) return std::nullopt;
    return r.value;
}

// Only the model kind follows --sun; the settings' other fields, such as DUT1, are kept.
SunModel SunOf(const CalcContext& context, const CalcOptions& options) {
    SunModel sun = context.sun;
    if (options.sun) sun.kind = *options.sun;
    return sun;
}

// A year of 0 falls back to the run's current year, because the dial and year views have no date
// to take a year from.
int YearOf(const CalcContext& context, const CalcOptions& options) {
    return options.year ? options.year : context.currentYear;
}

// The dial and its sheet's options as the figure window's strip takes them, or the message of
// a bad word.
struct DialOfWords {
    SundialInput input;
    DialSheetOptions sheet;
};
// The checks run in a fixed order (word syntax, paper, style, wall, presence of latitude and
// gnomon, latitude, gnomon, zone, longitude), and the first failure is the message. So "paper=B5"
// reports the paper even when latitude is also missing.
std::optional<DialOfWords> DialSheetOfWords(const CalcContext& context, const CalcOptions& options,
                                            const std::vector<std::string>& words, std::string& error) {
    DialWords dial;
    error = ReadDialWords(words, dial);
    if (!error.empty()) return std::nullopt;
    DialOfWords out;
    if (dial.paper) {
        const std::string& p = *dial.paper;
        // Only these two spellings of each size are accepted; "Legal" or "A5" gets the bad value
        // message.
        if (p == "A4" || p == "a4") out.sheet.paper = PaperSize::A4;
        else if (p == "A3" || p == "a3") out.sheet.paper = PaperSize::A3;
        else if (p == "Letter" || p == "letter") out.sheet.paper = PaperSize::Letter;
        else {
            error = FormatMsg(CalcMsg(kCalcBadValue), {QuotedPart(p), "paper", "A4, A3, Letter"});
            return std::nullopt;
        }
    }
    if (dial.style) {
        const ReadResult style = DecimalNumber(*dial.style);
        // The negated comparison also refuses NaN. A style of 0 passes, unlike the gnomon, which
        // must be above 0.
        if (style.failed || !(style.value >= 0) || !std::isfinite(style.value)) {
            error = FormatMsg(CalcMsg(kCalcBadValue), {QuotedPart(*dial.style), "style", CalcMsg(kCalcPositive)});
            return std::nullopt;
        }
        out.sheet.styleThickness = style.value;
    }
    SundialInput& in = out.input;
    // A wall word alone makes the dial vertical with that declination; without it the plane is
    // left as SundialInput's default.
    if (dial.wall) {
        const std::optional<double> wall = ReadAngle(*dial.wall, kUnitDms);
        if (!wall) {
            error = FormatMsg(CalcMsg(kCalcBadValue), {QuotedPart(*dial.wall), "wall", "[-]dd°mm°ss"});
            return std::nullopt;
        }
        // The wall range is closed: -180 and 180 are both accepted.
        if (std::fabs(*wall) > 180) {
            error = FormatMsg(CalcMsg(kCalcRange), {"wall", QuotedPart(*dial.wall), "[-180, 180]"});
            return std::nullopt;
        }
        in.plane = DialPlane::Vertical;
        in.wallDeclination = *wall;
    }
    // Latitude and gnomon are required, and this is checked only after paper, style and wall have
    // been read.
    if (!dial.latitude || !dial.gnomon) {
        error = FormatMsg(CalcMsg(kCalcFigureNeeds), {"latitude=, gnomon="});
        return std::nullopt;
    }
    const std::optional<double> latitude = ReadAngle(*dial.latitude, kUnitDms);
    if (!latitude) {
        error = FormatMsg(CalcMsg(kCalcBadValue), {QuotedPart(*dial.latitude), "latitude", "[-]dd°mm°ss"});
        return std::nullopt;
    }
    // The latitude range is open: 90 or -90 is refused, as is anything with a larger magnitude.
    if (std::fabs(*latitude) >= 90) {
        error = FormatMsg(CalcMsg(kCalcRange), {"latitude", QuotedPart(*dial.latitude), "]-90, 90["});
        return std::nullopt;
    }
    const ReadResult gnomon = DecimalNumber(*dial.gnomon);
    // The gnomon must be strictly positive and finite; 0, negative values and NaN all fail here.
    if (gnomon.failed || !(gnomon.value > 0) || !std::isfinite(gnomon.value)) {
        error = FormatMsg(CalcMsg(kCalcBadValue), {QuotedPart(*dial.gnomon), "gnomon", CalcMsg(kCalcPositive)});
        return std::nullopt;
    }
    in.latitude = *latitude;
    in.gnomon = gnomon.value;
    in.halfHours = dial.halfHours;
    in.civilTime = dial.civil;
    // Zone and longitude share one reading loop. Each pair holds the word's slot and the input
    // field it fills, and an absent word leaves that field at its default.
    const std::pair<const std::optional<std::string>*, double*> angles[] = {{&dial.zone, &in.zone},
                                                                            {&dial.longitude, &in.longitude}};
    for (const auto& [text, value] : angles) {
        if (!*text) continue;
        // The entry is identified by its address: zone is read in hours (kUnitHour), longitude in
        // degrees and sexagesimal.
        const bool zone = text == &dial.zone;
        const std::optional<double> read = ReadAngle(**text, zone ? kUnitHour : kUnitDms);
        if (!read) {
            error = FormatMsg(CalcMsg(kCalcBadValue),
                              {QuotedPart(**text), zone ? "zone" : "longitude", zone ? "[-]hh:mm" : "[-]dd°mm°ss"});
            return std::nullopt;
        }
        *value = *read;
    }
    // The year and sun model come from the options and the context, not from the words.
    in.year = YearOf(context, options);
    in.sun = SunOf(context, options);
    return out;
}

// The triangle solved from the words, with the solution chosen by "solution=N" (the first by
// default) as the one the rows show; the message of a bad word, or the outcome's.
struct TriangleOfWords {
    CalcOutcome outcome;
    std::optional<SolvedTriangle> solved;
};

TriangleOfWords SolveTriangleWords(CalcContext& context, const CalcOptions& options,
                                   const std::vector<std::string>& words) {
    TriangleOfWords t;
    std::vector<std::string> problem;
    std::optional<std::string> solution;
    for (const std::string& w : words) {
        // The words "solution=…" are taken out before solving; all other words go to SolveProblem
        // unchanged. The 9 skipped characters are the prefix "solution=".
        if (w.starts_with("solution=")) {
            if (solution) {
                t.outcome.status = kCalcBadInput;
                t.outcome.message = FormatMsg(CalcMsg(kCalcTwice), {"solution"});
                return t;
            }
            solution = w.substr(9);
        } else {
            problem.push_back(w);
        }
    }
    t.outcome = SolveProblem(context, CalcCommand::Triangle, options, problem);
    // Bad input, or an outcome with no triangle, returns the outcome as it is with solved empty. A
    // no-solution outcome that still has a triangle goes on, so its working can be drawn.
    if (t.outcome.status == kCalcBadInput || !t.outcome.triangle) return t;
    t.solved = t.outcome.triangle;
    const TriangleResult& result = t.solved->result;
    // There are two solutions only when the result offers a choice; otherwise only "solution=1" is
    // valid.
    const int solutions = result.choice ? 2 : 1;
    if (solution) {
        const ReadResult r = DecimalNumber(*solution);
        // The value must be a whole number in range. "solution=1.5" fails the floor test, and
        // "solution=2" with one solution fails with the range "1". Resetting solved makes the
        // caller fail with this message.
        if (r.failed || r.value != std::floor(r.value) || r.value < 1 || r.value > solutions) {
            t.outcome.status = kCalcBadInput;
            t.outcome.message = FormatMsg(CalcMsg(kCalcRange),
                                          {"solution", QuotedPart(*solution), solutions == 2 ? "1, 2" : "1"});
            t.solved.reset();
            return t;
        }
        // The button number (1 or 2) is mapped to the column the rows show; with no choice the
        // shown column is left as it is.
        if (result.choice) t.solved->shownColumn = result.ColumnOfButton(static_cast<int>(r.value));
    } else if (result.choice) {
        t.solved->shownColumn = result.ColumnOfButton(1);
    }
    // The first answer to the orientation question, as the first solution printed takes it.
    if (result.orientation) Config().orientation = OrientationOfAnswer(Config().signCode[0], 1);
    return t;
}

// The triangle view of the solved triangle: the rows show it (the known values, and the
// solution chosen), named and written as the configuration names and writes them.
FigureModel TriangleModel(const SolvedTriangle& solved) {
    // The rows start as TriangleRowsNow returns them. Only a solved triangle replaces their values
    // and marks row i known when bit i of the mask is set: a mask of 0b101 marks rows 0 and 2.
    TriangleRows rows = TriangleRowsNow();
    if (solved.Solved()) {
        rows.value = solved.Shown();
        for (int row = 0; row < kTriangleRows; ++row) rows.known[row] = (solved.result.mask >> row) & 1;
    }
    return BuildTriangleFigure(TriangleFigureInputOf(&solved, rows)).model;
}

}  // namespace

// The first word picks the view, "-o FILE" picks the destination and format, and the remaining
// words build the view's model. Each failure writes one prefixed message and returns its status;
// the out stream is not used.
int RunFigureCommand(CalcContext& context, const CalcOptions& options, const std::vector<std::string>& words,
                     std::ostream& /*out*/, std::ostream& err) {
    // fail prints the message and returns the given status, which is bad input unless stated
    // otherwise.
    const auto fail = [&err](const std::string& message, int status = kCalcBadInput) {
        err << kProgram << message << '\n';
        return status;
    };
    // With no words at all, the kind message is filled with an empty quote in place of a word.
    if (words.empty()) return fail(FormatMsg(CalcMsg(kCalcFigureKind), {"", kKinds}));
    const std::optional<FigureKind> kind = KindOf(words[0]);
    if (!kind) return fail(FormatMsg(CalcMsg(kCalcFigureKind), {QuotedPart(words[0]), kKinds}));

    // The file: "-o FILE", once; the other words are the figure's.
    std::optional<std::string> path;
    std::vector<std::string> rest;
    // Scanning starts after the kind. "-o" always takes the next word as the path, even one
    // starting with '-', and a second "-o" is an error.
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] != "-o") {
            rest.push_back(words[i]);
            continue;
        }
        if (i + 1 >= words.size()) return fail(FormatMsg(CalcMsg(kCalcOptionValue), {"-o"}));
        if (path) return fail(FormatMsg(CalcMsg(kCalcTwice), {"-o"}));
        path = words[++i];
    }
    // An empty path after "-o" is reported the same way as a missing "-o".
    if (!path || path->empty()) return fail(FormatMsg(CalcMsg(kCalcFigureNoFile), {ExtensionsOf(*kind)}));
    const std::optional<FigureFile> file = FileOf(*path, *kind);
    if (!file) return fail(FormatMsg(CalcMsg(kCalcFigureExtension), {QuotedPart(*path), words[0], ExtensionsOf(*kind)}));
    // written turns the export's success into the given status; a failed write becomes bad input
    // with a message naming the path.
    const auto written = [&](bool ok, int status = kCalcSolved) {
        return ok ? status : fail(FormatMsg(CalcMsg(kCalcFigureWriteFailed), {file->path}));
    };

    switch (*kind) {
        case FigureKind::Year: {
            // The year view takes no words, and the first extra word is reported as bad.
            if (!rest.empty()) return fail(FormatMsg(CalcMsg(kCalcBadWord), {QuotedPart(rest[0])}));
            const FigureModel model =
                SunYearFigure(ComputeSunYear(YearOf(context, options), std::nullopt, SunOf(context, options)));
            return written(ExportFigureFile(model, file->path, file->format));
        }
        case FigureKind::Dial: {
            std::string error;
            const std::optional<DialOfWords> dial = DialSheetOfWords(context, options, rest, error);
            if (!dial) return fail(error);
            const Sundial sundial = ComputeSundial(dial->input);
            // A dial with nothing to draw (no shadow above the least altitude) has no sheet.
            const FigureModel model = SundialFigure(sundial);
            // A non-empty nothingToDraw gives exit status 1 with that text, and no file is
            // written.
            if (!model.nothingToDraw.empty())
                return fail(FormatMsg(CalcMsg(kCalcFigureNothing), {model.nothingToDraw}), kCalcNoSolution);
            // The sheet the window's export writes; too large for its paper at true size it is
            // reduced, which the window would offer: the scale is said, and printed on the sheet.
            const DialSheet sheet = ComposeDialSheet(sundial, dial->sheet);
            // These warnings do not change the exit status. They are printed before the export, so
            // they appear even when the write then fails.
            if (!sheet.paper.TrueSize()) {
                const FigureExtent& e = sheet.dialLines;
                err << kProgram
                    << FormatMsg(CalcMsg(kCalcWarning),
                                 {FormatMsg(CalcMsg(kCalcFigureReduced),
                                            {GeneralFormat(std::round(e.Width() + 2 * kDialLabelRoom), 6),
                                             GeneralFormat(std::round(e.Height() + 2 * kDialLabelRoom), 6),
                                             GeneralFormat(sheet.paper.reduction, 6), sheet.paper.name})})
                    << '\n';
            }
            // The enlargement warning is independent of the reduction warning above; both may be
            // printed for one sheet.
            if (sheet.enlargement > 1) {
                const FigureExtent& e = sheet.dialLines;
                err << kProgram
                    << FormatMsg(CalcMsg(kCalcWarning),
                                 {FormatMsg(CalcMsg(kCalcFigureEnlarged),
                                            {SmallSizeText(e.Width()), SmallSizeText(e.Height()),
                                             GeneralFormat(sheet.enlargement, 6), sheet.paper.name})})
                    << '\n';
            }
            return written(ExportDialSheet(sheet, file->path, file->format));
        }
        case FigureKind::Triangle:
        case FigureKind::Working: {
            // The triangle and the working share the solving step, and through it the handling of
            // "solution=".
            const TriangleOfWords t = SolveTriangleWords(context, options, rest);
            // Bad input, or no triangle at all, ends here with the outcome's message. A
            // no-solution outcome that has a triangle continues.
            if (t.outcome.status == kCalcBadInput || !t.solved) return fail(t.outcome.message);
            if (*kind == FigureKind::Working) {
                // The working of a triangle that has none says which quantity admits none. Its
                // title names the configuration as the window's does: the one given, or the
                // window's built-in spherical triangle (the window has no built-in plane one).
                const std::string title =
                    options.config ? *options.config : options.plane ? std::string() : kBuiltInConfigurationName;
                const WorkingSheet sheet = TriangleWorkingSheet(&*t.solved, title);
                const bool ok = file->text ? ExportWorkingText(sheet, file->path)
                                           : ExportWorkingSheet(sheet, file->path, file->format);
                // The no-solution message is printed only once the working file is written;
                // written then returns status 1 instead of 0.
                if (ok && t.outcome.status == kCalcNoSolution) err << kProgram << t.outcome.message << '\n';
                return written(ok, t.outcome.status);
            }
            // The triangle view is not drawn without a solution, but the working view above is.
            if (t.outcome.status == kCalcNoSolution)
                return fail(FormatMsg(CalcMsg(kCalcFigureNothing), {t.outcome.message}), kCalcNoSolution);
            return written(ExportFigureFile(TriangleModel(*t.solved), file->path, file->format));
        }
    }
    // Every FigureKind case returns from inside the switch, so this line is reached only by a
    // value outside those four cases.
    return kCalcBadInput;
}

}  // namespace kelvad
