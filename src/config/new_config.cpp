#include "config/new_config.h"

#include "config/config_texts.h"
#include "util/file_io.h"

namespace zephlin {

bool copyDefaultConfig(const GamePaths& paths, const std::string& name, Message* reason) {
    const std::string target = paths.gameDir + name;
    Message error;
    if (fileExists(target)) {
        error = Message(texts::kNameTaken);
    } else {
        std::string bytes;
        const std::string source = paths.inProgramDir("default.cfg");
        if (!readFileBytes(source, bytes, &error)) {
            error = Message(texts::kTemplateUnreadable, {source, error});
        } else if (writeFileAtomic(target, bytes, &error)) {
            return true;
        }
    }
    if (reason)
        *reason = error;
    return false;
}

void newConfigCommand(const GamePaths& paths, Dialogs& dialogs) {
    const std::string proposed = "name.cfg";
    // A cancelled box answers with the text it was opened with.
    const Texts& t = dialogs.texts();
    const std::string name =
        dialogs.input(t(texts::kNewConfigTitle), t(texts::kNewConfigPrompt), proposed)
            .value_or(proposed);
    if (name.empty())
        return;
    Message reason;
    if (!copyDefaultConfig(paths, name, &reason)) {
        dialogs.error(texts::kCreateFailed, {paths.gameDir + name, reason});
        return;
    }
    dialogs.message(texts::kNewConfigDone, {name});
}

}  // namespace zephlin
