/*
 * Describes the page's options as data: the console commands an option is stored under, the
 * controls that show it, their limits and starting states, and what the game itself uses when no
 * file sets it. The table is built on the first request, checked for order, given the game's facts
 * and then never changed. Option numbers start at 1 and are positions in it, so an entry belongs
 * at the place of its number. The flat lists of groups, sliders and boxes are copied from the
 * table once, and the lookups by name or value search those lists and return null when nothing
 * matches.
 */
#include "config/option_table.h"

#include <map>
#include <stdexcept>

namespace zephlin {
namespace {

// The order of the commands matters: the reader picks them by position, and boxes and game
// defaults line up with the same positions.
OptionSpec option(int number, std::vector<std::string> commands) {
    OptionSpec o;
    o.number = number;
    o.commands = std::move(commands);
    return o;
}

// A pair (or group) of choices writing their value under one command, which names the group.
OptionSpec choices(int number, const std::string& command, std::vector<Choice> list,
                   std::string start, std::vector<TodaysForm> todaysForms = {}) {
    // The command serves twice, as the option's only command and as the id of its group, so
    // findGroup("mp_flashlight") finds the flashlight choices. An empty start names none of the
    // choices.
    OptionSpec o = option(number, {command});
    o.choices = {{command, std::move(list), std::move(start)}};
    o.todaysForms = std::move(todaysForms);
    return o;
}

// One command and one box, both at position 0, which is where textToBox and numberToBox look by
// default.
OptionSpec box(int number, const std::string& command, BoxSpec spec) {
    OptionSpec o = option(number, {command});
    o.boxes = {std::move(spec)};
    return o;
}

// A box whose "Disable" button stands beside it.
OptionSpec disabledBox(int number, const std::string& command, BoxSpec spec,
                       const std::string& disable) {
    // The disable string is at once the group's id, the name of its single choice and its start.
    // Because the two names are equal, optionOfControl meets the same key twice for such an
    // option, which is harmless as both lead to the same number.
    OptionSpec o = box(number, command, std::move(spec));
    o.disable = ChoiceGroupSpec{disable, {{disable, "Disable", "0"}}, disable};
    return o;
}

// Any whole number is accepted. The two zeros are not a range: the reader tests the bounded flag
// before it uses min and max.
BoxSpec wholeNumber(const std::string& name, const std::string& start) {
    return {name, true, false, 0, 0, start};
}

// Both ends belong to the range. The limits do not stop a file's value from loading: one outside
// them makes the reader keep the option's lines.
BoxSpec bounded(const std::string& name, int min, int max, const std::string& start) {
    return {name, true, true, min, max, start};
}

// Not a number box, so textToBox shows whatever the file has and never keeps the option for its
// form or size.
BoxSpec text(const std::string& name, const std::string& start) {
    return {name, false, false, 0, 0, start};
}

// Declared ahead because buildTable calls it and its definition follows.
void addGameFacts(std::vector<OptionSpec>& table);

// Entries must be pushed in the order of their option numbers; the loop at the end refuses any
// other order. A new option therefore goes in at the place its number gives it.
std::vector<OptionSpec> buildTable() {
    std::vector<OptionSpec> table;
    // The today's form carries two spellings, the second for Xash. The false means that 1 has the
    // same sense there as in the classic command.
    table.push_back(choices(kAutoHelp, "setinfo ah", {{"p3_1", "Yes", "1"}, {"p3_0", "No", "0"}},
                            "", {{"setinfo \"_ah\"", false, "_ah"}}));
    {
        OptionSpec o = option(kConsoleColour, {"con_color"});
        // The order red, green, blue is fixed: loadColour gives the first part of the value to the
        // first slider and so on. A value of "10 20" sets red to 10 and both green and blue to 20,
        // and the option is kept because it has not three parts.
        o.sliders = {{"red", 0, 255, 1}, {"green", 0, 255, 0}, {"blue", 0, 255, 0}};
        table.push_back(std::move(o));
    }
    table.push_back(choices(kCrosshair, "gl_spriteblend",
                            {{"p10_0", "Bold (OpenGL only)", "0"}, {"p10_1", "Normal", "1"}},
                            "p10_1"));
    table.push_back(choices(kMenus, "setinfo vgui_menus",
                            {{"p5_1", "GUI", "1"}, {"p5_0", "Text", "0"}}, "p5_0",
                            {{"setinfo \"_vgui_menus\"", false, "_vgui_menus"}}));
    // Today's game holds the hand the other way round: cl_righthand 1 is setinfo lefthand 0.
    table.push_back(choices(kHand, "setinfo lefthand",
                            {{"p1_0", "Right", "0"}, {"p1_1", "Left", "1"}}, "p1_0",
                            {{"cl_righthand", true}}));
    table.push_back(
        choices(kMapBriefings, "setinfo dm", {{"p2_1", "Yes", "1"}, {"p2_0", "No", "0"}}, "p2_0"));
    table.push_back(box(kPlayerName, "name", text("name", "")));
    {
        // The radar writes one of two commands rather than a value.
        const std::string show = "drawradar";
        const std::string hide = "hideradar";
        OptionSpec o = option(kRadar, {show, hide});
        // The choices' values are the command names themselves. loadRadar looks a choice up by the
        // command it found and uses the result without a null test, so the two must stay the same
        // strings. As the hide command comes second in the list, it decides when a file has both.
        o.choices = {{"radar", {{"p9_1", "Hide", hide}, {"p9_0", "Show", show}}, "p9_0"}};
        table.push_back(std::move(o));
    }
    table.push_back(choices(kTextPlacement, "hud_centerid",
                            {{"p8_1", "Center", "1"}, {"p8_0", "Bottom left corner", "0"}},
                            "p8_1"));
    table.push_back(choices(kWeaponVisibility, "r_drawviewmodel",
                            {{"p11_1", "Yes, show", "1"}, {"p11_0", "No, hide", "0"}}, "p11_1"));
    {
        OptionSpec o = option(kMessageTimes,
                              {"hud_deathnotice_time", "hud_drawhistory_time", "hud_saytext_time"});
        // Box and command at the same position belong together, and the reader loops over the
        // boxes. A box without a command at its position would make the load throw.
        o.boxes = {wholeNumber("msg_death", "6"), wholeNumber("msg_hud", "5"),
                   wholeNumber("msg_chat", "5")};
        table.push_back(std::move(o));
    }
    table.push_back(choices(kGhosts, "setinfo ghosts",
                            {{"p4_1", "Visible", "1"}, {"p4_0", "Invisible", "0"}}, "p4_0"));
    table.push_back(choices(kObserverCrosshair, "cl_observercrosshair",
                            {{"p7_1", "Enable", "1"}, {"p7_0", "Disable", "0"}}, ""));
    {
        OptionSpec o = option(kDataRate, {"rate"});
        o.listName = "data";
        // The blanks line the numbers up in the list's font; they are part of the captions.
        o.list = {
            {"14.4 connection => 1500", "1500"},         {"33.6 connection => 3000", "3000"},
            {"56k modem        => 3500 ", "3500"},       {"ISDN                  => 5000 ", "5000"},
            {"Faster                 => 8000 ", "8000"}, {"FASTEST           => 9999", "9999"},
        };
        // A position counted from 0, so an entry inserted above it shifts the start to another
        // rate.
        o.listStart = 3;  // 5000
        table.push_back(std::move(o));
    }
    table.push_back(choices(kPrecaching, "precache",
                            {{"pre1", "Enable", "1"}, {"pre0", "Disable", "0"}}, "pre1"));
    {
        OptionSpec o = option(kDecals, {"r_decals"});
        // Held apart from the commands, so optionCommands does not return it. The reader turns to
        // it only when r_decals is absent.
        o.misspelling = "r_decal";
        // The range is narrower than what games use: for 4096 the slider goes to 500, the option
        // is kept and the box is left as it was.
        o.sliders = {{"dec_t", 1, 500, 1}};
        o.boxes = {bounded("dec_e", 1, 500, "1")};
        table.push_back(std::move(o));
    }
    {
        OptionSpec o = option(kSmoke, {"fastsprites"});
        // Three positions. A value of 5 shows as 2 and 1.4 shows as 1, and in both cases the
        // option is kept.
        o.sliders = {{"TrackBar2", 0, 2, 1}};
        table.push_back(std::move(o));
    }
    table.push_back(choices(kLight, "gl_monolights",
                            {{"p13_1", "Enable", "1"}, {"p13_0", "Disable", "0"}}, "p13_0"));
    {
        // The position group's value is the net_graphpos; hidden writes net_graph "0" alone. The
        // kind of graph is today's game's only: the classic game draws the first.
        const std::string graph = "net_graph";
        OptionSpec o = option(kNetGraph, {graph, "net_graphpos"});
        // The reader takes the position group from place 0 and the kind from place 1, so they
        // cannot be swapped. Their ids differ by an underscore only, and must differ, since
        // findGroup stops at the first match. The kind is offered for the Steam profile alone:
        // elsewhere a net_graph of 3 still picks a position, but the option is kept. The empty
        // value of "hidden" is not matched by a missing net_graphpos, because the reader tests for
        // that first and falls back to the right side.
        o.choices = {{"netgraph",
                      {{"p12_0", "hidden", ""},
                       {"p12_02", "center", "2"},
                       {"p12_00", "left", "0"},
                       {"p12_01", "right", "1"}},
                      "p12_0"},
                     {graph,
                      {{"p12_t1", "graph and figures", "1"},
                       {"p12_t2", "graph, figures and packets", "2"},
                       {"p12_t3", "figures only", "3"}},
                      "p12_t1",
                      GameProfile::Steam}};
        table.push_back(std::move(o));
    }
    {
        // One pair of controls holds both commands.
        OptionSpec o = option(kShells, {"max_shells", "max_smokepuffs"});
        // The slider shows the second command, max_smokepuffs, while the box below shows the
        // first, max_shells. With 120 in one and 60 in the other the reader keeps the option.
        o.sliders = {{"TrackBar1", 1, 300, 1}};
        // This box has to be a bounded one: loadShells uses its min and max without looking at the
        // flag.
        o.boxes = {bounded("c1edit", 1, 300, "1")};
        table.push_back(std::move(o));
    }
    // A fraction is usual here. With 0.3 the reader chooses Enable, since the number is not zero,
    // and keeps the line so that 0.3 is not replaced by 1.
    table.push_back(choices(kWaterWaves, "gl_wateramp",
                            {{"p14_1", "Enable", "1"}, {"p14_0", "Disable", "0"}}, "p14_0"));
    table.push_back(choices(kLightHoles, "gl_lightholes",
                            {{"hol1", "Enable", "1"}, {"hol0", "Disable", "0"}}, "hol0"));
    table.push_back(choices(kFlashlights, "mp_flashlight",
                            {{"s6_1", "Allow", "1"}, {"s6_0", "Disallow", "0"}}, "s6_1"));
    table.push_back(choices(kFootsteps, "mp_footsteps",
                            {{"s5_1", "Enable", "1"}, {"s5_0", "Disable", "0"}}, "s5_1"));
    table.push_back(choices(kLogs, "mp_logmessages",
                            {{"s8_1", "Allow", "1"}, {"s8_0", "Disallow", "0"}}, "s8_1"));
    table.push_back(choices(kAirMove, "sv_airmove",
                            {{"air1", "Allow", "1"}, {"air0", "Disallow", "0"}}, "air1"));
    // Loaded as text, so 20000 appears in the box unchanged and the option is kept.
    table.push_back(box(kStartMoney, "mp_startmoney", bounded("money", 0, 16000, "0")));
    // Loaded as a number, so here 300 appears as 256, the nearest allowed, and the option is kept.
    table.push_back(box(kSpraypaints, "decalfrequency", bounded("decal_f", 1, 256, "30")));
    table.push_back(choices(kChaseCam, "mp_forcechasecam",
                            {{"s7_1", "Yes", "1"}, {"s7_0", "No", "0"}}, "s7_1"));
    table.push_back(
        choices(kFadeToBlack, "mp_fadetoblack", {{"s1_1", "Yes", "1"}, {"s1_0", "No", "0"}}, ""));
    table.push_back(choices(kFriendlyFire, "mp_friendlyfire",
                            {{"s4_1", "Enable", "1"}, {"s4_0", "Disable", "0"}}, "s4_0"));
    table.push_back(
        choices(kAutoKick, "mp_autokick", {{"s2_1", "Enable", "1"}, {"s2_0", "Disable", "0"}}, ""));
    // A 0 in the file chooses the disable button, and while that is chosen the reader puts 0 into
    // the buffer for this command.
    table.push_back(
        disabledBox(kHostagePenalty, "mp_hostagepenalty", wholeNumber("hostag", "0"), "hdisable"));
    table.push_back(disabledBox(kWinLimit, "mp_winlimit", wholeNumber("cycle", "0"), "cycletext"));
    table.push_back(choices(kTeamBalance, "mp_autoteambalance",
                            {{"s3_1", "Enable", "1"}, {"s3_0", "Disable", "0"}}, ""));
    table.push_back(disabledBox(kTeamLimit, "mp_limitteams", wholeNumber("maxpl", "0"), "Players"));
    table.push_back(box(kFreezeTime, "mp_freezetime", bounded("freeze", 0, 60, "6")));
    // A text box because minutes may be fractions: in a number box 1.5 would count as not whole
    // and the option would be kept.
    table.push_back(box(kBuyTime, "mp_buytime", text("MapTime", "1.5")));
    {
        OptionSpec o = option(kC4Timer, {"mp_c4timer"});
        o.sliders = {{"TrackBar3", 15, 90, 45}};
        // Range and start repeat those of the slider, so a change to one needs the same change to
        // the other.
        o.boxes = {bounded("SpinEdit1", 15, 90, "45")};
        table.push_back(std::move(o));
    }
    {
        // A period in minutes or in rounds; "Disable" stands for both at 0.
        OptionSpec o = option(kMapRotation, {"mp_timelimit", "mp_maxrounds"});
        // The first box is the time limit and the second the rounds, as in the command list. Only
        // one is filled at a load: 30 and 0 fill the first, 0 and 12 the second, and two numbers
        // other than zero fill the first and keep the option.
        o.boxes = {wholeNumber("rotate", "0"), wholeNumber("rounds", "0")};
        o.disable = ChoiceGroupSpec{"periodtext", {{"periodtext", "Disable", "0"}}, "periodtext"};
        table.push_back(std::move(o));
    }
    table.push_back(
        disabledBox(kRestartTime, "sv_restartround", wholeNumber("fresh", "0"), "freshtext"));
    {
        OptionSpec o = option(kRoundTime, {"mp_roundtime"});
        // Whole minutes only. Halves round away from zero, so 2.5 shows as 3 and the option is
        // kept.
        o.sliders = {{"TrackBar4", 1, 9, 3}};
        table.push_back(std::move(o));
    }
    // optionSpec finds option n at index n - 1 without comparing numbers, so a misplaced entry
    // would silently answer for another option. Throwing here turns that into a failure at the
    // first use of the table.
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].number != int(i) + 1)
            throw std::logic_error("option table out of order");
    }
    // Has to come after the order check, because the facts are put in by position.
    addGameFacts(table);
    return table;
}

