/*
 * Holds the fixed tables behind the option pages and the lookups over them. optionTree() lays out
 * rows, sections and items, and the items refer by name to their details in choiceGroups(),
 * sliders() or boxes(), so a name changed in one table has to change in the others. Each table is
 * a function-local static, built on the first call and constant afterwards, which keeps the
 * references and pointers handed out valid while the program runs. optionOfControl() goes the
 * other way, from a control's name to the number of its option.
 */
#include "config/option_catalogue.h"

#include <map>

namespace zephlin {

// An entry holds its id, its choices (name, caption, value) and a last string that, where filled,
// must repeat the name of one of its own choices: radar has "p9_0", its Show choice. Ids and
// choice names must stay unique, since the lookups stop at the first match. The single-choice
// groups at the end serve the Disable items of the tree.
const std::vector<ChoiceGroupSpec>& choiceGroups() {
    static const std::vector<ChoiceGroupSpec> groups = {
        {"setinfo ah", {{"p3_1", "Yes", "1"}, {"p3_0", "No", "0"}}, ""},
        {"gl_spriteblend",
         {{"p10_0", "Bold (OpenGL only)", "0"}, {"p10_1", "Normal", "1"}},
         "p10_1"},
        {"setinfo vgui_menus", {{"p5_1", "GUI", "1"}, {"p5_0", "Text", "0"}}, "p5_0"},
        {"setinfo lefthand", {{"p1_0", "Right", "0"}, {"p1_1", "Left", "1"}}, "p1_0"},
        {"setinfo dm", {{"p2_1", "Yes", "1"}, {"p2_0", "No", "0"}}, "p2_0"},
        // The radar writes one of two commands rather than a value.
        {"radar", {{"p9_1", "Hide", "hideradar"}, {"p9_0", "Show", "drawradar"}}, "p9_0"},
        {"hud_centerid", {{"p8_1", "Center", "1"}, {"p8_0", "Bottom left corner", "0"}}, "p8_1"},
        {"r_drawviewmodel", {{"p11_1", "Yes, show", "1"}, {"p11_0", "No, hide", "0"}}, "p11_1"},
        {"setinfo ghosts", {{"p4_1", "Visible", "1"}, {"p4_0", "Invisible", "0"}}, "p4_0"},
        {"cl_observercrosshair", {{"p7_1", "Enable", "1"}, {"p7_0", "Disable", "0"}}, ""},
        {"precache", {{"pre1", "Enable", "1"}, {"pre0", "Disable", "0"}}, "pre1"},
        {"gl_monolights", {{"p13_1", "Enable", "1"}, {"p13_0", "Disable", "0"}}, "p13_0"},
        // NetGraph: the value is the net_graphpos; hidden writes net_graph "0" alone.
        {"netgraph",
         {{"p12_0", "hidden", ""},
          {"p12_02", "center", "2"},
          {"p12_00", "left", "0"},
          {"p12_01", "right", "1"}},
         "p12_0"},
        // The kind of graph; only today's game draws more than the first.
        {"net_graph",
         {{"p12_t1", "graph and figures", "1"},
          {"p12_t2", "graph, figures and packets", "2"},
          {"p12_t3", "figures only", "3"}},
         "p12_t1"},
        {"gl_wateramp", {{"p14_1", "Enable", "1"}, {"p14_0", "Disable", "0"}}, "p14_0"},
        {"gl_lightholes", {{"hol1", "Enable", "1"}, {"hol0", "Disable", "0"}}, "hol0"},
        {"mp_flashlight", {{"s6_1", "Allow", "1"}, {"s6_0", "Disallow", "0"}}, "s6_1"},
        {"mp_footsteps", {{"s5_1", "Enable", "1"}, {"s5_0", "Disable", "0"}}, "s5_1"},
        {"mp_logmessages", {{"s8_1", "Allow", "1"}, {"s8_0", "Disallow", "0"}}, "s8_1"},
        {"sv_airmove", {{"air1", "Allow", "1"}, {"air0", "Disallow", "0"}}, "air1"},
        {"mp_forcechasecam", {{"s7_1", "Yes", "1"}, {"s7_0", "No", "0"}}, "s7_1"},
        {"mp_fadetoblack", {{"s1_1", "Yes", "1"}, {"s1_0", "No", "0"}}, ""},
        {"mp_friendlyfire", {{"s4_1", "Enable", "1"}, {"s4_0", "Disable", "0"}}, "s4_0"},
        {"mp_autokick", {{"s2_1", "Enable", "1"}, {"s2_0", "Disable", "0"}}, ""},
        {"mp_autoteambalance", {{"s3_1", "Enable", "1"}, {"s3_0", "Disable", "0"}}, ""},
        {"hdisable", {{"hdisable", "Disable", "0"}}, "hdisable"},
        {"cycletext", {{"cycletext", "Disable", "0"}}, "cycletext"},
        {"Players", {{"Players", "Disable", "0"}}, "Players"},
        {"periodtext", {{"periodtext", "Disable", "0"}}, "periodtext"},
        {"freshtext", {{"freshtext", "Disable", "0"}}, "freshtext"},
    };
    return groups;
}

// The first two numbers enclose the third. A slider that shares its section with a number box has
// the same figures in boxes(): dec_t and dec_e run from 1 to 500, TrackBar1 and c1edit from 1 to
// 300, TrackBar3 and SpinEdit1 from 15 to 90. Change such a pair together.
const std::vector<SliderSpec>& sliders() {
    static const std::vector<SliderSpec> list = {
        {"red", 0, 255, 1},        {"green", 0, 255, 0},   {"blue", 0, 255, 0},
        {"dec_t", 1, 500, 1},      {"TrackBar2", 0, 2, 1}, {"TrackBar1", 1, 300, 1},
        {"TrackBar3", 15, 90, 45}, {"TrackBar4", 1, 9, 3},
    };
    return list;
}

// The two numbers are a range where the second flag is set, as for money with 0 to 16000, and both
// 0 where it is not. The first flag is set for the boxes that the tree places with numberBox();
// name and MapTime are placed as text boxes, and MapTime holds "1.5", which is no whole number.
const std::vector<BoxSpec>& boxes() {
    static const std::vector<BoxSpec> list = {
        {"name", false, false, 0, 0, ""},       {"msg_death", true, false, 0, 0, "6"},
        {"msg_hud", true, false, 0, 0, "5"},    {"msg_chat", true, false, 0, 0, "5"},
        {"dec_e", true, true, 1, 500, "1"},     {"c1edit", true, true, 1, 300, "1"},
        {"money", true, true, 0, 16000, "0"},   {"decal_f", true, true, 1, 256, "30"},
        {"hostag", true, false, 0, 0, "0"},     {"cycle", true, false, 0, 0, "0"},
        {"maxpl", true, false, 0, 0, "0"},      {"freeze", true, true, 0, 60, "6"},
        {"MapTime", false, false, 0, 0, "1.5"}, {"SpinEdit1", true, true, 15, 90, "45"},
        {"rotate", true, false, 0, 0, "0"},     {"rounds", true, false, 0, 0, "0"},
        {"fresh", true, false, 0, 0, "0"},
    };
    return list;
}

// Each value repeats the figure in its caption, and the order is that of kRateRows in
// config_texts.h. A row added or moved here needs the same change there.
const std::vector<RateEntry>& rateEntries() {
    // The blanks line the numbers up in the list's font; they are part of the captions.
    static const std::vector<RateEntry> list = {
        {"14.4 connection => 1500", "1500"},         {"33.6 connection => 3000", "3000"},
        {"56k modem        => 3500 ", "3500"},       {"ISDN                  => 5000 ", "5000"},
        {"Faster                 => 8000 ", "8000"}, {"FASTEST           => 9999", "9999"},
    };
    return list;
}

// Compares the whole id, case included; an unknown id gives null. "netgraph" and "net_graph" are
// two groups, the position and the kind of graph.
const ChoiceGroupSpec* findGroup(const std::string& id) {
    for (const auto& g : choiceGroups()) {
        if (g.id == id)
            return &g;
    }
    return nullptr;
}

// Finds a group from one of its choices: "p9_1" leads to the group "radar". The id "radar" itself
// gives null here, because no choice bears that name.
const ChoiceGroupSpec* groupOfChoice(const std::string& name) {
    for (const auto& g : choiceGroups()) {
        for (const auto& c : g.choices) {
            if (c.name == name)
                return &g;
        }
    }
    return nullptr;
}

const SliderSpec* findSlider(const std::string& name) {
    for (const auto& s : sliders()) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

// Finds text boxes as well as number boxes, but no sliders: "dec_e" is found here, its neighbour
// "dec_t" only by findSlider().
const BoxSpec* findBox(const std::string& name) {
    for (const auto& b : boxes()) {
        if (b.name == name)
            return &b;
    }
    return nullptr;
}

// The two colours of a swatch differ only for s4 and s5. Swatches have no items of their own in
// the tree; optionOfControl() adds them under the colour panel.
const std::vector<Swatch>& swatches() {
    static const std::vector<Swatch> list = {
        {"s7", {255, 160, 0}, {255, 160, 0}},   {"s4", {0, 200, 10}, {0, 255, 0}},
        {"s5", {10, 10, 200}, {0, 0, 255}},     {"s1", {255, 255, 255}, {255, 255, 255}},
        {"s6", {10, 150, 200}, {10, 150, 200}},
    };
    return list;
}

// There are as many words as the smoke slider TrackBar2 has positions: its range 0 to 2 fits the
// indices of the three words. Change list and range together.
const std::vector<std::string>& smokeWords() {
    static const std::vector<std::string> words = {"bad", "normal", "good"};
    return words;
}

namespace {

// The group id becomes the item's name, by which findGroup() has to find it.
PageItem choices(const std::string& group) {
    return {ItemKind::Choices, group, "", ""};
}
PageItem disable(const std::string& group) {
    return {ItemKind::Disable, group, "", ""};
}
// The frame comes last, so a box with a frame but no unit passes an empty unit first, as the three
// message boxes do.
PageItem numberBox(const std::string& name, const std::string& unit = "",
                   const std::string& frame = "") {
    return {ItemKind::NumberBox, name, unit, frame};
}
PageItem slider(const std::string& name, const std::string& unit = "") {
    return {ItemKind::Slider, name, unit, ""};
}

}  // namespace

// Order and the number from 1 to 3 make the tree: a row belongs to the nearest row above with a
// smaller number, so Decales quality (3) lies under Video (2), and that under Client Options (1).
// Rows without sections are headings. A section starts with its option number, which runs from 1
// to 42 in tree order. Captions and order repeat kTreeRows in config_texts.h, so a row added or
// moved here must change there too.
const std::vector<OptionNode>& optionTree() {
    static const std::vector<OptionNode> tree = {
        {"Client Options", 1, {}},
        {"General", 2, {}},
        {"Auto-Help", 3, {{1, "Use auto-help?", "", {choices("setinfo ah")}}}},
        {"Console text color",
         3,
         {{2, "Console text color", "", {{ItemKind::ColourPanel, "", "", ""}}}}},
        {"Crosshair (bold/normal)",
         3,
         {{3,
           "Bold crosshair",
           "NOTE! It is bold only in AUG zoom and other zoomable guns.",
           {choices("gl_spriteblend")}}}},
        {"GUI/Text menus",
         3,
         {{4, "Use  GUI (graphic) or text menus?", "", {choices("setinfo vgui_menus")}}}},
        {"Hold weapon in r/l hand",
         3,
         {{5, "In which hand should you hold your weapon?", "", {choices("setinfo lefthand")}}}},
        {"Map briefings",
         3,
         {{6, "Display map briefings after loading new levels?", "", {choices("setinfo dm")}}}},
        {"Player name", 3, {{7, "Your name", "", {{ItemKind::TextBox, "name", "", ""}}}}},
        {"Show/Hide radar", 3, {{8, "Radar:", "", {choices("radar")}}}},
        {"Text placement",
         3,
         {{9, "Auto-ID text placement on screen:", "", {choices("hud_centerid")}}}},
        {"Weapon visibility", 3, {{10, "Show weapon?", "", {choices("r_drawviewmodel")}}}},
        {"Messages",
         2,
         {{11,
           "How long messages remain on screen (seconds)",
           "",
           {numberBox("msg_death", "", "Death messages"), numberBox("msg_hud", "", "HUD icons"),
            numberBox("msg_chat", "", "Chat messages")}}}},
        {"Observer",
         2,
         {{12, "Ghosts when in Observer mode:", "", {choices("setinfo ghosts")}},
          {13, "Crosshairs in Observer mode:", "", {choices("cl_observercrosshair")}}}},
        {"Receiving data",
         2,
         {{14,
           "How much data/information you receive from the server that you are connected to:",
           "",
           {{ItemKind::RateList, "data", "", ""}}}}},
        {"Precaching",
         2,
         {{15,
           "Enable Precaching (preloaing all needed files at map start)",
           "",
           {choices("precache")}}}},
        {"Video", 2, {}},
        {"Decales quality",
         3,
         {{16, "Decales quality", "", {slider("dec_t"), numberBox("dec_e")}}}},
        {"Grenade smoke",
         3,
         {{17,
           "Complexity of the smoke sprites",
           "",
           {{ItemKind::SmokePanel, "TrackBar2", "", ""}}}}},
        {"Light", 3, {{18, "Uniform light source, no shadows", "", {choices("gl_monolights")}}}},
        {"NetGraph",
         3,
         {{19,
           "NetGraph position",
           "",
           {choices("netgraph"), {ItemKind::Choices, "net_graph", "", "NetGraph type"}}}}},
        {"Shells",
         3,
         {{20,
           "Maximum number of shells visible at one time:",
           "",
           {slider("TrackBar1"), numberBox("c1edit")}}}},
        {"Water waves", 3, {{21, "Amplified water waves.", "", {choices("gl_wateramp")}}}},
        {"Light holes", 3, {{22, "Light holes?", "", {choices("gl_lightholes")}}}},
        {"Server Options", 1, {}},
        {"Flashlights", 2, {{23, "Allow flashlights?", "", {choices("mp_flashlight")}}}},
        {"Footsteps", 2, {{24, "Enable footsteps?", "", {choices("mp_footsteps")}}}},
        {"Logs", 2, {{25, "Logging messages on server:", "", {choices("mp_logmessages")}}}},
        {"Air moving", 2, {{26, "Enable ability to move in the air", "", {choices("sv_airmove")}}}},
        {"Starting money",
         2,
         {{27,
           "The amount of starting money players may have (CS 1.3+ only)",
           "",
           {numberBox("money")}}}},
        {"Spraypaints",
         2,
         {{28,
           "How frequently players can spray their logo (spraypaint)",
           "",
           {numberBox("decal_f")}}}},
        {"Team & Players", 2, {}},
        {"Camera",
         3,
         {{29, "Toggle the chasecam to follow teammates only ", "", {choices("mp_forcechasecam")}},
          {30,
           "Player's screen fades to black for the remainder of the round when he dies ",
           "",
           {choices("mp_fadetoblack")}}}},
        {"Friendly fire",
         3,
         {{31,
           "Enable friendly fire? You will be able to kill your teammates",
           "",
           {choices("mp_friendlyfire")}}}},
        {"Kicking",
         3,
         {{32,
           "Enable automatic team-killer banning and idle client kicking.",
           "",
           {choices("mp_autokick")}},
          {33,
           "Maximum number of hostages you can kill before server will kick you",
           "",
           {numberBox("hostag"), disable("hdisable")}}}},
        {"Map cycling",
         3,
         {{34,
           "Cycle the map after one team reaches this many wins. ",
           "",
           {numberBox("cycle"), disable("cycletext")}}}},
        {"Team balance",
         3,
         {{35, "Enable auto balancing of teams?", "", {choices("mp_autoteambalance")}},
          {36,
           "Number of players, one team can have over the other",
           "",
           {numberBox("maxpl", "players"), disable("Players")}}}},
        {"Time", 2, {}},
        {"Buy & Freeze",
         3,
         {{37,
           "Time of freeze period at the begging of the round",
           "",
           {numberBox("freeze", "sec.")}},
          {38,
           "The desired amount of buy time for each round",
           "",
           {{ItemKind::TextBox, "MapTime", "min.", ""}}}}},
        {"C4 time",
         3,
         {{39, "C4 (bomb) timer duration.", "", {slider("TrackBar3"), numberBox("SpinEdit1")}}}},
        {"Map rotation period",
         3,
         {{40,
           "Period between map rotations. ",
           "",
           {numberBox("rotate", "min."),
            {ItemKind::Words, "", "OR", ""},
            numberBox("rounds", "rounds"),
            disable("periodtext")}}}},
        {"Reset time",
         3,
         {{41,
           "Time until the game restarts fresh. This will reset all frags, scores, etc to default.",
           "",
           {numberBox("fresh", "sec"), disable("freshtext")}}}},
        {"Round time", 3, {{42, "Round time", "", {slider("TrackBar4", "minutes")}}}},
    };
    return tree;
}

// Only the kind of graph depends on the game: "net_graph" needs the Steam profile, while the
// position group "netgraph" passes for any profile.
bool offeredFor(const PageItem& item, GameProfile profile) {
    return item.name != "net_graph" || profile == GameProfile::Steam;
}

// Returns 0 for an unknown name, which no option uses because numbering starts at 1. A group id
// and its choices lead to the same option: "radar", "p9_1" and "p9_0" all give 8. Whole names are
// compared, so the swatch "s7" gives 2 and the choice "s7_1" gives 29.
int optionOfControl(const std::string& name) {
    // The lambda runs once, on the first call; later calls only search the finished map.
    static const std::map<std::string, int> owners = [] {
        std::map<std::string, int> map;
        for (const OptionNode& node : optionTree()) {
            for (const PageSection& section : node.sections) {
                for (const PageItem& item : section.items) {
                    std::vector<std::string> names{item.name};
                    if (item.kind == ItemKind::Choices || item.kind == ItemKind::Disable) {
                        // The pointer is used without a null test, so each Choices or Disable item
                        // needs its entry in choiceGroups().
                        for (const Choice& c : findGroup(item.name)->choices)
                            names.push_back(c.name);
                    } else if (item.kind == ItemKind::ColourPanel) {
                        // Replaces the list instead of adding to it, because the panel's item has
                        // no name of its own.
                        names = {"red", "green", "blue"};
                        for (const Swatch& s : swatches()) names.push_back(s.name);
                    }
                    for (const std::string& n : names) {
                        // Skips items without a name, such as the word "OR" between the rotation
                        // boxes. emplace keeps the first entry, so "hdisable", which comes up as
                        // group id and again as choice, is stored once.
                        if (!n.empty())
                            map.emplace(n, section.option);
                    }
                }
            }
        }
        return map;
    }();
    const auto it = owners.find(name);
    return it == owners.end() ? 0 : it->second;
}

}  // namespace zephlin
