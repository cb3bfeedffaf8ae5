// kelvad-calc figure: the views of the figure window drawn to a file, without a window.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "calc/calc_problem.h"

namespace kelvad {

// "figure dial|year|triangle|working WORDS -o FILE": builds the view's model from the words as
// the window builds it from its state, and writes it through the function the window's export
// uses, in the format of the file's extension (PDF, SVG, PNG; the working also as text).
// Returns the exit status: 0 written, 1 no solution (nothing drawn; the working is written),
// 2 bad input or a file that could not be written (any file there is left as it was).
int RunFigureCommand(CalcContext& context, const CalcOptions& options, const std::vector<std::string>& words,
                     std::ostream& out, std::ostream& err);

}  // namespace kelvad