// What the game gives each variable when no file sets it, and which variables the engine writes
// back into config.cfg at exit. Only values and flags read in the engine's and the game's own
// declarations are given: the renderer's variables (gl_*, r_*), the message times of the HUD,
// the game's server variables (all registered as server variables, none archived) and the
// engine's console colour and shells. Options without a known default keep their page's
// starting state. A variable not known to be archived counts as not archived: written where
// the game never rewrites it, it still lasts if the game does archive it.
void addGameFacts(std::vector<OptionSpec>& table) {
    // The written return type is needed: without it the lambda would return a copy and the facts
    // would never reach the table. A number outside the table throws.
    const auto at = [&table](int option) -> OptionSpec& { return table.at(size_t(option - 1)); };
    // Registered with the archive flag: the game writes them back into config.cfg.
    for (int option : {kCrosshair, kLight, kWaterWaves, kLightHoles}) at(option).archived = true;
    // The player's name and rate are archived user information in every engine of the family.
    for (int option : {kPlayerName, kDataRate}) at(option).archived = true;
    // The values stand in the order of the option's commands. They are separate from the controls'
    // starting states and may differ: the round time slider starts at 3 while the game's own value
    // is 5. An option missing from this list gets no defaults.
    const std::pair<int, std::vector<std::string>> defaults[] = {
        {kConsoleColour, {"255 180 30"}},
        {kCrosshair, {"1"}},
        {kWeaponVisibility, {"1"}},
        {kMessageTimes, {"6", "5", "5"}},
        {kDecals, {"4096"}},
        {kLight, {"0"}},
        {kShells, {"120", ""}},
        {kWaterWaves, {"0.3"}},
        {kLightHoles, {"1"}},
        {kFlashlights, {"0"}},
        {kStartMoney, {"800"}},
        {kSpraypaints, {"30"}},
        {kChaseCam, {"0"}},
        {kFadeToBlack, {"0"}},
        {kFriendlyFire, {"0"}},
        {kAutoKick, {"1"}},
        {kHostagePenalty, {"13"}},
        {kWinLimit, {"0"}},
        {kTeamBalance, {"1"}},
        {kTeamLimit, {"2"}},
        {kFreezeTime, {"6"}},
        {kBuyTime, {"1.5"}},
        {kC4Timer, {"45"}},
        {kMapRotation, {"0", "0"}},
        {kRestartTime, {"0"}},
        {kRoundTime, {"5"}},
    };
    for (const auto& [option, values] : defaults) at(option).gameDefaults = values;
}

}  // namespace

