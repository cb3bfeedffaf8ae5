// Where Kelvad reads its shipped files and keeps the user's own, decided in one place for the
// main window, the options dialog and kelvad-calc.
//
// Two layouts:
// - A program directory of the user's own (the build tree, a `make install` into a directory
//   the user can write): the shipped files lie beside the program and the settings file
//   Kelvad.ini is kept there too.
// - A system-wide installation (the Debian package): the program lies in a bin directory and
//   its shipped files in "../share/kelvad" next to it, which the user may not write (and
//   which a program run as root must not write either). The settings file and the
//   configuration files the user edits are then kept in "$XDG_CONFIG_HOME/kelvad/"
//   (by default "~/.config/kelvad/"). The same holds for a program directory the user
//   cannot write.
#pragma once

#include <string>
#include <vector>

namespace kelvad {

// Where the shipped files are found, relative to the program's bin directory.
inline constexpr const char* kSystemDataDirectory = "../share/kelvad/";

// What the decision reads of the system.
struct LocationFacts {
    std::string programDirectory;   // with its trailing "/"
    bool systemDataFound = false;   // programDirectory + kSystemDataDirectory is a directory
    bool programDirectoryWritable = false;
    std::string configHome;         // the user's configuration directory ($XDG_CONFIG_HOME), "/"-ended, or empty
};

struct FileLocations {
    std::string shippedDirectory;  // configurations, language files, manuals, default settings
    std::string userDirectory;     // Kelvad.ini and the configuration files the user edited
    bool systemWide = false;       // the two differ: the user's files are kept apart

    // The settings file Kelvad reads and writes.
    std::string SettingsPath() const;
    // A shipped file by name (language file, manual).
    std::string ShippedFile(const std::string& name) const { return shippedDirectory + name; }
};

// The rule itself: the shipped files found in "../share/kelvad", or a program directory the
// user cannot write, keep the user's files in configHome; otherwise everything stays beside
// the program. Both directories are empty when the program's directory is unknown (no file
// is found rather than a wrong one), and the user directory is empty in a system-wide
// layout without configHome (nothing is written).
FileLocations DecideFileLocations(const LocationFacts& facts);

// The facts of the running program (ProgramDirectory(), the environment) and the decision.
LocationFacts CurrentLocationFacts();
FileLocations CurrentFileLocations();

// "$XDG_CONFIG_HOME/kelvad/" when the variable is absolute, else "~/.config/kelvad/" (HOME,
// else the password database); empty when the user has no home directory.
std::string UserConfigurationDirectory();

// The user's directory of a kind, with "kelvad/" after it: $`variable` when it is absolute
// (XDG_CONFIG_HOME, XDG_CACHE_HOME), else `underHome` in the home directory (".config",
// ".cache"). Empty when the user has no home directory.
std::string UserDirectoryOf(const char* variable, const char* underHome);

// The settings file to read: the user's own, else (a system-wide layout where the user has
// written none yet) the default settings shipped with the program.
std::string SettingsPathToRead(const FileLocations& locations);

// Makes the user's settings file ready to be written and returns its path: its directory is
// made when missing, and in a system-wide layout the shipped default settings are copied
// there first when the user has none, so that a first change keeps the offered languages.
// Returns the path even when the directory could not be made: the write then says why.
std::string SettingsPathToWrite(const FileLocations& locations);

// The path of the configuration file `name`: the user's copy when there is one, else the
// shipped file.
std::string ConfigurationFilePath(const FileLocations& locations, const std::string& name);

// The configuration file to open in the text editor: `path` itself when it is the user's,
// else a copy of it made in the user's directory (kept when one is already there). Empty
// when no copy could be made; `error` then says why.
std::string EditableConfigurationFile(const FileLocations& locations, const std::string& path, std::string& error);

// The directories whose ".cnf" files the options dialog offers: the user's first (its copies
// stand for the shipped files of the same name), then the shipped one; one when they are the same.
std::vector<std::string> ConfigurationDirectories(const FileLocations& locations);

}  // namespace kelvad
