#include "binds/binder.h"

#include <algorithm>
#include <map>

#include "base/config_buffer.h"
#include "base/console_line.h"
#include "base/session.h"
#include "binds/bind_description.h"
#include "binds/bind_options.h"
#include "binds/binds_texts.h"
#include "util/file_io.h"
#include "util/letter_case.h"
#include "util/numbers.h"

namespace zephlin {
namespace {

// Where the config file stands among the files the game runs: after autoexec.cfg.
constexpr size_t kConfigFileAt = 1;

}  // namespace

GameProfile Binder::profile() const {
    return m_session.profile;
}

void Binder::refresh() {
    m_keys.reset();
    loadBinds();
}

void Binder::ensureAutoexec() {
    const std::string path = m_session.paths.inGameDir(kAutoexec);
    if (!fileExists(path) && notAFileReason(path).empty())
        writeFileAtomic(path, kUnbindAll);
}

bool Binder::refusesNonFiles(const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
        if (Message refusal = notAFileMessage(m_session.paths.inGameDir(name)); !refusal.empty()) {
            m_session.dialogs.error(refusal);
            return true;
        }
    }
    return false;
}

void Binder::loadBinds() {
    ConfigBuffer& buffer = m_session.buffer;
    // Saving back is only for a file just read, and only when loading emptied a line (a bind of
    // an empty key): visiting the page leaves an untouched file exactly as it is.
    if (buffer.load() && buffer.droppedOnLoad() && !buffer.save())
        return;
    // autoexec.cfg is created by the first binding written, not by a visit.
    const std::vector<GameFile> files = gameFiles(buffer.lines());
    m_keys.runFiles(files);
    // What each bound alias runs, so that a key shows what it does rather than an alias name.
    // The files run in the same order, so the last definition wins.
    std::map<std::string, std::string> scripts;
    for (const GameFile& file : files) {
        for (const std::string& line : file.lines) {
            if (const auto alias = parseAliasLine(line))
                scripts[alias->name] = alias->script;
        }
    }
    m_keys.attachScripts(scripts);
}

std::vector<const char*> Binder::filesAfterConfig() const {
    switch (profile()) {
        case GameProfile::Classic:
            return {};
        case GameProfile::Xash:
            return {kKeyboardConfig, kUserConfig};
        case GameProfile::Steam:
            break;
    }
    return {kUserConfig};
}

std::vector<std::string> Binder::filesTheGameRuns() const {
    std::vector<std::string> names = {kAutoexec, m_session.paths.configFile};
    for (const char* name : filesAfterConfig()) names.emplace_back(name);
    return names;
}

std::vector<GameFile> Binder::gameFiles(std::vector<std::string> configLines) const {
    std::vector<GameFile> files;
    for (const std::string& name : filesTheGameRuns()) {
        GameFile& file = files.emplace_back(GameFile{name, {}});
        if (files.size() == kConfigFileAt + 1) {
            file.lines = std::move(configLines);
            continue;
        }
        // Read as it is: the key map only looks, and a missing file holds no bindings.
        std::string bytes;
        if (readFileBytes(m_session.paths.inGameDir(name), bytes))
            file.lines = splitConsoleLines(bytes);
    }
    return files;
}

std::string Binder::aliasOf(const std::string& key) {
    return "Zephlin_" + (key == ";" ? std::string("SEMICOLON") : key);
}

bool Binder::editGameFile(const std::string& name, bool create,
                          const std::function<bool(ConfigBuffer&)>& edit) {
    const std::string path = m_session.paths.inGameDir(name);
    if (refusesNonFiles({name}))
        return false;
    if (!fileExists(path)) {
        if (!create)
            return true;
        Message error;
        if (!writeFileAtomic(path, "", &error)) {
            m_session.dialogs.error(saveFailedMessage(path, error));
            return false;
        }
    }
    const std::string configName = m_session.paths.configFile;
    m_session.paths.configFile = name;
    ConfigBuffer& buffer = m_session.buffer;
    bool ok = buffer.load();
    if (ok && edit(buffer))
        ok = buffer.save();
    restoreConfigName(configName);
    return ok;
}

bool Binder::loadConfig() {
    return m_session.buffer.load();
}

