#pragma once

#include <future>
#include <string>
#include <vector>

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
                   const std::vector<std::string>& except = {});

// The shipped sample game folder, which is copied only when the user asks to try it: the folder
// below the shipped files, and the program folder's copy of it.
inline constexpr const char* kSampleGameFolder = "sample";

// Removes the temporary files whose writer has ended (see removeStaleTempFiles) in the folders the
// program writes to: the program folder, its backup and download folders, the game folder, its
// models folder and the player model folders; and the staging folders of ended installs,
// backups and restores (removeStaleStaging) below the program and game folders. Returns how many
// files and staging folders were removed. Run it only while holding the game folder's lock.
int cleanStaleTempFiles(const std::string& programDir, const std::string& gameDir);

// Lets the calling thread run only when the processor has nothing more pressing to do.
void lowerThreadPriority();

// Fills the program folder from the shipped files on a thread of its own while the window is
// built: first the folder itself (waited for before anything reads it), then, at the lowest
// priority and only once released, its data folder (the skins' pictures and lists), which only
// later pages read. Destroying it releases the data folder and waits for the copies.
class ProgramDirSeeding {
  public:
    ProgramDirSeeding(const std::string& shippedDir, const std::string& programDir);
    ~ProgramDirSeeding();
    ProgramDirSeeding(const ProgramDirSeeding&) = delete;
    ProgramDirSeeding& operator=(const ProgramDirSeeding&) = delete;

    void waitForProgramDir();
    // The data folder's copies may begin (once the window is on screen, or when a page needs it).
    void releaseDataDir();
    // Releases the data folder's copies and waits for them.
    void waitForDataDir();

  private:
    std::promise<void> m_dataWanted;
    std::future<void> m_programDirSeeded;
    std::future<int> m_dataDirSeeded;
    bool m_released = false;
};

}  // namespace zephlin
