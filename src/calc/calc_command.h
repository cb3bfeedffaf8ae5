// kelvad-calc as a function: its command line, standard input and outputs as arguments, so
// that tests and the fuzz target run exactly what the program runs.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace kelvad {

// Runs the command line `args` (without the program name) and returns the exit status:
// 0 every problem solved, 1 one had no solution, 2 one had bad input.
int RunCalc(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The words of one line of standard input: blanks separate them, double quotes group them.
std::vector<std::string> SplitWords(const std::string& line);
// The same into `words`, which it clears first.
void SplitWords(const std::string& line, std::vector<std::string>& words);

}  // namespace kelvad
