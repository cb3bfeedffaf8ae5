// A program directory of the tests' own: a fresh temporary directory holding copies of the
// files shipped beside the built program (configurations, language file, manuals), made the
// program's directory for the run and removed at the end. The settings beside the built
// program, the ones "make run" uses, are never read nor written, and test programs running
// side by side each have their own files. The files are copied from the directory in use,
// which comes back when the object goes, so one may be made inside another.
#pragma once

#include <string>

namespace kelvad::test {

class OwnProgramDirectory {
public:
    OwnProgramDirectory();
    ~OwnProgramDirectory();
    OwnProgramDirectory(const OwnProgramDirectory&) = delete;
    OwnProgramDirectory& operator=(const OwnProgramDirectory&) = delete;

    // The directory with a trailing "/", empty when it could not be made.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// Removes a directory and everything below it (symbolic links are removed, not followed).
void RemoveTree(const std::string& path);

}  // namespace kelvad::test
