// Replacing a file through a new file beside it and a rename.
#include "figure/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <glib.h>
#include <glib/gstdio.h>

namespace kelvad {

FileReplacement::FileReplacement(std::string target) : target_(std::move(target)) {
    // Beside the target, so that the rename stays on one file system; hidden, so that a
    // file left by a crash does not look like an export.
    gchar* folder = g_path_get_dirname(target_.c_str());
    gchar* base = g_path_get_basename(target_.c_str());
    gchar* name = g_strconcat(".", base, ".XXXXXX", nullptr);
    gchar* path = g_build_filename(folder, name, nullptr);
    fd_ = g_mkstemp_full(path, O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) temporary_ = path;
    g_free(path);
    g_free(name);
    g_free(base);
    g_free(folder);
    failed_ = fd_ < 0;
    if (failed_) return;
    // A file replaced keeps its permissions; a new one has those of any new file (0666
    // less the umask, as the file was created).
    struct stat old {};
    if (stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd_, old.st_mode & 07777);
}

FileReplacement::~FileReplacement() {
    if (!committed_) Discard();
}

void FileReplacement::Discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) g_unlink(temporary_.c_str());
    temporary_.clear();
}

bool FileReplacement::Write(const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (!failed_ && size > 0) {
        const ssize_t n = write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            break;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return !failed_;
}

bool FileReplacement::Finish() {
    if (finished_ || committed_) return !failed_;
    if (!failed_ && fsync(fd_) != 0) failed_ = true;
    if (!failed_) {
        const int closed = close(fd_);
        fd_ = -1;
        if (closed != 0) failed_ = true;
    }
    if (failed_) {
        Discard();
        return false;
    }
    finished_ = true;
    return true;
}

bool FileReplacement::Commit() {
    if (committed_) return true;
    if (!Finish()) return false;
    if (g_rename(temporary_.c_str(), target_.c_str()) != 0) failed_ = true;
    if (failed_) {
        Discard();
        return false;
    }
    committed_ = true;
    temporary_.clear();
    return true;
}

}  // namespace kelvad
