/*
 * Works out which installation the files of each model come from, and leads the user through
 * taking skins out, restoring the defaults and replacing files. The finding rests on lastWriter:
 * the newest finished installation that wrote a place is the one whose digest the file there is
 * compared with. A removal goes from a plan through the questions to InstallRecord::remove, and
 * where several are taken out the newest goes first, because each gives back the bytes it found.
 * Questions come back as the position of the chosen answer, so the order of the choices and the
 * tests on the answer belong together.
 */
#include "skins/installed_skins.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>

#include "base/base_texts.h"
#include "base/dialogs.h"
#include "skins/install_texts.h"
#include "skins/skin_backup.h"
#include "skins/skins_texts.h"
#include "util/file_io.h"
#include "util/letter_case.h"
#include "util/sha256.h"

namespace zephlin {

namespace {

using Install = InstallRecord::Install;

// Places name the same file: on Windows letter case does not tell files apart.
bool samePlace(const std::string& a, const std::string& b) {
#ifdef _WIN32
    return equalsIgnoringCase(a, b);
#else
    return a == b;
#endif
}

// The newest finished installation that wrote place, with its entry for it.
const Install* lastWriter(const InstallRecord& record, const std::string& place,
                          const InstallRecord::File** file) {
    // Walks from the back, which relies on the record keeping its newest installation last.
    const auto& installs = record.installs();
    for (auto it = installs.rbegin(); it != installs.rend(); ++it) {
        // One still under way or half removed does not say reliably what the file holds.
        if (it->stage != InstallRecord::Stage::Installed)
            continue;
        for (const InstallRecord::File& f : it->files)
            if (samePlace(f.place, place)) {
                *file = &f;
                // Both this pointer and *file point into the record, so they must not be used
                // after it changes. When nothing is found, *file is left untouched.
                return &*it;
            }
    }
    return nullptr;
}

bool isRestore(const Install& install) {
    return install.skin == InstallRecord::kRestoreName;
}

// How an installation is named to the user.
MessageArg shownName(const Install& install) {
    if (isRestore(install))
        return Message(texts::kRestoredDefaultsName);
    return install.skin;
}

// Whether two files differ, without reading them whole when their sizes already tell.
bool differ(const std::string& a, const std::string& b) {
    std::error_code ec1, ec2;
    const auto sizeA = std::filesystem::file_size(toPath(a), ec1);
    const auto sizeB = std::filesystem::file_size(toPath(b), ec2);
    // A size that cannot be read on one side counts as a difference; when neither can be read, the
    // two count as the same.
    if (ec1 || ec2)
        return bool(ec1) != bool(ec2);
    // The digests, which need the whole contents, are worked out only when the sizes are equal.
    return sizeA != sizeB || fileDigest(a) != fileDigest(b);
}

// Notes into model what the record and the file at place say.
void lookAtFile(InstalledModel& model, const InstallRecord& record, const std::string& place,
                const std::string& backupCopy) {
    // Called once for each place of a model, so the findings add up: one changed file marks the
    // whole model, and an installation that wrote three of its files is still listed as one
    // holder.
    const std::string path = record.pathOf(place);
    const InstallRecord::File* file = nullptr;
    if (const Install* writer = lastWriter(record, place, &file)) {
        // A changed file does not make its writer a holder. If that was the installation's only
        // file of the model, the model is left with no skin to uninstall.
        if (fileDigest(path) != file->written) {
            model.changedOutside = true;
        } else if (std::none_of(
                       model.holders.begin(), model.holders.end(),
                       [&](const InstalledModel::Holder& h) { return h.id == writer->id; })) {
            model.holders.push_back({writer->id, writer->skin, writer->time, isRestore(*writer)});
        }
    } else if (!backupCopy.empty() && fileExists(backupCopy) && fileExists(path) &&
               differ(path, backupCopy)) {
        // No installation wrote the file, yet it is not the backed-up default either. Without a
        // backup copy to compare with, the file passes as the default.
        model.changedOutside = true;
    }
    // The first existing place supplies the picture, so the order of the places decides which file
    // is drawn.
    if (model.picture.empty() && fileExists(path))
        model.picture = path;
}

void sortHolders(InstalledModel& model) {
    std::sort(model.holders.begin(), model.holders.end(),
              [](const InstalledModel::Holder& a, const InstalledModel::Holder& b) {
                  // Ids serve as age here: a higher one is a newer installation.
                  return a.id > b.id;
              });
}

// The installations that replaced files of id since, newest first.
std::vector<std::uint64_t> coveringInstalls(const InstallRecord::RemovalPlan& plan) {
    // One installation may cover several files, so its id is kept once: 5, 7, 5 gives 7, 5.
    std::vector<std::uint64_t> ids;
    for (const auto& covered : plan.coveredByLater)
        if (std::find(ids.begin(), ids.end(), covered.second) == ids.end())
            ids.push_back(covered.second);
    // Sorting upwards through reverse iterators leaves the vector in falling order.
    std::sort(ids.rbegin(), ids.rend());
    return ids;
}

// Asks about files changed since they were installed: 0 put them back, 1 leave them, nothing
// when the user cancelled.
std::optional<int> askAboutChanged(const Message& question, const std::vector<std::string>& places,
                                   Dialogs& dialogs) {
    // With nothing changed there is nothing to ask; "leave them" is the answer that overwrites no
    // file.
    if (places.empty())
        return 1;
    const auto answer = dialogs.chooseOverList(
        question, {places.begin(), places.end()},
        {Message(texts::kPutBack), Message(texts::kLeaveChanged), Message(texts::kWorkCancel)});
    // A closed dialog counts as a cancel, the third choice.
    if (!answer || *answer == 2)
        return std::nullopt;
    return answer;
}

// "ak47_3 (installed 2026-12-15)"
Message holderStatus(const InstalledModel::Holder& h) {
    return h.restore ? Message(texts::kRestoredOn, {localDate(h.time)})
                     : Message(texts::kInstalledOn, {h.skin, localDate(h.time)});
}

}  // namespace

// Lists the holders in their order, newest first once sorted, and the outside change last. A model
// can have both, when one file still holds a skin and another was changed.
Message InstalledModel::status() const {
    std::vector<Message> parts;
    for (const Holder& h : holders) parts.push_back(holderStatus(h));
    if (changedOutside)
        parts.push_back(Message(texts::kChangedOutside));
    if (parts.empty())
        return Message(texts::kModelDefault);
    Message all = parts.front();
    // Nests the message so far as %1 of the next one, which leaves the translation of all parts to
    // the moment the whole is shown.
    for (size_t i = 1; i < parts.size(); ++i) all = Message(texts::kStatusList, {all, parts[i]});
    return all;
}

MessageArg InstalledModel::caption() const {
    // A model outside the catalogue is called by its place. A known one uses its translatable
    // words if it has them, otherwise its fixed caption.
    if (!known)
        return name;
    if (known->words)
        return Message(*known->words);
    return std::string(known->caption);
}

// Builds the rows in three steps: the catalogue's models with their own files, then recorded model
// files that belong to no row yet, and last a look at those extra files. Catalogue rows come first
// and keep their positions, which the last step depends on.
std::vector<InstalledModel> installedModels(const GamePaths& paths, const InstallRecord& record) {
    std::vector<InstalledModel> models;
    const std::pair<const std::vector<ModelName>& (*)(), ModelKind> lists[] = {
        {primaryModels, ModelKind::Weapon},
        {secondaryModels, ModelKind::Weapon},
        {playerModels, ModelKind::Player},
        {hostageModels, ModelKind::Hostage}};
    for (const auto& [names, kind] : lists) {
        for (const ModelName& m : names()) {
            InstalledModel model;
            // Keeps a pointer into the catalogue's list, so that list has to outlive the returned
            // models.
            model.known = &m;
            model.kind = kind;
            model.name = m.name;
            const auto files = modelGameFiles(m.name, kind);
            const auto copies = modelBackupFiles(m.name, kind);
            // files and copies are walked with one index: copies[i] must be the backup of
            // files[i], and there must be at least as many copies as files.
            for (size_t i = 0; i < files.size(); ++i) {
                model.places.push_back(recordedPlace(nativeRelative(files[i])));
                lookAtFile(model, record, model.places.back(), paths.inProgramDir(copies[i]));
            }
            models.push_back(std::move(model));
        }
    }
    // Rows below this index come from the catalogue, those from it on are added below.
    const size_t known = models.size();

    // The model files of installations that the catalogue does not know. A companion file of
    // pictures ("arcticT.mdl") belongs to the model beside it.
    const auto rowOf = [&](const std::string& place) -> InstalledModel* {
        // The pointer returned is good only until a row is added, since push_back may move the
        // rows. That is why it is looked up afresh for each file.
        for (InstalledModel& model : models)
            for (const std::string& p : model.places)
                if (samePlace(p, place))
                    return &model;
        return nullptr;
    };
    for (const Install& install : record.installs()) {
        if (install.stage != InstallRecord::Stage::Installed)
            continue;
        for (const InstallRecord::File& file : install.files) {
            // A file already in a row is skipped, so one written by several installations is added
            // once.
            if (!endsWithIgnoringCase(file.place, ".mdl") || rowOf(file.place))
                continue;
            const std::string& place = file.place;
            InstalledModel* owner = nullptr;
            // For "arcticT.mdl" the last 5 characters are cut and ".mdl" is added, which looks for
            // "arctic.mdl". The capital T has to match exactly. When that model has no row at this
            // point, the file gets one of its own.
            if (place.size() > 5 && place.compare(place.size() - 5, 5, "T.mdl") == 0)
                owner = rowOf(place.substr(0, place.size() - 5) + ".mdl");
            if (!owner) {
                models.push_back({});
                owner = &models.back();
                owner->name = place;
            }
            owner->places.push_back(place);
        }
    }
    // The extra files are looked at once the rows are settled.
    for (size_t i = 0; i < models.size(); ++i) {
        InstalledModel& model = models[i];
        // The catalogue's files were looked at in the first step, so a known model with 3 of them
        // and one companion starts at place 3. An added row starts at 0. These extra files have no
        // backup copy to compare with, hence the empty one.
        const size_t first = i < known ? modelGameFiles(model.name, model.kind).size() : 0;
        for (size_t p = first; p < model.places.size(); ++p)
            lookAtFile(model, record, model.places[p], {});
        sortHolders(model);
    }
    return models;
}

std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Gives the day in the computer's time zone, which near midnight can differ from the UTC day. A
// time that cannot be converted gives an empty text.
std::string localDate(std::int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm parts{};
#ifdef _WIN32
    // Windows takes the result first and reports failure by a number other than 0; localtime_r
    // below takes the time first and returns null.
    if (localtime_s(&parts, &t) != 0)
        return {};
#else
    if (!localtime_r(&t, &parts))
        return {};
#endif
    // A date such as 2026-12-15 needs 10 characters and the closing zero, so 16 leave room.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

// Plans the removal, settles what later installations cover, asks about changed files and then
// removes. False means that this installation was not taken out, though later ones may have been
// by then.
bool uninstallSkin(InstallRecord& record, std::uint64_t id, Dialogs& dialogs) {
    const Install* install = record.find(id);
    if (!install)
        return false;
    // The name and the closing text are made now, because install points into the record and may
    // dangle once a later installation or this one has left it.
    const MessageArg name = shownName(*install);
    const Message done =
        isRestore(*install) ? Message(texts::kRestoreTakenOut) : Message(texts::kTakenOut, {name});
    InstallRecord::RemovalPlan plan = record.planRemoval(id);
    if (!plan.coveredByLater.empty()) {
        std::vector<MessageArg> lines;
        // The result of find is used unchecked, which relies on the plan naming installations that
        // are still in the record.
        for (const auto& [place, later] : plan.coveredByLater)
            lines.push_back(Message(texts::kFileFrom, {place, shownName(*record.find(later))}));
        const auto answer =
            dialogs.chooseOverList(Message(texts::kCoveredQuestion, {name}), lines,
                                   {Message(texts::kTakeOutLaterFirst),
                                    Message(texts::kKeepLaterFiles), Message(texts::kWorkCancel)});
        if (!answer || *answer == 2)
            return false;
        // On "keep their files" the plan goes on as it is, and remove leaves the covered files
        // alone.
        if (*answer == 0) {
            // Newest first, each with its own questions. With 5 and 7 covering files, 7 goes
            // before 5. The check with find keeps an id that a nested call has already taken out
            // from counting as a failure. A cancel on the way stops everything, but what is
            // already out stays out.
            for (std::uint64_t later : coveringInstalls(plan))
                if (record.find(later) && !uninstallSkin(record, later, dialogs))
                    return false;
            // The first plan is out of date: files that were covered may now be put back, or turn
            // out to be changed.
            plan = record.planRemoval(id);
        }
    }
    const auto overwrite =
        askAboutChanged(Message(texts::kChangedQuestion, {name}), plan.changedOutside, dialogs);
    if (!overwrite)
        return false;
    Message error;
    if (!record.remove(plan, *overwrite == 0, &error)) {
        dialogs.error(error);
        return false;
    }
    dialogs.notice(done);
    return true;
}

std::optional<std::uint64_t> chooseSkinToTakeOut(const InstalledModel& model, Dialogs& dialogs) {
    // A question is needed only when there is a choice: no holder gives nothing, a single one is
    // taken at once.
    if (model.holders.size() <= 1)
        return model.holders.empty() ? std::nullopt
                                     : std::optional<std::uint64_t>(model.holders[0].id);
    std::vector<MessageArg> lines;
    std::vector<Message> choices;
    // Lines and choices are filled in the holders' order, so that the answer is an index into
    // holders. With two of them, 0 and 1 are skins and 2 is cancel.
    for (const InstalledModel::Holder& h : model.holders) {
        lines.push_back(holderStatus(h));
        choices.push_back(h.restore ? Message(texts::kRestoredDefaultsName)
                                    : Message(texts::kAsIs, {h.skin}));
    }
    choices.push_back(Message(texts::kWorkCancel));
    const auto answer =
        dialogs.chooseOverList(Message(texts::kWhichSkin, {model.caption()}), lines, choices);
    if (!answer || *answer >= int(model.holders.size()))
        return std::nullopt;
    return model.holders[size_t(*answer)].id;
}

bool undoLastInstall(InstallRecord& record, Dialogs& dialogs) {
    const auto& installs = record.installs();
    // Leaves the loop with the first finished installation from the back. It must not go on
    // afterwards, as uninstallSkin changes the vector that the iterator walks.
    for (auto it = installs.rbegin(); it != installs.rend(); ++it)
        if (it->stage == InstallRecord::Stage::Installed)
            return uninstallSkin(record, it->id, dialogs);
    dialogs.message(texts::kNothingToUndo);
    return false;
}

bool uninstallAll(InstallRecord& record, Dialogs& dialogs) {
    if (record.installs().empty())
        return true;
    // Each file changed since it was installed, asked about once for all.
    std::vector<std::string> changed;
    // The plans are gathered before anything is removed. The loop may bind to a member of the
    // returned plan, as that keeps the whole temporary plan alive.
    for (const Install& install : record.installs())
        for (const std::string& place : record.planRemoval(install.id).changedOutside)
            if (std::find(changed.begin(), changed.end(), place) == changed.end())
                changed.push_back(place);
    const auto overwrite = askAboutChanged(Message(texts::kChangedAllQuestion), changed, dialogs);
    if (!overwrite)
        return false;
    // From the back, so that no later installation covers the one being removed. If A and then B
    // replaced a file, B gives back A's bytes and A then gives back the default. Each successful
    // remove takes one entry out of the record, which ends the loop.
    while (!record.installs().empty()) {
        const std::uint64_t id = record.installs().back().id;
        Message error;
        // The plan is made anew each time, since the removal before it changed both files and
        // record. On a failure the installations already taken out stay out.
        if (!record.remove(record.planRemoval(id), *overwrite == 0, &error)) {
            dialogs.error(error);
            return false;
        }
    }
    dialogs.notice(texts::kAllTakenOut);
    return true;
}

// Runs restore with a journal attached, so that the restore enters the record like an installation
// and can be undone. restore has to do its work before it returns, as the journal lives no longer
// than this call.
void recordRestore(const GamePaths& paths, SkinBackup& backup, Dialogs& dialogs,
                   const std::function<void()>& restore) {
    RecordingJournal journal(installRecordFolder(paths), paths.gameDir, InstallRecord::kRestoreName,
                             secondsNow());
    // Attached just for this restore; it is detached below before the journal goes out of scope,
    // or backup would keep a dangling pointer.
    backup.setJournal(&journal);
    restore();
    backup.setJournal(nullptr);
    // A refused restore is the more important news, so a failure to record is told only when
    // nothing was refused.
    if (!backup.lastReport().refused.empty())
        dialogs.error(backup.lastReport().refused);
    else if (!journal.failure().empty())
        dialogs.error(journal.failure());
}

void restoreAllDefaults(const GamePaths& paths, SkinBackup& backup, Dialogs& dialogs,
                        const std::function<void()>& restore) {
    auto record = loadInstallRecord(paths, dialogs);
    if (!record)
        return;
    // Noted before uninstallAll empties the record, as it decides below whether a missing backup
    // is worth a message.
    const bool hadInstalls = !record->installs().empty();
    // The skins go first, so that the restore is recorded over the files they had replaced. A
    // cancel or a failure ends here, without a restore.
    if (hadInstalls && !uninstallAll(*record, dialogs))
        return;
    if (!backup.hasBackup()) {
        // With skins just taken out the user has had a result and the missing backup is passed
        // over; otherwise nothing would have happened without a word.
        if (!hadInstalls)
            dialogs.message(texts::kNoBackup);
        return;
    }
    recordRestore(paths, backup, dialogs, restore);
}

// Gives a line for each file the plan would replace, in the plan's order: with the skin it is from
// when it still holds what that wrote, marked as changed when it does not, and bare when no
// finished installation wrote it.
std::vector<Message> replacedFilesLines(const InstallPlan& plan, const InstallRecord& record) {
    std::vector<Message> lines;
    for (const PlannedEntry& entry : plan.entries) {
        if (!replacesExistingFile(plan, entry))
            continue;
        const std::string place = recordedPlace(entry.place);
        const InstallRecord::File* file = nullptr;
        const Install* writer = lastWriter(record, place, &file);
        if (writer && fileDigest(record.pathOf(place)) == file->written)
            lines.push_back(Message(texts::kFileFrom, {place, shownName(*writer)}));
        else if (writer)
            lines.push_back(Message(texts::kFileChanged, {place}));
        else
            lines.push_back(Message(texts::kAsIs, {place}));
    }
    return lines;
}

bool askAboutReplacing(InstallPlan& plan, const std::string& skin, const InstallRecord& record,
                       Dialogs& dialogs) {
    // Comes before the lines are made, so that they show the plan as these answers leave it.
    askAboutLinks(plan, dialogs);
    const std::vector<Message> lines = replacedFilesLines(plan, record);
    // An installation that replaces nothing goes ahead without a question.
    if (lines.empty())
        return true;
    const auto answer = dialogs.chooseOverList(
        Message(texts::kReplaceListQuestion, {skin}), {lines.begin(), lines.end()},
        {Message(texts::kReplaceAll), Message(texts::kChoosePerFile), Message(texts::kWorkCancel)});
    if (!answer || *answer == 2)
        return false;
    // "Replace all" leaves the plan as it stands, while this choice hands it on for a question
    // about each existing file. Either way the installation goes ahead with the plan that results.
    if (*answer == 1)
        askAboutEachExistingFile(plan, dialogs);
    return true;
}

}  // namespace zephlin
