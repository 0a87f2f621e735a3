#include "config/option_io.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "base/base_texts.h"
#include "base/console_line.h"
#include "config/config_texts.h"
#include "config/whole_number.h"
#include "util/file_io.h"
#include "util/text.h"

namespace zephlin {
namespace {

// The commands each option writes, by one of its controls. Used to say what the file holds for a
// kept option, and to find options whose command the file sets twice with different values.
struct OptionCommands {
    const char* control;
    std::vector<const char*> commands;
};
const std::vector<OptionCommands>& classicCommands() {
    static const std::vector<OptionCommands> table = {
        {"setinfo ah", {"setinfo ah"}},
        {"red", {"con_color"}},
        {"gl_spriteblend", {"gl_spriteblend"}},
        {"setinfo vgui_menus", {"setinfo vgui_menus"}},
        {"setinfo lefthand", {"setinfo lefthand"}},
        {"setinfo dm", {"setinfo dm"}},
        {"name", {"name"}},
        {"radar", {"drawradar", "hideradar"}},
        {"hud_centerid", {"hud_centerid"}},
        {"r_drawviewmodel", {"r_drawviewmodel"}},
        {"msg_death", {"hud_deathnotice_time", "hud_drawhistory_time", "hud_saytext_time"}},
        {"setinfo ghosts", {"setinfo ghosts"}},
        {"cl_observercrosshair", {"cl_observercrosshair"}},
        {"data", {"rate"}},
        {"precache", {"precache"}},
        {"dec_t", {"r_decal"}},
        {"TrackBar2", {"fastsprites"}},
        {"gl_monolights", {"gl_monolights"}},
        {"netgraph", {"net_graph", "net_graphpos"}},
        {"TrackBar1", {"max_shells", "max_smokepuffs"}},
        {"gl_wateramp", {"gl_wateramp"}},
        {"gl_lightholes", {"gl_lightholes"}},
        {"mp_flashlight", {"mp_flashlight"}},
        {"mp_footsteps", {"mp_footsteps"}},
        {"mp_logmessages", {"mp_logmessages"}},
        {"sv_airmove", {"sv_airmove"}},
        {"money", {"mp_startmoney"}},
        {"decal_f", {"decalfrequency"}},
        {"mp_forcechasecam", {"mp_forcechasecam"}},
        {"mp_fadetoblack", {"mp_fadetoblack"}},
        {"mp_friendlyfire", {"mp_friendlyfire"}},
        {"mp_autokick", {"mp_autokick"}},
        {"hostag", {"mp_hostagepenalty"}},
        {"cycle", {"mp_winlimit"}},
        {"mp_autoteambalance", {"mp_autoteambalance"}},
        {"maxpl", {"mp_limitteams"}},
        {"freeze", {"mp_freezetime"}},
        {"MapTime", {"mp_buytime"}},
        {"TrackBar3", {"mp_c4timer"}},
        {"rotate", {"mp_timelimit", "mp_maxrounds"}},
        {"fresh", {"sv_restartround"}},
        {"TrackBar4", {"mp_roundtime"}},
    };
    return table;
}

// Today's game reads the leading-underscore setinfo keys and the hand cvar; the old forms may
// still stand in a player's files, so both belong to the option.
constexpr const char* kSteamHelp = "setinfo \"_ah\"";
constexpr const char* kSteamMenus = "setinfo \"_vgui_menus\"";
constexpr const char* kRightHand = "cl_righthand";

const std::vector<OptionCommands>& optionCommands(GameProfile profile) {
    static const std::vector<OptionCommands> steam = [] {
        std::vector<OptionCommands> table = classicCommands();
        for (OptionCommands& o : table) {
            const std::string control = o.control;
            if (control == "setinfo ah")
                o.commands.push_back(kSteamHelp);
            else if (control == "setinfo vgui_menus")
                o.commands.push_back(kSteamMenus);
            else if (control == "setinfo lefthand")
                o.commands.push_back(kRightHand);
        }
        return table;
    }();
    return profile == GameProfile::Steam ? steam : classicCommands();
}

// The nearest whole number to a number, within [low, high].
int nearest(double n, int low, int high) {
    return static_cast<int>(std::clamp(std::round(n), double(low), double(high)));
}

class Loader {
  public:
    Loader(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs, GameProfile profile)
        : m_model(model), m_buffer(buffer), m_dialogs(dialogs), m_profile(profile) {}

