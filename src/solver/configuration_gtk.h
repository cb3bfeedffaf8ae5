// The configurations in the main window: the reader that fills the list Conf from the
// configuration file, and ConfChange, which applies the selected item (names, complements,
// signs, plane flag, links to the other windows, units, default values, the description).
#pragma once

#include "toolkit/controls.h"

namespace kelvad {

struct ConfigurationControls {
    ComboList* conf = nullptr;  // the list of configurations; item 0 is the built-in one
    Memo* info = nullptr;       // the description of the selected one
};

ConfigurationControls& ConfControls();

// The configuration reader: adds one item to Conf for each block of the configuration file
// (Shared().configurationFile) after the items already there, then selects item 0 and
// applies it. The file version is reset first. A missing or unreadable file gives Unit1
// message 27, a header of a version above 1 message 26 (the items read before it stay).
void LoadConfigurationFile();

// Handler of Conf: applies the selected item (item 0 is the built-in spherical triangle).
// Once start-up is complete it first puts the other windows back to their unlinked state.
// The block is read whole before anything of it is applied: a block that is no longer in
// the file, or a file that can no longer be read, gives Unit1 message 17 and leaves the
// main window reset (empty names, no flags, no links).
void ConfChange();

}  // namespace kelvad
