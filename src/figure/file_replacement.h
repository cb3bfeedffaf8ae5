// A file written in place of another without ever harming it: the bytes go to a new file
// beside the target, which takes the target's name only once every byte was written,
// flushed to the disk and the file closed. A write that fails (a full disk) leaves the old
// file as it was and no partial file behind.
#pragma once

#include <cstddef>
#include <string>

namespace kelvad {

class FileReplacement {
public:
    // Creates the new file, hidden, in the target's directory (nothing is created when that
    // fails: see Failed).
    explicit FileReplacement(std::string target);
    // Removes the new file unless Commit put it in place.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Appends bytes to the new file. False once any write has failed (later ones are not
    // tried), so a writer may stop at the first failure.
    bool Write(const void* data, std::size_t size);
    // Flushes the new file to the disk and closes it, without replacing the target yet: the
    // files of one export are all finished before any of them replaces its target. False
    // when the file could not be made, a write or one of these steps failed: the new file is
    // then gone and the target untouched.
    bool Finish();
    // Finishes the new file (when not done yet) and renames it over the target. False as
    // Finish, or when the rename failed: the new file is then gone and the target untouched.
    bool Commit();
    bool Failed() const { return failed_; }

private:
    void Discard();
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
    bool finished_ = false;
    bool committed_ = false;
};

}  // namespace kelvad