    bool ok() const { return m_ok; }
    bool steam() const { return m_profile == GameProfile::Steam; }

    std::string value(const std::string& command) const { return m_buffer.readValue(command); }

    bool present(const std::string& command) const { return !m_buffer.linesOf(command).empty(); }

    // Whether every line of the command gives the same value.
    bool agrees(const std::string& command) const {
        std::optional<std::string> first;
        for (const std::string& line : m_buffer.linesOf(command)) {
            std::string v = consoleTokenAt(line, command.size());
            if (first && *first != v)
                return false;
            first = std::move(v);
        }
        return true;
    }

    // A number the game reads, or nothing after telling the user that the value is none; either
    // way a value that is not a whole number keeps its option.
    std::optional<double> toNumber(const std::string& text, const std::string& control) {
        const std::optional<double> n = toGameNumber(text);
        if (!n) {
            m_dialogs.error(texts::kNotAnInteger, {text});
            m_ok = false;
        }
        if (!toWholeNumber(text))
            keep(control);
        return n;
    }

    // The option of the control keeps its lines as the file has them.
    void keep(const std::string& control) {
        const int option = optionOfControl(control);
        if (m_model.isKept(option))
            return;
        std::vector<std::pair<std::string, std::string>> held;
        for (const OptionCommands& o : optionCommands(m_profile)) {
            if (optionOfControl(o.control) != option)
                continue;
            for (const char* command : o.commands) {
                if (present(command))
                    held.emplace_back(command, value(command));
            }
        }
        std::string text;
        for (const auto& [command, v] : held) {
            if (!text.empty())
                text += " and ";
            const bool blank = v.find_first_not_of(' ') == std::string::npos;
            text += held.size() == 1 && !blank ? v : blank ? command : command + " " + v;
        }
        m_model.keep(option, text);
    }

    // "1" chooses the control that writes "1", "0" the one that writes "0". Any other value is
    // kept; a number shows as the choice the game makes of it (not zero is on).
    void choice(const std::string& command) { choiceFrom(command, command, false); }

    // The same for a pair whose value the file sets through another command; inverted, "1" in
    // the file chooses the control that writes "0" (the hand: cl_righthand 1 is setinfo lefthand 0).
    void choiceFrom(const std::string& group, const std::string& command, bool inverted) {
        const std::string v = value(command);
        if (v.empty())
            return;
        std::string w = withoutZeroFraction(v);
        if (w != "0" && w != "1") {
            keep(group);
            const auto n = toGameNumber(v);
            if (!n)
                return;
            w = *n != 0 ? "1" : "0";
        }
        if (inverted)
            w = w == "1" ? "0" : "1";
        for (const Choice& c : findGroup(group)->choices) {
            if (c.value == w)
                m_model.choose(c.name);
        }
    }

    void numberToSlider(const std::string& command, const std::string& slider) {
        const std::string v = value(command);
        if (v.empty())
            return;
        const SliderSpec& spec = *findSlider(slider);
        if (auto n = toNumber(v, slider)) {
            const int shown = nearest(*n, spec.min, spec.max);
            if (shown != *n)
                keep(slider);
            m_model.setSlider(slider, shown);
        }
    }

    void numberToBox(const std::string& command, const std::string& box) {
        const std::string v = value(command);
        if (v.empty())
            return;
        const BoxSpec& spec = *findBox(box);
        const int low = spec.bounded ? spec.min : INT32_MIN;
        const int high = spec.bounded ? spec.max : INT32_MAX;
        if (auto n = toNumber(v, box)) {
            const int shown = nearest(*n, low, high);
            if (shown != *n)
                keep(box);
            m_model.setText(box, std::to_string(shown), OptionModel::Origin::Load);
        }
    }

