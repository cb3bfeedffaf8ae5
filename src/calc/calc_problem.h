// One problem of kelvad-calc: the words "name=value[@unit]" of a subcommand read into the
// rows of the value table, the core's calculation run once per answer to its questions, and
// the results as texts in the rows' units.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "state/configuration_state.h"
#include "state/value_table.h"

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
};

struct CalcSolution {
    std::vector<std::pair<std::string, std::string>> values;  // name, text in the row's unit
    std::vector<std::string> notes;  // what the core explains beside the result
};

struct CalcOutcome {
    int status = kCalcSolved;
    std::string message;  // why there is no result (bad input or no solution)
    std::vector<CalcSolution> solutions;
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
    // Built once per configuration name and plane flag, not once per batch line.
    std::map<std::string, CalcConfiguration> configurations;
};

// Solves one problem. Never throws; every bad word gives kCalcBadInput with one message.
CalcOutcome SolveProblem(CalcContext& context, CalcCommand command, const CalcOptions& options,
                         const std::vector<std::string>& words);

}  // namespace kelvad
