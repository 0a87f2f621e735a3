#include "config/user_config_route.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>

#include "base/base_texts.h"
#include "base/console_line.h"
#include "config/option_reader.h"
#include "config/option_writer.h"
#include "util/file_io.h"
#include "util/letter_case.h"

namespace zephlin {
namespace {

// The 1.6 game writes `setinfo "_ah" "1"`; a player may have typed `setinfo _ah 1`. Both are read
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

std::vector<std::string> inTodaysForms(std::vector<std::string> lines) {
    for (std::string& line : lines) line = withTodaysSetinfoForm(line);
    return lines;
}

// Every command a line of the option may start with in the game's files: today's forms first,
// then the classic commands, then a misspelling Zephlin once wrote (when asked for); the readers
// prefer them in this order.
std::vector<std::string> commandsOfOption(int option, GameProfile profile,
                                          bool misspelling = true) {
    const OptionSpec& spec = optionSpec(option);
    std::vector<std::string> commands;
    if (profile != GameProfile::Classic) {
        for (const TodaysForm& form : spec.todaysForms)
            commands.push_back(todaysCommand(form, profile));
    }
    commands.insert(commands.end(), spec.commands.begin(), spec.commands.end());
    if (misspelling && !spec.misspelling.empty())
        commands.push_back(spec.misspelling);
    return commands;
}

// The option commands one line sets.
std::vector<std::string> commandsOfLine(const std::string& line, GameProfile profile) {
    std::vector<std::string> found;
    if (line.empty())
        return found;
    for (int option = 1; option <= kOptionCount; ++option) {
        for (const std::string& command : commandsOfOption(option, profile)) {
            if (ConfigBuffer::isLineOf(line, command))
                found.push_back(command);
        }
    }
    return found;
}

// The option commands the lines set. The radar's two commands count as one: either undoes the
// other.
std::set<std::string> commandsSetBy(const std::vector<std::string>& lines, GameProfile profile) {
    std::set<std::string> sets;
    for (const std::string& line : lines) {
        for (std::string& command : commandsOfLine(line, profile)) sets.insert(std::move(command));
    }
    const std::vector<std::string>& radar = optionSpec(kRadar).commands;
    if (std::any_of(radar.begin(), radar.end(),
                    [&sets](const std::string& command) { return sets.count(command) != 0; }))
        sets.insert(radar.begin(), radar.end());
    return sets;
}

bool editsConfigCfg(const GamePaths& paths) {
    return equalsIgnoringCase(paths.configFile, "config.cfg");
}

// The lines of the files run at start, the config file's from the buffer. A file that is
// missing runs nothing; one that cannot be read is reported when tell is given.
std::vector<StartFile> readStartFiles(const ConfigBuffer& buffer, GameProfile profile,
                                      const GamePaths& paths, Dialogs* tell, bool& ok) {
    std::vector<StartFile> files = {gameDefaults()};
    for (const std::string& name : startFileNames(profile, paths)) {
        if (name == paths.configFile) {
            std::vector<std::string> lines = buffer.lines();
            if (!lines.empty() && lines.back().empty())
                lines.pop_back();  // the slot past the last line
            files.push_back({name, std::move(lines)});
            continue;
        }
        const std::string path = paths.inGameDir(name);
        std::string bytes;
        Message error;
        std::error_code missing;
        if (!readFileBytes(path, bytes, &error) && std::filesystem::exists(toPath(path), missing)) {
            if (tell)
                tell->error(texts::kReadFailed, {path, error});
            ok = false;
            continue;
        }
        files.push_back({name, splitConsoleLines(bytes)});
    }
    return files;
}

// A console word as the game takes its value: a number in its shortest form, other words as
// they are.
std::string valueAsTheGameTakes(const std::string& word) {
    if (word.empty())
        return word;
    char* end = nullptr;
    const double number = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(number))
        return word;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, number);
    return std::string(text, written.ptr);
}

// The values the option's lines give in what the game runs, in order.
std::vector<std::vector<std::string>> valuesOfOption(const std::vector<std::string>& lines,
                                                     int option, GameProfile profile) {
    std::vector<std::vector<std::string>> values;
    const std::vector<std::string> commands = commandsOfOption(option, profile);
    for (const std::string& line : lines) {
        for (const std::string& command : commands) {
            if (!ConfigBuffer::isLineOf(line, command))
                continue;
            std::vector<std::string> words = consoleTokens(line);
            for (std::string& word : words) word = valueAsTheGameTakes(word);
            values.push_back(std::move(words));
            break;
        }
    }
    return values;
}

}  // namespace

std::vector<StartFile> startFilesOnDisk(GameProfile profile, const GamePaths& paths) {
    std::vector<StartFile> files = {gameDefaults()};
    for (const std::string& name : startFileNames(profile, paths)) {
        std::string bytes;
        readFileBytes(paths.inGameDir(name), bytes);
        files.push_back({name, splitConsoleLines(bytes)});
    }
    return files;
}

