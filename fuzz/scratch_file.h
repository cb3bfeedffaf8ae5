// The one file a fuzz target writes its input to, created once per process: on tmpfs when
// there is one, since the settings writer syncs every write to disk. It is removed when the
// process exits (libFuzzer ends its runs with exit(), so an atexit handler runs).
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <string>

inline std::string& ScratchFilePath() {
    static std::string path;
    return path;
}

inline std::string ScratchFile() {
    static const std::string path = [] {
        for (const char* dir : {"/dev/shm", "/tmp"}) {
            std::string name = std::string(dir) + "/kelvad-fuzz-XXXXXX";
            const int fd = mkstemp(name.data());
            if (fd < 0) continue;
            close(fd);
            ScratchFilePath() = name;
            atexit([] { unlink(ScratchFilePath().c_str()); });
            return name;
        }
        return std::string("kelvad-fuzz-input");
    }();
    return path;
}
