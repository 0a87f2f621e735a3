#pragma once

#include "base/config_buffer.h"
#include "base/dialogs.h"
#include "base/game_paths.h"
#include "base/game_profile.h"
#include "config/option_model.h"

namespace zephlin {

// Loads the config buffer from the config file and sets the option controls from its lines, read
// as the game reads them. Options the file lacks keep their state. An option whose value the
// controls cannot show exactly (a decimal, a number out of range, a value no choice stands for,
// two commands the controls cannot hold together) is kept: its controls show the nearest they
// can and the savers leave its lines alone until the user changes it. A value that is no number
// at all where one is expected is also reported. Returns false when a value was reported.
bool loadOptionsFromConfig(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs);

// Write the client options (the first 22) and the server options (the other 20) into the config
// file, each loading the file first and saving it at the end; kept options are left as the file
// has them. False when the load or the save failed (the buffer has reported it); after a failed
// load nothing is written.
bool writeClientOptions(const OptionModel& model, ConfigBuffer& buffer);
bool writeServerOptions(const OptionModel& model, ConfigBuffer& buffer);

// The option part of Save CFG: client options, then server options on what the client writer
// left, with one load and one write of the file; a failed write leaves the file as it was.
bool saveOptions(const OptionModel& model, ConfigBuffer& buffer);

// Counter-Strike 1.6 rewrites config.cfg at every exit, keeping only its archived settings, and
// runs userconfig.cfg after it. While the file edited is config.cfg of a 1.6 folder, options are
// read from config.cfg and then userconfig.cfg (a later line wins, as in the game) and saved into
// userconfig.cfg (created when missing), in today's forms: `setinfo "_ah"`, `setinfo
// "_vgui_menus"`, `cl_righthand` (1 is the right hand), net_graph 1 to 3. Only options the user
// changed and options userconfig.cfg already sets are written; config.cfg is left as it is. In
// every other case these are loadOptionsFromConfig and saveOptions.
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
