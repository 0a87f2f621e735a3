#pragma once

#include <string>
#include <vector>

#include "base/game_profile.h"
#include "config/option_table.h"

namespace zephlin {

// The option pages: what each shows, in order, built from the option table.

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

// Whether a page offers the item for the game (see the table's choice groups).
bool offeredFor(const PageItem& item, GameProfile profile);

// The 43 nodes of the option tree in depth-first order; node i shows page i.
const std::vector<OptionNode>& optionTree();

}  // namespace zephlin
