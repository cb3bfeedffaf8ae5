// Start-up of the main window with a long configuration file: the window is created (which
// reads the file and fills the configuration list), shown and laid out, then destroyed.
// Run it with GTK_MODULES=gail:atk-bridge inside a D-Bus session to see the cost of the
// accessibility bridge as a screen-reader user has it.
#include <benchmark/benchmark.h>

#include <gtk/gtk.h>

#include <fstream>
#include <string>

#include "app/main_window.h"
#include "files/program_directory.h"
#include "messages/recording_dialogs.h"
#include "own_program_directory.h"

namespace kelvad {
namespace {

// A version-1 file of `count` configurations, each a short block as a person writes them.
void WriteConfigurations(int count) {
    std::ofstream out(ProgramFile("Kelvad.cnf"), std::ios::binary | std::ios::trunc);
    out << "Kelvad1 - " << count << " configurations\n";
    for (int i = 0; i < count; ++i) {
        out << "Configuration " << i << "\nDist,LatD,LatA,G,Rf,Ri\n-OO-O-\nSQQ\nM,°°,°°,°°,°,°\n,,,,,\n"
            << "Route numéro " << i << ".\n---\n";
    }
}

void BM_StartMainWindow(benchmark::State& state) {
    const test::OwnProgramDirectory directory;
    const int count = static_cast<int>(state.range(0));
    WriteConfigurations(count);
    RecordingDialogs dialogs;
    ScopedDialogs scope(dialogs);
    int items = 0;
    for (auto _ : state) {
        TForm1 form;
        form.Show();
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        items = form.Conf->ItemCount();
        form.Hide();
    }
    // The built-in configuration and every one of the file.
    if (items != count + 1) state.SkipWithError("the configuration list is not complete");
    state.counters["configurations"] = count;
}
BENCHMARK(BM_StartMainWindow)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kelvad
