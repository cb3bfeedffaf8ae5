// kelvad-calc fix: the dead-reckoning position and the run on the command line, one sun sight
// per line of standard input, and the reduced sights and the fix in text, CSV or JSON lines.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/calc_problem.h"
#include "values/working.h"

namespace kelvad {

enum class FixOutput { Text, Csv, Json };

// The words of a command line (the run's options --lang and --format taken out) when their
// command is "fix": the words without it. None for another command.
std::optional<std::vector<std::string>> FixCommandWords(const std::vector<std::string>& words);

// Runs the fix: 0 fixed (a poor cut is a warning on `err`), 1 one line of position only, 2 bad
// input or a sight that cannot be reduced (its message on `err`).
int RunFixCommand(const CalcContext& context, const std::vector<std::string>& words, FixOutput format,
                  std::istream& in, std::ostream& out, std::ostream& err);

// The writers of the working that every command shares (calc_command.cpp).
void AppendWorkingText(std::string& out, const Working& working);
void AppendWorkingJson(std::string& out, const Working& working);

}  // namespace kelvad
