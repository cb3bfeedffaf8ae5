// What the auxiliary windows ask of the main window, without knowing it: its help command
// and its Ctrl+Y diagnostic display. The main window installs itself while it lives.
#pragma once

#include "toolkit/form.h"
#include "toolkit/toolkit.h"

namespace kelvad {

class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;
    // The main window's help command, as its menu runs it.
    virtual void OpenHelp() = 0;
    // Ctrl+Y in `window`, whose rows are first..last: the diagnostic display. False for any
    // other key.
    virtual bool DiagnosticKey(Form& window, const KeyEvent& key, int first, int last) = 0;
};

// The main window, or nullptr before it is built and after it is gone.
MainWindowPort* MainWindow();
void SetMainWindow(MainWindowPort* window);

// The helpers the auxiliary windows wire to their help event and their key event.
void MainWindowHelp();
bool MainWindowDiagnosticKey(Form& window, const KeyEvent& key, int first, int last);

}  // namespace kelvad
