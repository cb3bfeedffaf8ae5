// kelvad-calc through its whole text path: a batch of triangle lines in, result lines out
// (RunCalc on in-memory streams, the program minus the operating system's pipes), reported
// as triangles per second beside SolveTriangle's own cost in solver_bench.cpp.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/calc_command.h"

namespace {

// Lines of three known parameters that vary, one of each solving family, every fourth with
// two solutions, every value decimal.
std::string TriangleLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const double x = 20 + (i % 97) * 0.5;
        switch (i % 4) {
            case 0: text += "a=" + std::to_string(x) + " b=" + std::to_string(x + 10.5) + " C=33.3\n"; break;
            case 1: text += "a=50 b=60 A=" + std::to_string(x * 0.5) + "\n"; break;
            case 2: text += "A=" + std::to_string(x) + " B=146.7 c=" + std::to_string(x + 3.25) + "\n"; break;
            default: text += "a=" + std::to_string(x) + " b=" + std::to_string(x + 20) + " c=" + std::to_string(x + 25) + "\n"; break;
        }
    }
    return text;
}

void BM_CalcTriangleBatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string input = TriangleLines(count);
    const std::vector<std::string> args = {"triangle"};
    for (auto _ : state) {
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = kelvad::RunCalc(args, in, out, err);
        benchmark::DoNotOptimize(status);
        if (status != 0) state.SkipWithError(err.str().c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_CalcTriangleBatch)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
