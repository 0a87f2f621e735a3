#include "skins/skin_backup.h"

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <system_error>

#include "skins/skins_texts.h"
#include "skins/zip_installer.h"
#include "util/file_io.h"
#include "util/numbers.h"
#include "util/sha256.h"

namespace fs = std::filesystem;

namespace zephlin {

namespace {

// The bar step that sets the bar to 100 instead of advancing it.
constexpr int kBarToEnd = -1;

// The 38 models in the order every operation walks them: each list with the kind of its models,
// how the bar moves per model, and the Default page's check list that shows it (the players'
// list ends with the hostages).
struct ModelList {
    const std::vector<ModelName>& (*names)();
    ModelKind kind;
    int barStep;  // added per model, or kBarToEnd
    // A backup moves the bar before the model's copies, except for the primary weapons; a
    // restore always after.
    bool backupMovesBarFirst;
    std::size_t tickList;  // 0 primary weapons, 1 secondary weapons, 2 players and hostages
};

const ModelList kModelLists[] = {
    {primaryModels, ModelKind::Weapon, 3, false, 0},
    {secondaryModels, ModelKind::Weapon, 2, true, 1},
    {playerModels, ModelKind::Player, 3, true, 2},
    {hostageModels, ModelKind::Hostage, kBarToEnd, true, 2},
};

}  // namespace

// The copies of one operation, waiting to reach the disk together. They are staged below the
// folder they go to (the game's or the program's), and the staging goes with the batch.
class SkinBackup::Batch {
  public:
    // Before the writers: the staging folders outlast every writer that uses them.
    std::map<std::string, std::unique_ptr<StagingArea>> staging;
    std::vector<std::unique_ptr<AtomicFileWriter>> writers;
    std::vector<std::string> places;  // of each writer, below the game folder (or empty)

    std::string stagingFor(const std::string& root, const std::string& target) {
        auto& area = staging[root];
        if (!area)
            area = std::make_unique<StagingArea>(root);
        return area->folderFor(target);
    }

    // Makes the copies durable and renames each over its target; returns the targets replaced.
    // A journal hears of the files below the game folder first, and may refuse them all.
    std::vector<std::string> commit(InstallJournal* journal, Message& refused) {
        std::vector<const AtomicFileWriter*> all;
        for (const auto& w : writers) all.push_back(w.get());
        std::vector<std::string> replaced;
        if (!syncTempFiles(all, nullptr))
            return replaced;  // the writers remove their temporary files
        std::vector<std::pair<std::string, std::string>> told;
        if (journal) {
            for (size_t i = 0; i < writers.size(); ++i)
                if (!places[i].empty())
                    told.emplace_back(places[i], fileDigest(fromPath(writers[i]->tempPath())));
            if (!told.empty() && !journal->beforePublish(told, refused)) {
                writers.clear();
                return replaced;
            }
        }
        std::vector<std::string> published;
        for (size_t i = 0; i < writers.size(); ++i) {
            if (writers[i]->publish()) {
                replaced.push_back(fromPath(writers[i]->target()));
                if (!places[i].empty())
                    published.push_back(places[i]);
            }
        }
        if (!told.empty())
            journal->afterPublish(published);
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
    m_report.replaced = batch.commit(m_journal, m_report.refused);
    m_report.cancelled = cancelled();
}

void SkinBackup::copyFile(const std::string& source, const std::string& target,
                          const std::string& root, const std::string& place) {
    if (cancelled())
        return;
    // A missing source, a folder or read-only file in the way: passed over without a word.
    if (!fileExists(source) || !replaceRefusal(target).empty())
        return;
    std::error_code ec;
    // A missing folder is passed over too; one that is there gets the copy by way of the
    // operation's staging folder.
    const std::string staging = m_batch && fs::is_directory(toPath(target).parent_path(), ec)
                                    ? m_batch->stagingFor(root, target)
                                    : std::string();
    auto writer = std::make_unique<AtomicFileWriter>(target, staging);
    if (!staging.empty() && writer->open() && writer->copyFrom(source) && writer->close(false)) {
        m_batch->writers.push_back(std::move(writer));
        m_batch->places.push_back(place);
    }
    if (m_onFile)
        m_onFile(target);
}

bool SkinBackup::hasBackup() const {
    GamePaths paths;
    paths.programDir = m_paths.programDir;
    for (const ModelList& list : kModelLists) {
        for (const ModelName& m : list.names()) {
            for (const auto& copy : modelBackupFiles(m.name, list.kind))
                if (fileExists(paths.inProgramDir(copy)))
                    return true;
        }
    }
    return false;
}

int SkinBackup::fileCount() {
    std::size_t count = 0;
    for (const ModelList& list : kModelLists)
        for (const ModelName& m : list.names()) count += modelGameFiles(m.name, list.kind).size();
    return int(count);
}

std::uint64_t SkinBackup::backupBytes() const {
    const GamePaths paths = currentPaths();
    std::uint64_t total = 0;
    for (const ModelList& list : kModelLists) {
        for (const ModelName& m : list.names()) {
            for (const auto& file : modelGameFiles(m.name, list.kind)) {
                std::error_code ec;
                const auto size = fs::file_size(toPath(paths.inGameDir(file)), ec);
                if (!ec)
                    total += size;
            }
        }
    }
    return total;
}

void SkinBackup::moveBar(int step) {
    if (step == kBarToEnd)
        setProgress(100);
    else
        advance(step);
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
            copyFile(paths.inGameDir(game[i]), paths.inProgramDir(copies[i]), paths.programDir);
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
        for (const ModelList& list : kModelLists) {
            for (const ModelName& m : list.names()) {
                if (cancelled())
                    return;
                if (list.backupMovesBarFirst)
                    moveBar(list.barStep);
                backupModel(m.name, list.kind);
                if (!list.backupMovesBarFirst)
                    moveBar(list.barStep);
            }
        }
    });
}

