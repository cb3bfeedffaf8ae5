// The settings file "Kelvad.ini": an INI reader and writer that keeps every line it does not
// understand and replaces the file whole and atomically on each write.
#include "app/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "messages/message_tables.h"

namespace kelvad {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// ASCII only: names are compared byte for byte beyond that, whatever the locale.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// One line of the text: its content [begin, end) and its line end [end, next), empty on
// a last line without one. LF, CR LF and a lone CR all end a line.
struct LineSpan {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
    bool Terminated() const { return end < next; }
};

bool NextLine(std::string_view text, size_t& pos, LineSpan& line) {
    if (pos >= text.size()) return false;
    const size_t lineEnd = text.find_first_of("\r\n", pos);
    if (lineEnd == std::string_view::npos) {
        line = {pos, text.size(), text.size()};
    } else {
        size_t next = lineEnd + 1;
        if (text[lineEnd] == '\r' && next < text.size() && text[next] == '\n') ++next;
        line = {pos, lineEnd, next};
    }
    pos = line.next;
    return true;
}

enum class LineKind { kBlank, kComment, kSection, kKey, kOther };

struct ParsedLine {
    LineKind kind = LineKind::kOther;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key lines: the value, trimmed
    size_t valueBegin = 0;   // key lines: offset in the text where the value starts
};

ParsedLine ParseLine(std::string_view text, const LineSpan& line) {
    size_t begin = line.begin;
    if (begin == 0 && text.substr(0, line.end).starts_with(kByteOrderMark)) {
        begin += kByteOrderMark.size();
    }
    const std::string_view content = text.substr(begin, line.end - begin);
    const std::string_view trimmed = Trim(content);
    ParsedLine parsed;
    if (trimmed.empty()) {
        parsed.kind = LineKind::kBlank;
    } else if (trimmed.front() == ';' || trimmed.front() == '#') {
        parsed.kind = LineKind::kComment;
    } else if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
        parsed.kind = LineKind::kSection;
        parsed.name = Trim(trimmed.substr(1, trimmed.size() - 2));
    } else if (const size_t equals = content.find('='); equals != std::string_view::npos &&
                                                        !Trim(content.substr(0, equals)).empty()) {
        parsed.kind = LineKind::kKey;
        parsed.name = Trim(content.substr(0, equals));
        const std::string_view rest = content.substr(equals + 1);
        const size_t skipped = rest.find_first_not_of(kBlanks);
        parsed.valueBegin = begin + equals + 1 + (skipped == std::string_view::npos ? rest.size() : skipped);
        parsed.value = Trim(rest);
    }
    return parsed;
}

// What a read or a write needs to know about one key of the text.
struct Location {
    bool keyFound = false;
    std::string_view value;
    size_t valueBegin = 0;  // the value runs from here to the end of its line's content
    size_t valueEnd = 0;
    bool sectionFound = false;
    LineSpan anchor;        // last non-blank line of the section's first block
    bool hasLines = false;
    LineSpan lastLine;
    bool lastLineBlank = false;
    std::string_view firstLineEnd;  // the file's line-end style
};

Location Locate(std::string_view text, std::string_view section, std::string_view key) {
    Location loc;
    bool inSection = false;
    bool inFirstBlock = false;
    size_t pos = 0;
    LineSpan line;
    while (NextLine(text, pos, line)) {
        const ParsedLine parsed = ParseLine(text, line);
        if (loc.firstLineEnd.empty() && line.Terminated()) {
            loc.firstLineEnd = text.substr(line.end, line.next - line.end);
        }
        loc.hasLines = true;
        loc.lastLine = line;
        loc.lastLineBlank = parsed.kind == LineKind::kBlank;
        if (parsed.kind == LineKind::kSection) {
            inSection = EqualNoCase(parsed.name, section);
            inFirstBlock = inSection && !loc.sectionFound;
            if (inFirstBlock) {
                loc.sectionFound = true;
                loc.anchor = line;
            }
            continue;
        }
        if (inFirstBlock && parsed.kind != LineKind::kBlank) loc.anchor = line;
        if (inSection && !loc.keyFound && parsed.kind == LineKind::kKey &&
            EqualNoCase(parsed.name, key)) {
            loc.keyFound = true;
            loc.value = parsed.value;
            loc.valueBegin = parsed.valueBegin;
            loc.valueEnd = line.end;
        }
    }
    return loc;
}