bool Binder::deletionRemoves(const std::string& line, const std::string& key) const {
    // The key may be bound in the player's own spelling or the game's (SEMICOLON for `;`); such a
    // line would bind the key again at the next start.
    if (line.find(bindName(key)) != std::string::npos)
        return true;
    const auto command = parseGameBindCommand(line);
    return command && command->kind == GameBindCommand::Kind::Bind && !key.empty() &&
           m_keys.cellName(command->key) == key;
}

std::vector<Binder::RemovedLine> Binder::linesADeletionRemoves(const std::string& key) const {
    std::string config;
    readFileBytes(m_session.paths.configPath(), config);
    const std::vector<GameFile> files = gameFiles(splitConsoleLines(config));
    const auto without = [&](const GameFile& file) {
        GameFile kept{file.name, {}};
        for (const std::string& line : file.lines)
            kept.lines.push_back(deletionRemoves(line, key) ? std::string() : line);
        return kept;
    };
    // The config file and every file after it lose the key's lines. An earlier file loses them
    // only where the game would still bind the key from there (autoexec.cfg, when the config
    // file has no unbindall).
    std::vector<bool> cleaned(files.size(), false);
    for (size_t i = kConfigFileAt; i < files.size(); ++i) cleaned[i] = true;
    for (;;) {
        std::vector<GameFile> run;
        for (size_t i = 0; i < files.size(); ++i)
            run.push_back(cleaned[i] ? without(files[i]) : files[i]);
        KeyMap after;
        after.runFiles(run);
        const int cell = after.find(key);
        const LineOrigin origin = cell < 0 ? LineOrigin() : after.cell(cell).origin;
        const auto binding = std::find_if(files.begin(), files.end(), [&](const GameFile& file) {
            return origin.known() && file.name == origin.file;
        });
        if (binding == files.end() || cleaned[size_t(binding - files.begin())])
            break;
        cleaned[size_t(binding - files.begin())] = true;
    }
    std::vector<RemovedLine> removed;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!cleaned[i])
            continue;
        const std::vector<std::string>& lines = files[i].lines;
        for (size_t n = 0; n < lines.size(); ++n) {
            if (deletionRemoves(lines[n], key))
                removed.push_back({files[i].name, static_cast<int>(n) + 1, lines[n]});
        }
    }
    return removed;
}

Binder::ClickResult Binder::pressKey(int index) {
    if (index < 0 || index >= m_keys.size())
        return ClickResult::Ignored;
    KeyCell& cell = m_keys.cell(index);
    if (!cell.takesClicks())
        return ClickResult::Ignored;
    if (!cell.isBound())
        return ClickResult::OpenDialog;

    const std::string key = cell.name;
    const std::vector<RemovedLine> removed = linesADeletionRemoves(key);
    // The question names every line that goes besides the one the key map shows.
    std::string others;
    std::vector<std::string> files;
    for (const RemovedLine& line : removed) {
        if (std::find(files.begin(), files.end(), line.file) == files.end())
            files.push_back(line.file);
        if (line.file == cell.origin.file && line.line == cell.origin.line)
            continue;
        if (!others.empty())
            others += '\n';
        others += m_session.dialogs.texts()(texts::kRemovedLine,
                                            {line.file, std::to_string(line.line), line.text});
    }
    // A script the bind dialog made is said in words, its console text behind "details".
    const Message described = describeBinding(cell.script, profile());
    const MessageArg runs = described.empty() ? MessageArg(cell.script) : MessageArg(described);
    Message question;
    if (others.empty()) {
        question = cell.script.empty()
                       ? Message(texts::kDeleteBind, {cell.name, cell.command})
                       : Message(texts::kDeleteScriptedBind, {cell.name, cell.command, runs});
    } else {
        question =
            cell.script.empty()
                ? Message(texts::kDeleteBindAlso, {cell.name, cell.command, others})
                : Message(texts::kDeleteScriptedBindAlso, {cell.name, cell.command, runs, others});
    }
    const bool asked = described.empty()
                           ? m_session.dialogs.confirm(question)
                           : m_session.dialogs.confirmWithDetails(question, cell.script);
    if (!asked)
        return ClickResult::Kept;
    std::vector<std::string> touched = files;
    touched.push_back(m_session.paths.configFile);
    if (refusesNonFiles(touched))
        return ClickResult::Kept;
    // The config file first, and always, as a deletion has always written it: a failed load or
    // save stops here with every other file as it was.
    if (!loadConfig())
        return ClickResult::Kept;
    const auto dropKey = [this, &key](ConfigBuffer& file) {
        return file.dropLinesIf([this, &key](const std::string& line) {
            return deletionRemoves(line, key);
        }) > 0;
    };
    dropKey(m_session.buffer);
    if (!m_session.buffer.save())
        return ClickResult::Kept;
    const std::string configName = m_session.paths.configFile;
    bool ok = true;
    for (const std::string& file : files) {
        if (file != configName && !editGameFile(file, false, dropKey))
            ok = false;
    }
    // Whatever happened there, the buffer holds the config file again, as a deletion leaves it.
    loadConfig();
    if (!ok)
        return ClickResult::Kept;
    m_keys.unmark(index);
    return ClickResult::Deleted;
}

