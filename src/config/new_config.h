#pragma once

#include <string>

#include "base/dialogs.h"
#include "base/game_paths.h"

namespace zephlin {

// The New command: asks for a file name, copies the program's default.cfg to it in the game
// directory (never over an existing file) and tells the user how to run it, or why nothing was
// created; cancelled, it does nothing. The new file is not opened; the editor stays on the
// current config file.
void newConfigCommand(const GamePaths& paths, Dialogs& dialogs);

// Copies default.cfg to game directory + name unless that file exists. True when copied;
// otherwise reason says why.
bool copyDefaultConfig(const GamePaths& paths, const std::string& name, Message* reason = nullptr);

}  // namespace zephlin