    // The box shows the value as it is; a number box keeps a value that is not a whole number
    // within its bounds.
    void textToBox(const std::string& command, const std::string& box) {
        const std::string v = value(command);
        if (v.empty())
            return;
        m_model.setText(box, v, OptionModel::Origin::Load);
        const BoxSpec& spec = *findBox(box);
        const auto n = toWholeNumber(v);
        if (spec.number && (!n || (spec.bounded && (*n < spec.min || *n > spec.max))))
            keep(box);
    }

    // An option whose command the file sets twice with different values is kept: the game
    // ends at the last one and the page shows the first.
    void keepDisagreeing() {
        for (const OptionCommands& o : optionCommands(m_profile)) {
            for (const char* command : o.commands) {
                if (!agrees(command))
                    keep(o.control);
            }
        }
    }

  private:
    OptionModel& m_model;
    ConfigBuffer& m_buffer;
    Dialogs& m_dialogs;
    GameProfile m_profile;
    bool m_ok = true;
};

void loadColour(Loader& in, OptionModel& model) {
    const std::string v = in.value("con_color");
    if (v.empty())
        return;
    // Red is the first part, green the second and blue the last; with fewer parts they repeat,
    // as the game reads them. Only three whole numbers 0-255 with single blanks are shown exactly.
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t blank; (blank = v.find(' ', start)) != std::string::npos; start = blank + 1)
        parts.push_back(v.substr(start, blank - start));
    parts.push_back(v.substr(start));
    bool exact = parts.size() == 3;
    const std::string* rgb[] = {&parts[0], &parts[std::min<size_t>(1, parts.size() - 1)],
                                &parts.back()};
    const char* names[] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        const auto whole = toWholeNumber(*rgb[i]);
        exact = exact && whole && *whole >= 0 && *whole <= 255;
        if (auto n = in.toNumber(*rgb[i], "red"))
            model.setSlider(names[i], nearest(*n, 0, 255));
    }
    if (!exact)
        in.keep("red");
    model.refreshSample();
}

void loadRadar(Loader& in, OptionModel& model) {
    // Either command shows or hides the radar whatever follows it. A file with both is kept; the
    // page then shows Hide.
    const bool show = in.present("drawradar");
    const bool hide = in.present("hideradar");
    if (show && hide)
        in.keep("radar");
    if (show)
        model.choose("p9_0");
    if (hide)
        model.choose("p9_1");
}

void loadNetGraph(Loader& in, OptionModel& model) {
    const std::string graph = withoutZeroFraction(in.value("net_graph"));
    if (graph == "0") {
        model.choose("p12_0");
        return;
    }
    // Only a present graph line picks a position; a file without it leaves the group.
    if (graph.empty())
        return;
    // Today's game draws three kinds of graph; the classic page knows only the first.
    bool shown = false;
    if (in.steam()) {
        for (const Choice& c : findGroup("net_graph")->choices) {
            if (c.value == graph) {
                model.choose(c.name);
                shown = true;
            }
        }
    } else {
        shown = graph == "1";
    }
    if (!shown)
        in.keep("netgraph");
    const std::string pos = withoutZeroFraction(in.value("net_graphpos"));
    if (pos == "0") {
        model.choose("p12_00");
    } else if (pos == "2") {
        model.choose("p12_02");
    } else {
        // The game's own position when none is given is the right side.
        if (pos != "1")
            in.keep("netgraph");
        model.choose("p12_01");
    }
}

void loadSmoke(Loader& in, OptionModel& model) {
    const std::string v = in.value("fastsprites");
    if (v.empty())
        return;
    if (auto n = in.toNumber(v, "TrackBar2")) {
        const int shown = nearest(*n, 0, 2);
        if (shown != *n)
            in.keep("TrackBar2");
        model.setSlider("TrackBar2", shown);
    }
}

