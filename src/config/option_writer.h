#pragma once

#include <set>

#include "base/config_buffer.h"
#include "base/game_profile.h"
#include "config/option_model.h"

namespace zephlin {

// Which options a writer writes, and in which game's words.
struct WriteRule {
    const OptionModel& model;
    GameProfile profile = GameProfile::Classic;
    // Save CFG: only the options the user changed since the last load or save, so that a save
    // never pins a value the user did not choose. The two writers of the whole set write every
    // option whose controls are in a definite state.
    bool onlyChanged = false;
    // The options this file takes when a save spreads them over several files; all when unset.
    const std::set<int>* only = nullptr;

    // Today's games (1.6 and Xash3D FWGS) are written in their own forms of some commands.
    bool todays() const { return profile != GameProfile::Classic; }
    // Kept options are never written: their lines stay as the file has them.
    bool writes(int option) const;
};

// Puts the options into the buffer: the client options (the first 22), then the server options
// (the other 20) on what the client part leaves, as a save and a new load between them would.
void changeOptions(const WriteRule& rule, ConfigBuffer& buffer);

// Write the client options and the server options into the config file, each loading the file
// first and saving it at the end; kept options are left as the file has them. False when the
// load or the save failed (the buffer has reported it); after a failed load nothing is written.
bool writeClientOptions(const OptionModel& model, ConfigBuffer& buffer);
bool writeServerOptions(const OptionModel& model, ConfigBuffer& buffer);

// The option part of Save CFG: client options, then server options on what the client writer
// left, with one load and one write of the file; a failed write leaves the file as it was.
bool saveOptions(const OptionModel& model, ConfigBuffer& buffer);

}  // namespace zephlin
