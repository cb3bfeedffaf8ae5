// Where Kelvad reads its shipped files and keeps the user's own.
#include "files/file_locations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/program_directory.h"
#include "files/settings_file.h"

namespace kelvad {
namespace {

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return !start.empty() && text.compare(0, start.size(), start) == 0;
}

// Makes `directory` ("/"-ended) and its missing parents, the new ones private to the user.
bool MakeDirectories(const std::string& directory) {
    for (size_t slash = directory.find('/', 1); slash != std::string::npos; slash = directory.find('/', slash + 1)) {
        if (mkdir(directory.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return IsDirectory(directory);
}

}  // namespace

std::string FileLocations::SettingsPath() const {
    if (userDirectory.empty()) return {};
    return userDirectory + kSettingsFileName;
}

FileLocations DecideFileLocations(const LocationFacts& facts) {
    FileLocations locations;
    if (facts.programDirectory.empty()) return locations;
    if (facts.systemDataFound) {
        locations.shippedDirectory = facts.programDirectory + kSystemDataDirectory;
    } else {
        locations.shippedDirectory = facts.programDirectory;
    }
    // Writability alone does not decide: root may write every directory, and a package run
    // as root must still not write beside /usr/bin.
    if (facts.systemDataFound || !facts.programDirectoryWritable) {
        locations.userDirectory = facts.configHome;
        locations.systemWide = true;
    } else {
        locations.userDirectory = facts.programDirectory;
    }
    return locations;
}

std::string UserDirectoryOf(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') return std::string(value) + "/kelvad/";
    const char* home = std::getenv("HOME");
    std::string base = home != nullptr && home[0] == '/' ? home : "";
    if (base.empty()) {
        const passwd* user = getpwuid(getuid());
        if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/') return {};
        base = user->pw_dir;
    }
    return base + "/" + underHome + "/kelvad/";
}

std::string UserConfigurationDirectory() { return UserDirectoryOf("XDG_CONFIG_HOME", ".config"); }

LocationFacts CurrentLocationFacts() {
    LocationFacts facts;
    facts.programDirectory = ProgramDirectory();
    if (facts.programDirectory.empty()) return facts;
    facts.systemDataFound = IsDirectory(facts.programDirectory + kSystemDataDirectory);
    facts.programDirectoryWritable = access(facts.programDirectory.c_str(), W_OK) == 0;
    facts.configHome = UserConfigurationDirectory();
    return facts;
}

FileLocations CurrentFileLocations() { return DecideFileLocations(CurrentLocationFacts()); }

std::string SettingsPathToRead(const FileLocations& locations) {
    const std::string own = locations.SettingsPath();
    if (!locations.systemWide || (!own.empty() && Exists(own))) return own;
    if (locations.shippedDirectory.empty()) return {};
    return locations.ShippedFile(kSettingsFileName);
}

std::string SettingsPathToWrite(const FileLocations& locations) {
    const std::string own = locations.SettingsPath();
    if (!locations.systemWide || own.empty() || Exists(own)) return own;
    if (MakeDirectories(locations.userDirectory)) {
        std::error_code ignored;
        // A missing default leaves a new file with the changed key alone.
        std::filesystem::copy_file(locations.ShippedFile(kSettingsFileName), own, ignored);
    }
    return own;
}

std::string ConfigurationFilePath(const FileLocations& locations, const std::string& name) {
    if (locations.systemWide && !locations.userDirectory.empty() && Exists(locations.userDirectory + name))
        return locations.userDirectory + name;
    if (locations.shippedDirectory.empty()) return {};
    return locations.shippedDirectory + name;
}

std::string EditableConfigurationFile(const FileLocations& locations, const std::string& path, std::string& error) {
    error.clear();
    if (!locations.systemWide || StartsWith(path, locations.userDirectory)) return path;
    if (locations.userDirectory.empty()) {
        error = std::strerror(ENOENT);
        return {};
    }
    const size_t slash = path.rfind('/');
    const std::string copy = locations.userDirectory + path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (Exists(copy)) return copy;
    if (!MakeDirectories(locations.userDirectory)) {
        error = std::strerror(errno);
        return {};
    }
    std::error_code failure;
    std::filesystem::copy_file(path, copy, failure);
    if (failure) {
        error = failure.message();
        return {};
    }
    // The copy is the user's to edit, whatever the mode of the shipped file.
    std::filesystem::permissions(copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, failure);
    return copy;
}

std::vector<std::string> ConfigurationDirectories(const FileLocations& locations) {
    std::vector<std::string> directories;
    if (locations.systemWide && !locations.userDirectory.empty()) directories.push_back(locations.userDirectory);
    if (!locations.shippedDirectory.empty()) directories.push_back(locations.shippedDirectory);
    return directories;
}

}  // namespace kelvad
