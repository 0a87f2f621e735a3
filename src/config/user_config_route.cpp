#include "config/user_config_route.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/base_texts.h"
#include "base/console_line.h"
#include "config/option_reader.h"
#include "config/option_writer.h"
#include "util/file_io.h"
#include "util/letter_case.h"

namespace zephlin {
namespace {

// The game writes `setinfo "_ah" "1"`; a player may have typed `setinfo _ah 1`. Both are read
// as the game's own form.
std::string withTodaysSetinfoForm(const std::string& line) {
    struct Form {
        std::string command;  // setinfo "_ah"
        std::string bare;     // setinfo _ah
        std::string key;      // _ah
    };
    static const std::vector<Form> forms = [] {
        std::vector<Form> all;
        for (const OptionSpec& o : optionTable()) {
            for (const TodaysForm& form : o.todaysForms) {
                const std::vector<std::string> words = consoleTokens(form.command);
                if (words.size() == 2)  // a command and its key
                    all.push_back({form.command, words[0] + " " + words[1], words[1]});
            }
        }
        return all;
    }();
    for (const Form& form : forms) {
        if (line.rfind(form.bare, 0) != 0)
            continue;
        const std::vector<std::string> tokens = consoleTokens(line);
        if (tokens.size() < 2 || tokens[1] != form.key)
            continue;
        return form.command + " \"" + (tokens.size() > 2 ? tokens[2] : "") + "\"";
    }
    return line;
}

// The option commands the lines set, in the forms of today's game. The radar's two commands
// count as one: either undoes the other.
std::set<std::string> commandsSetBy(const std::vector<std::string>& lines) {
    std::set<std::string> sets;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        for (int option = 1; option <= kOptionCount; ++option) {
            for (const std::string& command : optionCommands(option, GameProfile::Steam)) {
                if (ConfigBuffer::isLineOf(line, command))
                    sets.insert(command);
            }
        }
    }
    const std::vector<std::string>& radar = optionSpec(kRadar).commands;
    if (std::any_of(radar.begin(), radar.end(),
                    [&sets](const std::string& command) { return sets.count(command) != 0; }))
        sets.insert(radar.begin(), radar.end());
    return sets;
}

std::set<int> optionsSetBy(const std::vector<std::string>& lines) {
    std::set<int> options;
    const std::set<std::string> commands = commandsSetBy(lines);
    for (int option = 1; option <= kOptionCount; ++option) {
        for (const std::string& command : optionCommands(option, GameProfile::Steam)) {
            if (commands.count(command))
                options.insert(option);
        }
    }
    return options;
}

std::vector<std::string> inTodaysForms(std::vector<std::string> lines) {
    for (std::string& line : lines) line = withTodaysSetinfoForm(line);
    return lines;
}

}  // namespace

bool optionsGoToUserConfig(GameProfile profile, const GamePaths& paths) {
    return profile == GameProfile::Steam && equalsIgnoringCase(paths.configFile, "config.cfg");
}

std::string linesTheGameEndsWith(const std::vector<std::string>& configLines,
                                 const std::string& userConfigBytes) {
    const std::vector<std::string> user = inTodaysForms(splitConsoleLines(userConfigBytes));
    const std::set<std::string> userSets = commandsSetBy(user);
    std::string text;
    for (const std::string& line : inTodaysForms(configLines)) {
        const bool overridden = std::any_of(
            userSets.begin(), userSets.end(),
            [&line](const std::string& command) { return ConfigBuffer::isLineOf(line, command); });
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
    const std::set<int> present = optionsSetBy(inTodaysForms(user.lines()));
    const std::string before = user.serialized();
    changeOptions({model, GameProfile::Steam, &present}, user);
    // The player's own file is rewritten only when an option line in it changes.
    return user.serialized() == before || user.save();
}

}  // namespace zephlin