void loadShells(Loader& in, OptionModel& model) {
    const std::string shells = in.value("max_shells");
    const std::string puffs = in.value("max_smokepuffs");
    if (!shells.empty()) {
        const auto n = toGameNumber(shells);
        const auto whole = toWholeNumber(shells);
        if (!whole || *whole < 1 || *whole > 300)
            in.keep("c1edit");
        // A whole number shows as the file has it; the nearest number stands for any other.
        model.setText("c1edit", n && !whole ? std::to_string(nearest(*n, 1, 300)) : shells,
                      OptionModel::Origin::Load);
    }
    in.numberToSlider("max_smokepuffs", "TrackBar1");
    // One pair of controls holds both commands: two values are more than it can show.
    if (!shells.empty() && !puffs.empty() && toGameNumber(shells) != toGameNumber(puffs))
        in.keep("TrackBar1");
}

void loadDecals(Loader& in, OptionModel& model) {
    const std::string v = in.value("r_decal");
    if (v.empty())
        return;
    if (auto n = in.toNumber(v, "dec_t")) {
        const int shown = nearest(*n, 1, 500);
        if (shown != *n) {
            in.keep("dec_t");
        } else {
            model.setText("dec_e", v, OptionModel::Origin::Load);
        }
        model.setSlider("dec_t", shown);
    }
}

void loadRate(Loader& in, OptionModel& model) {
    const std::string v = withoutZeroFraction(in.value("rate"));
    if (v.empty())
        return;
    const auto& entries = rateEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].value == v) {
            model.setRateIndex(static_cast<int>(i));
            return;
        }
    }
    // A rate of the player's own (25000 is common today): show no entry and keep the line.
    in.keep("data");
    model.setRateIndex(-1);
}

void loadMapRotation(Loader& in, OptionModel& model) {
    const std::string limit = in.value("mp_timelimit");
    const std::string rounds = in.value("mp_maxrounds");
    std::optional<double> limitNumber, roundsNumber;
    if (!limit.empty())
        limitNumber = in.toNumber(limit, "rotate");
    if (!rounds.empty())
        roundsNumber = in.toNumber(rounds, "rotate");
    const auto shown = [](double n) { return std::to_string(nearest(n, 0, INT32_MAX)); };
    if ((limitNumber && *limitNumber < 0) || (roundsNumber && *roundsNumber < 0) ||
        (limitNumber && *limitNumber != 0 && roundsNumber && *roundsNumber != 0)) {
        in.keep("rotate");  // the page holds one period, never a negative one
    }
    // Filling one box empties the other, as typing does, so that the save writes what was read.
    if (limitNumber && *limitNumber > 0) {
        model.setText("rotate", shown(*limitNumber), OptionModel::Origin::User);
    } else if (roundsNumber && *roundsNumber > 0) {
        model.setText("rounds", shown(*roundsNumber), OptionModel::Origin::User);
    }
}

}  // namespace