// The text after setting `key` of `section` to `value` (names and value already checked).
std::string EditedText(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value) {
    const Location loc = Locate(text, section, key);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 16);
    if (loc.keyFound) {
        out.append(text.substr(0, loc.valueBegin)).append(value).append(text.substr(loc.valueEnd));
        return out;
    }
    const std::string_view fileEnd = loc.firstLineEnd.empty() ? std::string_view("\n") : loc.firstLineEnd;
    // A new line takes the line end of the line it follows: a lone CR followed by a line
    // that begins with LF would otherwise merge into one CR LF.
    auto endAfter = [&](const LineSpan& line) {
        return line.Terminated() ? text.substr(line.end, line.next - line.end) : fileEnd;
    };
    if (loc.sectionFound) {
        const std::string_view lineEnd = endAfter(loc.anchor);
        out.append(text.substr(0, loc.anchor.next));
        if (!loc.anchor.Terminated()) out.append(lineEnd);
        out.append(key).append("=").append(value).append(lineEnd);
        out.append(text.substr(loc.anchor.next));
        return out;
    }
    out.append(text);
    std::string_view lineEnd = fileEnd;
    if (loc.hasLines) {
        lineEnd = endAfter(loc.lastLine);
        if (!loc.lastLine.Terminated()) out.append(lineEnd);
        if (!loc.lastLineBlank) out.append(lineEnd);  // a blank line between sections
    }
    out.append("[").append(section).append("]").append(lineEnd);
    out.append(key).append("=").append(value).append(lineEnd);
    return out;
}

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool HasOuterBlanks(std::string_view s) { return !s.empty() && Trim(s).size() != s.size(); }

// Why a write of this name and value would not read back as written (a message number); 0
// when it would.
// Line breaks are refused rather than stripped: a value silently changed on its way to the
// file would be worse than a write the user is told about.
int RefusalReason(std::string_view section, std::string_view key, std::string_view value) {
    if (section.empty() || HasOuterBlanks(section) || HasLineBreakOrNul(section) ||
        section.find(']') != std::string_view::npos) {
        return kMsgBadSectionName;
    }
    if (key.empty() || HasOuterBlanks(key) || HasLineBreakOrNul(key) ||
        key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';' ||
        key.front() == '#') {
        return kMsgBadKeyName;
    }
    if (HasLineBreakOrNul(value)) return kMsgValueWithLineBreak;
    return 0;
}

// from_chars takes a leading "-" but not "+": drops one "+" that a sign does not follow.
bool NumberText(std::string_view value, std::string_view& number) {
    number = value;
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        if (!number.empty() && (number.front() == '+' || number.front() == '-')) return false;
    }
    return !number.empty();
}

// What failed while replacing the file: the step (a message number) and the system's error.
struct WriteFailure {
    int step = 0;
    int errorNumber = 0;
};

// Writes go to the file a symbolic link points to, so that the link itself stays.
std::string WriteTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* resolved = realpath(path.c_str(), nullptr)) {
            std::string target = resolved;
            std::free(resolved);
            return target;
        }
    }
    return path;
}

std::string TemporaryName(const std::string& target) {
    static std::uint64_t counter = 0;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t seed = (static_cast<std::uint64_t>(getpid()) << 32) ^
                         static_cast<std::uint64_t>(now.tv_nsec) ^ (++counter * 0x9E3779B97F4A7C15ull);
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = target + ".tmp";
    for (int i = 0; i < 6; ++i) {
        name += kDigits[seed % 36];
        seed /= 36;
    }
    return name;
}

