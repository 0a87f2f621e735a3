#pragma once

#include <string>
#include <vector>

#include "base/config_buffer.h"
#include "base/dialogs.h"
#include "base/game_paths.h"
#include "base/game_profile.h"
#include "config/option_model.h"

namespace zephlin {

// Counter-Strike 1.6 rewrites config.cfg at every exit, keeping only its archived settings, and
// runs userconfig.cfg after it. While the file edited is config.cfg of a 1.6 folder, options are
// read from config.cfg and then userconfig.cfg (a later line wins, as in the game) and saved into
// userconfig.cfg (created when missing), in today's forms (see the option table). Only options
// the user changed and options userconfig.cfg already sets are written; config.cfg is left as it
// is. In every other case these are loadOptionsFromConfig and saveOptions.
bool optionsGoToUserConfig(GameProfile profile, const GamePaths& paths);
bool loadGameOptions(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs,
                     GameProfile profile, const GamePaths& paths);
bool saveGameOptions(const OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs,
                     GameProfile profile, const GamePaths& paths);

// The option lines as the 1.6 game ends up with them: config.cfg's lines, less those of the
// commands userconfig.cfg sets again, then userconfig.cfg's lines.
std::string linesTheGameEndsWith(const std::vector<std::string>& configLines,
                                 const std::string& userConfigBytes);

}  // namespace zephlin
