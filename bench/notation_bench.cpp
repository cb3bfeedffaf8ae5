// Benchmarks of reading and writing values: the sexagesimal reader, a unit conversion,
// the general number format and the sexagesimal format.
#include <benchmark/benchmark.h>

#include "values/notation.h"

namespace kelvad {
namespace {

void BM_StrToValSexagesimal(benchmark::State& state) {
    const RowNotation row{0, kUnitDms, 0, ""};
    for (auto _ : state) benchmark::DoNotOptimize(StrToVal("-12°30°15.25", row));
}
BENCHMARK(BM_StrToValSexagesimal);

void BM_StrToValNauticalMiles(benchmark::State& state) {
    const RowNotation row{0, kUnitNauticalMile, 0, ""};
    for (auto _ : state) benchmark::DoNotOptimize(StrToVal("3437.75", row));
}
BENCHMARK(BM_StrToValNauticalMiles);

void BM_StrToValDate(benchmark::State& state) {
    const RowNotation row{6, kDateUnit, 0, "2015"};
    for (auto _ : state) benchmark::DoNotOptimize(StrToVal("21/6", row));
}
BENCHMARK(BM_StrToValDate);

void BM_ValToStrGeneral(benchmark::State& state) {
    const RowNotation row{0, kUnitDeg, 0, ""};
    double v = 12.3456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValToStr(row, 6, v));
        v += 1e-7;
    }
}
BENCHMARK(BM_ValToStrGeneral);

void BM_ValToStrSexagesimal(benchmark::State& state) {
    const RowNotation row{0, kUnitDms, 0, ""};
    double v = 45.2625;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValToStr(row, 6, v));
        v += 1e-7;
    }
}
BENCHMARK(BM_ValToStrSexagesimal);

}  // namespace
}  // namespace kelvad
