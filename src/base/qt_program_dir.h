#pragma once

#include <string>

namespace zephlin {

// Where the program folder lies when `zep_path` is not set: the per-user data folder
// ($XDG_DATA_HOME/Zephlin, on Windows %APPDATA%\Zephlin).
std::string perUserProgramDir();

// The files that ship with the program: ../share/zephlin when installed, the build's data folder
// when run from a build; empty when none is found.
std::string shippedDataDir();

}  // namespace zephlin
