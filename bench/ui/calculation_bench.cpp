// Benchmark of one press of "Calculer" in the real main window, without dialogs: the rows
// are read, the triangle solved and the three results written back into the entries.
#include <benchmark/benchmark.h>

#include "app/main_window.h"
#include "messages/recording_dialogs.h"
#include "solver/calculation_gtk.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

// Known a, b and C: one solution, so no question is asked.
void TypeKnownRows(TForm1& form) {
    const char* values[] = {"50", "60", nullptr, nullptr, nullptr, "40"};
    for (int row = 0; row < 6; ++row) {
        if (!values[row]) continue;
        form.Chk[row]->SetChecked(true);
        form.Ed[row]->SetText(values[row]);
        form.Ed[row]->SetModified(true);
        form.Ed[row]->OnExit();
    }
}

// The calculation driver alone.
void BM_BtCalculClick(benchmark::State& state) {
    RecordingDialogs dialogs;
    dialogs.keepRecords = false;
    ScopedDialogs scope(dialogs);
    TForm1 form;
    TypeKnownRows(form);
    for (auto _ : state) BtCalculClick();
    if (form.Ed[2]->Text().empty()) state.SkipWithError("no result written");
}
BENCHMARK(BM_BtCalculClick);

// The press of the button, as the user has it: the calculation and the triangle handed to the
// figure; with the figure window open (range 1), its triangle view rebuilt as well.
void BM_PressCalculer(benchmark::State& state) {
    RecordingDialogs dialogs;
    dialogs.keepRecords = false;
    ScopedDialogs scope(dialogs);
    TForm1 form;
    TypeKnownRows(form);
    if (state.range(0) == 1) form.MFigure->OnClick(*form.MFigure);
    for (auto _ : state) form.BtCalcul->OnClick();
    if (form.Ed[2]->Text().empty()) state.SkipWithError("no result written");
}
BENCHMARK(BM_PressCalculer)->Arg(0)->Arg(1);

}  // namespace
}  // namespace kelvad
