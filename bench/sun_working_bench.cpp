// One sun position on each model, plain and with its working recorded: the plain computation
// pays nothing for the working it can record.
#include <benchmark/benchmark.h>

#include "ephemeris/solar_model.h"
#include "values/notation.h"
#include "values/working.h"

namespace {

using kelvad::SunModel;
using kelvad::SunModelKind;
using kelvad::SunQuantityKind;

// range(0): 0 compact, 1 precise; range(1): 0 plain, 1 with the working.
void BM_SunPositionWorking(benchmark::State& state) {
    const SunModel model{state.range(0) ? SunModelKind::Precise : SunModelKind::Compact, 0.2};
    const bool explain = state.range(1) != 0;
    double day = kelvad::DayNumber(2014, 1, 1);
    kelvad::Working working;
    for (auto _ : state) {
        working.clear();
        benchmark::DoNotOptimize(
            kelvad::SunQuantity(model, SunQuantityKind::EquationOfTime, day, 90.0, explain ? &working : nullptr));
        day += 0.37;
        if (day > 50000.0) day = 40000.0;
    }
}
BENCHMARK(BM_SunPositionWorking)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"precise", "working"});

}  // namespace
