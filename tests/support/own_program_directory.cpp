// A program directory of the tests' own, filled with copies of the shipped files.
#include "own_program_directory.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <filesystem>
#include <system_error>

#include "files/program_directory.h"

namespace kelvad::test {
namespace {

// What the build puts beside the program, except the settings file.
constexpr const char* kShippedFiles[] = {"Kelvad.cnf", "KelvadEN.cnf", "LangageEN.lng", "Lisezmoi.pdf",
                                         "LisezmoiEN.pdf"};

}  // namespace

OwnProgramDirectory::OwnProgramDirectory() {
    previous_ = ProgramDirectory();
    GError* error = nullptr;
    gchar* made = g_dir_make_tmp("kelvad-test-XXXXXX", &error);
    if (!made) {
        g_clear_error(&error);
        return;
    }
    path_ = std::string(made) + "/";
    g_free(made);
    for (const char* name : kShippedFiles) {
        std::error_code ignored;
        std::filesystem::copy_file(previous_ + name, path_ + name, ignored);
    }
    SetProgramDirectoryForTests(path_);
}

OwnProgramDirectory::~OwnProgramDirectory() {
    if (path_.empty()) return;
    SetProgramDirectoryForTests(previous_);
    RemoveTree(path_);
}

void RemoveTree(const std::string& path) {
    std::error_code ignored;
    // Make forbidden directories left by a test removable again before removing them.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path, ignored);
}

}  // namespace kelvad::test
