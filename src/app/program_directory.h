// Where Kelvad's files live: the directory of the running executable, found through
// /proc/self/exe, never the current directory.
#pragma once

#include <string>

namespace kelvad {

// The absolute directory of the running executable with a trailing "/" (symbolic links
// resolved, so a program started through a link finds the files beside the real binary).
// Empty when the system cannot tell; callers then find no file rather than the wrong one.
std::string ProgramDirectory();

// ProgramDirectory() followed by `name`; empty when the directory is unknown.
std::string ProgramFile(const std::string& name);

// Makes ProgramDirectory() answer `directory` (an absolute path; a trailing "/" is added)
// for the rest of the run, or, with an empty text, the executable's directory again. Only
// the tests and benchmarks call it: they give the program a directory of their own, so
// they never touch the settings of the program built beside them.
void SetProgramDirectory(const std::string& directory);

}  // namespace kelvad
