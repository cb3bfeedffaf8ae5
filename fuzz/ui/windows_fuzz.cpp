// Fuzz target over real windows (run under an X server): a language file and a
// configuration file of any bytes are put beside the program, the four windows are created
// as at start-up (the language applied to each, the configurations listed), and then every
// configuration is chosen in the list as the user chooses it, values are typed into the
// main rows until three are known, and "Calculer" is pressed. This is the road on which a
// language file once emptied a unit list that the start-up then read.
//
// Input: the language file, a NUL byte, the configuration file.
#include <gtk/gtk.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "altitude/altitude_window.h"
#include "app/main_window.h"
#include "files/program_directory.h"
#include "ephemeris/ephemeris_window.h"
#include "gnomonic/gnomonic_window.h"
#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "own_program_directory.h"
#include "solver/calculation_gtk.h"
#include "state/configuration_state.h"
#include "state/shared_values.h"
#include "state/value_table.h"
#include "toolkit/toolkit.h"
#include "values/notation.h"

namespace {

// Configurations tried per input: enough for every road, few enough to stay fast.
constexpr int kMaxChoices = 6;

void Put(const std::string& name, std::string_view bytes) {
    std::ofstream(kelvad::ProgramFile(name), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (!gtk_init_check(argc, argv)) {
        std::fprintf(stderr, "windows_fuzz: no X display (run it under xvfb-run)\n");
        std::exit(1);
    }
    kelvad::ApplyToolkitStyle();
    // The program's files go to a directory of this run's own, removed at the end.
    static kelvad::test::OwnProgramDirectory directory;
    Put("Kelvad.ini", "[LANG]\nNb_lng=2\nLng1=Fran\xC3\xA7" "ais\nLng2=Test\nExt2=XX\nLng_ind=2\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvad;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    Put("LangageXX.lng", input.substr(0, nul));
    Put("KelvadXX.cnf", nul == std::string_view::npos ? std::string_view("Kelvad1\n") : input.substr(nul + 1));

    ResetMessageTables();
    ClearValueTable();
    Config() = ConfigurationState{};
    Shared() = SharedValues{};
    SetUserRadius(1);
    RecordingDialogs dialogs;
    dialogs.keepRecords = false;
    ScopedDialogs scope(dialogs);
    {
        TForm1 form1;
        TForm2 form2;
        TForm3 form3;
        TForm4 form4;
        form1.Show();
        ProcessPendingEvents();
        const int choices = std::min(form1.Conf->ItemCount(), kMaxChoices);
        for (int item = 0; item < choices; ++item) {
            // As the popup list sets it when the user picks an item.
            gtk_combo_box_set_active(GTK_COMBO_BOX(form1.Conf->Widget()), item);
            // Up to three known values, as the calculation wants them.
            int known = 0;
            for (int row = 0; row < kTriangleRows; ++row) known += Tbol[row] ? 1 : 0;
            for (int row = 0; row < kTriangleRows && known < 3; ++row) {
                if (Tbol[row] || !form1.Chk[row]->Visible()) continue;
                form1.Chk[row]->SetChecked(true);
                form1.Ed[row]->SetText(row < 3 ? "33.3" : "146.7");
                form1.Ed[row]->SetModified(true);
                form1.Ed[row]->OnExit();
                known += Tbol[row] ? 1 : 0;
            }
            form1.BtCalcul->Click();
            ProcessPendingEvents();
        }
    }
    ProcessPendingEvents();
    return 0;
}
