// Reading the configuration file in bounded memory and parsing its header, blocks and lines.
#include "solver/configuration_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <glib.h>

namespace kelvad {
namespace {

// Valid UTF-8 without NUL: what the list shows is exactly what the lookup compares.
std::string ValidLine(std::string_view raw) {
    if (raw.find('\0') == std::string_view::npos &&
        g_utf8_validate(raw.data(), static_cast<gssize>(raw.size()), nullptr))
        return std::string(raw);
    // With an explicit length g_utf8_make_valid replaces NUL bytes too.
    gchar* fixed = g_utf8_make_valid(raw.data(), static_cast<gssize>(raw.size()));
    std::string line(fixed);
    g_free(fixed);
    return line;
}

// Gathers bytes into lines, keeping at most kConfigurationLineMax bytes of each (plus one,
// so that a CR right before the LF of a line of exactly the maximum is still seen).
class LineCollector {
public:
    explicit LineCollector(std::vector<std::string>& lines) : lines_(lines) {}

    // Lines end in LF, CR LF, or a lone CR (files from old Macintosh editors); a CR LF
    // pair split between two reads is still one line end.
    void Add(std::string_view bytes) {
        while (!bytes.empty()) {
            if (afterCr_ && bytes.front() == '\n') {
                bytes.remove_prefix(1);
                afterCr_ = false;
                continue;
            }
            afterCr_ = false;
            const std::size_t end = bytes.find_first_of("\r\n");
            Keep(bytes.substr(0, end));
            pending_ = true;
            if (end == std::string_view::npos) return;
            afterCr_ = bytes[end] == '\r';
            EndLine();
            bytes.remove_prefix(end + 1);
        }
    }

    // The end of the text: a last line without line end is still a line.
    void Finish() {
        if (pending_) EndLine();
    }

private:
    void Keep(std::string_view part) {
        const std::size_t room = kConfigurationLineMax + 1 - std::min(current_.size(), kConfigurationLineMax + 1);
        current_.append(part.substr(0, room));
        if (part.size() > room) overflow_ = true;
    }

    void EndLine() {
        if (!overflow_ && !current_.empty() && current_.back() == '\r') current_.pop_back();
        if (current_.size() > kConfigurationLineMax) current_.resize(kConfigurationLineMax);
        lines_.push_back(ValidLine(current_));
        current_.clear();
        overflow_ = false;
        pending_ = false;
    }

