// Parsing of language files: prefixes, indexes, quoted values and list values.
#include "files/language_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include <glib.h>

#include "messages/calc_messages.h"
#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "values/notation.h"

namespace kelvad {
namespace {

struct Prefix {
    const char* name;  // upper case
    int window;
    bool message;
    int unit;
    int maxIndex;
};

constexpr Prefix kPrefixes[] = {
    {"MTRI", 0, true, 1, kMessageTableSizes[0] - 1},  {"OTRI", 1, false, 0, 14},
    {"MEPH", 2, true, 2, kMessageTableSizes[1] - 1},  {"OEPH", 2, false, 0, 18},
    {"MHAUT", 3, true, 3, kMessageTableSizes[2] - 1}, {"OHAUT", 3, false, 0, 12},
    {"MPRO", 4, true, 4, kMessageTableSizes[3] - 1},  {"OPRO", 4, false, 0, 13},
    {"MFIG", kFigureWindow, true, kFigureUnit, kMsgFigMessageCount - 1},
    {"OFIG", kFigureWindow, false, 0, kObjFigCount - 1},
    {"MCALC", kCalcWindow, true, kCalcUnit, kCalcMessageCount - 1},
    {"MDET", kWorkingWindow, true, kWorkingUnit, kWorkMessageCount - 1},
    {"MFIX", kFixWindow, true, kFixUnit, kFixMessageCount - 1},
};

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

int ParseIndex(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return -1;
    return value;
}

}  // namespace

std::string QuotedValue(std::string_view rest) {
    std::size_t q = rest.find('\'');
    if (q == std::string_view::npos) return {};
    rest.remove_prefix(q + 1);
    std::string out;
    while (true) {
        q = rest.find('\'');
        if (q == std::string_view::npos) {
            out += rest;
            break;
        }
        out += rest.substr(0, q);
        if (q + 1 < rest.size() && rest[q + 1] == '\'') {
            out += '\'';
            rest.remove_prefix(q + 2);
        } else {
            break;  // the closing quote; what follows is a comment
        }
    }
    return out;
}

std::optional<LanguageLine> ParseLanguageLine(std::string_view line) {
    // A line that is not valid UTF-8 could only put garbage on the screen: ignored whole.
    if (!g_utf8_validate(line.data(), static_cast<gssize>(line.size()), nullptr)) return std::nullopt;
    const std::size_t underscore = line.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    std::string prefix(Trim(line.substr(0, underscore)));
    for (char& c : prefix)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const Prefix* found = nullptr;
    for (const Prefix& p : kPrefixes)
        if (prefix == p.name) found = &p;
    if (!found) return std::nullopt;
    std::string_view rest = line.substr(underscore + 1);
    const std::size_t equals = rest.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const int index = ParseIndex(rest.substr(0, equals));
    if (index < 0 || index > found->maxIndex) return std::nullopt;
    std::string value = QuotedValue(rest.substr(equals + 1));
    std::string withBreaks;
    for (char c : value) {
        if (c == '\\') {
            withBreaks += "\r\n";
        } else {
            withBreaks += c;
        }
    }
    return LanguageLine{found->window, found->message, found->unit, index, std::move(withBreaks)};
}

std::vector<std::string> SplitListValue(const std::string& value) {
    std::vector<std::string> pieces;
    std::string_view rest = value;
    do {
        const std::size_t bar = rest.find('|');
        pieces.emplace_back(rest.substr(0, bar));
        rest.remove_prefix(bar == std::string_view::npos ? rest.size() : bar + 1);
    } while (!rest.empty());
    return pieces;
}

std::vector<std::string> ListItemsFromValue(const std::string& value, bool unitsOnly) {
    std::vector<std::string> items;
    for (std::string& piece : SplitListValue(value))
        if (!unitsOnly || UnitIndex(piece) >= 0) items.push_back(std::move(piece));
    return items;
}

LanguageFile ReadLanguageFile(const std::string& path, int window) {
    LanguageFile file;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return file;
    if (static_cast<std::size_t>(st.st_size) > kLanguageFileMaxBytes) return file;
    // Read with the system's calls, as the other files are: the program needs no stream library.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return file;
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t total = 0;
    while (total < text.size()) {
        const ssize_t got = read(fd, text.data() + total, text.size() - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return file;
        }
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    close(fd);
    text.resize(total);
    file.readable = true;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (auto line = ParseLanguageLine(std::string_view(text).substr(start, end - start)))
            if (line->window == window) file.lines.push_back(std::move(*line));
        start = end;
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return file;
}

}  // namespace kelvad