void Binder::reportRemovedLines() {
    if (m_removed.empty())
        return;
    Dialogs& dialogs = m_session.dialogs;
    std::string list;
    for (const RemovedLine& removed : m_removed) {
        if (!list.empty())
            list += '\n';
        list += dialogs.texts()(texts::kRemovedLine,
                                {removed.file, std::to_string(removed.line), removed.text});
    }
    dialogs.message(texts::kAlsoRemoved, {list});
}

void Binder::restoreConfigName(const std::string& before) {
    const std::string stored = readSetting(m_session.store, "file");
    // A store without the value would leave the path pointing at the folder itself.
    m_session.paths.configFile = stored.empty() ? before : stored;
}

bool Binder::applyBinding(BindOptions& options) {
    m_session.gameRunning.warnIfRunning(m_session.dialogs);
    m_removed.clear();
    const std::string key = options.key();
    const std::string script = options.composeScript();
    ConfigBuffer& buffer = m_session.buffer;
    // Both files are checked before either is written: a binding never half lands.
    if (refusesNonFiles(bindsInUserConfig()
                            ? std::vector<std::string>{kUserConfig}
                            : std::vector<std::string>{m_session.paths.configFile, kAutoexec}))
        return false;
    if (bindsInUserConfig()) {
        if (!applySteamBinding(key, script))
            return false;
        options.clearPending();
        reportRemovedLines();
        return true;
    }

    if (!loadConfig())
        return false;
    // The config file is the last file the classic game runs: its own later lines of the key are
    // all that could undo the binding.
    std::vector<RemovedLine> removed = writeLastingBind(buffer, m_session.paths.configFile, key);
    if (!buffer.save())
        return false;
    m_removed = std::move(removed);
    // The lines are gone whatever happens to the alias: the user hears of them either way.
    reportRemovedLines();

    const std::string configName = m_session.paths.configFile;
    m_session.paths.configFile = kAutoexec;
    // A missing autoexec.cfg is created first, so a failed load never leaves the config file's
    // lines in the buffer to be saved under the other name.
    ensureAutoexec();
    bool ok = buffer.load();
    if (ok) {
        buffer.change("alias \"" + aliasOf(key) + "\"", script);
        ok = buffer.save();
    }
    restoreConfigName(configName);
    if (!ok)
        return false;

    options.clearPending();
    return true;
}

std::vector<Binder::RemovedLine> Binder::writeLastingBind(ConfigBuffer& file,
                                                          const std::string& fileName,
                                                          const std::string& key) const {
    // The buffer's lines are the file's lines, blank ones included, so their places are the line
    // numbers the user sees.
    const std::vector<std::string> before = file.lines();
    const std::string name = bindName(key);
    const auto isOurs = [&name](const std::string& line) {
        return ConfigBuffer::isLineOf(line, name);
    };
    const auto first = std::find_if(before.begin(), before.end(), isOurs);
    // Lines of the key after the bind line that change() writes in place: the game would run them
    // after it, and the user's choice would not last. An appended bind line is the last of the
    // file already.
    const auto isLater = [this, &key, &isOurs](const std::string& line) {
        return !isOurs(line) && bindsOrUnbinds(m_keys, line, key);
    };
    std::vector<RemovedLine> removed;
    if (first != before.end()) {
        for (auto it = first + 1; it != before.end(); ++it) {
            if (isLater(*it))
                removed.push_back({fileName, static_cast<int>(it - before.begin()) + 1, *it});
        }
    }
    file.change(name, aliasOf(key));
    if (!removed.empty()) {
        // Slots are visited in file order: what follows the first bind line of the key goes.
        bool seen = false;
        file.dropLinesIf([&](const std::string& line) {
            if (!seen) {
                seen = isOurs(line);
                return false;
            }
            return isLater(line);
        });
    }
    return removed;
}

