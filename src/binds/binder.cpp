#include "binds/binder.h"

#include <algorithm>
#include <map>

#include "base/config_buffer.h"
#include "base/console_line.h"
#include "base/session.h"
#include "binds/bind_options.h"
#include "binds/binds_texts.h"
#include "util/file_io.h"
#include "util/letter_case.h"

namespace zephlin {

GameProfile Binder::profile() const {
    return m_session.profile;
}

void Binder::refresh() {
    m_keys.reset();
    loadBinds();
}

void Binder::ensureAutoexec() {
    const std::string path = m_session.paths.inGameDir(kAutoexec);
    if (!fileExists(path))
        writeFileAtomic(path, kUnbindAll);
}

void Binder::loadBinds() {
    ConfigBuffer& buffer = m_session.buffer;
    // Saving back is only for a file just read, and only when loading emptied a line (a bind of
    // an empty key): visiting the page leaves an untouched file exactly as it is.
    if (buffer.load() && buffer.droppedOnLoad() && !buffer.save())
        return;
    // autoexec.cfg is created by the first binding written, not by a visit.
    const bool today = bindsInUserConfig();
    std::string autoexec;
    readFileBytes(m_session.paths.inGameDir(kAutoexec), autoexec);
    if (today) {
        // As the game runs the files: autoexec.cfg, then config.cfg (which starts with unbindall
        // as the game writes it), then userconfig.cfg.
        markAsTheGameRuns(splitConsoleLines(autoexec), kAutoexec);
        markAsTheGameRuns(buffer.lines(), m_session.paths.configFile);
    } else {
        for (const std::string& line : buffer.lines()) {
            if (const auto bind = parseBindLine(line))
                m_keys.mark(bind->key, bind->command);
        }
    }
    // What each bound alias runs, so that a key shows what it does rather than an alias name.
    // The game runs the config file first and autoexec.cfg after it: the later definition wins.
    std::map<std::string, std::string> scripts;
    auto collect = [&scripts](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (const auto alias = parseAliasLine(line))
                scripts[alias->name] = alias->script;
        }
    };
    if (today) {
        // Today's game runs autoexec.cfg first, then config.cfg, then (Xash3D) keyboard.cfg, then
        // userconfig.cfg.
        std::vector<std::vector<std::string>> later;
        for (const char* name : filesAfterConfig()) later.push_back(markGameFile(name));
        collect(splitConsoleLines(autoexec));
        collect(buffer.lines());
        for (const auto& lines : later) collect(lines);
    } else {
        collect(buffer.lines());
        collect(splitConsoleLines(autoexec));
    }
    m_keys.attachScripts(scripts);
}

std::vector<const char*> Binder::filesAfterConfig() const {
    if (profile() == GameProfile::Xash)
        return {kKeyboardConfig, kUserConfig};
    return {kUserConfig};
}

std::vector<std::string> Binder::markGameFile(const char* name) {
    // Read as it is: the key map only looks, and a missing file holds no bindings.
    std::string bytes;
    if (!readFileBytes(m_session.paths.inGameDir(name), bytes))
        return {};
    std::vector<std::string> lines = splitConsoleLines(bytes);
    markAsTheGameRuns(lines, name);
    return lines;
}

void Binder::markAsTheGameRuns(const std::vector<std::string>& lines, const std::string& file) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto command = parseGameBindCommand(lines[i]))
            m_keys.run(*command, {file, static_cast<int>(i) + 1});
    }
}

std::string Binder::aliasOf(const std::string& key) {
    return "Zephlin_" + (key == ";" ? std::string("SEMICOLON") : key);
}

