#include "config/option_reader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "base/console_line.h"
#include "config/config_texts.h"
#include "config/whole_number.h"

namespace zephlin {
namespace {

// The nearest whole number to a number, within [low, high].
int nearest(double n, int low, int high) {
    return static_cast<int>(std::clamp(std::round(n), double(low), double(high)));
}

class Loader {
  public:
    Loader(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs, GameProfile profile)
        : m_model(model), m_buffer(buffer), m_dialogs(dialogs), m_profile(profile) {}

    bool ok() const { return m_ok; }
    // Today's games (1.6 and Xash3D FWGS) read their own forms of some commands.
    bool todays() const { return m_profile != GameProfile::Classic; }
    GameProfile profile() const { return m_profile; }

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

    // A number the game reads, or nothing when the value is none (the option's lines are then
    // listed in the note after the load); either way a value that is not a whole number keeps its
    // option.
    std::optional<double> toNumber(const std::string& text, int option) {
        const std::optional<double> n = toGameNumber(text);
        if (!n)
            m_notNumbers.insert(option);
        if (!toWholeNumber(text))
            keep(option);
        return n;
    }

    // One note for the whole load: the lines kept because their value is no number at all.
    void tellAboutValuesThatAreNoNumbers() {
        if (m_notNumbers.empty())
            return;
        std::vector<MessageArg> lines;
        for (const int option : m_notNumbers) {
            for (const std::string& command : optionCommands(option, m_profile)) {
                for (const std::string& line : m_buffer.linesOf(command)) lines.emplace_back(line);
            }
        }
        m_dialogs.report(Message(texts::kKeptNotNumbers), lines);
        m_ok = false;
    }

    // The option keeps its lines as the file has them.
    void keep(int option) {
        if (m_model.isKept(option))
            return;
        std::vector<std::pair<std::string, std::string>> held;
        for (const std::string& command : optionCommands(option, m_profile)) {
            if (present(command))
                held.emplace_back(command, value(command));
        }
        std::string text;
        for (const auto& [command, v] : held) {
            // One line per command: the page joins them in the language's list form.
            if (!text.empty())
                text += '\n';
            const bool blank = v.find_first_not_of(' ') == std::string::npos;
            text += held.size() == 1 && !blank ? v : blank ? command : command + " " + v;
        }
        m_model.keep(option, text);
    }

    // "1" chooses the control that writes "1", "0" the one that writes "0". Any other value is
    // kept; a number shows as the choice the game makes of it (not zero is on). Today's game
    // reads its own form of the command; where a file has only the old one, that is what counts.
    void choice(int option) {
        const OptionSpec& spec = optionSpec(option);
        for (const TodaysForm& form : spec.todaysForms) {
            const std::string command = todaysCommand(form, m_profile);
            if (todays() && present(command)) {
                choiceFrom(option, command, form.inverted);
                return;
            }
        }
        choiceFrom(option, spec.commands.front(), false);
    }

    // Inverted, "1" in the file chooses the control that writes "0" (the hand: cl_righthand 1
    // is setinfo lefthand 0).
    void choiceFrom(int option, const std::string& command, bool inverted) {
        const std::string v = value(command);
        if (v.empty())
            return;
        std::string w = withoutZeroFraction(v);
        if (w != "0" && w != "1") {
            keep(option);
            const auto n = toGameNumber(v);
            if (!n)
                return;
            w = *n != 0 ? "1" : "0";
        }
        if (inverted)
            w = w == "1" ? "0" : "1";
        for (const Choice& c : optionSpec(option).choices.front().choices) {
            if (c.value == w)
                m_model.choose(c.name);
        }
    }

    // The option's slider shows its command (the which-th) as the nearest position.
    void numberToSlider(int option, size_t which = 0) {
        const OptionSpec& spec = optionSpec(option);
        const std::string v = value(spec.commands.at(which));
        if (v.empty())
            return;
        const SliderSpec& slider = spec.sliders.front();
        if (auto n = toNumber(v, option)) {
            const int shown = nearest(*n, slider.min, slider.max);
            if (shown != *n)
                keep(option);
            m_model.setSlider(slider.name, shown);
        }
    }

    // The option's which-th box shows its command's number as a plain whole number.
    void numberToBox(int option, size_t which = 0) {
        const OptionSpec& spec = optionSpec(option);
        const std::string v = value(spec.commands.at(which));
        if (v.empty())
            return;
        const BoxSpec& box = spec.boxes.at(which);
        const int low = box.bounded ? box.min : INT32_MIN;
        const int high = box.bounded ? box.max : INT32_MAX;
        if (auto n = toNumber(v, option)) {
            const int shown = nearest(*n, low, high);
            if (shown != *n)
                keep(option);
            m_model.setText(box.name, std::to_string(shown), OptionModel::Origin::Load);
        }
    }