std::map<int, std::string> optionsChangedBetween(const std::vector<StartFile>& before,
                                                 const std::vector<StartFile>& after,
                                                 const std::set<int>& options,
                                                 GameProfile profile) {
    std::map<int, std::string> changed;
    if (options.empty())
        return changed;
    const GameRun was = runAsTheGame(before, profile);
    const GameRun now = runAsTheGame(after, profile);
    const std::vector<std::string> wasLines = splitConsoleLines(was.text);
    const std::vector<std::string> nowLines = splitConsoleLines(now.text);
    for (const int option : options) {
        if (valuesOfOption(wasLines, option, profile) == valuesOfOption(nowLines, option, profile))
            continue;
        std::string file;
        for (const GameRun* run : {&now, &was}) {
            const auto origin = run->origins.find(option);
            if (file.empty() && origin != run->origins.end())
                file = origin->second.file;
        }
        changed[option] = file;
    }
    return changed;
}

std::vector<std::string> startFileNames(GameProfile profile, const GamePaths& paths) {
    if (!editsConfigCfg(paths))
        return {paths.configFile};
    std::vector<std::string> names = {kAutoexecConfig, paths.configFile};
    if (profile != GameProfile::Classic)
        names.push_back(kUserConfig);
    return names;
}

StartFile gameDefaults() {
    StartFile file;
    for (const OptionSpec& spec : optionTable()) {
        for (size_t i = 0; i < spec.gameDefaults.size() && i < spec.commands.size(); ++i) {
            if (!spec.gameDefaults[i].empty())
                file.lines.push_back(spec.commands[i] + " \"" + spec.gameDefaults[i] + "\"");
        }
    }
    return file;
}

GameRun runAsTheGame(const std::vector<StartFile>& files, GameProfile profile) {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::set<std::string>> sets;
    for (const StartFile& file : files) {
        lines.push_back(inTodaysForms(file.lines));
        sets.push_back(commandsSetBy(lines.back(), profile));
    }
    GameRun run;
    // Where each command was last set: the first of its lines in the last file setting it.
    std::map<std::string, ValueOrigin> setAt;
    for (size_t f = 0; f < files.size(); ++f) {
        std::set<std::string> seenHere;
        for (size_t i = 0; i < lines[f].size(); ++i) {
            const std::string& line = lines[f][i];
            const std::vector<std::string> commands = commandsOfLine(line, profile);
            const bool overridden = std::any_of(
                commands.begin(), commands.end(), [&sets, f](const std::string& command) {
                    for (size_t later = f + 1; later < sets.size(); ++later) {
                        if (sets[later].count(command))
                            return true;
                    }
                    return false;
                });
            if (overridden)
                continue;
            run.text += line + "\n";
            for (const std::string& command : commands) {
                if (seenHere.insert(command).second)
                    setAt[command] = {files[f].name, files[f].name.empty() ? 0 : int(i) + 1};
            }
        }
    }
    // An option comes from the first of its commands that a file sets; from the game's default
    // only when no file sets any.
    for (int option = 1; option <= kOptionCount; ++option) {
        std::optional<ValueOrigin> origin;
        for (const std::string& command : commandsOfOption(option, profile)) {
            const auto it = setAt.find(command);
            if (it == setAt.end())
                continue;
            if (!it->second.gameDefault()) {
                origin = it->second;
                break;
            }
            if (!origin)
                origin = it->second;
        }
        if (origin)
            run.origins[option] = *origin;
    }
    return run;
}

bool loadGameOptions(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs,
                     GameProfile profile, const GamePaths& paths) {
    buffer.load();
    bool ok = true;
    const GameRun run = runAsTheGame(readStartFiles(buffer, profile, paths, &dialogs, ok), profile);
    // A copy that is never written: the page shows what the game ends up with.
    ConfigBuffer merged(paths);
    merged.loadText(run.text);
    ok = readOptions(model, merged, dialogs, profile) && ok;
    // The game's default is in no file: nothing to keep as a file has it.
    for (const auto& [option, origin] : run.origins) {
        if (origin.gameDefault())
            model.release(option);
    }
    model.setOrigins(run.origins);
    return ok;
}

std::map<int, ValueOrigin> gameOrigins(const ConfigBuffer& buffer, GameProfile profile,
                                       const GamePaths& paths) {
    bool ok = true;
    return runAsTheGame(readStartFiles(buffer, profile, paths, nullptr, ok), profile).origins;
}

// One file a save may change: the config buffer for the file edited, a buffer of its own for
// the others.
struct OptionsSave::Target {
    std::string name;
    GamePaths paths;  // configFile is the file's name
    std::unique_ptr<ConfigBuffer> own;
    ConfigBuffer* buffer = nullptr;
    std::set<int> options;  // the options it takes
    std::set<int> leaving;  // options whose lines leave it: they last in another file
    bool exists = true;
    std::string before;     // the bytes read
    std::string untouched;  // what the buffer would write before the options went in
};

OptionsSave::OptionsSave(const OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs,
                         GameProfile profile, const GamePaths& paths)
    : m_model(model), m_buffer(buffer), m_dialogs(dialogs), m_profile(profile), m_paths(paths) {}

