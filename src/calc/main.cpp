// kelvad-calc: Kelvad's computing core on the command line, with the figures drawn to files.
#include <iostream>
#include <string>
#include <vector>

#include "calc/calc_command.h"
#include "calc/figure_command.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = kelvad::RunCalc(args, std::cin, std::cout, std::cerr, kelvad::RunFigureCommand);
    std::cout.flush();
    return status;
}