namespace {

// Sets the controls from the lines the buffer holds, read as the game of the profile reads them.
bool readOptions(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs, GameProfile profile) {
    const OptionModel::LoadScope loading(model);
    Loader in(model, buffer, dialogs, profile);
    // Read before the hostage step below puts "0" into the buffer, so the file's own value wins.
    const std::string hostagePenalty = in.value("mp_hostagepenalty");

    loadColour(in, model);
    // Today's game reads the new forms; where a file has only the old one, that is what it shows.
    const auto steamForm = [&in](const char* command) {
        return in.steam() && in.present(command);
    };
    if (steamForm(kRightHand))
        in.choiceFrom("setinfo lefthand", kRightHand, true);
    else
        in.choice("setinfo lefthand");
    if (steamForm(kSteamHelp))
        in.choiceFrom("setinfo ah", kSteamHelp, false);
    else
        in.choice("setinfo ah");
    if (steamForm(kSteamMenus))
        in.choiceFrom("setinfo vgui_menus", kSteamMenus, false);
    else
        in.choice("setinfo vgui_menus");
    for (const char* command : {"setinfo dm", "setinfo ghosts", "cl_observercrosshair",
                                "hud_centerid", "sv_airmove"}) {
        in.choice(command);
    }
    loadRadar(in, model);
    for (const char* command : {"gl_spriteblend", "r_drawviewmodel", "precache"})
        in.choice(command);
    loadNetGraph(in, model);
    in.choice("gl_monolights");
    in.choice("gl_wateramp");
    loadSmoke(in, model);
    loadShells(in, model);
    loadDecals(in, model);
    loadRate(in, model);

    for (const char* command :
         {"mp_flashlight", "mp_fadetoblack", "mp_autokick", "gl_lightholes", "mp_autoteambalance",
          "mp_friendlyfire", "mp_footsteps", "mp_forcechasecam", "mp_logmessages"}) {
        in.choice(command);
    }
    if (hostagePenalty == "0")
        model.choose("hdisable");
    if (model.isChosen("hdisable"))
        buffer.change("mp_hostagepenalty", "0");
    in.numberToSlider("mp_c4timer", "TrackBar3");
    in.numberToSlider("mp_roundtime", "TrackBar4");
    in.textToBox("mp_buytime", "MapTime");
    in.textToBox("mp_startmoney", "money");
    in.textToBox("mp_freezetime", "freeze");
    if (!hostagePenalty.empty()) {
        model.setText("hostag", hostagePenalty, OptionModel::Origin::Load);
        if (!toWholeNumber(hostagePenalty))
            in.keep("hostag");
    }
    in.textToBox("mp_winlimit", "cycle");
    in.textToBox("mp_limitteams", "maxpl");
    in.textToBox("sv_restartround", "fresh");
    in.numberToBox("hud_deathnotice_time", "msg_death");
    in.numberToBox("hud_drawhistory_time", "msg_hud");
    in.numberToBox("hud_saytext_time", "msg_chat");
    model.setText("name", in.value("name"), OptionModel::Origin::Load);

    // Read back what the writers write, so that a save does not put old values over the file's.
    in.numberToBox("decalfrequency", "decal_f");
    loadMapRotation(in, model);
    in.keepDisagreeing();
    return in.ok();
}

}  // namespace

bool loadOptionsFromConfig(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs) {
    buffer.load();
    return readOptions(model, buffer, dialogs, GameProfile::Classic);
}

namespace {

// Which options a writer writes, and in which game's words.
struct WriteRule {
    const OptionModel& model;
    GameProfile profile = GameProfile::Classic;
    // Today's game: only options the user changed, and those this file already sets, so that
    // the game's own menu settings are not pinned without cause.
    const std::set<int>* fileSets = nullptr;

