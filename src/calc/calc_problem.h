// One problem of kelvad-calc: the words "name=value[@unit]" of a subcommand read into the
// rows of the value table, the core's calculation run once per answer to its questions, and
// the results as texts in the rows' units.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ephemeris/solar_model.h"
#include "solver/triangle_calculation.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "values/working.h"

namespace kelvad {

enum class CalcCommand { Triangle, Sun, Sight, Dial };

// Exit statuses, also the status of one problem.
enum CalcStatus : int { kCalcSolved = 0, kCalcNoSolution = 1, kCalcBadInput = 2 };

// What the options of a command line (or of one batch line) set.
struct CalcOptions {
    bool plane = false;
    std::optional<double> radius;  // the settings' user radius when none
    std::optional<std::string> config;
    int year = 0;  // 0: the year of the date given, else the current year
    bool explain = false;  // record the working of each result
    std::optional<SunModelKind> sun;  // --sun; the settings' model when none
};

// One result: its name, its text in the row's unit (as it would be typed back) and, for a
// unit written as a decimal number (degrees also for a sexagesimal row), the number itself at
// full precision. Clock times, dates and relations have no number.
struct CalcValue {
    std::string name;
    std::string text;
    std::optional<double> number;
};

struct CalcSolution {
    std::vector<CalcValue> values;
    std::vector<std::string> notes;  // what the core explains beside the result
    Working working;                 // how the result was obtained (--explain)
};

struct CalcOutcome {
    int status = kCalcSolved;
    std::string message;  // why there is no result (bad input or no solution)
    std::vector<CalcSolution> solutions;
    std::vector<std::string> warnings;  // said on standard error beside the results
    Working working;  // with no result: the working up to the step that admits none (--explain)
    // The triangle as computed (with or without a solution) and what it was computed from:
    // what the figures of the triangle and of its working are drawn from.
    std::optional<SolvedTriangle> triangle;
};

// A word's name, the row it fills (or a negative pseudo-row) and the units it accepts
// (empty: the row's fixed unit only).
struct CalcParam {
    std::string name;
    int row;
    const std::vector<int>* units;
};

// The triangle as a configuration of the configuration file (or the built-in one) dresses it.
struct CalcConfiguration {
    ConfigurationState state;
    std::array<int, kTriangleRows> units{};
    std::array<std::string, kTriangleRows> values{};  // default values, empty when none
    std::vector<CalcParam> params;                     // the names the words may use
};

// What stays the same for a whole run.
struct CalcContext {
    std::string configurationFile;  // absolute path
    double radius = 1.0;            // the settings' user radius
    int currentYear = 2000;
    SunModel sun;                   // the settings' sun model, with their DUT1
    // Built once per configuration name and plane flag, not once per batch line.
    std::map<std::string, CalcConfiguration> configurations;
};

// A word of the user as a message quotes it: whole when short, else its first
// kQuotedCharacters characters (UTF-8 sequences kept whole) followed by "…".
inline constexpr std::size_t kQuotedCharacters = 40;
std::string QuotedPart(std::string_view word);

// The shortest text that reads back to the same double ("13.688165988150962", "1e-320").
std::string ShortestText(double value);

// Solves one problem. Never throws; every bad word gives kCalcBadInput with one message.
CalcOutcome SolveProblem(CalcContext& context, CalcCommand command, const CalcOptions& options,
                         const std::vector<std::string>& words);

}  // namespace kelvad
