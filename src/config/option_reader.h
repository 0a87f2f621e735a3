#pragma once

#include "base/config_buffer.h"
#include "base/dialogs.h"
#include "base/game_profile.h"
#include "config/option_model.h"

namespace zephlin {

// Sets the option controls from the lines the buffer holds, read as the game of the profile reads
// them. Options the lines lack keep their state. An option whose value the controls cannot show
// exactly (a decimal, a number out of range, a value no choice stands for, two commands the
// controls cannot hold together) is kept: its controls show the nearest they can and the writers
// leave its lines alone until the user changes it. The lines of values that are no number at all
// where one is expected are listed in one note after the load. Returns false when there were any.
bool readOptions(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs, GameProfile profile);

// Loads the config buffer from the config file and reads the options from it as the classic game
// does.
bool loadOptionsFromConfig(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs);

}  // namespace zephlin