bool Binder::applySteamBinding(const std::string& key, const std::string& script) {
    // Both lines in the file the game never writes; it copies the live bind into config.cfg at
    // its exit, and userconfig.cfg, run after it, sets the same again.
    std::vector<RemovedLine> removed;
    const bool ok = editGameFile(kUserConfig, true, [&](ConfigBuffer& user) {
        user.change("alias \"" + aliasOf(key) + "\"", script);
        removed = writeLastingBind(user, kUserConfig, key);
        return true;
    });
    if (ok)
        m_removed = std::move(removed);
    return ok;
}

bool Binder::confirmClearAll(const std::vector<std::string>& files) {
    std::vector<MessageArg> names(files.begin(), files.end());
    return m_session.dialogs.confirm(texts::kClearAllBinds, {listOf(names)});
}

bool Binder::clearAllSteamBindings() {
    std::vector<std::string> named = {m_session.paths.configFile};
    for (const char* name : filesAfterConfig()) named.emplace_back(name);
    named.emplace_back(kAutoexec);
    if (!confirmClearAll(named) || refusesNonFiles(named))
        return false;
    const auto dropZephlinLines = [](ConfigBuffer& file) {
        return file.dropLinesIf(isZephlinLine) > 0;
    };
    // The config file first: a failed load stops here with every file as it was.
    if (!loadConfig())
        return false;
    if (dropZephlinLines(m_session.buffer) && !m_session.buffer.save())
        return false;
    // Aliases an earlier classic run left in autoexec.cfg go too; its other lines stay.
    bool ok = true;
    std::vector<const char*> files = filesAfterConfig();
    files.push_back(kAutoexec);
    for (const char* name : files) {
        if (!editGameFile(name, false, dropZephlinLines))
            ok = false;
    }
    loadConfig();  // the buffer ends holding the config file, as after the classic Clear all
    return ok;
}

bool Binder::isZephlinBind(const std::string& line) {
    const std::vector<std::string> tokens = consoleTokens(line);
    return tokens.size() >= 3 && tokens[0] == "bind" && tokens[2].rfind("Zephlin_", 0) == 0;
}

bool Binder::isZephlinAlias(const std::string& line) {
    const std::vector<std::string> tokens = consoleTokens(line);
    return tokens.size() >= 2 && tokens[0] == "alias" && tokens[1].rfind("Zephlin_", 0) == 0;
}

bool Binder::clearAllBindings() {
    if (bindsInUserConfig())
        return clearAllSteamBindings();
    if (!confirmClearAll({m_session.paths.configFile, kAutoexec}) ||
        refusesNonFiles({m_session.paths.configFile, kAutoexec}))
        return false;
    ConfigBuffer& buffer = m_session.buffer;
    // The config file first: a failed load stops here with both files as they were, and a bind
    // line never outlives its alias.
    if (!loadConfig())
        return false;
    if (buffer.dropLinesIf(isZephlinBind) > 0 && !buffer.save())
        return false;
    // Only Zephlin's own aliases leave autoexec.cfg; the user's lines there stay.
    if (!fileExists(m_session.paths.inGameDir(kAutoexec)))
        return true;
    const std::string configName = m_session.paths.configFile;
    m_session.paths.configFile = kAutoexec;
    bool ok = buffer.load();
    if (ok && buffer.dropLinesIf(isZephlinAlias) > 0)
        ok = buffer.save();
    restoreConfigName(configName);
    return ok;
}

}  // namespace zephlin
