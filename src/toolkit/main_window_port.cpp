// The main window as the auxiliary windows reach it.
#include "toolkit/main_window_port.h"

namespace kelvad {
namespace {
MainWindowPort* gMainWindow = nullptr;
}  // namespace

MainWindowPort* MainWindow() { return gMainWindow; }
void SetMainWindow(MainWindowPort* window) { gMainWindow = window; }

void MainWindowHelp() {
    if (gMainWindow) gMainWindow->OpenHelp();
}

bool MainWindowDiagnosticKey(Form& window, const KeyEvent& key, int first, int last) {
    return gMainWindow && gMainWindow->DiagnosticKey(window, key, first, last);
}

}  // namespace kelvad