void SkinBackup::restoreModel(const std::string& name, ModelKind kind) {
    const GamePaths paths = currentPaths();
    const auto game = modelGameFiles(name, kind);
    const auto copies = modelBackupFiles(name, kind);
    // A missing player folder is not created: the copy of that file is passed over.
    inBatch([&] {
        for (size_t i = 0; i < game.size(); ++i)
            copyFile(paths.inProgramDir(copies[i]), paths.inGameDir(game[i]), paths.gameDir,
                     nativeRelative(game[i]));
    });
}

void SkinBackup::restoreAll() {
    inBatch([this] {
        setProgress(0);
        for (const ModelList& list : kModelLists) {
            for (const ModelName& m : list.names()) {
                if (cancelled())
                    return;
                restoreModel(m.name, list.kind);
                moveBar(list.barStep);
            }
        }
    });
}

void SkinBackup::restoreTicked(std::vector<bool>& primaryTicks, std::vector<bool>& secondaryTicks,
                               std::vector<bool>& playerTicks) {
    std::vector<bool>* const ticksOf[] = {&primaryTicks, &secondaryTicks, &playerTicks};
    std::size_t nextRow[std::size(ticksOf)] = {};
    inBatch([&] {
        for (const ModelList& list : kModelLists) {
            std::vector<bool>& ticks = *ticksOf[list.tickList];
            for (const ModelName& m : list.names()) {
                const std::size_t row = nextRow[list.tickList]++;
                if (row < ticks.size() && ticks[row] && !cancelled()) {
                    restoreModel(m.name, list.kind);
                    ticks[row] = false;
                }
            }
        }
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
                         const std::function<void()>& backup, std::uint64_t bytes) {
    // A newcomer has no value at all: for them the offer is as new as for "0".
    const std::string value = readSetting(store, "backup");
    if (value != "0" && !value.empty())
        return;
    if (ask(Message(texts::kBackupQuestion, {byteSize(bytes)}))) {
        backup();
        writeSetting(store, "backup", "1");
    } else {
        writeSetting(store, "backup", "2");
    }
}

}  // namespace zephlin
