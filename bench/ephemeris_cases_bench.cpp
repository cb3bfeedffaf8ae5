// Benchmarks of the ephemeris window's slowest cases: the day of an equation of time offered
// among four (three extremum and four crossing searches behind one click), without dialogs.
#include <benchmark/benchmark.h>

#include "ephemeris/ephemeris_cases.h"
#include "messages/recording_dialogs.h"
#include "values/notation.h"
#include "state/value_table.h"
#include "drivers/ephemeris_driver.h"

namespace {

using namespace kelvad;

class NoDisplay final : public EphemerisOutput {
public:
    void ShowRow(int) override {}
};

// Noon at Greenwich with the hour angle -1: the equation of time -1 degree, reached on four
// days of 2014. With the zone unknown (mask 26) the whole-hour zone is looked for first.
void BM_DayOfAnEquationOfTime(benchmark::State& state) {
    const bool zoneKnown = state.range(0) != 0;
    RecordingDialogs dialogs;
    dialogs.keepRecords = false;
    ScopedDialogs scope(dialogs);
    NoDisplay output;
    ClearValueTable();
    RowUnit[kRowDay] = kDateUnit;
    RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
    for (auto _ : state) {
        Tvar[kRowHour][0] = 180;
        Tvar[kRowZone][0] = 0;
        Tvar[kRowLongitude][0] = 0;
        Tvar[kRowHourAngle][0] = -1;
        Tbol[kRowHour] = Tbol[kRowLongitude] = Tbol[kRowHourAngle] = true;
        Tbol[kRowZone] = zoneKnown;
        RunEphemerisCase(EphemerisMask(), 2014, output);
        benchmark::DoNotOptimize(Tvar[kRowDeclination][0]);
    }
}
BENCHMARK(BM_DayOfAnEquationOfTime)->Arg(1)->Arg(0)->ArgName("zone_known")->Unit(benchmark::kMicrosecond);

// The day of a declination with the hour angle (mask 56): two extremum and two crossing
// searches, then the hour-angle search on the day chosen.
void BM_DayOfADeclinationAndHourAngle(benchmark::State& state) {
    RecordingDialogs dialogs;
    dialogs.keepRecords = false;
    ScopedDialogs scope(dialogs);
    NoDisplay output;
    ClearValueTable();
    for (auto _ : state) {
        Tvar[kRowDeclination][0] = 0;
        Tvar[kRowLongitude][0] = -2.3375;
        Tvar[kRowHourAngle][0] = 0;
        Tbol[kRowDeclination] = Tbol[kRowLongitude] = Tbol[kRowHourAngle] = true;
        RunEphemerisCase(EphemerisMask(), 2014, output);
        benchmark::DoNotOptimize(Tvar[kRowDay][0]);
    }
}
BENCHMARK(BM_DayOfADeclinationAndHourAngle)->Unit(benchmark::kMicrosecond);

}  // namespace
