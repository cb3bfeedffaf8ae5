// The configuration file (".cnf"): reading it in bounded memory, its header and blocks, and
// the lines of one block (names and kinds, flags, signs, units, values, description).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvad {

inline constexpr std::string_view kConfigurationMarker = "Kelvad";
inline constexpr std::string_view kBlockTerminator = "---";

// Bounds of a reading. A line longer than kConfigurationLineMax bytes keeps its first
// kConfigurationLineMax bytes (the rest up to its line end is skipped); a file longer than
// kConfigurationFileMax bytes is read up to that size. No configuration file of a person
// comes near either, and anything beyond them costs neither memory nor time.
inline constexpr std::size_t kConfigurationLineMax = 4096;
inline constexpr std::size_t kConfigurationFileMax = std::size_t{4} << 20;
// Fields of the names, units and values lines: one per triangle row.
inline constexpr int kConfigurationFields = 6;

// ---- Lines -----------------------------------------------------------------------------------

// Splits a text into lines at LF; a CR right before the LF belongs to the line end. A text
// that ends with a line end has no empty last line; an empty text has no line. Each line is
// cut to kConfigurationLineMax bytes, then made valid UTF-8 without NUL (invalid bytes and
// NUL become U+FFFD), so that the names shown in the list and the lines looked up compare
// alike. Only the first kConfigurationFileMax bytes of the text are read.
std::vector<std::string> SplitConfigurationLines(std::string_view text);

enum class ConfigurationFileStatus {
    Read,        // the lines hold the file (up to the bounds above)
    Missing,     // no such file
    Unreadable,  // it exists but is no regular file or cannot be opened or read
};

struct ConfigurationFileLines {
    ConfigurationFileStatus status = ConfigurationFileStatus::Missing;
    std::vector<std::string> lines;
};

// Reads a configuration file within the bounds above, streaming, so a 1 MB line or a huge
// file costs at most kConfigurationFileMax bytes of reading and a few KB per line kept.
ConfigurationFileLines ReadConfigurationFile(const std::string& path);
// The same reading in reads of `readSize` bytes (at least 1) instead of 64 KiB: gives the
// same lines whatever the size, which lets a small file cross many read boundaries.
ConfigurationFileLines ReadConfigurationFile(const std::string& path, std::size_t readSize);

// ---- Header and blocks -------------------------------------------------------------------------

// The version a line declares when it holds the marker: the character right after the
// marker, "0" giving 0, another digit its value, anything else or nothing 1. No marker: none.
std::optional<int> HeaderVersion(std::string_view line);

struct ConfigurationBlock {
    std::string name;       // the name line, whole: the item text of the list Conf
    std::size_t first = 0;  // index of the name line
    std::size_t end = 0;    // index past the block's last line (its terminator excluded)
};

// The file as the reader sees it. Every line that follows a terminator (or starts the file)
// begins a block; while no header has been seen, such a line holding the marker is the
// header: it sets the version, and the next line begins the block. A version above 1 stops
// the reading there (tooNew). The block lookup uses the same parse, so reader and lookup
// always agree, whatever the version and wherever the header stands.
struct ConfigurationList {
    int version = 0;
    bool headerSeen = false;
    bool tooNew = false;  // a header of a version above 1 stopped the reading
    std::vector<ConfigurationBlock> blocks;
    std::size_t lineCount = 0;  // lines of the file
};

ConfigurationList ParseConfigurationList(const std::vector<std::string>& lines);

// The block listed as `name` for the `occurrence`-th time (0 the first), or none. A block
// whose name line is the file's last line is not found: there is nothing to apply.
std::optional<std::size_t> FindConfigurationBlock(const ConfigurationList& list, std::string_view name,
                                                  int occurrence = 0);

// ---- The lines of a block ----------------------------------------------------------------------

// A line cut into fields at ",": an empty line is one empty field; at most six are kept.
std::vector<std::string> SplitFields(std::string_view line);

// Characters up to the blank (codes 0 to 32) removed at both ends.
std::string TrimField(std::string_view field);

// The link kinds a names-line field may carry after "~", in the order of the links.
inline constexpr std::array<std::string_view, 5> kLinkKindCodes = {"AH", "DC", "HR", "ST", "AZ"};

// 0..4 for "AH", "DC", "HR", "ST", "AZ" compared in upper case (ASCII letters), else -1.
int LinkKindIndex(std::string_view kind);

// Sign code of a signs-line letter: "Q" 2, "R" 1, "S" -1, "T" -2; any other character none.
std::optional<int> SignLetterCode(char letter);

// What one block says, before anything is applied. Lines missing from a short block count
// as empty lines; lines of the next block are never read.
struct ConfigurationBlockContent {
    // Names line: for each field present, the name before any "~".
    std::array<std::string, 6> names{};
    std::array<bool, 6> namePresent{};
    // The kind (0..4) that field k links, or -1. Only the first field of a kind links;
    // a later one of that kind, or an unknown kind, only loses its suffix.
    std::array<int, 6> linkKind{-1, -1, -1, -1, -1, -1};
    // Whether field k held a "~" at all (the main window then takes the focus back).
    std::array<bool, 6> hadTilde{};

    // Flags line: "L" in positions 1 to 3, "O" in positions 1 to 6. When the triangle is
    // plane the sides' complement flags are cleared.
    bool plane = false;
    std::array<bool, 6> complement{};

    // Signs line: codes of A, B, C for the sign letters in positions 1 to 3; any other
    // character there turns the orientation to 0 (sign codes not in force), else it is 1.
    std::array<int, 3> signCode{};
    int orientation = 1;

    // Version 1 only: unit labels and default values, trimmed; empty means none given.
    bool hasUnitsAndValues = false;
    std::array<std::string, 6> units{};
    std::array<std::string, 6> values{};

    // Description lines that do not begin with ";", each followed by CR LF.
    std::string description;
};

ConfigurationBlockContent ParseConfigurationBlock(const std::vector<std::string>& lines,
                                                  const ConfigurationBlock& block, int version);

}  // namespace kelvad
