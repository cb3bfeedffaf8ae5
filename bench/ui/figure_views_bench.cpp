// Benchmarks of the sun's year and sundial views: the numbers from the solar model, the
// figure model, and its drawing to an 800 x 600 image surface, as the window does on each change.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "figure/figure_draw_gtk.h"
#include "figure/sun_year_figure.h"
#include "figure/sundial_figure.h"
#include "messages/recording_dialogs.h"
#include "values/notation.h"

namespace kelvad {
namespace {

void Draw(benchmark::State& state, const FigureModel& model, cairo_t* cr) {
    DrawFigure(cr, model, 0, 0, 800, 600);
    if (!model.nothingToDraw.empty()) state.SkipWithError("nothing drawn");
}

// 365 days of the model and twelve searches, the model, the drawing; on the compact (0) and
// the precise (1) sun.
void BM_SunYearView(benchmark::State& state) {
    const SunModel sun{static_cast<SunModelKind>(state.range(0)), 0.0};
    RecordingDialogs dialogs;
    dialogs.keepRecords = false;
    ScopedDialogs scope(dialogs);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) Draw(state, SunYearFigure(ComputeSunYear(2014, DayNumber(2014, 7, 14), sun)), cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_SunYearView)->Arg(0)->Arg(1)->ArgName("precise")->Unit(benchmark::kMillisecond);

// The heaviest dial: half hours, clock time with its noon figure-eight over a year.
void BM_SundialView(benchmark::State& state) {
    RecordingDialogs dialogs;
    dialogs.keepRecords = false;
    ScopedDialogs scope(dialogs);
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 10;
    in.halfHours = true;
    in.civilTime = true;
    in.zone = 15;
    in.longitude = -2.35;
    in.year = 2014;
    in.shadow = DialPoint{8.77388, 11.443};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) Draw(state, SundialFigure(ComputeSundial(in)), cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_SundialView)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvad
