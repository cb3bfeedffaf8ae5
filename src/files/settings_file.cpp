// The settings file "Kelvad.ini": an INI reader and writer that keeps every line it does not
// understand and replaces the file whole on each write (atomically by a rename, or in place
// behind a journal).
#include "files/settings_file.h"

#include "files/file_locations.h"

#include "messages/message_tables.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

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
    bool oldBytesNotPutBack = false;  // an in-place rewrite failed and could not be undone
};

// Writes go to the file a symbolic link points to, so that the link itself stays; a link
// whose target does not exist yet (a dangling link) is followed too, and the target is
// created. Relative links are taken from the link's own directory. A chain too long (a
// loop) is left as it is: reading it fails, and the write is refused.
std::string WriteTarget(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t length = readlink(current.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<size_t>(length) >= link.size()) return path;
        link.resize(static_cast<size_t>(length));
        if (link.front() == '/') {
            current = link;
        } else {
            const size_t slash = current.rfind('/');
            current = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + link;
        }
    }
    return path;
}

// The name part of a path.
std::string_view BaseName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Temporary files are named after the settings file: "Kelvad.ini.tmp" and six characters.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryRandomLength = 6;
constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string TemporaryName(const std::string& target) {
    static std::uint64_t counter = 0;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t seed = (static_cast<std::uint64_t>(getpid()) << 32) ^
                         static_cast<std::uint64_t>(now.tv_nsec) ^ (++counter * 0x9E3779B97F4A7C15ull);
    std::string name = target + std::string(kTemporarySuffix);
    for (size_t i = 0; i < kTemporaryRandomLength; ++i) {
        name += kDigits[seed % 36];
        seed /= 36;
    }
    return name;
}

// The file as it stands on disk: its bytes, or why it could not be read (empty when it was
// read or is missing), and its status when it exists.
struct FileOnDisk {
    std::string text;
    std::string problem;
    bool exists = false;
    struct stat status {};
};

FileOnDisk ReadFileOnDisk(const std::string& path) {
    FileOnDisk file;
    if (path.empty()) return file;
    // O_NONBLOCK: a named pipe at the settings path must not hang the program.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) file.problem = std::strerror(errno);
        return file;
    }
    file.exists = true;
    if (fstat(fd, &file.status) != 0) {
        file.problem = std::strerror(errno);
    } else if (S_ISDIR(file.status.st_mode)) {
        file.problem = Msg(1, kMsgIsADirectory);
    } else if (!S_ISREG(file.status.st_mode)) {
        file.problem = Msg(1, kMsgNotARegularFile);
    } else {
        // The size is checked while reading too: the file may grow after fstat.
        char buffer[65536];
        while (file.problem.empty()) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                file.problem = std::strerror(errno);
            } else if (n == 0) {
                break;
            } else if (file.text.size() + static_cast<size_t>(n) > kSettingsFileMaxBytes) {
                file.problem = Msg(1, kMsgSettingsTooLarge);
            } else {
                file.text.append(buffer, static_cast<size_t>(n));
            }
        }
        if (!file.problem.empty()) file.text.clear();
    }
    close(fd);
    return file;
}

// Writes all of `text` at the start of the open file `fd`, then cuts the file to its size.
// Returns 0 or the error number.
int WriteWholeAt(int fd, std::string_view text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = pwrite(fd, text.data() + written, text.size() - written, static_cast<off_t>(written));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        written += static_cast<size_t>(n);
    }
    if (ftruncate(fd, static_cast<off_t>(text.size())) != 0) return errno;
    if (fsync(fd) != 0) return errno;
    return 0;
}

