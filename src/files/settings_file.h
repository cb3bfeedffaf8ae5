// The settings file "Kelvad.ini": an INI reader and writer that keeps every line it does not
// understand and, on each write, changes only its own key in the file as it is then.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvad {

inline constexpr const char* kSettingsFileName = "Kelvad.ini";

// A settings file larger than this is not read (every key takes its default) and is never
// overwritten: it cannot be ours, and rewriting it from nothing would destroy it.
inline constexpr std::size_t kSettingsFileMaxBytes = std::size_t{1} << 20;

// Outcome of a write: an empty error on success, otherwise a reason that can be shown to
// the user as it is (it names the file and the cause).
struct SettingsResult {
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Layout: "[SECTION]" lines, then "key=value" lines. The file is held as its exact bytes,
// so comments (";" or "#"), blank lines, malformed lines, keys before the first section and
// unknown sections and keys all survive a write byte for byte, with the file's own line
// ends (LF, CR LF or a lone CR are all line breaks).
//
// Lookup: section and key names match without regard to ASCII case, as INI readers usually
// do, and blanks (spaces, tabs) around names, around "=" and at the end of a value are not
// part of them. The first occurrence of a key in its section wins (a section may appear
// more than once; its blocks are searched in file order). A UTF-8 byte-order mark at the
// start of the file is ignored. Any bytes, NUL and invalid UTF-8 included, are safe.
//
// The reads and writes work on the text loaded by Load, so a caller opens, reads or writes,
// and drops the object within one action, as the settings are written key by key.
class SettingsFile {
public:
    SettingsFile() = default;
    explicit SettingsFile(const std::string& path) { Load(path); }

    // Reads `path`. When a rewrite in place of this file was interrupted (the process was
    // killed), it is finished first from its journal, so the file read is whole. A missing
    // file behaves as an empty one. A file that exists but cannot be
    // read (not a regular file, larger than kSettingsFileMaxBytes, a read error) also gives
    // every default; ReadProblem() then says why, and every write is refused.
    void Load(const std::string& path);

    const std::string& Path() const { return path_; }
    // The file's bytes as held (as loaded, or as the last successful write left them).
    const std::string& Text() const { return text_; }
    // Why an existing file could not be read; empty when it was read or is missing.
    const std::string& ReadProblem() const { return readProblem_; }

    // A missing section or key gives `defaultValue`; an empty value is an empty text.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // Decimal, optional sign; anything else (empty, trailing text, out of range) gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // "." as decimal separator whatever the process locale, optional sign and exponent;
    // a text that is not entirely a finite number gives the default.
    double ReadFloat(std::string_view section, std::string_view key, double defaultValue) const;
    // False when the text begins with "0", true for any other non-empty text ("false" too);
    // missing or empty gives the default.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Each write reads the file again as it is at that moment (another program may have
    // changed it since Load) and changes only its own key: the first occurrence of the key
    // in place (only its value; the key's spelling and the blanks before the value stay),
    // or adds "key=value" after the last non-blank line of the section's first block, or
    // adds the section at the end of the file. Then it replaces the file through a
    // temporary file and a rename, so the old file stays whole whatever fails; the new file
    // keeps the old one's mode and, where the writer may, its owner. A symbolic link is
    // written through to its target, even one whose target does not exist yet. Where the
    // directory allows no new file but the file itself may be written (a shared install),
    // the file is rewritten in place: a whole copy of the new text is first kept in a
    // journal in the user's cache directory ($XDG_CACHE_HOME/kelvad, else ~/.cache/kelvad),
    // so that a process killed half-way leaves a file that the next Load completes; the
    // write is refused when no journal can be kept, and the old bytes are put back if the
    // rewrite fails. A file without write permission (read-only, even for root) is never
    // replaced: the write is refused. After a
    // write, temporary files that interrupted writes left beside the file are removed. On
    // failure nothing changes, on disk or in memory.
    //
    // Refused without touching the file: a section or key name that would not read back as
    // written (empty, blanks at either end, CR, LF or NUL, "]" in a section, "=" in a key, a
    // key starting with "[", ";" or "#"), a value holding CR, LF or NUL (it would break into
    // a line of its own), and any write to a file that cannot be read at that moment.
    [[nodiscard]] SettingsResult WriteString(std::string_view section, std::string_view key,
                                             std::string_view value);
    [[nodiscard]] SettingsResult WriteInteger(std::string_view section, std::string_view key,
                                              int value);
    // Shortest text that reads back to the same double, with "."; non-finite values are refused.
    [[nodiscard]] SettingsResult WriteFloat(std::string_view section, std::string_view key,
                                            double value);
    // "1" or "0".
    [[nodiscard]] SettingsResult WriteBool(std::string_view section, std::string_view key,
                                           bool value);

private:
    std::string path_;
    std::string text_;
    std::string readProblem_;
};

// Removes the temporary files that interrupted writes left beside the settings file at
// `path` (ones younger than a minute stay: another Kelvad may be writing). Called once at
// start-up; every successful write does it too.
void RemoveStaleSettingsTemporaries(const std::string& path);

}  // namespace kelvad
