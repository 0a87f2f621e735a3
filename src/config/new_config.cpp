#include "config/new_config.h"

#include "util/file_io.h"

namespace zephlin {

bool copyDefaultConfig(const GamePaths& paths, const std::string& name) {
    const std::string target = paths.gameDir + name;
    if (fileExists(target))
        return false;
    std::string bytes;
    if (!readFileBytes(paths.inProgramDir("default.cfg"), bytes))
        return false;
    return writeFileAtomic(target, bytes);
}

void newConfigCommand(const GamePaths& paths, Dialogs& dialogs) {
    const std::string proposed = "name.cfg";
    // A cancelled box answers with the text it was opened with.
    const std::string name =
        dialogs.input("New config file", "Enter new config name:", proposed).value_or(proposed);
    if (name.empty())
        return;
    copyDefaultConfig(paths, name);
    dialogs.message(
        "For executing this config, run C.S., open console ('~') and enter there 'exec " + name +
        "'.");
}

}  // namespace zephlin
