// Entry point of the window benchmarks: GTK on the X display (xvfb-run in make bench) and a
// program directory of their own, so no benchmark touches the settings beside the program.
#include <benchmark/benchmark.h>

#include <gtk/gtk.h>

#include <cstdio>

#include "own_program_directory.h"
#include "toolkit/toolkit.h"

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) return 1;
    // The toolkit as the program sets it up.
    kelvad::ApplyToolkitStyle();
    const kelvad::test::OwnProgramDirectory directory;
    if (directory.Path().empty()) {
        std::fprintf(stderr, "kelvad_ui_bench: cannot make a program directory of its own\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
