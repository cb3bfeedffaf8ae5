// SolveTriangle per call: spherical masks with and without relabelling steps, and plane masks.
// The known rows are set again before every call, as the calculation driver does.
#include <benchmark/benchmark.h>

#include "messages/recording_dialogs.h"
#include "solver/solving_cases.h"
#include "state/value_table.h"
#include "drivers/triangle_driver.h"
#include "solver/triangle_calculation.h"

namespace {

using namespace kelvad;

struct KnownRow {
    int row;
    double value;
};

void RunSolve(benchmark::State& state, int mask, KnownRow k0, KnownRow k1, KnownRow k2) {
    RecordingDialogs recorder;  // case 'B' shows a message: record nothing
    recorder.keepRecords = false;
    ScopedDialogs scoped(recorder);
    ClearValueTable();
    for (auto _ : state) {
        Tvar[k0.row][0] = k0.value;
        Tvar[k1.row][0] = k1.value;
        Tvar[k2.row][0] = k2.value;
        benchmark::DoNotOptimize(SolveTriangle(mask));
        benchmark::ClobberMemory();
    }
    if (SolveTriangle(mask) != 0) state.SkipWithError("no solution");
}

// Spherical: b, c, A known, "ij3ji".
void BM_SolveSpherical14(benchmark::State& state) { RunSolve(state, 14, {1, 60}, {2, 50}, {3, 40}); }
// Spherical: a, b, A known, "5" (two solutions).
void BM_SolveSpherical11(benchmark::State& state) { RunSolve(state, 11, {0, 50}, {1, 60}, {3, 40}); }
// Spherical: b, c, C known, "pij5jip" (the longest with a polar step).
void BM_SolveSpherical52(benchmark::State& state) { RunSolve(state, 52, {2, 70}, {4, 60}, {5, 80}); }
// Plane: b, c, A known, "ijCji" (lengths in the internal unit, 1 m = 9e-06).
void BM_SolvePlane78(benchmark::State& state) { RunSolve(state, 78, {1, 3.6e-05}, {2, 2.7e-05}, {3, 40}); }
// Plane: a, b, A known, "E" (two solutions).
void BM_SolvePlane75(benchmark::State& state) { RunSolve(state, 75, {0, 2.7e-05}, {1, 3.6e-05}, {3, 30}); }

// The triangle computed as data (a, b, A known: two triangles), without and with its working:
// the working is recorded only when asked (kelvad-calc --explain, the view of the working).
void RunCompute(benchmark::State& state, bool working) {
    TriangleInput in;
    in.mask = 11;
    in.values[0] = {50, 50};
    in.values[1] = {60, 60};
    in.values[3] = {40, 40};
    in.working = working;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeTriangle(in));
    if (!ComputeTriangle(in).Solved()) state.SkipWithError("no solution");
}
void BM_ComputeTriangle(benchmark::State& state) { RunCompute(state, false); }
void BM_ComputeTriangleWithWorking(benchmark::State& state) { RunCompute(state, true); }

BENCHMARK(BM_ComputeTriangle);
BENCHMARK(BM_ComputeTriangleWithWorking);
BENCHMARK(BM_SolveSpherical14);
BENCHMARK(BM_SolveSpherical11);
BENCHMARK(BM_SolveSpherical52);
BENCHMARK(BM_SolvePlane78);
BENCHMARK(BM_SolvePlane75);

}  // namespace
