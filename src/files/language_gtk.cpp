// Applies the lines of the language file to the message tables and to a window's
// components, by the window's table of targets.
#include "files/language_gtk.h"

#include <map>

#include "files/language_file.h"
#include "files/file_locations.h"
#include "state/shared_values.h"
#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

void ApplyItems(ComboList& list, const std::string& value, bool unitsOnly) {
    const std::vector<std::string> items = ListItemsFromValue(value, unitsOnly);
    list.SetItems(items);
    if (!items.empty()) list.SetItemIndex(0);
}

void ApplyMenu(MenuBar* bar, MenuItem* parent, const std::string& value) {
    const std::vector<std::string> pieces = SplitListValue(value);
    const int count = bar ? bar->Count() : parent->Count();
    for (int k = 0; k < static_cast<int>(pieces.size()) && k < count; ++k) {
        MenuItem& item = bar ? bar->Item(k) : parent->Item(k);
        const std::string& piece = pieces[static_cast<std::size_t>(k)];
        const std::size_t underscore = piece.find('_');
        if (underscore == std::string::npos) {
            item.SetCaption(piece);
            continue;
        }
        item.SetCaption(piece.substr(0, underscore));
        // "Options_O" gives Ctrl+O: the key is the piece's last character.
        const char key = piece.back();
        if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) item.SetShortcut(key);
    }
}

void ApplyTarget(const LanguageTarget& target, const std::string& value) {
    switch (target.setting) {
        case TargetSetting::Caption:
            if (target.window) target.window->SetCaption(value);
            if (auto* label = dynamic_cast<Label*>(target.control)) label->SetCaption(value);
            if (auto* box = dynamic_cast<CheckBox*>(target.control)) box->SetCaption(value);
            if (auto* button = dynamic_cast<Button*>(target.control)) button->SetCaption(value);
            break;
        case TargetSetting::Hint:
            if (target.control) target.control->SetHint(value);
            break;
        case TargetSetting::AllItems:
        case TargetSetting::UnitItems:
            if (auto* list = dynamic_cast<ComboList*>(target.control))
                ApplyItems(*list, value, target.setting == TargetSetting::UnitItems);
            break;
        case TargetSetting::Menu:
            if (target.menuBar || target.menuParent) ApplyMenu(target.menuBar, target.menuParent, value);
            break;
    }
}

// The sections read ahead, by window, with their messages already applied.
std::map<int, LanguageFile>& SectionsReadAhead() {
    static std::map<int, LanguageFile> sections;
    return sections;
}

void ApplyLines(const LanguageFile& file, bool messages, const std::vector<LanguageTarget>& targets) {
    for (const LanguageLine& line : file.lines) {
        if (line.message) {
            if (messages) MessageTable(line.unit)[static_cast<std::size_t>(line.index)] = line.value;
            continue;
        }
        for (const LanguageTarget& target : targets)
            if (target.index == line.index) ApplyTarget(target, line.value);
    }
}

LanguageFile ReadSection(int window) {
    SharedValues& shared = Shared();
    LanguageFile file = ReadLanguageFile(CurrentFileLocations().ShippedFile("Langage" + shared.languageExtension + ".lng"), window);
    if (!file.readable && window == 0) shared.languageFileMissing = true;
    return file;
}

}  // namespace

void ApplyLanguage(int window, const std::vector<LanguageTarget>& targets) {
    if (Shared().languageExtension.empty()) return;
    std::map<int, LanguageFile>& ahead = SectionsReadAhead();
    if (const auto found = ahead.find(window); found != ahead.end()) {
        const LanguageFile file = std::move(found->second);
        ahead.erase(found);
        ApplyLines(file, false, targets);
        return;
    }
    ApplyLines(ReadSection(window), true, targets);
}

void ReadLanguageAhead(int window) {
    if (Shared().languageExtension.empty()) return;
    LanguageFile file = ReadSection(window);
    ApplyLines(file, true, {});
    SectionsReadAhead()[window] = std::move(file);
}

}  // namespace kelvad
