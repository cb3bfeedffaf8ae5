// The main window (TForm1): the six parameter rows of the triangle, the list of
// configurations, the description, the menus and the buttons.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "figure/figure_window.h"
#include "files/language_gtk.h"
#include "toolkit/controls.h"
#include "toolkit/main_window_port.h"
#include "toolkit/menus.h"

namespace kelvad {

class TForm1 : public Form, public MainWindowPort {
public:
    TForm1();  // the creation steps: settings, layout, rows, configuration
    ~TForm1() override;

    // Designed geometry, before the width gain.
    static constexpr int kDesignedWidth = 412;
    static constexpr int kDesignedHeight = 249;
    static constexpr int kDesignedEntryWidth = 88;

    // Controls, created in tab order. Rows 0..5 are Pa, Pb, Pc, Ga, Gb, Gc.
    std::unique_ptr<Label> Label1, Label2, Label3;
    std::unique_ptr<ComboList> Conf;
    std::array<std::unique_ptr<CheckBox>, 6> Chk2;  // ChkPa2 .. ChkGc2
    std::array<std::unique_ptr<CheckBox>, 6> Chk;   // ChkPa .. ChkGc
    std::array<std::unique_ptr<ComboList>, 6> Uni; // UniPa .. UniGc
    std::array<std::unique_ptr<Entry>, 6> Ed;       // EdPa .. EdGc
    std::unique_ptr<Button> BtCalcul, BtRaz, BtConfig;
    std::unique_ptr<Memo> Info;
    std::unique_ptr<MenuBar> MPrinc;
    MenuItem* MConst = nullptr;
    MenuItem* MLang = nullptr;
    MenuItem* MPInt = nullptr;
    MenuItem* MAide = nullptr;
    MenuItem* MAProp = nullptr;
    MenuItem* MFigure = nullptr;  // opens the figure window (Ctrl+F)
    MenuItem* MFix = nullptr;     // opens the window "Point astronomique" (Ctrl+P)

    // The components a language file addresses, by index.
    std::vector<LanguageTarget> LanguageTargets();

    // The text of the diagnostic display (Ctrl+Y) for rows first..last.
    static std::string DiagnosticText(int first, int last);
    // Ctrl+Y in a window whose rows are first..last: reads pending entries, then shows the
    // diagnostic display at the window's right edge. False for any other key.
    bool DiagnosticKey(Form& window, const KeyEvent& key, int first, int last) override;
    // The help command of the menu.
    void OpenHelp() override;

private:
    // Keeps the triangle of the last calculation (none after a reset) and hands it to the
    // figure window, now if it is open, else when it opens.
    void HandToFigure(std::optional<SolvedTriangle>&& solved);

    void FormCreate();
    void ReadSettings();
    void Widen();
    void FormShow();
    void FormClose();
    void FormWindowStateChange(bool minimized);
    bool FormKeyDown(const KeyEvent& key);

    std::array<bool, 3> hiddenByMinimise_{};
    HandedTriangle solvedTriangle_;
};

// The main window, reachable once it is built.
extern TForm1* Form1;

// Start-up: icons, the toolkit, the windows, the event loop. Returns the exit code.
int RunKelvad(int argc, char** argv);

}  // namespace kelvad