    bool steam() const { return profile == GameProfile::Steam; }
    // Kept options are never written: their lines stay as the file has them.
    bool writes(const std::string& control) const {
        if (model.keeps(control))
            return false;
        if (!fileSets)
            return true;
        const int option = optionOfControl(control);
        return model.userChanged(option) || fileSets->count(option) != 0;
    }
};

// The value written for a chosen pair, or nothing while neither is chosen or the option is not
// written. The pair's value may go out under another command, inverted (see choiceFrom).
void writeChoice(const WriteRule& rule, ConfigBuffer& buffer, const std::string& group,
                 const std::string& command, bool inverted = false) {
    if (!rule.writes(group))
        return;
    const std::string name = rule.model.chosen(group);
    for (const Choice& c : findGroup(group)->choices) {
        if (c.name == name)
            buffer.change(command, !inverted ? c.value : c.value == "1" ? "0" : "1");
    }
}
void writeChoice(const WriteRule& rule, ConfigBuffer& buffer, const std::string& command) {
    writeChoice(rule, buffer, command, command);
}

std::string chosenOr(const OptionModel& model, const std::string& disable, const std::string& box) {
    return model.isChosen(disable) ? "0" : model.text(box);
}

// The changes of each writer, between its load and its save. Options whose file value the page
// cannot show (kept) are skipped: their lines stay as they are.
void changeClientOptions(const WriteRule& rule, ConfigBuffer& buffer) {
    const OptionModel& m = rule.model;
    const auto writes = [&rule](const char* control) { return rule.writes(control); };
    if (rule.steam()) {
        writeChoice(rule, buffer, "setinfo lefthand", kRightHand, true);
        writeChoice(rule, buffer, "setinfo ah", kSteamHelp);
        writeChoice(rule, buffer, "setinfo vgui_menus", kSteamMenus);
        for (const char* command :
             {"setinfo dm", "setinfo ghosts", "cl_observercrosshair", "hud_centerid"}) {
            writeChoice(rule, buffer, command);
        }
    } else {
        for (const char* command :
             {"setinfo lefthand", "setinfo dm", "setinfo ah", "setinfo ghosts",
              "setinfo vgui_menus", "cl_observercrosshair", "hud_centerid"}) {
            writeChoice(rule, buffer, command);
        }
    }
    if (writes("radar")) {
        if (m.isChosen("p9_0")) {
            buffer.change("drawradar", "");
            buffer.dropLines("hideradar");
        } else if (m.isChosen("p9_1")) {
            buffer.change("hideradar", "");
            buffer.dropLines("drawradar");
        }
    }
    writeChoice(rule, buffer, "gl_spriteblend");
    writeChoice(rule, buffer, "r_drawviewmodel");
    if (writes("netgraph")) {
        std::string shown = "1";
        for (const Choice& c : findGroup("net_graph")->choices) {
            if (rule.steam() && m.isChosen(c.name))
                shown = c.value;
        }
        buffer.change("net_graph", m.isChosen("p12_0") ? "0" : shown);
        for (const Choice& c : findGroup("netgraph")->choices) {
            if (m.isChosen(c.name) && !c.value.empty())
                buffer.change("net_graphpos", c.value);
        }
    }
    writeChoice(rule, buffer, "gl_monolights");
    writeChoice(rule, buffer, "gl_wateramp");
    if (writes("TrackBar2"))
        buffer.change("fastsprites", std::to_string(m.slider("TrackBar2")));
    if (writes("c1edit") && m.text("c1edit") != "none")
        buffer.change("max_shells", m.text("c1edit"));
    if (writes("dec_t") && !m.text("dec_e").empty())
        buffer.change("r_decal", std::to_string(m.slider("dec_t")));
    if (writes("name") && !m.text("name").empty())
        buffer.change("name", m.text("name"));
    const std::pair<const char*, const char*> messages[] = {{"hud_deathnotice_time", "msg_death"},
                                                            {"hud_drawhistory_time", "msg_hud"},
                                                            {"hud_saytext_time", "msg_chat"}};
    for (const auto& [command, box] : messages) {
        if (writes(box) && !m.text(box).empty())
            buffer.change(command, std::to_string(m.number(box)));
    }
    if (writes("TrackBar1"))
        buffer.change("max_smokepuffs", std::to_string(m.slider("TrackBar1")));
    if (writes("precache"))
        buffer.change("precache", m.isChosen("pre1") ? "1" : "0");
    if (writes("gl_lightholes"))
        buffer.change("gl_lightholes", m.isChosen("hol1") ? "1" : "0");
    if (writes("data") && m.rateIndex() >= 0)
        buffer.change("rate", rateEntries()[m.rateIndex()].value);
    if (writes("red")) {
        buffer.change("con_color", std::to_string(m.slider("red")) + " " +
                                       std::to_string(m.slider("green")) + " " +
                                       std::to_string(m.slider("blue")));
    }
    if (writes("decal_f"))
        buffer.change("decalfrequency", m.text("decal_f"));
}

void changeServerOptions(const WriteRule& rule, ConfigBuffer& buffer) {
    const OptionModel& m = rule.model;
    const auto writes = [&rule](const char* control) { return rule.writes(control); };
    for (const char* command :
         {"mp_flashlight", "mp_fadetoblack", "mp_autokick", "mp_autoteambalance", "mp_friendlyfire",
          "mp_footsteps", "mp_forcechasecam", "mp_logmessages"}) {
        writeChoice(rule, buffer, command);
    }
    if (writes("hostag") && m.isChosen("hdisable"))
        buffer.change("mp_hostagepenalty", "0");
    if (writes("sv_airmove"))
        buffer.change("sv_airmove", m.isChosen("air1") ? "1" : "0");
    if (writes("TrackBar3"))
        buffer.change("mp_c4timer", std::to_string(m.slider("TrackBar3")));
    if (writes("TrackBar4"))
        buffer.change("mp_roundtime", std::to_string(m.slider("TrackBar4")));
    if (writes("MapTime"))
        buffer.change("mp_buytime", m.text("MapTime"));
    if (writes("money"))
        buffer.change("mp_startmoney", m.text("money"));
    if (writes("freeze"))
        buffer.change("mp_freezetime", m.text("freeze"));
    if (writes("cycle"))
        buffer.change("mp_winlimit", chosenOr(m, "cycletext", "cycle"));
    if (writes("maxpl"))
        buffer.change("mp_limitteams", chosenOr(m, "Players", "maxpl"));
    if (writes("hostag"))
        buffer.change("mp_hostagepenalty", chosenOr(m, "hdisable", "hostag"));
    if (writes("fresh"))
        buffer.change("sv_restartround", chosenOr(m, "freshtext", "fresh"));
    if (!writes("rotate")) {
        // kept: the period lines stay as the file has them
    } else if (m.isChosen("periodtext")) {
        buffer.change("mp_timelimit", "0");
        buffer.change("mp_maxrounds", "0");
    } else {
        // Two tests in a row: with both numbers 0 the second decides.
        if (m.number("rounds") == 0) {
            buffer.change("mp_timelimit", m.text("rotate"));
            buffer.change("mp_maxrounds", "0");
        }
        if (m.number("rotate") == 0) {
            buffer.change("mp_maxrounds", m.text("rounds"));
            buffer.change("mp_timelimit", "0");
        }
    }
}

// Only a file read in this run is written.
bool loadForWriting(ConfigBuffer& buffer) {
    if (buffer.load())
        return true;
    buffer.reportNotLoaded();
    return false;
}

}  // namespace