// Built at the first call and kept until the program ends, so references into it stay valid. If
// building throws, nothing is stored and the next call tries again.
const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = buildTable();
    return table;
}

const OptionSpec& optionSpec(int option) {
    const auto& table = optionTable();
    // Both ends are checked before the index is formed, as option 0 would otherwise wrap round to
    // a huge index.
    if (option < 1 || option > int(table.size()))
        throw std::invalid_argument("no option " + std::to_string(option));
    return table[size_t(option - 1)];
}

// The classic commands come first and today's forms after them. The hand gives only "setinfo
// lefthand" for the classic profile and "cl_righthand" as well for the others. The reader's
// keeping and its search for disagreeing lines both cover exactly this list.
std::vector<std::string> optionCommands(int option, GameProfile profile) {
    const OptionSpec& spec = optionSpec(option);
    std::vector<std::string> commands = spec.commands;
    if (profile != GameProfile::Classic) {
        for (const TodaysForm& form : spec.todaysForms)
            commands.push_back(todaysCommand(form, profile));
    }
    return commands;
}

// The Xash spelling is used only where the form has one. For the menus, Xash gets _vgui_menus and
// Steam the setinfo form, while cl_righthand is the same in both.
std::string todaysCommand(const TodaysForm& form, GameProfile profile) {
    return profile == GameProfile::Xash && !form.xash.empty() ? form.xash : form.command;
}

