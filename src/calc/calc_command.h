// kelvad-calc as a function: its command line, standard input and outputs as arguments, so
// that tests and the fuzz target run exactly what the program runs.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "calc/calc_problem.h"

namespace kelvad {

// The command that draws a figure to a file ("figure KIND WORDS -o FILE"), given by the
// program: the figures are drawn by a library the core does not link. `words` are those after
// "figure", the options of the line taken out. Returns the exit status.
using CalcFigureCommand = int (*)(CalcContext& context, const CalcOptions& options,
                                  const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// Runs the command line `args` (without the program name) and returns the exit status:
// 0 every problem solved, 1 one had no solution, 2 one had bad input.
// Without `figure`, "figure" is no command.
int RunCalc(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
            CalcFigureCommand figure = nullptr);

// The words of one line of standard input: blanks separate them, double quotes group them.
std::vector<std::string> SplitWords(const std::string& line);
// The same into `words`, which it clears first.
void SplitWords(const std::string& line, std::vector<std::string>& words);

}  // namespace kelvad
