// Where Kelvad's files live: the directory of the running executable, found through
// /proc/self/exe, never the current directory.
#include "files/program_directory.h"

#include <sys/auxv.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace kelvad {
namespace {

// The executable's absolute path, or empty.
std::string ExecutablePath() {
    // The link's length is not known in advance: grow the buffer until readlink leaves room.
    std::vector<char> buffer(256);
    while (buffer.size() <= (1u << 16)) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) break;
        if (static_cast<size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
    // Without /proc the kernel's record of the executed path still helps when it is
    // absolute; a relative one would depend on the current directory, so it is not used.
    const auto* executed = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    if (executed != nullptr && executed[0] == '/') return executed;
    return {};
}

std::string FindProgramDirectory() {
    const std::string path = ExecutablePath();
    // A replaced binary reads as "/dir/kelvad (deleted)": the suffix is in the last
    // component, which is dropped here anyway.
    const size_t slash = path.rfind('/');
    if (path.empty() || path[0] != '/' || slash == std::string::npos) return {};
    return path.substr(0, slash + 1);
}

std::string& TestDirectory() {
    static std::string directory;
    return directory;
}

}  // namespace

std::string ProgramDirectory() {
    if (!TestDirectory().empty()) return TestDirectory();
    // The executable does not move while it runs.
    static const std::string directory = FindProgramDirectory();
    return directory;
}

void SetProgramDirectoryForTests(const std::string& directory) { TestDirectory() = directory; }

std::string ProgramFile(const std::string& name) {
    const std::string directory = ProgramDirectory();
    if (directory.empty()) return {};
    return directory + name;
}

}  // namespace kelvad