bool writeClientOptions(const OptionModel& m, ConfigBuffer& buffer) {
    if (!loadForWriting(buffer))
        return false;
    changeClientOptions({m}, buffer);
    return buffer.save();
}

bool writeServerOptions(const OptionModel& m, ConfigBuffer& buffer) {
    if (!loadForWriting(buffer))
        return false;
    changeServerOptions({m}, buffer);
    return buffer.save();
}

bool saveOptions(const OptionModel& model, ConfigBuffer& buffer) {
    // The server writer starts from what the client writer's save leaves in the buffer; settling
    // gives it that without a write and a read in between, so the file is written once, whole.
    if (!loadForWriting(buffer))
        return false;
    changeClientOptions({model}, buffer);
    buffer.settle();
    changeServerOptions({model}, buffer);
    return buffer.save();
}

namespace {

// The game writes `setinfo "_ah" "1"`; a player may have typed `setinfo _ah 1`. Both are read
// as the game's own form.
std::string withSteamSetinfoForm(const std::string& line) {
    if (line.rfind("setinfo _", 0) != 0)
        return line;
    const std::vector<std::string> tokens = consoleTokens(line);
    if (tokens.size() < 2 || (tokens[1] != "_ah" && tokens[1] != "_vgui_menus"))
        return line;
    return "setinfo \"" + tokens[1] + "\" \"" + (tokens.size() > 2 ? tokens[2] : "") + "\"";
}

// The option commands the lines set, in the forms of today's game. The radar's two commands
// count as one: either undoes the other.
std::set<std::string> commandsSetBy(const std::vector<std::string>& lines) {
    std::set<std::string> sets;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        for (const OptionCommands& o : optionCommands(GameProfile::Steam)) {
            for (const char* command : o.commands) {
                if (ConfigBuffer::isLineOf(line, command))
                    sets.insert(command);
            }
        }
    }
    if (sets.count("drawradar") || sets.count("hideradar"))
        sets.insert({"drawradar", "hideradar"});
    return sets;
}

