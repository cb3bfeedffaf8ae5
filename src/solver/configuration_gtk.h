// Applying a configuration to the main window: names, complements, signs, plane flag,
// units and the description in Info. The list Conf holds the built-in configuration first.
#pragma once

#include "toolkit/controls.h"

namespace kelvad {

struct ConfigurationControls {
    ComboList* conf = nullptr;  // the list of configurations
    Memo* info = nullptr;       // the description of the selected one
};

ConfigurationControls& ConfControls();

// Handler of Conf: applies the selected item (item 0 is the built-in spherical triangle).
void ConfChange();

}  // namespace kelvad
