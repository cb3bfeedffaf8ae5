// Where Kelvad's files live: the directory of the running executable, found through
// /proc/self/exe, never the current directory.
#pragma once

#include <string>

namespace kelvad {

// The absolute directory of the running executable with a trailing "/" (symbolic links
// resolved, so a program started through a link finds the files beside the real binary).
// Empty when the system cannot tell; callers then find no file rather than the wrong one.
std::string ProgramDirectory();

// Makes ProgramDirectory() answer `directory` (with its trailing "/") until it is called again
// with an empty text: window tests run in a program directory of their own, so that they
// never touch the files beside the built program. Nothing outside the tests calls it.
void SetProgramDirectoryForTests(const std::string& directory);

// ProgramDirectory() followed by `name`; empty when the directory is unknown.
std::string ProgramFile(const std::string& name);

}  // namespace kelvad