// Replaces the file at `target` with `text`: a new file beside it, written, flushed to the
// disk, then renamed over the old one, so a reader sees the old file or the new one, never
// a part. Returns what failed (step 0 on success); on failure the temporary file is gone.
WriteFailure ReplaceFile(const std::string& target, std::string_view text) {
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = TemporaryName(target);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return WriteFailure{kMsgStepTemporaryFile, errno};

    auto fail = [&](int step, int errorNumber) {
        if (fd >= 0) close(fd);
        unlink(temporary.c_str());
        return WriteFailure{step, errorNumber};
    };
    // The new file keeps the old one's permissions (the user may have restricted them).
    struct stat old {};
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);

    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(kMsgStepWrite, errno);
        }
        if (n == 0) return fail(kMsgStepWrite, EIO);
        written += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) return fail(kMsgStepSync, errno);
    const int closed = close(fd);
    fd = -1;
    if (closed != 0) return fail(kMsgStepClose, errno);
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(kMsgStepReplace, errno);
    }
    // Make the rename itself durable. The new file is already in place, so a failure
    // here changes nothing the user could act on.
    const size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return WriteFailure{};
}

}  // namespace

void SettingsFile::Load(const std::string& path) {
    path_ = path;
    text_.clear();
    readProblem_.clear();
    if (path.empty()) return;
    // O_NONBLOCK: a named pipe at the settings path must not hang the program.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) readProblem_ = std::strerror(errno);
        return;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        readProblem_ = std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        readProblem_ = Msg(1, kMsgIsADirectory);
    } else if (!S_ISREG(st.st_mode)) {
        readProblem_ = Msg(1, kMsgNotARegularFile);
    } else {
        // The size is checked while reading too: the file may grow after fstat.
        std::string text;
        char buffer[65536];
        while (readProblem_.empty()) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                readProblem_ = std::strerror(errno);
            } else if (n == 0) {
                break;
            } else if (text.size() + static_cast<size_t>(n) > kSettingsFileMaxBytes) {
                readProblem_ = Msg(1, kMsgSettingsTooLarge);
            } else {
                text.append(buffer, static_cast<size_t>(n));
            }
        }
        if (readProblem_.empty()) text_ = std::move(text);
    }
    close(fd);
}

std::string SettingsFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    const Location loc = Locate(text_, section, key);
    return std::string(loc.keyFound ? loc.value : defaultValue);
}

int SettingsFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const Location loc = Locate(text_, section, key);
    std::string_view text;
    if (!loc.keyFound || !NumberText(loc.value, text)) return defaultValue;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
    return value;
}

double SettingsFile::ReadFloat(std::string_view section, std::string_view key, double defaultValue) const {
    const Location loc = Locate(text_, section, key);
    std::string_view text;
    if (!loc.keyFound || !NumberText(loc.value, text)) return defaultValue;
    // from_chars ignores the locale, which GTK sets from the environment.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return defaultValue;
    }
    return value;
}

bool SettingsFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    const Location loc = Locate(text_, section, key);
    if (!loc.keyFound || loc.value.empty()) return defaultValue;
    return loc.value.front() != '0';
}

SettingsResult SettingsFile::WriteString(std::string_view section, std::string_view key,
                                         std::string_view value) {
    const std::string setting = "[" + std::string(section) + "] " + std::string(key);
    const auto notSaved = [&](int reason) {
        return SettingsResult{FormatMsg(Msg(1, kMsgSettingNotSaved), {setting, Msg(1, reason)})};
    };
    if (const int reason = RefusalReason(section, key, value); reason != 0) return notSaved(reason);
    if (path_.empty()) return notSaved(kMsgNoProgramDirectory);
    if (!readProblem_.empty()) {
        return {FormatMsg(Msg(1, kMsgSettingsUnreadable), {path_, readProblem_, setting})};
    }
    std::string edited = EditedText(text_, section, key, value);
    if (edited.size() > kSettingsFileMaxBytes) return notSaved(kMsgSettingsWouldBeTooLarge);
    if (const WriteFailure failure = ReplaceFile(WriteTarget(path_), edited); failure.step != 0) {
        return {FormatMsg(Msg(1, kMsgSettingsNotWritten),
                          {path_, Msg(1, failure.step), std::strerror(failure.errorNumber)})};
    }
    text_ = std::move(edited);
    return {};
}

SettingsResult SettingsFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return WriteString(section, key, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

SettingsResult SettingsFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    if (!std::isfinite(value)) {
        const std::string setting = "[" + std::string(section) + "] " + std::string(key);
        return {FormatMsg(Msg(1, kMsgSettingNotSaved), {setting, Msg(1, kMsgValueNotFinite)})};
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return WriteString(section, key, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

SettingsResult SettingsFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

}  // namespace kelvad