// The journal of rewrites in place. A rewrite in place is not atomic: killed between
// writing and cutting the file to size, it would leave new bytes followed by old ones. So
// the whole new text is first kept in a journal file in the user's cache directory (which
// he may write even when the program's directory is shared), made durable, and only then
// is the settings file rewritten; the journal goes once the file is whole on the disk.
// Whoever opens the settings file next and finds a journal naming it writes the journal's
// text again before reading. The journal appears by a rename, so it is whole or absent:
//   killed before the rename       -> no journal, the old file is untouched;
//   killed after it, before or during the rewrite -> the next open writes the new text;
//   killed after the rewrite, before the journal goes -> the same text is written again.
//
// Layout: a first line naming the format, the settings file's path as "<length>\n<bytes>",
// then "<length> <checksum>\n" and the text.
constexpr std::string_view kJournalMagic = "Kelvad settings journal 1\n";

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    char buffer[17];
    for (int i = 15; i >= 0; --i, value >>= 4) buffer[i] = "0123456789abcdef"[value & 0xF];
    buffer[16] = '\0';
    return buffer;
}

// "$XDG_CACHE_HOME/kelvad/" (an absolute value only), else "~/.cache/kelvad/"; empty when
// the user has no home directory.
std::string JournalDirectory() { return UserDirectoryOf("XDG_CACHE_HOME", ".cache"); }

// The journal's name holds a hash of the settings file's path, so that two installs (two
// settings files) never share one; the path inside the journal settles a collision.
std::string JournalPath(const std::string& target) {
    const std::string directory = JournalDirectory();
    if (directory.empty()) return {};
    return directory + "settings-" + Hex(Fnv1a(target)) + ".journal";
}

std::string JournalText(const std::string& target, std::string_view text) {
    std::string out(kJournalMagic);
    out += std::to_string(target.size()) + "\n" + target;
    out += std::to_string(text.size()) + " " + Hex(Fnv1a(text)) + "\n";
    out += text;
    return out;
}

// Reads a decimal number ended by `end` at `pos` of `bytes`.
bool ReadCount(std::string_view bytes, size_t& pos, char end, size_t& count) {
    const size_t stop = bytes.find(end, pos);
    if (stop == std::string_view::npos || stop == pos) return false;
    const auto [ptr, error] = std::from_chars(bytes.data() + pos, bytes.data() + stop, count);
    if (error != std::errc() || ptr != bytes.data() + stop) return false;
    pos = stop + 1;
    return true;
}

enum class JournalState { kNone, kForThisFile, kForAnotherFile, kDamaged };

// What the journal at `journal` holds for `target`; `text` gets the settings text it keeps.
JournalState ReadJournal(const std::string& journal, const std::string& target, std::string& text) {
    const int fd = open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // A journal that cannot be opened cannot be replayed either.
    if (fd < 0) return JournalState::kNone;
    struct stat st {};
    std::string bytes;
    const size_t limit = kJournalMagic.size() + 2 * (target.size() + 64) + kSettingsFileMaxBytes;
    bool readable = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= limit;
    if (readable) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        readable = done == bytes.size();
    }
    close(fd);
    if (!readable) return JournalState::kDamaged;
    const std::string_view view = bytes;
    if (!view.starts_with(kJournalMagic)) return JournalState::kDamaged;
    size_t pos = kJournalMagic.size();
    size_t pathLength = 0;
    if (!ReadCount(view, pos, '\n', pathLength) || pathLength > view.size() - pos) return JournalState::kDamaged;
    const std::string_view named = view.substr(pos, pathLength);
    pos += pathLength;
    size_t textLength = 0;
    if (!ReadCount(view, pos, ' ', textLength) || view.size() - pos < 17) return JournalState::kDamaged;
    const std::string_view checksum = view.substr(pos, 16);
    pos += 17;
    if (view[pos - 1] != '\n' || view.size() - pos != textLength) return JournalState::kDamaged;
    const std::string_view kept = view.substr(pos);
    if (checksum != Hex(Fnv1a(kept))) return JournalState::kDamaged;
    if (named != target) return JournalState::kForAnotherFile;
    text.assign(kept);
    return JournalState::kForThisFile;
}