// The groups are copies in option order, with an option's disable group after its ordinary ones.
// Compare them with the table's groups by id, not by address.
const std::vector<ChoiceGroupSpec>& choiceGroups() {
    static const std::vector<ChoiceGroupSpec> groups = [] {
        std::vector<ChoiceGroupSpec> all;
        for (const OptionSpec& o : optionTable()) {
            all.insert(all.end(), o.choices.begin(), o.choices.end());
            if (o.disable)
                all.push_back(*o.disable);
        }
        return all;
    }();
    return groups;
}

const std::vector<SliderSpec>& sliders() {
    static const std::vector<SliderSpec> list = [] {
        std::vector<SliderSpec> all;
        for (const OptionSpec& o : optionTable())
            all.insert(all.end(), o.sliders.begin(), o.sliders.end());
        return all;
    }();
    return list;
}

const std::vector<BoxSpec>& boxes() {
    static const std::vector<BoxSpec> list = [] {
        std::vector<BoxSpec> all;
        for (const OptionSpec& o : optionTable())
            all.insert(all.end(), o.boxes.begin(), o.boxes.end());
        return all;
    }();
    return list;
}

// The order is the one setRateIndex and listStart count in.
const std::vector<RateEntry>& rateEntries() {
    return optionSpec(kDataRate).list;
}

