#pragma once

#include <string>
#include <vector>

#include "base/game_profile.h"

namespace zephlin {

// The game options the editor offers: every control with its name, caption, range and starting
// state, and the tree of option pages. Names are the controls' object names, which language files
// and the loading and saving rules address.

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

const std::vector<ChoiceGroupSpec>& choiceGroups();
const std::vector<SliderSpec>& sliders();
const std::vector<BoxSpec>& boxes();
const std::vector<RateEntry>& rateEntries();
constexpr int kRateStart = 3;  // the fourth entry, 5000

const ChoiceGroupSpec* findGroup(const std::string& id);
// The group that holds the choice called name.
const ChoiceGroupSpec* groupOfChoice(const std::string& name);
const SliderSpec* findSlider(const std::string& name);
const BoxSpec* findBox(const std::string& name);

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
const std::vector<std::string>& smokeWords();  // "bad", "normal", "good"

// What an option page shows, in order, for the page builder.
enum class ItemKind {
    Choices,    // name: a choice group id; group: a frame caption
    Slider,     // name: a slider; caption: a unit label after it
    NumberBox,  // name: a box; caption: a unit label after it; group: a frame caption
    TextBox,    // name: a box; caption: a unit label after it
    Disable,    // name: a one-button choice group
    RateList,
    Words,  // caption: a word standing between controls ("OR")
    ColourPanel,
    SmokePanel,
};

struct PageItem {
    ItemKind kind;
    std::string name;
    std::string caption;
    std::string group;
};

struct PageSection {
    int option;  // catalogue number, 1 to 42
    std::string heading;
    std::string note;
    std::vector<PageItem> items;
};

struct OptionNode {
    std::string caption;
    int level;                          // 1 to 3
    std::vector<PageSection> sections;  // empty for heading nodes
};

// Whether a page offers the item for the game: the kinds of net graph are today's game's only.
bool offeredFor(const PageItem& item, GameProfile profile);

// The 43 nodes of the option tree in depth-first order; node i shows page i.
const std::vector<OptionNode>& optionTree();

// The catalogue number of the option a control belongs to (a choice, its group, a slider, a box,
// the rate list "data", a colour slider or swatch), or 0 for a name that is no option's control.
int optionOfControl(const std::string& name);

}  // namespace zephlin