OptionsSave::~OptionsSave() = default;

bool OptionsSave::prepare() {
    m_targets.clear();
    std::set<int> all, archived, notArchived;
    for (int option = 1; option <= kOptionCount; ++option) {
        all.insert(option);
        (optionSpec(option).archived ? archived : notArchived).insert(option);
    }
    const auto add = [this](const std::string& name, std::set<int> options) -> Target& {
        auto target = std::make_unique<Target>();
        target->name = name;
        target->paths = m_paths;
        target->paths.configFile = name;
        target->options = std::move(options);
        m_targets.push_back(std::move(target));
        return *m_targets.back();
    };
    if (!editsConfigCfg(m_paths)) {
        add(m_paths.configFile, all);
    } else if (m_profile != GameProfile::Classic) {
        add(kUserConfig, all);
    } else {
        // Written before config.cfg loses the lines, so a failed write loses nothing.
        add(kAutoexecConfig, notArchived);
        add(m_paths.configFile, archived).leaving = notArchived;
    }
    for (const auto& target : m_targets) {
        if (!prepareTarget(*target))
            return false;
    }
    return true;
}

bool OptionsSave::prepareTarget(Target& target) {
    const bool edited = target.name == m_paths.configFile;
    const std::string path = target.paths.configPath();
    // A folder, a named pipe or a device in a file's place is never replaced by a file.
    if (Message refusal = notAFileMessage(path); !refusal.empty()) {
        m_dialogs.error(refusal);
        return false;
    }
    if (edited) {
        target.buffer = &m_buffer;
        if (nothingAt(path)) {
            // The user chose this file; it is gone. Made anew only when they say so.
            std::string folder = m_paths.gameDir;
            if (folder.size() > 1 && folder.back() == separator()[0])
                folder.pop_back();
            if (!m_dialogs.confirm(texts::kMissingCreate, {target.name, folder}))
                return false;
            target.exists = false;
            m_buffer.loadText("");
        } else if (!m_buffer.load()) {
            return false;  // only a file read in this run is written; the failure has been told
        }
    } else {
        target.own = std::make_unique<ConfigBuffer>(target.paths);
        target.buffer = target.own.get();
        const auto tell = [this](const Message& message) { m_dialogs.error(message); };
        target.own->setLoadFailureHandler(tell);
        target.own->setSaveFailureHandler(tell);
        target.own->setConflictHandler(ConfigBuffer::askingUser(m_dialogs));
        target.exists = fileExists(path);
        if (!target.exists) {
            target.own->loadText("");  // created by the first line written into it
        } else if (!target.own->load()) {
            return false;
        }
    }
    if (target.exists)
        readFileBytes(path, target.before);
    ConfigBuffer& buffer = *target.buffer;
    target.untouched = buffer.serialized();
    // The lines of options that last elsewhere go, where the user changed them: the game would
    // run them after the other file and undo the change. A line the game does not read stays.
    std::set<std::string> leavingCommands;
    for (const int option : target.leaving) {
        if (m_model.userChanged(option) && !m_model.isKept(option) && !m_leftAlone.count(option)) {
            for (std::string& command : commandsOfOption(option, m_profile, false))
                leavingCommands.insert(std::move(command));
        }
    }
    if (!leavingCommands.empty()) {
        buffer.dropLinesIf([&leavingCommands](const std::string& line) {
            return std::any_of(leavingCommands.begin(), leavingCommands.end(),
                               [&line](const std::string& command) {
                                   return ConfigBuffer::isLineOf(line, command);
                               });
        });
    }
    std::set<int> options;
    std::set_difference(target.options.begin(), target.options.end(), m_leftAlone.begin(),
                        m_leftAlone.end(), std::inserter(options, options.end()));
    changeOptions({m_model, m_profile, true, &options}, buffer);
    return true;
}

std::vector<FileEdit> OptionsSave::edits() const {
    std::vector<FileEdit> edits;
    for (const auto& target : m_targets) {
        std::string after = target->buffer->serialized();
        if (after != target->untouched)
            edits.push_back({target->name, target->before, std::move(after)});
    }
    return edits;
}

bool OptionsSave::write() {
    for (const auto& target : m_targets) {
        if (target->buffer->serialized() == target->untouched)
            continue;  // a file is rewritten only when one of its lines changes
        if (target->exists) {
            if (!target->buffer->save())
                return false;
            continue;
        }
        const std::string path = target->paths.configPath();
        Message error;
        if (!writeFileAtomic(path, target->buffer->serialized(), &error)) {
            m_dialogs.error(saveFailedMessage(path, error));
            return false;
        }
        if (target->buffer == &m_buffer)
            m_buffer.load();  // the config file made anew is the file edited from now on
    }
    return true;
}

bool saveGameOptions(const OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs,
                     GameProfile profile, const GamePaths& paths) {
    OptionsSave save(model, buffer, dialogs, profile, paths);
    return save.prepare() && save.write();
}

}  // namespace zephlin