// The first match wins, so ids have to be unique across all options.
const ChoiceGroupSpec* findGroup(const std::string& id) {
    for (const auto& g : choiceGroups()) {
        if (g.id == id)
            return &g;
    }
    return nullptr;
}

// Disable buttons are found too, since their groups are in the same list.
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

const BoxSpec* findBox(const std::string& name) {
    for (const auto& b : boxes()) {
        if (b.name == name)
            return &b;
    }
    return nullptr;
}

// The text must match exactly, so "1.0" does not find "1"; the reader strips a zero fraction
// beforehand where that matters. The result points into the group passed in and is valid only as
// long as that group is.
const Choice* choiceWithValue(const ChoiceGroupSpec& group, const std::string& value) {
    for (const Choice& c : group.choices) {
        if (c.value == value)
            return &c;
    }
    return nullptr;
}

// A group without a profile of its own is offered for every profile.
bool offeredFor(const ChoiceGroupSpec& group, GameProfile profile) {
    return !group.onlyFor || *group.onlyFor == profile;
}

const std::vector<Swatch>& swatches() {
    static const std::vector<Swatch> list = {
        {"s7", {255, 160, 0}, {255, 160, 0}},   {"s4", {0, 200, 10}, {0, 255, 0}},
        {"s5", {10, 10, 200}, {0, 0, 255}},     {"s1", {255, 255, 255}, {255, 255, 255}},
        {"s6", {10, 150, 200}, {10, 150, 200}},
    };
    return list;
}

