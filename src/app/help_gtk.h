// The help of every window: the PDF manual "Lisezmoi<ext>.pdf" beside the program, shown by
// the desktop's document opener, and the message when it cannot be shown.
#pragma once

#include <string>
#include <vector>

namespace kelvad {

// The document openers looked for on the executable search path, in this order, and the
// arguments each takes before the document's path.
struct DocumentOpener {
    const char* program;
    std::vector<const char*> leadingArguments;
};
const std::vector<DocumentOpener>& DocumentOpeners();

// The command that would open `path`: the first opener found on PATH with its arguments and
// the path last. Empty when no opener is installed.
std::vector<std::string> OpenerCommand(const std::string& path);

// Starts the opener for the absolute path of an existing regular file, as an independent
// process that is never waited for. False when the file does not exist, no opener is found
// or the opener could not be started.
bool OpenDocument(const std::string& path);

// The help file of the current language: the program directory + "Lisezmoi<ext>.pdf".
std::string HelpFilePath();

// Click handler of the "&Aide" menu item: opens the help file; on failure Unit1 message 25
// (with the language extension) at the main window's position.
void MAideClick();

// Help request handler (F1) of every window: the main window's help command.
void FormHelp();

}  // namespace kelvad