    // The option's box shows the value as it is; a number box keeps a value that is not a whole
    // number within its bounds.
    void textToBox(int option) {
        const OptionSpec& spec = optionSpec(option);
        const std::string v = value(spec.commands.front());
        if (v.empty())
            return;
        const BoxSpec& box = spec.boxes.front();
        m_model.setText(box.name, v, OptionModel::Origin::Load);
        const auto n = toWholeNumber(v);
        if (box.number && (!n || (box.bounded && (*n < box.min || *n > box.max))))
            keep(option);
    }

    // An option whose command the file sets twice with different values is kept: the game
    // ends at the last one and the page shows the first.
    void keepDisagreeing() {
        for (int option = 1; option <= kOptionCount; ++option) {
            for (const std::string& command : optionCommands(option, m_profile)) {
                if (!agrees(command))
                    keep(option);
            }
        }
    }

  private:
    OptionModel& m_model;
    ConfigBuffer& m_buffer;
    Dialogs& m_dialogs;
    GameProfile m_profile;
    std::set<int> m_notNumbers;  // options whose value is no number
    bool m_ok = true;
};

void loadColour(Loader& in, OptionModel& model) {
    const OptionSpec& spec = optionSpec(kConsoleColour);
    const std::string v = in.value(spec.commands.front());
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
    for (size_t i = 0; i < 3; ++i) {
        const SliderSpec& slider = spec.sliders.at(i);
        const auto whole = toWholeNumber(*rgb[i]);
        exact = exact && whole && *whole >= slider.min && *whole <= slider.max;
        if (auto n = in.toNumber(*rgb[i], kConsoleColour))
            model.setSlider(slider.name, nearest(*n, slider.min, slider.max));
    }
    if (!exact)
        in.keep(kConsoleColour);
    model.refreshSample();
}

void loadRadar(Loader& in, OptionModel& model) {
    // Either command shows or hides the radar whatever follows it. A file with both is kept; the
    // page then shows the last command's choice (Hide).
    const OptionSpec& spec = optionSpec(kRadar);
    bool both = true;
    for (const std::string& command : spec.commands) both = both && in.present(command);
    if (both)
        in.keep(kRadar);
    for (const std::string& command : spec.commands) {
        if (in.present(command))
            model.choose(choiceWithValue(spec.choices.front(), command)->name);
    }
}

void loadNetGraph(Loader& in, OptionModel& model) {
    const OptionSpec& spec = optionSpec(kNetGraph);
    const ChoiceGroupSpec& position = spec.choices.at(0);
    const ChoiceGroupSpec& kind = spec.choices.at(1);
    const std::string graph = withoutZeroFraction(in.value(spec.commands.at(0)));
    if (graph == "0") {
        model.choose(choiceWithValue(position, "")->name);  // hidden
        return;
    }
    // Only a present graph line picks a position; a file without it leaves the group.
    if (graph.empty())
        return;
    // Today's game draws three kinds of graph; the classic page knows only the first.
    bool shown = false;
    if (offeredFor(kind, in.profile())) {
        if (const Choice* c = choiceWithValue(kind, graph)) {
            model.choose(c->name);
            shown = true;
        }
    } else {
        shown = graph == kind.choices.front().value;
    }
    if (!shown)
        in.keep(kNetGraph);
    const std::string pos = withoutZeroFraction(in.value(spec.commands.at(1)));
    const Choice* at = pos.empty() ? nullptr : choiceWithValue(position, pos);
    if (!at) {
        // The game's own position when none is given is the right side.
        in.keep(kNetGraph);
        at = choiceWithValue(position, "1");
    }
    model.choose(at->name);
}

void loadShells(Loader& in, OptionModel& model) {
    const OptionSpec& spec = optionSpec(kShells);
    const std::string shells = in.value(spec.commands.at(0));
    const std::string puffs = in.value(spec.commands.at(1));
    if (!shells.empty()) {
        const BoxSpec& box = spec.boxes.front();
        const auto n = toGameNumber(shells);
        const auto whole = toWholeNumber(shells);
        if (!whole || *whole < box.min || *whole > box.max)
            in.keep(kShells);
        // A whole number shows as the file has it; the nearest number stands for any other.
        model.setText(box.name,
                      n && !whole ? std::to_string(nearest(*n, box.min, box.max)) : shells,
                      OptionModel::Origin::Load);
    }
    in.numberToSlider(kShells, 1);
    // One pair of controls holds both commands: two values are more than it can show.
    if (!shells.empty() && !puffs.empty() && toGameNumber(shells) != toGameNumber(puffs))
        in.keep(kShells);
}

void loadDecals(Loader& in, OptionModel& model) {
    const OptionSpec& spec = optionSpec(kDecals);
    // The game's own name wins; a file that has only the old one shows what the player meant.
    const std::string& command =
        in.present(spec.commands.front()) ? spec.commands.front() : spec.misspelling;
    const std::string v = in.value(command);
    if (v.empty())
        return;
    const SliderSpec& slider = spec.sliders.front();
    if (auto n = in.toNumber(v, kDecals)) {
        const int shown = nearest(*n, slider.min, slider.max);
        if (shown != *n) {
            in.keep(kDecals);
        } else {
            model.setText(spec.boxes.front().name, v, OptionModel::Origin::Load);
        }
        model.setSlider(slider.name, shown);
    }
}

void loadRate(Loader& in, OptionModel& model) {
    const OptionSpec& spec = optionSpec(kDataRate);
    const std::string v = withoutZeroFraction(in.value(spec.commands.front()));
    if (v.empty())
        return;
    for (size_t i = 0; i < spec.list.size(); ++i) {
        if (spec.list[i].value == v) {
            model.setRateIndex(static_cast<int>(i));
            return;
        }
    }
    // A rate of the player's own (25000 is common today): show no entry and keep the line.
    in.keep(kDataRate);
    model.setRateIndex(-1);
}

void loadMapRotation(Loader& in, OptionModel& model) {
    const OptionSpec& spec = optionSpec(kMapRotation);
    const std::string limit = in.value(spec.commands.at(0));
    const std::string rounds = in.value(spec.commands.at(1));
    std::optional<double> limitNumber, roundsNumber;
    if (!limit.empty())
        limitNumber = in.toNumber(limit, kMapRotation);
    if (!rounds.empty())
        roundsNumber = in.toNumber(rounds, kMapRotation);
    const auto shown = [](double n) { return std::to_string(nearest(n, 0, INT32_MAX)); };
    if ((limitNumber && *limitNumber < 0) || (roundsNumber && *roundsNumber < 0) ||
        (limitNumber && *limitNumber != 0 && roundsNumber && *roundsNumber != 0)) {
        in.keep(kMapRotation);  // the page holds one period, never a negative one
    }
    // Filling one box empties the other, as typing does, so that the save writes what was read.
    if (limitNumber && *limitNumber > 0) {
        model.setText(spec.boxes.at(0).name, shown(*limitNumber), OptionModel::Origin::User);
    } else if (roundsNumber && *roundsNumber > 0) {
        model.setText(spec.boxes.at(1).name, shown(*roundsNumber), OptionModel::Origin::User);
    }
}

// The file's 0 chooses Disable; while it is chosen the buffer holds 0, as the writer would put.
void loadHostageDisable(OptionModel& model, ConfigBuffer& buffer, const std::string& fileValue) {
    const OptionSpec& spec = optionSpec(kHostagePenalty);
    const std::string& disable = spec.disable->choices.front().name;
    if (fileValue == "0")
        model.choose(disable);
    if (model.isChosen(disable))
        buffer.change(spec.commands.front(), "0");
}

}  // namespace

bool readOptions(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs, GameProfile profile) {
    const OptionModel::LoadScope loading(model);
    Loader in(model, buffer, dialogs, profile);
    // Read before the hostage step below puts "0" into the buffer, so the file's own value wins.
    const OptionSpec& hostage = optionSpec(kHostagePenalty);
    const std::string hostagePenalty = in.value(hostage.commands.front());

    loadColour(in, model);
    for (int option : {kHand, kAutoHelp, kMenus, kMapBriefings, kGhosts, kObserverCrosshair,
                       kTextPlacement, kAirMove}) {
        in.choice(option);
    }
    loadRadar(in, model);
    for (int option : {kCrosshair, kWeaponVisibility, kPrecaching}) in.choice(option);
    loadNetGraph(in, model);
    in.choice(kLight);
    in.choice(kWaterWaves);
    in.numberToSlider(kSmoke);
    loadShells(in, model);
    loadDecals(in, model);
    loadRate(in, model);

    for (int option : {kFlashlights, kFadeToBlack, kAutoKick, kLightHoles, kTeamBalance,
                       kFriendlyFire, kFootsteps, kChaseCam, kLogs}) {
        in.choice(option);
    }
    loadHostageDisable(model, buffer, hostagePenalty);
    in.numberToSlider(kC4Timer);
    in.numberToSlider(kRoundTime);
    in.textToBox(kBuyTime);
    in.textToBox(kStartMoney);
    in.textToBox(kFreezeTime);
    if (!hostagePenalty.empty()) {
        model.setText(hostage.boxes.front().name, hostagePenalty, OptionModel::Origin::Load);
        if (!toWholeNumber(hostagePenalty))
            in.keep(kHostagePenalty);
    }
    in.textToBox(kWinLimit);
    in.textToBox(kTeamLimit);
    in.textToBox(kRestartTime);
    for (size_t i = 0; i < optionSpec(kMessageTimes).boxes.size(); ++i)
        in.numberToBox(kMessageTimes, i);
    const OptionSpec& name = optionSpec(kPlayerName);
    model.setText(name.boxes.front().name, in.value(name.commands.front()),
                  OptionModel::Origin::Load);

    // Read back what the writers write, so that a save does not put old values over the file's.
    in.numberToBox(kSpraypaints);
    loadMapRotation(in, model);
    in.keepDisagreeing();
    in.tellAboutValuesThatAreNoNumbers();
    return in.ok();
}

bool loadOptionsFromConfig(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs) {
    buffer.load();
    return readOptions(model, buffer, dialogs, GameProfile::Classic);
}

}  // namespace zephlin
