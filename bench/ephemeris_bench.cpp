// Benchmarks of the solar model and of the day choice, which runs up to three extremum
// searches and four crossing searches behind one click of the ephemeris window.
#include <benchmark/benchmark.h>

#include "ephemeris/precise_sun.h"
#include "ephemeris/solar_model.h"
#include "figure/sun_year.h"
#include "messages/recording_dialogs.h"
#include "values/notation.h"
#include "drivers/ephemeris_driver.h"

namespace {

using kelvad::SunQuantityKind;

void BM_SunQuantity(benchmark::State& state) {
    const auto kind = static_cast<SunQuantityKind>(state.range(0));
    double day = kelvad::DayNumber(2014, 1, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kelvad::SunQuantity(kind, day, 90.0));
        day += 0.37;
        if (day > 50000.0) day = 40000.0;
    }
}
BENCHMARK(BM_SunQuantity)->Arg(0)->Arg(1)->ArgName("kind");

// One precise sun position: the time scales, the earth from the planetary series, light time,
// aberration, precession-nutation and sidereal time. Each instant is a new one.
void BM_PreciseSunPosition(benchmark::State& state) {
    double day = kelvad::DayNumber(2014, 1, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kelvad::PreciseSun(day, 0.2));
        day += 0.37;
        if (day > 72000.0) day = 1.0;
    }
}
BENCHMARK(BM_PreciseSunPosition)->Unit(benchmark::kMicrosecond);

// The numbers of the sun's year view (365 days and twelve searched events) on each model;
// the drawing is benchmarked with the windows.
void BM_SunYearNumbers(benchmark::State& state) {
    const kelvad::SunModel sun{static_cast<kelvad::SunModelKind>(state.range(0)), 0.0};
    kelvad::RecordingDialogs dialogs;
    dialogs.keepRecords = false;
    kelvad::ScopedDialogs scope(dialogs);
    for (auto _ : state)
        benchmark::DoNotOptimize(kelvad::ComputeSunYear(2014, kelvad::DayNumber(2014, 7, 14), sun));
}
BENCHMARK(BM_SunYearNumbers)->Arg(0)->Arg(1)->ArgName("precise")->Unit(benchmark::kMillisecond);

// Declination 0: two extremum and two crossing searches. Equation of time -1: three
// extremum and four crossing searches, one of them searched twice across the year's end.
void BM_ChooseDay(benchmark::State& state, SunQuantityKind kind, double value) {
    kelvad::RecordingDialogs dialogs;
    dialogs.keepRecords = false;
    kelvad::ScopedDialogs scope(dialogs);
    double day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kelvad::ChooseDay(kind, day, value, 0.0, 2014));
        benchmark::DoNotOptimize(day);
    }
}
BENCHMARK_CAPTURE(BM_ChooseDay, declination_two_days, SunQuantityKind::Declination, 0.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChooseDay, equation_of_time_four_days, SunQuantityKind::EquationOfTime, -1.0)
    ->Unit(benchmark::kMicrosecond);

void BM_HourAngleOffset(benchmark::State& state) {
    const double start = kelvad::DayNumber(2015, 2, 11) + 0.25;
    double hourAngle = -170.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kelvad::HourAngleOffset(start, 15.0, hourAngle, -2.3375));
        hourAngle = hourAngle > 170.0 ? -170.0 : hourAngle + 7.3;
    }
}
BENCHMARK(BM_HourAngleOffset);

}  // namespace
