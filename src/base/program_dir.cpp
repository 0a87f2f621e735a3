#include "base/program_dir.h"

#include <filesystem>
#include <vector>

#include "util/file_io.h"

namespace fs = std::filesystem;

namespace zephlin {

std::string chooseProgramDir(const std::string& zepPath, const std::string& perUserDir) {
    std::string dir = zepPath.empty() ? perUserDir : zepPath;
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

int seedProgramDir(const std::string& shippedDir, const std::string& programDir,
                   const std::string& except) {
    std::error_code ec;
    const fs::path from = toPath(shippedDir);
    const fs::path to = toPath(programDir);
    fs::create_directories(to, ec);
    if (!fs::is_directory(from, ec) || fs::equivalent(from, to, ec))
        return 0;
    int copied = 0;
    fs::path madeFolder;  // made only when the walk moves on to another folder
    const fs::path left = except.empty() ? fs::path() : from / toPath(except);
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        // One file that cannot be copied must not stop the others.
        std::error_code fileEc;
        if (!left.empty() && it.depth() == 0 && it->path() == left) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(fileEc))
            continue;
        // Lexically: the walk's paths all start with from, and resolving each one would cost
        // a look-up per folder of its path on every start.
        const fs::path target = to / it->path().lexically_relative(from);
        if (target.parent_path() != madeFolder) {
            madeFolder = target.parent_path();
            fs::create_directories(madeFolder, fileEc);
        }
        // Never over a file that is there: skip_existing checks before it writes.
        if (fs::copy_file(it->path(), target, fs::copy_options::skip_existing, fileEc))
            ++copied;
    }
    return copied;
}

int cleanStaleTempFiles(const std::string& programDir, const std::string& gameDir) {
    int removed = 0;
    std::vector<fs::path> folders;
    if (!programDir.empty()) {
        const fs::path program = toPath(programDir);
        folders = {program, program / "backup", program / "data" / "downloaded"};
    }
    if (!gameDir.empty()) {
        const fs::path game = toPath(gameDir);
        folders.push_back(game);
        folders.push_back(game / "models");
        std::error_code ec;
        for (fs::directory_iterator it(game / "models" / "player", ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code typeEc;
            if (it->is_directory(typeEc) && !it->is_symlink(typeEc))
                folders.push_back(it->path());
        }
    }
    for (const auto& folder : folders) removed += removeStaleTempFiles(fromPath(folder));
    return removed;
}

}  // namespace zephlin
