/*
 * Creates a config file from the program's template and reports the outcome. newConfigCommand asks
 * for the name and shows the result; copyDefaultConfig checks the target, copies the bytes and
 * hands back a reason, which becomes part of the error text.
 */
#include "config/new_config.h"

#include "config/config_texts.h"
#include "util/file_io.h"

namespace zephlin {

bool copyDefaultConfig(const GamePaths& paths, const std::string& name, Message* reason) {
    const std::string target = paths.gameDir + name;
    Message error;
    // Something is there and nothing speaks against its being a file, so the name is taken.
    if (!nothingAt(target) && notAFileReason(target).empty()) {
        error = Message(texts::kNameTaken);
    } else if (Message refusal = notAFileReason(target); !refusal.empty()) {
        error = std::move(refusal);  // a folder, a named pipe or a device of that name
    } else {
        std::string bytes;
        const std::string source = paths.inProgramDir("default.cfg");
        if (!readFileBytes(source, bytes, &error)) {
            // The read error goes into the new Message as %2 before that Message replaces it in
            // error.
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
    const Texts& t = dialogs.texts();
    // Cancelled, nothing is made and nothing said (the name proposed is only a proposal).
    const auto answer =
        dialogs.input(t(texts::kNewConfigTitle), t(texts::kNewConfigPrompt), "name.cfg");
    if (!answer || answer->empty())
        return;
    const std::string& name = *answer;
    Message reason;
    if (!copyDefaultConfig(paths, name, &reason)) {
        dialogs.error(texts::kCreateFailed, {paths.gameDir + name, reason});
        return;
    }
    dialogs.message(texts::kNewConfigDone, {name});
}

}  // namespace zephlin