// Returns 0 for a name no option owns, which cannot be mistaken for an option because numbers
// start at 1. Group ids, choices, sliders, boxes, the rate list and swatches share one set of
// names.
int optionOfControl(const std::string& name) {
    static const std::map<std::string, int> owners = [] {
        std::map<std::string, int> map;
        for (const OptionSpec& o : optionTable()) {
            std::vector<std::string> names;
            std::vector<ChoiceGroupSpec> groups = o.choices;
            if (o.disable)
                groups.push_back(*o.disable);
            for (const ChoiceGroupSpec& g : groups) {
                names.push_back(g.id);
                for (const Choice& c : g.choices) names.push_back(c.name);
            }
            for (const SliderSpec& s : o.sliders) names.push_back(s.name);
            for (const BoxSpec& b : o.boxes) names.push_back(b.name);
            // Without this test the empty name would enter the map and lead to an option.
            if (!o.listName.empty())
                names.push_back(o.listName);
            // emplace leaves an existing key alone, so a name used by two options would stay with
            // the earlier one.
            for (const std::string& n : names) map.emplace(n, o.number);
        }
        // Swatches are not in the option table, so they are tied to the console colour here.
        for (const Swatch& s : swatches()) map.emplace(s.name, kConsoleColour);
        return map;
    }();
    const auto it = owners.find(name);
    return it == owners.end() ? 0 : it->second;
}

}  // namespace zephlin
