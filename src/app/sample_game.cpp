/*
 * Seeds the program folder with the shipped sample game and hands back the path of the copy's
 * config file.
 */
#include "app/sample_game.h"

#include <filesystem>

#include "base/program_dir.h"
#include "util/file_io.h"

namespace zephlin {

std::optional<std::string> copySampleGame(const std::string& shippedDir,
                                          const std::string& programDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path shipped = toPath(shippedDir) / kSampleGameFolder;
    // An empty shippedDir would leave a relative path, looked up under the current directory.
    if (shippedDir.empty() || !fs::is_directory(shipped / "cstrike", ec))
        return std::nullopt;
    const fs::path copy = toPath(programDir) / kSampleGameFolder;
    seedProgramDir(fromPath(shipped), fromPath(copy));
    const fs::path config = copy / "cstrike" / "config.cfg";
    if (!fs::is_regular_file(config, ec))
        return std::nullopt;
    return fromPath(config);
}

}  // namespace zephlin