// Writes `bytes` to a new file `path`, flushed to the disk. Returns 0 or the error number.
int WriteNewFile(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    int error = WriteWholeAt(fd, bytes);
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

void SyncDirectory(const std::string& directory) {
    const int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

// Makes the journal of `text` for `target` durable. Returns 0 or the error number.
int KeepJournal(const std::string& journal, const std::string& target, std::string_view text) {
    if (journal.empty()) return ENOENT;
    const std::string directory = DirectoryOf(journal);
    // The cache directory and its "kelvad" folder may not exist yet.
    for (size_t slash = directory.find('/', 1); slash != std::string::npos; slash = directory.find('/', slash + 1)) {
        if (mkdir(directory.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    const std::string fresh = journal + ".new";
    if (const int error = WriteNewFile(fresh, JournalText(target, text)); error != 0) {
        unlink(fresh.c_str());
        return error;
    }
    if (rename(fresh.c_str(), journal.c_str()) != 0) {
        const int error = errno;
        unlink(fresh.c_str());
        return error;
    }
    SyncDirectory(directory);
    return 0;
}

void DropJournal(const std::string& journal) {
    if (unlink(journal.c_str()) == 0) SyncDirectory(DirectoryOf(journal));
}

// Finishes a rewrite in place that was interrupted: when a journal names `target`, its text
// is written into the file. Holds the file's lock, as the writer does, so that it never
// mixes with a rewrite running at this moment. Costs one failed open when there is none.
void ReplayJournal(const std::string& target) {
    const std::string journal = JournalPath(target);
    if (journal.empty()) return;
    std::string text;
    if (ReadJournal(journal, target, text) == JournalState::kNone) return;
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // The settings file is gone (the user removed it): the journal has nothing to finish.
        if (errno == ENOENT) DropJournal(journal);
        return;
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX) == 0) {
        // Read again under the lock: a writer may have finished in the meantime.
        switch (ReadJournal(journal, target, text)) {
            case JournalState::kForThisFile:
                if (WriteWholeAt(fd, text) == 0) DropJournal(journal);
                break;
            case JournalState::kDamaged: DropJournal(journal); break;
            case JournalState::kNone:
            case JournalState::kForAnotherFile: break;
        }
    }
    close(fd);
}

// Rewrites the existing file `target` in place with `text`, for a directory where no
// temporary file can be made (a shared install with a settings file the user may write).
// The journal (see above) makes it whole-old or whole-new whenever the process dies; when
// a step fails, the old bytes are written back.
WriteFailure RewriteInPlace(const std::string& target, std::string_view text, std::string_view old) {
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return WriteFailure{kMsgSettingsOpenForWriting, errno};
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISREG(st.st_mode) ? errno : EINVAL;
        close(fd);
        return WriteFailure{kMsgSettingsOpenForWriting, error};
    }
    // One rewrite of this file at a time, among Kelvads and the replay at their start.
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    const std::string journal = JournalPath(target);
    if (const int error = KeepJournal(journal, target, text); error != 0) {
        close(fd);
        return WriteFailure{kMsgStepJournal, error};
    }
    WriteFailure failure;
    if (const int error = WriteWholeAt(fd, text); error != 0) {
        failure = WriteFailure{kMsgSettingsRewriteInPlace, error};
        failure.oldBytesNotPutBack = WriteWholeAt(fd, old) != 0;
    }
    // With the old bytes not put back the journal stays: the next start completes the write.
    if (!failure.oldBytesNotPutBack) DropJournal(journal);
    if (close(fd) != 0 && failure.step == 0) failure = WriteFailure{kMsgStepClose, errno};
    return failure;
}

// Replaces the file at `target` with `text`: a new file beside it, written, flushed to the
// disk, then renamed over the old one, so a reader sees the old file or the new one, never
// a part. The new file keeps the old one's permissions and, where the writer may, its
// owner. When the directory allows no new file, an existing file is rewritten in place
// instead (see RewriteInPlace). Returns what failed (step 0 on success); on failure the
// temporary file is gone.
WriteFailure ReplaceFile(const std::string& target, std::string_view text, const FileOnDisk& old) {
    // A file the user may not write (or made read-only, which root's access check would
    // not show) is his decision: the rename would replace it anyway, so it is left alone.
    if (old.exists) {
        if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return WriteFailure{kMsgSettingsOpenForWriting, errno};
        }
        if ((old.status.st_mode & 0222) == 0) return WriteFailure{kMsgSettingsOpenForWriting, EACCES};
    }
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = TemporaryName(target);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int error = errno;
        if ((error == EACCES || error == EPERM || error == EROFS) && old.exists)
            return RewriteInPlace(target, text, old.text);
        return WriteFailure{kMsgStepTemporaryFile, error};
    }

    auto fail = [&](int step, int errorNumber) {
        if (fd >= 0) close(fd);
        unlink(temporary.c_str());
        return WriteFailure{step, errorNumber};
    };
    if (old.exists) {
        // The owner first: changing it may clear the set-id bits that the mode restores.
        if (fchown(fd, old.status.st_uid, old.status.st_gid) != 0) {
            // Not the writer's to give away: the file becomes his, as any edit makes it.
        }
        fchmod(fd, old.status.st_mode & 07777);
    }

    const int error = WriteWholeAt(fd, text);
    if (error != 0) return fail(kMsgStepWrite, error);
    const int closed = close(fd);
    fd = -1;
    if (closed != 0) return fail(kMsgStepClose, errno);
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(kMsgStepReplace, errno);
    }
    // Make the rename itself durable. The new file is already in place, so a failure
    // here changes nothing the user could act on.
    const int dirFd = open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return WriteFailure{};
}