bool Binder::editGameFile(const std::string& name, bool create,
                          const std::function<bool(ConfigBuffer&)>& edit) {
    const std::string path = m_session.paths.inGameDir(name);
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

Binder::ClickResult Binder::pressKey(int index) {
    if (index < 0 || index >= m_keys.size())
        return ClickResult::Ignored;
    KeyCell& cell = m_keys.cell(index);
    if (!cell.takesClicks())
        return ClickResult::Ignored;
    if (!cell.isBound())
        return ClickResult::OpenDialog;

    const bool asked =
        cell.script.empty()
            ? m_session.dialogs.confirm(texts::kDeleteBind, {cell.name, cell.command})
            : m_session.dialogs.confirm(texts::kDeleteScriptedBind,
                                        {cell.name, cell.command, cell.script});
    if (!asked) {
        return ClickResult::Kept;
    }
    if (!loadConfig())
        return ClickResult::Kept;
    const std::string name = bindName(cell.name);
    const std::string key = cell.name;
    // In 1.6 the key may be bound in either file, in the player's own spelling or the game's
    // (SEMICOLON for `;`); such a line would bind the key again at the next start.
    const auto bindsTheKey = [this, &name, &key](const std::string& line) {
        const auto command = parseGameBindCommand(line);
        return line.find(name) != std::string::npos ||
               (command && command->kind == GameBindCommand::Kind::Bind &&
                m_keys.cellName(command->key) == key);
    };
    if (bindsInUserConfig())
        m_session.buffer.dropLinesIf(bindsTheKey);
    else
        m_session.buffer.dropLines(name);
    if (!m_session.buffer.save())
        return ClickResult::Kept;
    if (bindsInUserConfig()) {
        bool ok = true;
        for (const char* file : filesAfterConfig()) {
            if (!editGameFile(file, false, [&bindsTheKey](ConfigBuffer& later) {
                    return later.dropLinesIf(bindsTheKey) > 0;
                }))
                ok = false;
        }
        // Whatever happened there, the buffer holds the config file again, as a deletion leaves it.
        loadConfig();
        if (!ok)
            return ClickResult::Kept;
    }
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
    if (bindsInUserConfig()) {
        if (!applySteamBinding(key, script))
            return false;
        options.clearPending();
        reportRemovedLines();
        return true;
    }

    if (!loadConfig())
        return false;
    buffer.change(bindName(key), aliasOf(key));
    if (!buffer.save())
        return false;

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

bool Binder::applySteamBinding(const std::string& key, const std::string& script) {
    // Both lines in the file the game never writes; it copies the live bind into config.cfg at
    // its exit, and userconfig.cfg, run after it, sets the same again.
    std::vector<RemovedLine> removed;
    const bool ok = editGameFile(kUserConfig, true, [&](ConfigBuffer& user) {
        // The buffer's lines are the file's lines, blank ones included, so their places are the
        // line numbers the user sees.
        const std::vector<std::string> before = user.lines();
        const std::string name = bindName(key);
        const auto isOurs = [&name](const std::string& line) {
            return ConfigBuffer::isLineOf(line, name);
        };
        const auto first = std::find_if(before.begin(), before.end(), isOurs);
        // Lines of the key after the bind line that change() writes in place: the game would
        // run them after it, and the user's choice would not last. An appended bind line is the
        // last of the file already.
        const auto isLater = [this, &key, &isOurs](const std::string& line) {
            return !isOurs(line) && bindsOrUnbinds(m_keys, line, key);
        };
        if (first != before.end()) {
            for (auto it = first + 1; it != before.end(); ++it) {
                if (isLater(*it))
                    removed.push_back(
                        {kUserConfig, static_cast<int>(it - before.begin()) + 1, *it});
            }
        }
        user.change("alias \"" + aliasOf(key) + "\"", script);
        user.change(bindName(key), aliasOf(key));
        if (!removed.empty()) {
            // Slots are visited in file order: what follows the first bind line of the key goes.
            bool seen = false;
            user.dropLinesIf([&](const std::string& line) {
                if (!seen) {
                    seen = isOurs(line);
                    return false;
                }
                return isLater(line);
            });
        }
        return true;
    });
    if (ok)
        m_removed = std::move(removed);
    return ok;
}

bool Binder::clearAllSteamBindings() {
    if (!m_session.dialogs.confirm(texts::kClearAllSteamBinds))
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
    if (!m_session.dialogs.confirm(texts::kClearAllBinds))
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