std::set<int> optionsSetBy(const std::vector<std::string>& lines) {
    std::set<int> options;
    const std::set<std::string> commands = commandsSetBy(lines);
    for (const OptionCommands& o : optionCommands(GameProfile::Steam)) {
        for (const char* command : o.commands) {
            if (commands.count(command))
                options.insert(optionOfControl(o.control));
        }
    }
    return options;
}

std::vector<std::string> inSteamForms(std::vector<std::string> lines) {
    for (std::string& line : lines) line = withSteamSetinfoForm(line);
    return lines;
}

}  // namespace

bool optionsGoToUserConfig(GameProfile profile, const GamePaths& paths) {
    return profile == GameProfile::Steam && equalsIgnoringCase(paths.configFile, "config.cfg");
}

std::string linesTheGameEndsWith(const std::vector<std::string>& configLines,
                                 const std::string& userConfigBytes) {
    const std::vector<std::string> user = inSteamForms(splitConsoleLines(userConfigBytes));
    const std::set<std::string> userSets = commandsSetBy(user);
    std::string text;
    for (const std::string& line : inSteamForms(configLines)) {
        const bool overridden =
            std::any_of(userSets.begin(), userSets.end(), [&line](const std::string& command) {
                return ConfigBuffer::isLineOf(line, command);
            });
        if (!overridden)
            text += line + "\n";
    }
    for (const std::string& line : user) text += line + "\n";
    return text;
}

bool loadGameOptions(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs,
                     GameProfile profile, const GamePaths& paths) {
    if (!optionsGoToUserConfig(profile, paths))
        return loadOptionsFromConfig(model, buffer, dialogs);
    buffer.load();
    bool ok = true;
    std::string user;
    Message error;
    const std::string userPath = paths.inGameDir(kUserConfig);
    std::error_code missing;
    if (!readFileBytes(userPath, user, &error) &&
        std::filesystem::exists(toPath(userPath), missing)) {
        dialogs.error(texts::kReadFailed, {userPath, error});
        user.clear();
        ok = false;
    }
    // A copy that is never written: the page shows what the game ends up with.
    ConfigBuffer merged(paths);
    merged.loadText(linesTheGameEndsWith(buffer.lines(), user));
    return readOptions(model, merged, dialogs, GameProfile::Steam) && ok;
}

bool saveGameOptions(const OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs,
                     GameProfile profile, const GamePaths& paths) {
    if (!optionsGoToUserConfig(profile, paths))
        return saveOptions(model, buffer);
    GamePaths userPaths = paths;
    userPaths.configFile = kUserConfig;
    const std::string path = userPaths.configPath();
    if (!fileExists(path)) {
        // Created by the first option the user changes, not by every save.
        if (!model.changed())
            return true;
        Message error;
        if (!writeFileAtomic(path, "", &error)) {
            dialogs.error(saveFailedMessage(path, error));
            return false;
        }
    }
    ConfigBuffer user(userPaths);
    const auto tell = [&dialogs](const Message& message) { dialogs.error(message); };
    user.setLoadFailureHandler(tell);
    user.setSaveFailureHandler(tell);
    if (!user.load())
        return false;
    const std::set<int> present = optionsSetBy(inSteamForms(user.lines()));
    const WriteRule rule{model, GameProfile::Steam, &present};
    const std::string before = user.serialized();
    changeClientOptions(rule, user);
    user.settle();
    changeServerOptions(rule, user);
    // The player's own file is rewritten only when an option line in it changes.
    return user.serialized() == before || user.save();
}

}  // namespace zephlin
