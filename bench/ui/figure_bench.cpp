// Benchmark of the triangle view as the figure window redraws it after a change: building
// the model from the solved triangle, and drawing it on an 800 × 600 image surface.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "figure/figure_draw_gtk.h"
#include "figure/triangle_figure.h"
#include "solver/triangle_calculation.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "drivers/triangle_driver.h"

namespace kelvad {
namespace {

// "Calculer" with a, b, A = 50°, 60°, 40° (two solutions), as far as the view sees it: the
// rows written and the triangle the figure is handed.
SolvedTriangle SolveTwoSolutions() {
    ClearValueTable();
    Config() = ConfigurationState{};
    Tvar[0][0] = 50;
    Tvar[1][0] = 60;
    Tvar[3][0] = 40;
    Tbol[0] = Tbol[1] = Tbol[3] = true;
    SolvedTriangle solved{ComputeTriangle(TriangleInputOfRows(11)), 0, std::nullopt};
    for (int i = 0; i < 6; ++i) {
        Tvar[i][0] = solved.result.solution.values[i][0];
        Tvar[i][1] = solved.result.solution.values[i][1];
    }
    return solved;
}

void BM_BuildTriangleModel(benchmark::State& state) {
    const SolvedTriangle solved = SolveTwoSolutions();
    for (auto _ : state) {
        TriangleFigure fig = BuildTriangleFigure(TriangleFigureInputOf(&solved, TriangleRowsNow()));
        benchmark::DoNotOptimize(fig);
    }
}
BENCHMARK(BM_BuildTriangleModel)->Unit(benchmark::kMicrosecond);

void BM_BuildAndDrawTriangle800x600(benchmark::State& state) {
    const SolvedTriangle solved = SolveTwoSolutions();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    for (auto _ : state) {
        const TriangleFigure fig = BuildTriangleFigure(TriangleFigureInputOf(&solved, TriangleRowsNow()));
        cairo_t* cr = cairo_create(surface);
        DrawFigure(cr, fig.model, 0, 0, 800, 600);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_BuildAndDrawTriangle800x600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvad
