// The one file a fuzz target writes its input to, created once per process: on tmpfs when
// there is one, since the settings writer syncs every write to disk.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <string>

inline std::string ScratchFile() {
    static const std::string path = [] {
        for (const char* dir : {"/dev/shm", "/tmp"}) {
            std::string name = std::string(dir) + "/kelvad-fuzz-XXXXXX";
            const int fd = mkstemp(name.data());
            if (fd < 0) continue;
            close(fd);
            return name;
        }
        return std::string("kelvad-fuzz-input");
    }();
    return path;
}