// Removes the temporary files that interrupted writes (a crash, a power cut) left beside
// `target`. One younger than a minute may belong to a write of another Kelvad running at
// this moment, and stays.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string directory = DirectoryOf(target);
    const std::string prefix = std::string(BaseName(target)) + std::string(kTemporarySuffix);
    DIR* dir = opendir(directory.c_str());
    if (!dir) return;
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kTemporaryRandomLength || !name.starts_with(prefix)) continue;
        if (name.substr(prefix.size()).find_first_not_of(kDigits) != std::string_view::npos) continue;
        const std::string path = directory + std::string(name);
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || now - st.st_mtime < 60) continue;
        unlink(path.c_str());
    }
    closedir(dir);
}

}  // namespace

void RemoveStaleSettingsTemporaries(const std::string& path) {
    if (!path.empty()) RemoveStaleTemporaries(WriteTarget(path));
}

void SettingsFile::Load(const std::string& path) {
    path_ = path;
    if (!path.empty()) ReplayJournal(WriteTarget(path));
    FileOnDisk file = ReadFileOnDisk(path);
    text_ = std::move(file.text);
    readProblem_ = std::move(file.problem);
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
    // The file as it is now, not as it was loaded: another program (or the user in an
    // editor) may have changed it since, and those changes must stay.
    const std::string target = WriteTarget(path_);
    ReplayJournal(target);
    const FileOnDisk now = ReadFileOnDisk(path_);
    if (!now.problem.empty()) {
        return {FormatMsg(Msg(1, kMsgSettingsUnreadable), {path_, now.problem, setting})};
    }
    std::string edited = EditedText(now.text, section, key, value);
    if (edited.size() > kSettingsFileMaxBytes) return notSaved(kMsgSettingsWouldBeTooLarge);
    if (const WriteFailure failure = ReplaceFile(target, edited, now); failure.step != 0) {
        std::string cause = std::strerror(failure.errorNumber);
        if (failure.oldBytesNotPutBack) cause += " ; " + Msg(1, kMsgSettingsOldBytesNotPutBack);
        return {FormatMsg(Msg(1, kMsgSettingsNotWritten), {path_, Msg(1, failure.step), cause})};
    }
    text_ = std::move(edited);
    readProblem_.clear();
    RemoveStaleTemporaries(target);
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
