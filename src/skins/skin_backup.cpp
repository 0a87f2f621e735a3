#include "skins/skin_backup.h"

#include <filesystem>
#include <system_error>

#include "skins/skins_texts.h"
#include "util/file_io.h"

namespace fs = std::filesystem;

namespace zephlin {

// The copies of one operation, waiting to reach the disk together.
class SkinBackup::Batch {
  public:
    std::vector<std::unique_ptr<AtomicFileWriter>> writers;

    // Makes the copies durable and renames each over its target; returns the targets replaced.
    std::vector<std::string> commit() {
        std::vector<const AtomicFileWriter*> all;
        for (const auto& w : writers) all.push_back(w.get());
        std::vector<std::string> replaced;
        if (!syncTempFiles(all, nullptr))
            return replaced;  // the writers remove their temporary files
        for (const auto& w : writers) {
            if (w->publish())
                replaced.push_back(fromPath(w->target()));
        }
        writers.clear();
        return replaced;
    }
};

SkinBackup::SkinBackup(SettingsStore& store, const GamePaths& paths,
                       std::function<void(int)> progress)
    : m_store(store), m_paths(paths), m_onProgress(std::move(progress)) {}

void SkinBackup::inBatch(const std::function<void()>& body) {
    if (m_batch) {  // part of a larger operation
        body();
        return;
    }
    Batch batch;
    m_batch = &batch;
    m_report = Report{};
    body();
    m_batch = nullptr;
    m_report.replaced = batch.commit();
    m_report.cancelled = cancelled();
}

void SkinBackup::copyFile(const std::string& source, const std::string& target) {
    if (cancelled())
        return;
    // A missing source, a folder or read-only file in the way: passed over without a word.
    if (!fileExists(source) || !replaceRefusal(target).empty())
        return;
    auto writer = std::make_unique<AtomicFileWriter>(target);
    if (writer->open() && writer->copyFrom(source) && writer->close(false)) {
        if (m_batch)
            m_batch->writers.push_back(std::move(writer));
    }
    if (m_onFile)
        m_onFile(target);
}

bool SkinBackup::hasBackup() const {
    GamePaths paths;
    paths.programDir = m_paths.programDir;
    for (const auto* list : {&primaryModels(), &secondaryModels()}) {
        for (const ModelName& m : *list) {
            for (const auto& copy : modelBackupFiles(m.name, ModelKind::Weapon))
                if (fileExists(paths.inProgramDir(copy)))
                    return true;
        }
    }
    for (const ModelName& m : playerModels())
        for (const auto& copy : modelBackupFiles(m.name, ModelKind::Player))
            if (fileExists(paths.inProgramDir(copy)))
                return true;
    for (const ModelName& m : hostageModels())
        for (const auto& copy : modelBackupFiles(m.name, ModelKind::Hostage))
            if (fileExists(paths.inProgramDir(copy)))
                return true;
    return false;
}

int SkinBackup::fileCount() {
    return int((primaryModels().size() + secondaryModels().size()) * 4 + playerModels().size() +
               hostageModels().size());
}

void SkinBackup::setProgress(int value) {
    m_progress = value;
    if (m_onProgress)
        m_onProgress(value);
}

GamePaths SkinBackup::currentPaths() const {
    GamePaths paths;
    paths.programDir = m_paths.programDir;
    paths.gameDir = m_gameDir ? m_gameDir() : readSetting(m_store, "dir");
    return paths;
}

void SkinBackup::backupModel(const std::string& name, ModelKind kind) {
    const GamePaths paths = currentPaths();
    // A backup reported as made must exist: make the folder when it is missing.
    std::error_code ec;
    fs::create_directories(toPath(paths.inProgramDir(kBackupFolder)), ec);
    const auto game = modelGameFiles(name, kind);
    const auto copies = modelBackupFiles(name, kind);
    inBatch([&] {
        for (size_t i = 0; i < game.size(); ++i)
            copyFile(paths.inGameDir(game[i]), paths.inProgramDir(copies[i]));
    });
}

void SkinBackup::backUpWeapon(const std::string& name) {
    backupModel(name, ModelKind::Weapon);
}
void SkinBackup::backUpPlayer(const std::string& name) {
    backupModel(name, ModelKind::Player);
}
void SkinBackup::backUpHostage(const std::string& name) {
    backupModel(name, ModelKind::Hostage);
}

void SkinBackup::backUpAll() {
    inBatch([this] {
        for (const ModelName& m : primaryModels()) {
            if (cancelled())
                return;
            backUpWeapon(m.name);
            advance(3);
        }
        for (const ModelName& m : secondaryModels()) {
            if (cancelled())
                return;
            advance(2);
            backUpWeapon(m.name);
        }
        for (const ModelName& m : playerModels()) {
            if (cancelled())
                return;
            advance(3);
            backUpPlayer(m.name);
        }
        for (const ModelName& m : hostageModels()) {
            if (cancelled())
                return;
            setProgress(100);
            backUpHostage(m.name);
        }
    });
}

void SkinBackup::restoreModel(const std::string& name, int kind) {
    if (kind < 1 || kind > 3)
        return;
    const ModelKind k = static_cast<ModelKind>(kind);
    const GamePaths paths = currentPaths();
    const auto game = modelGameFiles(name, k);
    const auto copies = modelBackupFiles(name, k);
    // A missing player folder is not created: the copy of that file is passed over.
    inBatch([&] {
        for (size_t i = 0; i < game.size(); ++i)
            copyFile(paths.inProgramDir(copies[i]), paths.inGameDir(game[i]));
    });
}

void SkinBackup::restoreAll() {
    inBatch([this] {
        setProgress(0);
        for (const ModelName& m : primaryModels()) {
            if (cancelled())
                return;
            restoreModel(m.name, 1);
            advance(3);
        }
        for (const ModelName& m : secondaryModels()) {
            if (cancelled())
                return;
            restoreModel(m.name, 1);
            advance(2);
        }
        for (const ModelName& m : playerModels()) {
            if (cancelled())
                return;
            restoreModel(m.name, 2);
            advance(3);
        }
        for (const ModelName& m : hostageModels()) {
            if (cancelled())
                return;
            restoreModel(m.name, 3);
            setProgress(100);
        }
    });
}

void SkinBackup::restoreTicked(std::vector<bool>& prima, std::vector<bool>& seco,
                               std::vector<bool>& playa) {
    auto run = [this](std::vector<bool>& ticks, size_t first, const std::vector<ModelName>& list,
                      int kind) {
        for (size_t i = 0; i < list.size() && first + i < ticks.size(); ++i) {
            if (ticks[first + i] && !cancelled()) {
                restoreModel(list[i].name, kind);
                ticks[first + i] = false;
            }
        }
    };
    inBatch([&] {
        run(prima, 0, primaryModels(), 1);
        run(seco, 0, secondaryModels(), 1);
        run(playa, 0, playerModels(), 2);
        run(playa, playerModels().size(), hostageModels(), 3);
    });
}

void SkinBackup::backupFromZero() {
    setProgress(0);
    backUpAll();
}

void SkinBackup::backupAsDefaults() {
    backupFromZero();
    writeSetting(m_store, "backup", "1");
}

bool restoreControlsEnabled(const std::string& backupSetting) {
    return backupSetting != "2";
}

void offerFirstRunBackup(SettingsStore& store, const std::function<bool(const Message&)>& ask,
                         const std::function<void()>& backup) {
    // A newcomer has no value at all: for them the offer is as new as for "0".
    const std::string value = readSetting(store, "backup");
    if (value != "0" && !value.empty())
        return;
    if (ask(Message(texts::kBackupQuestion))) {
        backup();
        writeSetting(store, "backup", "1");
    } else {
        writeSetting(store, "backup", "2");
    }
}

}  // namespace zephlin