    std::vector<std::string>& lines_;
    std::string current_;
    bool overflow_ = false;
    bool pending_ = false;
    bool afterCr_ = false;
};

// An empty line is one empty field; fields after the sixth are dropped.
std::vector<std::string_view> FieldViews(std::string_view line) {
    std::vector<std::string_view> fields;
    while (static_cast<int>(fields.size()) < kConfigurationFields) {
        const std::size_t comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    return fields;
}

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace

std::vector<std::string> SplitConfigurationLines(std::string_view text) {
    std::vector<std::string> lines;
    LineCollector collector(lines);
    collector.Add(text.substr(0, kConfigurationFileMax));
    collector.Finish();
    return lines;
}

ConfigurationFileLines ReadConfigurationFile(const std::string& path) {
    return ReadConfigurationFile(path, std::size_t{1} << 16);
}

ConfigurationFileLines ReadConfigurationFile(const std::string& path, std::size_t readSize) {
    ConfigurationFileLines result;
    if (path.empty()) return result;
    // Non-blocking, so that a FIFO put in place of the file cannot hold the program.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT || errno == ENOTDIR ? ConfigurationFileStatus::Missing
                                                             : ConfigurationFileStatus::Unreadable;
        return result;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        result.status = ConfigurationFileStatus::Unreadable;
        return result;
    }
    LineCollector collector(result.lines);
    std::vector<char> buffer(std::max<std::size_t>(readSize, 1));
    std::size_t total = 0;
    bool failed = false;
    while (total < kConfigurationFileMax) {
        const std::size_t want = std::min(buffer.size(), kConfigurationFileMax - total);
        const ssize_t got = read(fd, buffer.data(), want);
        if (got < 0) {
            if (errno == EINTR) continue;
            failed = true;
            break;
        }
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
        collector.Add(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    close(fd);
    if (failed) {
        result.lines.clear();
        result.status = ConfigurationFileStatus::Unreadable;
        return result;
    }
    collector.Finish();
    result.status = ConfigurationFileStatus::Read;
    return result;
}

std::optional<int> HeaderVersion(std::string_view line) {
    const std::size_t at = line.find(kConfigurationMarker);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t next = at + kConfigurationMarker.size();
    if (next < line.size() && line[next] >= '0' && line[next] <= '9') return line[next] - '0';
    return 1;
}

ConfigurationList ParseConfigurationList(const std::vector<std::string>& lines) {
    ConfigurationList list;
    list.lineCount = lines.size();
    std::size_t i = 0;
    const std::size_t n = lines.size();
    while (i < n) {
        if (!list.headerSeen) {
            if (const std::optional<int> version = HeaderVersion(lines[i])) {
                list.version = *version;
                if (*version > 1) {
                    list.tooNew = true;
                    break;
                }
                list.headerSeen = true;
                if (++i >= n) break;  // a header alone begins no block
            }
        }
        ConfigurationBlock block;
        block.name = lines[i];
        block.first = i++;
        while (i < n && lines[i] != kBlockTerminator) ++i;
        block.end = i;
        if (i < n) ++i;  // the terminator
        list.blocks.push_back(std::move(block));
    }
    return list;
}

std::optional<std::size_t> FindConfigurationBlock(const ConfigurationList& list, std::string_view name,
                                                  int occurrence) {
    int seen = 0;
    for (std::size_t b = 0; b < list.blocks.size(); ++b) {
        const ConfigurationBlock& block = list.blocks[b];
        if (block.name != name) continue;
        if (seen++ < occurrence) continue;
        if (block.first + 1 >= list.lineCount) return std::nullopt;  // the name is the last line
        return b;
    }
    return std::nullopt;
}

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    for (std::string_view f : FieldViews(line)) fields.emplace_back(f);
    return fields;
}

std::string TrimField(std::string_view field) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!field.empty() && blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && blank(field.back())) field.remove_suffix(1);
    return std::string(field);
}

int LinkKindIndex(std::string_view kind) {
    const std::string upper = AsciiUpper(kind);
    for (std::size_t k = 0; k < kLinkKindCodes.size(); ++k)
        if (upper == kLinkKindCodes[k]) return static_cast<int>(k);
    return -1;
}

std::optional<int> SignLetterCode(char letter) {
    switch (letter) {
        case 'Q': return 2;
        case 'R': return 1;
        case 'S': return -1;
        case 'T': return -2;
        default: return std::nullopt;
    }
}

ConfigurationBlockContent ParseConfigurationBlock(const std::vector<std::string>& lines,
                                                  const ConfigurationBlock& block, int version) {
    ConfigurationBlockContent content;
    const std::size_t end = std::min(block.end, lines.size());
    // Line k after the name line, or an empty line when the block is shorter.
    const auto line = [&](std::size_t k) -> std::string_view {
        const std::size_t at = block.first + 1 + k;
        return at < end ? std::string_view(lines[at]) : std::string_view();
    };

    std::array<bool, 5> kindUsed{};
    const std::vector<std::string_view> names = FieldViews(line(0));
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::string_view field = names[k];
        content.namePresent[k] = true;
        const std::size_t tilde = field.find('~');
        if (tilde == std::string_view::npos) {
            content.names[k] = std::string(field);
            continue;
        }
        content.names[k] = std::string(field.substr(0, tilde));
        content.hadTilde[k] = true;
        const int kind = LinkKindIndex(field.substr(tilde + 1));
        if (kind >= 0 && !kindUsed[kind]) {
            kindUsed[kind] = true;
            content.linkKind[k] = kind;
        }
    }

    const std::string_view flags = line(1);
    for (std::size_t p = 0; p < flags.size() && p < 6; ++p) {
        if (flags[p] == 'L' && p < 3) content.plane = true;
        if (flags[p] == 'O') content.complement[p] = true;
    }
    if (content.plane) content.complement[0] = content.complement[1] = content.complement[2] = false;

    const std::string_view signs = line(2);
    for (std::size_t p = 0; p < signs.size() && p < 3; ++p) {
        if (const std::optional<int> code = SignLetterCode(signs[p])) {
            content.signCode[p] = *code;
        } else {
            content.orientation = 0;
        }
    }

    std::size_t next = 3;
    if (version >= 1) {
        content.hasUnitsAndValues = true;
        const std::vector<std::string_view> units = FieldViews(line(3));
        for (std::size_t k = 0; k < units.size(); ++k) content.units[k] = TrimField(units[k]);
        const std::vector<std::string_view> values = FieldViews(line(4));
        for (std::size_t k = 0; k < values.size(); ++k) content.values[k] = TrimField(values[k]);
        next = 5;
    }

    for (std::size_t at = block.first + 1 + next; at < end; ++at) {
        const std::string& text = lines[at];
        if (!text.empty() && text[0] == ';') continue;
        content.description += text;
        content.description += "\r\n";
    }
    return content;
}

}  // namespace kelvad
