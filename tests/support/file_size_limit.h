// A full disk, as a test can have one without a file system of its own: while a
// FileSizeLimit lives, no file of this process may grow past `bytes` (RLIMIT_FSIZE), so a
// write that would cross it fails (EFBIG) as a write to a full disk does (ENOSPC). The
// signal such a write raises is ignored meanwhile, so it fails instead of ending the program.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace kelvad::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace kelvad::test
