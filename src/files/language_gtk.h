// Applying a language file ("Langage%s.lng" beside the program) to a message table and to
// the components of a window. Each window lists its components as targets by index.
#pragma once

#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/menus.h"

namespace kelvad {

enum class TargetSetting {
    Caption,    // the text of a label, check box or button, or a window's title
    Hint,       // the tooltip of an entry
    AllItems,   // every item of a drop-down list
    UnitItems,  // the items of a unit list that are unit labels
    Menu,       // captions (and Ctrl shortcuts) of one menu level, in order
};

// One component a language file line can address: `index` within the window's prefix.
// Exactly one of window, control, menuBar, menuParent is set, as the setting needs.
struct LanguageTarget {
    int index = 0;
    TargetSetting setting = TargetSetting::Caption;
    Form* window = nullptr;         // Caption of the window itself
    Control* control = nullptr;     // Label, CheckBox, Button, Entry or ComboList
    MenuBar* menuBar = nullptr;     // Menu: the top level of a menu bar
    MenuItem* menuParent = nullptr; // Menu: the items of this item's submenu
};

// Reads the language file of the current language extension and applies every line
// addressed to `window` (0: Unit1 messages; 1: main window; 2..4: the Unit2..Unit4 messages
// and the components of the ephemeris, sun altitude and gnomonic windows). Does nothing when
// the language extension is empty. A missing or unreadable file sets the
// language-file-missing flag when `window` is 0.
void ApplyLanguage(int window, const std::vector<LanguageTarget>& targets = {});

// Reads the lines addressed to `window` now, as ApplyLanguage would: the messages apply at
// once, the lines for components wait for the window, whose ApplyLanguage then takes them
// instead of reading the file again. For a window created after start-up that must show
// the file as it was at start-up. Does nothing when the language extension is empty.
void ReadLanguageAhead(int window);

}  // namespace kelvad
