#pragma once

#include <string>

namespace zephlin {

// The program directory: `zep_path` when it is set, else the per-user data folder. No trailing
// separator.
std::string chooseProgramDir(const std::string& zepPath, const std::string& perUserDir);

// Creates programDir when missing, then copies every file under shippedDir into programDir where it
// is missing there. When a newer version ships a file anew (its size or time changed), the copy
// is replaced too, but only while the user has not changed it since it was made; a file the user
// changed is never replaced. What was copied is remembered in programDir's ".zephlin-seeded".
// Returns how many files were copied where missing; a missing shippedDir copies none. A folder
// named in except (directly under shippedDir) is left out, with everything in it.
int seedProgramDir(const std::string& shippedDir, const std::string& programDir,
                   const std::string& except = {});

// Removes the temporary files that an earlier run left behind (see removeStaleTempFiles) in the
// folders the program writes to: the program folder, its backup and download folders, the game
// folder, its models folder and the player model folders. Returns how many were removed.
int cleanStaleTempFiles(const std::string& programDir, const std::string& gameDir);

}  // namespace zephlin
