#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/game_profile.h"

namespace zephlin {

// The game options, each described once: its catalogue number, the console commands it writes
// (and the forms today's game reads instead), its controls with their ranges, choices and
// starting states, and the game whose pages offer them. Loading, saving, the 1.6 route, the
// option pages and the benchmarks all read this table. Control names are the controls' object
// names, which language files address; the rules find them here by option.

// The options by catalogue number, in the order of the option tree.
enum OptionNumber : int {
    kAutoHelp = 1,
    kConsoleColour,
    kCrosshair,
    kMenus,
    kHand,
    kMapBriefings,
    kPlayerName,
    kRadar,
    kTextPlacement,
    kWeaponVisibility,
    kMessageTimes,
    kGhosts,
    kObserverCrosshair,
    kDataRate,
    kPrecaching,
    kDecals,
    kSmoke,
    kLight,
    kNetGraph,
    kShells,
    kWaterWaves,
    kLightHoles,
    kFlashlights,
    kFootsteps,
    kLogs,
    kAirMove,
    kStartMoney,
    kSpraypaints,
    kChaseCam,
    kFadeToBlack,
    kFriendlyFire,
    kAutoKick,
    kHostagePenalty,
    kWinLimit,
    kTeamBalance,
    kTeamLimit,
    kFreezeTime,
    kBuyTime,
    kC4Timer,
    kMapRotation,
    kRestartTime,
    kRoundTime,
};
constexpr int kOptionCount = kRoundTime;

struct Choice {
    std::string name;
    std::string caption;
    std::string value;  // the value written while this choice is chosen
};

// Radio buttons of which at most one is chosen. A "Disable" button is a group of one.
struct ChoiceGroupSpec {
    std::string id;  // the console command for simple pairs
    std::vector<Choice> choices;
    std::string start;  // the choice chosen at start, or "" for none
    // The game whose pages alone offer the group; every game's when unset.
    std::optional<GameProfile> onlyFor = std::nullopt;
};

struct SliderSpec {
    std::string name;
    int min;
    int max;
    int start;
};

// A number box (whole numbers, arrows, optional bounds) or a free text box.
struct BoxSpec {
    std::string name;
    bool number;
    bool bounded;  // only number boxes; unbounded boxes take any whole number
    int min;
    int max;
    std::string start;
};

struct RateEntry {
    std::string caption;
    std::string value;
};

// A command of today's game that stands for the option's first classic command.
struct TodaysForm {
    std::string command;
    bool inverted = false;  // its 1 is the classic command's 0 (the hand)
    // Xash3D FWGS's form where it differs: there the underscore keys are plain variables.
    std::string xash = {};
};

struct OptionSpec {
    int number = 0;
    // The commands the option writes, in the classic game's words. Where an option has several
    // controls of one kind, control i belongs to command i.
    std::vector<std::string> commands;
    // Today's game reads these instead; the old forms may still stand in a player's files.
    std::vector<TodaysForm> todaysForms;
    // A name Zephlin once wrote for the first command, which no game reads (r_decal for
    // r_decals). Read where the real name is absent; never written, and its lines stay.
    std::string misspelling;
    // The value the game gives each command (by index) when no file sets it; "" where it is not
    // known. Taken from the engine's and the game's own variable declarations.
    std::vector<std::string> gameDefaults;
    // Whether the game writes the option's variables back into config.cfg when it exits (they
    // are archived). Commands that are no variables, server variables and client variables
    // registered without the archive flag are lost from config.cfg after one session.
    bool archived = false;
    std::vector<ChoiceGroupSpec> choices;
    std::vector<SliderSpec> sliders;
    std::vector<BoxSpec> boxes;
    // The "Disable" button beside the option's box (chosen while it reads 0).
    std::optional<ChoiceGroupSpec> disable;
    // A drop-down list: its name, entries and the entry chosen at start.
    std::string listName;
    std::vector<RateEntry> list;
    int listStart = -1;
};

// The 42 options; option n is element n - 1.
const std::vector<OptionSpec>& optionTable();
const OptionSpec& optionSpec(int option);

// The commands of an option as the file of a game may hold them: the classic ones, then, for
// today's games (1.6 and Xash3D FWGS), their own forms.
std::vector<std::string> optionCommands(int option, GameProfile profile);
// The command of today's form in the game's words: setinfo "_ah" for 1.6, _ah for Xash3D.
std::string todaysCommand(const TodaysForm& form, GameProfile profile);

// Views of the table by control, for the model and the pages.
const std::vector<ChoiceGroupSpec>& choiceGroups();  // the "Disable" buttons too
const std::vector<SliderSpec>& sliders();
const std::vector<BoxSpec>& boxes();
const std::vector<RateEntry>& rateEntries();

const ChoiceGroupSpec* findGroup(const std::string& id);
// The group that holds the choice called name.
const ChoiceGroupSpec* groupOfChoice(const std::string& name);
const SliderSpec* findSlider(const std::string& name);
const BoxSpec* findBox(const std::string& name);
// The choice of a group that writes value, or nothing.
const Choice* choiceWithValue(const ChoiceGroupSpec& group, const std::string& value);

// Whether the game's pages offer the group.
bool offeredFor(const ChoiceGroupSpec& group, GameProfile profile);

// Console colour page: the sample's starting colour and the swatches.
struct Rgb {
    int red;
    int green;
    int blue;
    bool operator==(const Rgb&) const = default;
};
struct Swatch {
    std::string name;
    Rgb painted;
    Rgb sets;
};
constexpr Rgb kSampleStart{249, 249, 249};
const std::vector<Swatch>& swatches();

// The catalogue number of the option a control belongs to (a choice, its group, a slider, a box,
// the rate list, a colour swatch), or 0 for a name that is no option's control.
int optionOfControl(const std::string& name);

}  // namespace zephlin
