// Opening the manual with the desktop's document opener, started with an argument vector
// (never through a shell, so no character of the path can change the command) and not
// waited for.
#include "app/help_gtk.h"

#include <glib.h>

#include "files/file_locations.h"
#include "state/shared_values.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"

namespace kelvad {

const std::vector<DocumentOpener>& DocumentOpeners() {
    // kfmclient opens a document only through its "exec" command ("kfmclient <path>" is
    // not a command it knows); the two others take the path alone.
    static const std::vector<DocumentOpener> openers = {
        {"xdg-open", {}},
        {"kfmclient", {"exec"}},
        {"gnome-open", {}},
    };
    return openers;
}

std::vector<std::string> OpenerCommand(const std::string& path) {
    for (const DocumentOpener& opener : DocumentOpeners()) {
        gchar* found = g_find_program_in_path(opener.program);
        if (!found) continue;
        std::vector<std::string> command{found};
        g_free(found);
        for (const char* argument : opener.leadingArguments) command.emplace_back(argument);
        command.push_back(path);
        return command;
    }
    return {};
}

bool OpenDocument(const std::string& path) {
    if (path.empty() || !g_path_is_absolute(path.c_str())) return false;
    if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) return false;
    const std::vector<std::string> command = OpenerCommand(path);
    if (command.empty()) return false;
    std::vector<gchar*> argv;
    for (const std::string& argument : command) argv.push_back(const_cast<gchar*>(argument.c_str()));
    argv.push_back(nullptr);
    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib starts the opener through an intermediate
    // child that exits at once: the opener is nobody's child here, never waited for and
    // never left as a zombie. Its input comes from /dev/null, not from our terminal.
    GError* error = nullptr;
    const gboolean started = g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_STDIN_FROM_DEV_NULL,
                                           nullptr, nullptr, nullptr, &error);
    if (error) g_error_free(error);
    return started;
}

std::string HelpFilePath() { return CurrentFileLocations().ShippedFile("Lisezmoi" + Shared().languageExtension + ".pdf"); }

void MAideClick() {
    if (OpenDocument(HelpFilePath())) return;
    const ScreenPoint at = FormOrigin(1);
    ShowMsg(FormatMsg(Msg(1, 25), {Shared().languageExtension}), MessageKind::Error, at.left, at.top);
}

void FormHelp() { MAideClick(); }

}  // namespace kelvad
