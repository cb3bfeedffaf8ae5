// The options dialog (menu "Options"): user radius, configuration file, text editor and its
// option; and "Config.", which opens the configuration file in that editor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/controls.h"

namespace kelvad {

// The dialog's controls, from top to bottom, while it is shown.
struct OptionsDialogControls {
    Form* dialog = nullptr;
    Label* radiusLabel = nullptr;
    Entry* radius = nullptr;
    Label* fileLabel = nullptr;
    ComboList* file = nullptr;
    Label* editorLabel = nullptr;
    Entry* editor = nullptr;
    Label* optionLabel = nullptr;
    Entry* option = nullptr;
    Label* sunLabel = nullptr;
    ComboList* sun = nullptr;  // the sun model: item 0 compact, item 1 precise
    Button* ok = nullptr;
};

// Handler of MConst: shows the dialog modally and applies what OK accepts (settings keys
// Rayon_util, Fic_conf, App_conf, Opt_conf, Mod_soleil; the configuration file is read again). Does
// nothing while the dialog is already open.
void MConstClick();

// Handler of BtConfig: starts the editor program, without a shell and without waiting, with
// the words of the editor option and then the configuration file's path as one argument.
// A program that cannot be started gives Unit1 message 24.
void BtConfigClick();

// The options dialog being shown, or null: tests reach its fields through it.
OptionsDialogControls* OpenOptionsDialog();

// The argument vector of the editor: the program whole, the option's words (split at blanks
// and tabs), the path whole.
std::vector<std::string> EditorArguments(const std::string& program, const std::string& option,
                                         const std::string& path);

// The user radius as the dialog shows it: general format, at most 6 significant digits.
std::string RadiusText(double radius);

}  // namespace kelvad
