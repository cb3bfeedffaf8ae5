// Reading a language file: lines "PREFIX_index='text'" that replace message-table entries
// and component texts. Parsing only; applying to windows is the windows' side.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvad {

// One line that addresses a target: the window number (0..5, or 6 for kelvad-calc), whether
// it replaces a message-table entry ("M" prefixes) or a component setting ("O" prefixes), the
// message table's unit (1..6, for messages), the index and the text.
struct LanguageLine {
    int window = 0;
    bool message = false;
    int unit = 0;
    int index = 0;
    std::string value;
};

// The text of a quoted value: from the first quote to the next single quote, '' standing for
// one quote; no quote at all gives the empty text. "\" is not replaced here.
std::string QuotedValue(std::string_view rest);

// Parses one line; nothing when the line does not follow the grammar, its index is outside
// the prefix's range, or its text is not valid UTF-8. "\" in the value becomes CR LF.
std::optional<LanguageLine> ParseLanguageLine(std::string_view line);

// Pieces of a list value split at "|": an empty value is one empty piece, a trailing "|"
// adds nothing.
std::vector<std::string> SplitListValue(const std::string& value);

// The items a drop-down list gets from a list value: every piece, or for a unit list only
// the pieces that are unit labels as the Unit1 table has them now (so none at all when no
// piece is one).
std::vector<std::string> ListItemsFromValue(const std::string& value, bool unitsOnly);

inline constexpr std::size_t kLanguageFileMaxBytes = 4 * 1024 * 1024;

struct LanguageFile {
    bool readable = false;  // false: missing, not a regular file, unreadable or too large
    std::vector<LanguageLine> lines;  // in file order, for the window asked for
};

// Reads the lines of `path` addressed to `window`. Line ends LF, CR LF or CR.
LanguageFile ReadLanguageFile(const std::string& path, int window);

}  // namespace kelvad
