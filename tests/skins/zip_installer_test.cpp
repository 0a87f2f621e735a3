/*
 * Checks how a skin archive is installed into a game folder: which entries are accepted, what the
 * user is asked, what is written and what the report says. Most tests build an archive, call
 * install() on the fixture and compare the result's lists with the files on disk. Tests that need
 * their own limits, a cancel or a second process take the steps apart: planInstall, then
 * askAboutExistingFiles where questions matter, then runInstall. Two rules run through them: an
 * archive refused as a whole leaves the game folder as it was, while single entries that cannot be
 * installed are listed and the rest go in.
 */
#include "skins/zip_installer.h"
#include "skins/zip_archive.h"

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>

#include <gtest/gtest.h>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#endif

#include "base/program_dir.h"
#include "skins/skins_texts.h"
#include "support/child_process.h"
#include "support/english.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"
#include "util/file_io.h"
#include "util/numbers.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// An archive folder and a game folder side by side in one temporary folder, so a test can see
// whether anything landed beside the game folder.
struct InstallFixture {
    // Must stay declared before archive, whose initializer calls dir.file(); members are set up in
    // the order of their declaration.
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    // Only the path is set here. The file does not exist until a test writes it, which the
    // "missing" case relies on.
    std::string archive = dir.file("skin.zep");

    InstallFixture() { fs::create_directories(dir.path() / "game" / "cstrike"); }
    // The installer is given the folder with a separator at its end, in the system's own spelling.
    std::string gameDir() const { return fromPath(dir.path() / "game" / "cstrike") + separator(); }
    std::string game(const std::string& relative) const {
        return dir.read("game/cstrike/" + relative);
    }
    // Questions are answered from dialogs.confirms, so a test that expects some fills it before
    // this call.
    UnpackResult install() { return unpackArchive(archive, gameDir(), dialogs); }

    // Every file below the temporary folder except the archive, relative and with "/".
    std::set<std::string> files() const {
        std::set<std::string> out;
        // Folders are left out, so a test that cares about an empty leftover folder has to look
        // for it separately. A link to a folder counts as a folder too, and the walk does not
        // enter it.
        for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
            if (!e.is_directory() && e.path() != toPath(archive))
                out.insert(fs::relative(e.path(), dir.path()).generic_string());
        }
        return out;
    }
};

TEST(ZipEntryPlace, KeepsEntriesInsideTheFolderAndRefusesTheRest) {
    // Expected places use the system's separator, so the same table holds on Windows and
    // elsewhere.
    const std::string s = separator();
    struct Case {
        const char* stored;
        std::optional<std::string> place;
    };
    // Both slashes separate parts on every system, and "." and empty parts drop out. A ".." part
    // is refused wherever it stands, even in "models/..", which would not leave the folder;
    // "..models" is just a name that starts with dots. A drive letter is refused also without a
    // slash after it, as in "c:x.dll".
    const std::vector<Case> cases = {
        {"v_ak47.mdl", "v_ak47.mdl"},
        {"models/v_ak47.mdl", "models" + s + "v_ak47.mdl"},
        {"models\\player\\gsg9\\gsg9.mdl", "models" + s + "player" + s + "gsg9" + s + "gsg9.mdl"},
        {"./models//x.mdl", "models" + s + "x.mdl"},
        {"models/", "models"},
        {"..models/x..mdl", "..models" + s + "x..mdl"},
        {"../config.cfg", std::nullopt},
        {"models/../../x", std::nullopt},
        {"models\\..\\..\\x", std::nullopt},
        {"models/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\Windows\\x.dll", std::nullopt},
        {"\\\\server\\share\\x", std::nullopt},
        {"C:\\Windows\\x.dll", std::nullopt},
        {"c:x.dll", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(entryPlace(c.stored), c.place);
    }
}

// Bytes that do not pack down much, as model files do not.
std::string unpackable(size_t size) {
    std::string out(size, '\0');
    // A linear congruential generator with a fixed start, so the bytes are the same on each run.
    // Unsigned arithmetic wraps by definition. The bits are taken from 16 upwards because the
    // lowest bits of such a generator repeat after a few steps.
    unsigned state = 12345;
    for (char& c : out) c = char((state = state * 1103515245 + 12345) >> 16);
    return out;
}

TEST(ZipInstaller, UnpacksEveryEntryAtItsStoredFolderPath) {
    InstallFixture f;
    // The marker at the end shows a file whose tail was lost. Bytes that hardly compress also keep
    // the archive far from the limit on how much it may expand.
    const std::string big = unpackable(200000) + "end";
    test::ZipBuilder()
        .folder("sound/")
        .file("models/v_ak47.mdl", "view model")
        .file("models\\player\\gsg9\\gsg9.mdl", "player model")
        .file("gfx/splash.bmp", big)
        .write(f.archive);

    const UnpackResult result = f.install();

    EXPECT_TRUE(result.ok()) << result.error;
    // Names are reported as the archive stores them, backslashes included, and in archive order.
    // The entry "sound/" is missing from the list because it is a folder.
    EXPECT_EQ(result.written,
              (Names{"models/v_ak47.mdl", "models\\player\\gsg9\\gsg9.mdl", "gfx/splash.bmp"}));
    EXPECT_EQ(f.game("models/v_ak47.mdl"), "view model");
    EXPECT_EQ(f.game("models/player/gsg9/gsg9.mdl"), "player model");
    // Compared with == inside EXPECT_TRUE so that a failure does not print two strings of 200,003
    // bytes.
    EXPECT_TRUE(f.game("gfx/splash.bmp") == big);
    EXPECT_TRUE(fs::is_directory(f.dir.path() / "game/cstrike/sound"));
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_TRUE(unpackReport(result).empty());
}

TEST(ZipInstaller, SkipsAndListsEntriesThatWouldLeaveTheGameFolder) {
    InstallFixture f;
    // Six entries must be refused, five for their path and one for being a symbolic link; the
    // seventh shows that a good entry after them is still installed.
    test::ZipBuilder()
        .file("../escaped.txt", "bad")
        .file("models/../../escaped2.txt", "bad")
        .file("/tmp/zephlin-absolute-entry.txt", "bad")
        .file("C:\\escaped3.txt", "bad")
        .file("models\\..\\..\\escaped4.txt", "bad")
        .symlink("models/link", "/etc")
        .file("models/v_m3.mdl", "good")
        .write(f.archive);

    const UnpackResult result = f.install();

    // Refused entries are no error of the install as a whole; they are found in result.unsafe and
    // in the report.
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.unsafe, (Names{"../escaped.txt", "models/../../escaped2.txt",
                                    "/tmp/zephlin-absolute-entry.txt", "C:\\escaped3.txt",
                                    "models\\..\\..\\escaped4.txt", "models/link"}));
    // From game/cstrike, "../escaped.txt" and "models/../../escaped2.txt" would both land in game,
    // which files() covers because it walks the whole temporary folder.
    EXPECT_EQ(f.files(), (std::set<std::string>{"game/cstrike/models/v_m3.mdl"}));
    // The absolute path lies outside the temporary folder, where files() cannot see it.
    EXPECT_FALSE(fs::exists("/tmp/zephlin-absolute-entry.txt"));
    const Report report = unpackReport(result);
    EXPECT_EQ(test::english(report.heading),
              "Some files of the archive were not installed.\n\n6 entries were skipped because "
              "they would be written outside the game folder or are links.");
    Names lines;
    for (const auto& name : result.unsafe)
        lines.push_back("Outside the game folder or a link: " + name);
    EXPECT_EQ(test::english(report.lines), lines);
}

TEST(ZipInstaller, AsksBeforeReplacingEachExistingFile) {
    struct Case {
        const char* name;
        // One answer is taken for each question, front to back, so {true, false} replaces the
        // first file and keeps the second.
        std::deque<bool> answers;
        std::string ak47, m4a1;  // contents afterwards
    };
    const std::vector<Case> cases = {
        {"No to all leaves the game folder unchanged", {false, false}, "old ak47", "old m4a1"},
        {"Yes to all replaces both", {true, true}, "new ak47", "new m4a1"},
        {"Yes then No", {true, false}, "new ak47", "old m4a1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallFixture f;
        f.dir.write("game/cstrike/models/v_ak47.mdl", "old ak47");
        f.dir.write("game/cstrike/models/v_m4a1.mdl", "old m4a1");
        // The second file is read-only: Yes replaces it all the same.
        fs::permissions(f.dir.path() / "game/cstrike/models/v_m4a1.mdl", fs::perms::owner_read);
        // The second name is stored with a backslash and must still be recognised as the existing
        // file. The third has no file to replace, so it is installed without a question.
        test::ZipBuilder()
            .file("models/v_ak47.mdl", "new ak47")
            .file("models\\v_m4a1.mdl", "new m4a1")
            .file("models/v_new.mdl", "fresh")
            .write(f.archive);
        f.dialogs.confirms = c.answers;

        const UnpackResult result = f.install();

        EXPECT_TRUE(result.ok()) << result.error;
        // The list is compared whole, so a third question would fail the test too. The questions
        // name the file without its folder.
        EXPECT_EQ(f.dialogs.texts("confirm"), (Names{"Replace existing file v_ak47.mdl?",
                                                     "Replace existing file v_m4a1.mdl?"}));
        EXPECT_EQ(f.dialogs.lastConfirmTitle, "File Exists Alert");
        EXPECT_EQ(f.game("models/v_ak47.mdl"), c.ak47);
        EXPECT_EQ(f.game("models/v_m4a1.mdl"), c.m4a1);
        EXPECT_EQ(f.game("models/v_new.mdl"), "fresh");
        // Nothing but the three targets: no temporary file is left behind.
        EXPECT_EQ(f.files(), (std::set<std::string>{"game/cstrike/models/v_ak47.mdl",
                                                    "game/cstrike/models/v_m4a1.mdl",
                                                    "game/cstrike/models/v_new.mdl"}));
        EXPECT_TRUE(unpackReport(result).empty())
            << "keeping a file at the user's word is no failure";
    }
}

TEST(ZipInstaller, DamagedArchivesInstallNothingAndSayWhy) {
    // A stored entry whose bytes we can find and spoil after writing.
    const std::string payload = "PAYLOAD-" + std::string(64, 'p');
    struct Case {
        const char* name;
        std::function<void(test::TempDir&, const std::string& archive)> make;
        const char* reason;
    };
    // Each maker leaves skin.zep in another broken state; the first writes nothing at all. A ZIP
    // file keeps its directory at the end, so the copy cut to 40 bytes has lost it and is no
    // longer recognised as an archive.
    const std::vector<Case> cases = {
        {"missing", [](test::TempDir&, const std::string&) {}, "the file does not exist"},
        {"empty", [](test::TempDir& d, const std::string&) { d.write("skin.zep", ""); },
         "the file is empty, not a ZIP archive"},
        {"plain text", [](test::TempDir& d, const std::string&) { d.write("skin.zep", "hello"); },
         "it is not a ZIP archive"},
        {"cut short",
         [](test::TempDir& d, const std::string& archive) {
             test::ZipBuilder().file("models/v_ak47.mdl", "x").write(archive);
             d.write("skin.zep", d.read("skin.zep").substr(0, 40));
         },
         "it is not a ZIP archive"},
        {"spoiled entry data",
         [&payload](test::TempDir& d, const std::string& archive) {
             // The first entry is sound, yet it must not be installed either. All entries have to
             // unpack before the first one reaches its place.
             test::ZipBuilder()
                 .file("models/v_ak47.mdl", "first entry is fine")
                 .storedFile("models/v_m4a1.mdl", payload)
                 .write(archive);
             std::string bytes = d.read("skin.zep");
             const size_t at = bytes.find(payload);
             // A failed ASSERT leaves only this lambda, not the test around it.
             ASSERT_NE(at, std::string::npos);
             // The first 8 bytes are "PAYLOAD-", so byte 10 is one of the p's. Sizes and offsets
             // stay right, and only the entry's checksum can reveal the change.
             bytes[at + 10] = 'X';
             d.write("skin.zep", bytes);
         },
         "the entry \"models/v_m4a1.mdl\" cannot be unpacked: its data is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallFixture f;
        c.make(f.dir, f.archive);

        const UnpackResult result = f.install();

        EXPECT_FALSE(result.ok());
        EXPECT_EQ(test::english(result.error), "Could not install \"" + f.archive +
                                                   "\": " + c.reason + ".\nNothing was installed.");
        EXPECT_TRUE(f.files().empty());
    }
}

TEST(ZipInstaller, AnEntryThatCannotBeWrittenIsListedAndTheRestInstalled) {
    InstallFixture f;
    // The two obstacles are opposite: here a folder has the name of a file to install, below a
    // file has the name of a folder that is needed.
    fs::create_directories(f.dir.path() / "game/cstrike/models/v_ak47.mdl");  // a folder in the way
    f.dir.write("game/cstrike/sprites", "a file where a folder should be");
    test::ZipBuilder()
        .file("models/v_ak47.mdl", "x")
        .file("sprites/crosshair.spr", "y")
        .file("models/v_m3.mdl", "z")
        .write(f.archive);

    const UnpackResult result = f.install();

    // Failures of single files do not make the install fail; they are collected in result.failed.
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.written, (Names{"models/v_m3.mdl"}));
    const Names failed = test::english(result.failed);
    ASSERT_EQ(failed.size(), 2u);
    // This reason is the program's own text and is compared whole. The next one ends with the
    // system's wording, so only its beginning is compared: rfind at position 0 is a test for a
    // prefix.
    EXPECT_EQ(failed[0], "models/v_ak47.mdl: a folder of that name is in the way");
    EXPECT_EQ(failed[1].rfind("sprites/crosshair.spr: could not create folder \"sprites\": ", 0),
              0u)
        << failed[1];
    const Report report = unpackReport(result);
    EXPECT_EQ(test::english(report.heading),
              "Some files of the archive were not installed.\n\n2 files could not be written.");
    EXPECT_EQ(test::english(report.lines).at(0),
              "Could not be written: models/v_ak47.mdl: a folder of that name is in the way");
    // The file standing where the folder was needed must be neither removed nor replaced.
    EXPECT_EQ(f.game("sprites"), "a file where a folder should be");
}

TEST(ZipInstaller, AMissingGameFolderInstallsNothing) {
    InstallFixture f;
    test::ZipBuilder().file("a.txt", "x").write(f.archive);
    // An empty string stands for a game folder that is not known. The install has to fail with a
    // message instead of unpacking relative to the current folder.
    const UnpackResult result = unpackArchive(f.archive, "", f.dialogs);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.is(texts::kInstallFailed)) << result.error;
    EXPECT_NE(test::english(result.error).find("the game folder"), std::string::npos);
}

// Replaces every occurrence of from by to (of the same length) in the archive's bytes: both the
// entry's own header and the archive's directory hold its name.
void patchBytes(test::TempDir& dir, const std::string& from, const std::string& to) {
    // The lengths must match because a ZIP file records name lengths and offsets, which any shift
    // would make wrong. The entry's checksum covers its data and not its name, so it stays valid.
    std::string bytes = dir.read("skin.zep");
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1))
        bytes.replace(at, from.size(), to);
    dir.write("skin.zep", bytes);
}

TEST(ZipInstaller, ArchivesOverALimitAreRefusedWholeNamingTheLimit) {
    const std::string part250(250, 'n');
    struct Case {
        const char* name;
        std::function<void(test::TempDir&, const std::string& archive)> make;
        ArchiveLimits limits;
        std::string reason;  // part of the message
    };
    // Each of these changes one limit and leaves the others at their defaults, so a case can only
    // fail for the reason it names.
    ArchiveLimits fewEntries;
    fewEntries.maxEntries = 3;
    ArchiveLimits smallTotal;
    // The case below unpacks to 600 + 600 = 1200 bytes. The message rounds up to whole kilobytes,
    // so 1200 reads as 2 KB and the limit of 1000 as 1 KB.
    smallTotal.maxTotalBytes = 1000;
    ArchiveLimits hugeMargin;
    // 2 to the power of 62 bytes is more than any disk has free, and still leaves room in 64 bits
    // for the archive's own size to be added.
    hugeMargin.spaceMargin = std::uint64_t(1) << 62;
    const std::vector<Case> cases = {
        {"more entries than allowed",
         [](test::TempDir&, const std::string& a) {
             // The folder entry "c/" counts as well, which makes 4.
             test::ZipBuilder()
                 .file("a", "1")
                 .file("b", "2")
                 .folder("c/")
                 .file("c/d", "4")
                 .write(a);
         },
         fewEntries, "it holds 4 entries, more than the 3 a skin may have"},
        {"a name part longer than a file system allows",
         [](test::TempDir&, const std::string& a) {
             // The part has 304 bytes, over the 255 for one part, while the whole name of 311
             // bytes is within the limit for a path.
             test::ZipBuilder().file("models/" + std::string(300, 'x') + ".mdl", "x").write(a);
         },
         {},
         "is longer than 255 bytes"},
        {"a name longer than any path should be",
         [&part250](test::TempDir&, const std::string& a) {
             // Five parts of 250 bytes, five slashes and "x.mdl" make 1260 bytes. Each part is
             // short enough by itself, so only the limit of 1,024 for the whole name can refuse
             // it.
             test::ZipBuilder()
                 .file(part250 + "/" + part250 + "/" + part250 + "/" + part250 + "/" + part250 +
                           "/x.mdl",
                       "x")
                 .write(a);
         },
         {},
         "is longer than 1,024 bytes"},
        {"unpacks to more than allowed in all",
         [](test::TempDir&, const std::string& a) {
             test::ZipBuilder()
                 .file("a.mdl", std::string(600, 'a'))
                 .file("b.mdl", std::string(600, 'b'))
                 .write(a);
         },
         smallTotal, "it would unpack to 2 KB, more than the 1 KB a skin may take"},
        {"unpacks to more than 200 times its size",
         [](test::TempDir&, const std::string& a) {
             // 30 MB of zeros shrink to some tens of kilobytes, close to 1000 to 1 and so well
             // beyond the 200 allowed.
             test::ZipBuilder().file("bomb.mdl", std::string(30 << 20, '\0')).write(a);
         },
         {},
         "more than 200 times its own size"},
        {"more than the disk has free",
         [](test::TempDir&, const std::string& a) {
             test::ZipBuilder().file("a.mdl", "x").write(a);
         },
         hugeMargin,
         "free, not enough for the 1 KB it unpacks to there and the " +
             test::english(byteSize(hugeMargin.spaceMargin)) + " kept free"},
        {"the same name twice",
         [](test::TempDir& d, const std::string& a) {
             test::ZipBuilder().file("models/x.mdl", "one").file("models/y.mdl", "two").write(a);
             patchBytes(d, "models/y.mdl", "models/x.mdl");
         },
         {},
         "the archive holds \"models/x.mdl\" twice"},
        {"two names for one file",
         [](test::TempDir&, const std::string& a) {
             // The names differ as text but lead to the same place, since both slashes separate
             // parts. Without the check the second file would silently replace the first.
             test::ZipBuilder().file("models/x.mdl", "one").file("models\\x.mdl", "two").write(a);
         },
         {},
         "the archive holds \"models\\x.mdl\" twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallFixture f;
        c.make(f.dir, f.archive);

        // The plan is run without asking whether it is ok: running a refused plan must hand its
        // error on and write nothing. So the checks below hold whether the plan or the run finds
        // the problem.
        const InstallPlan plan = planInstall(f.archive, f.gameDir(), c.limits);
        const UnpackResult result = runInstall(plan);

        EXPECT_FALSE(result.ok());
        const std::string error = test::english(result.error);
        EXPECT_EQ(error.rfind("Could not install \"" + f.archive + "\": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(f.files().empty());
    }
}

#ifdef __linux__
// Makes a folder refuse new entries, also to root (whom permissions do not stop). False when the
// file system cannot.
bool makeImmutable(const fs::path& folder, bool on) {
    // The flag is changed through an open descriptor of the folder itself, for which reading is
    // enough.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The present flags are read first so that only the immutable bit changes and the folder's
    // others are kept.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // Linux allows this only with a special capability, so it fails for an ordinary user, whom
        // the folder's permissions stop anyway.
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

TEST(ZipInstaller, AFolderThatRefusesFilesIsReportedAndTheRestInstalled) {
    InstallFixture f;
    const fs::path player = f.dir.path() / "game/cstrike/models/player";
    fs::create_directories(player);
    // Without the write permission nothing can be created in the folder, while reading and
    // entering it still work.
    fs::permissions(player, fs::perms::owner_read | fs::perms::owner_exec);
    const bool immutable = makeImmutable(player, true);
    // Undoes both changes on every way out of the test, including the skip below. It is declared
    // after the fixture and so destroyed before it, which lets the temporary folder be deleted.
    // The flag goes first because an immutable folder refuses a change of its permissions.
    struct Restore {
        fs::path p;
        bool immutable;
        ~Restore() {
            if (immutable)
                makeImmutable(p, false);
            fs::permissions(p, fs::perms::owner_all);
        }
    } restore{player, immutable};
    // Root passes over permissions, so without the flag the folder would accept the file and the
    // test would prove nothing.
    if (!immutable && ::geteuid() == 0)
        GTEST_SKIP() << "no way to make a folder refuse root here";
    test::ZipBuilder()
        .file("models/player/gsg9/gsg9.mdl", "player")
        .file("models/v_ak47.mdl", "ak")
        .write(f.archive);

    const UnpackResult result = f.install();

    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.written, (Names{"models/v_ak47.mdl"}));
    const Names failed = test::english(result.failed);
    ASSERT_EQ(failed.size(), 1u);
    // The failure already comes from creating gsg9 inside the locked folder. The text after the
    // colon is the system's, so only the beginning is compared.
    EXPECT_EQ(failed[0].rfind("models/player/gsg9/gsg9.mdl: could not create folder \"" +
                                  nativeRelative("models/player/gsg9") + "\": ",
                              0),
              0u)
        << failed[0];
    EXPECT_EQ(f.game("models/v_ak47.mdl"), "ak");
}
#endif

TEST(ZipInstaller, EveryEntryIsWrittenSkippedOrFailedWithItsReason) {
    InstallFixture f;
    // The last part has 250 bytes, five below the limit of 255. A temporary name made by adding
    // more than that to it could not be created.
    const std::string longName = "models/" + std::string(250, 'l');  // within the limits
    test::ZipBuilder()
        .file(".", "names no file")
        .folder("sound/")
        .file(longName, "long")
        .file("models/v_ak47.mdl", "ak")
        .write(f.archive);

    const UnpackResult result = f.install();

    EXPECT_TRUE(result.ok()) << result.error;
    // Together the lists account for all four entries: two written, one folder and one skipped. An
    // entry in none of them would be lost without a word.
    EXPECT_EQ(result.written, (Names{longName, "models/v_ak47.mdl"}));
    EXPECT_EQ(result.folders, (Names{"sound/"}));
    EXPECT_EQ(test::english(result.skipped), (Names{".: it names a folder, not a file"}));
    EXPECT_EQ(f.game(longName), "long") << "a name near the limit still gets its temporary file";
    EXPECT_EQ(test::english(unpackReport(result).lines),
              (Names{"Skipped: .: it names a folder, not a file"}));
}

TEST(ZipInstaller, CancelStopsAtTheNextFileAndKeepsTheFilesDoneByThen) {
    InstallFixture f;
    test::ZipBuilder builder;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "models/v_" + std::to_string(i) + ".mdl";
        f.dir.write("game/cstrike/" + name, "old");
        builder.file(name, "new " + std::to_string(i));
    }
    builder.write(f.archive);
    // askAboutExistingFiles is not called, and the old files are replaced nevertheless: a plan
    // replaces what exists unless the user has said No.
    InstallPlan plan = planInstall(f.archive, f.gameDir());
    ASSERT_TRUE(plan.ok()) << plan.error;
    // The control only holds a pointer to this flag, so it must outlive the run. It is atomic so
    // that another thread may set it.
    std::atomic<bool> cancel{false};
    WorkControl control;
    control.cancel = &cancel;
    std::vector<std::size_t> counts;
    control.progress = [&](std::size_t done, std::size_t total) {
        // The count starts at 1 and names the file in progress, not the number already finished.
        counts.push_back(done);
        EXPECT_EQ(total, 5u);
        if (done == 2)
            cancel = true;  // the user presses Cancel while the second file is written
    };

    const UnpackResult result = runInstall(plan, control);

    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.cancelled);
    // Cancelling at 2 still lets the second file finish, and the third is never announced.
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(result.written, (Names{"models/v_0.mdl", "models/v_1.mdl"}));
    EXPECT_EQ(result.notReached, (Names{"models/v_2.mdl", "models/v_3.mdl", "models/v_4.mdl"}));
    EXPECT_EQ(f.game("models/v_0.mdl"), "new 0");
    EXPECT_EQ(f.game("models/v_1.mdl"), "new 1");
    for (int i = 2; i < 5; ++i) EXPECT_EQ(f.game("models/v_" + std::to_string(i) + ".mdl"), "old");
    // Five names existed before and five exist now, so the three files not reached have left
    // nothing of their own behind.
    EXPECT_EQ(f.files().size(), 5u) << "no temporary file is left";
    const Report report = unpackReport(result);
    EXPECT_EQ(test::english(report.heading),
              "The installation was cancelled.\n\n2 files were installed before it stopped and "
              "stay.\n\n3 entries were not installed.");
    // Only the installed files are listed by name; the three not reached appear as a number in the
    // heading.
    EXPECT_EQ(test::english(report.lines), (Names{"Installed before it stopped: models/v_0.mdl",
                                                  "Installed before it stopped: models/v_1.mdl"}));
}

TEST(ZipInstaller, ALinkInTheGameFolderIsReplacedNotWrittenThrough) {
    // Both kinds would lead a plain write to the file outside: the symbolic link by its path, the
    // hard link because it is the same file under a second name.
    for (const auto kind : {test::LinkKind::Symbolic, test::LinkKind::Hard}) {
        SCOPED_TRACE(kind == test::LinkKind::Symbolic ? "symbolic link" : "hard link");
        InstallFixture f;
        const std::string outside = f.dir.write("elsewhere/v_ak47.mdl", "not ours");
        fs::create_directories(f.dir.path() / "game/cstrike/models");
        if (!test::makeLink(kind, toPath(outside),
                            f.dir.path() / "game/cstrike/models/v_ak47.mdl")) {
            std::cout << test::kNoLink << "; skipped\n";
            // Goes on to the other kind instead of skipping the test, since a system may offer one
            // and not the other.
            continue;
        }
        test::ZipBuilder().file("models/v_ak47.mdl", "skin").write(f.archive);
        f.dialogs.confirms = {true};

        const UnpackResult result = f.install();

        EXPECT_EQ(result.written, (Names{"models/v_ak47.mdl"}));
        // This tells something for the symbolic link only. For the hard link, the unchanged
        // content of the file outside is the proof that the name got a new file.
        EXPECT_FALSE(fs::is_symlink(f.dir.path() / "game/cstrike/models/v_ak47.mdl"));
        EXPECT_EQ(f.game("models/v_ak47.mdl"), "skin");
        EXPECT_EQ(f.dir.read("elsewhere/v_ak47.mdl"), "not ours");
    }
}

TEST(ZipInstaller, AFolderLinkOutOfTheGameFolderIsWrittenThroughOnlyWhenTheUserAgrees) {
    struct Case {
        const char* name;
        bool linkLeavesTheGameFolder;
        std::deque<bool> answers;
        // What the result must list as installed, and what it must list as left out because it
        // lies behind the link; both use the names stored in the archive.
        Names written, behindLink;
        std::vector<std::string> questions;
    };
    // The %1 is filled in below, as the link's target is only known once the temporary folder
    // exists.
    const std::string question = "models is a link to %1. Install there?";
    // Three entries lie behind the one link, yet the question comes once and its answer holds for
    // all of them. The entry under sound is installed whatever the answer is.
    const std::vector<Case> cases = {
        {"the user says No",
         true,
         {false},
         {"sound/a.wav"},
         {"models/", "models/v_ak47.mdl", "models/player/x/x.mdl"},
         {question}},
        {"the user says Yes",
         true,
         {true},
         {"models/v_ak47.mdl", "models/player/x/x.mdl", "sound/a.wav"},
         {},
         {question}},
        {"a link that stays inside the game folder asks nothing",
         false,
         {},
         {"models/v_ak47.mdl", "models/player/x/x.mdl", "sound/a.wav"},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallFixture f;
        const fs::path leadsTo = c.linkLeavesTheGameFolder
                                     ? f.dir.path() / "elsewhere" / "models"
                                     : f.dir.path() / "game" / "cstrike" / "models.real";
        // The target must exist before the link is made, and canonical() below needs it too.
        fs::create_directories(leadsTo);
        if (!test::makeLink(test::LinkKind::Symbolic, leadsTo,
                            f.dir.path() / "game" / "cstrike" / "models")) {
            GTEST_SKIP() << test::kNoLink;
        }
        test::ZipBuilder()
            .folder("models/")
            .file("models/v_ak47.mdl", "ak")
            .file("models/player/x/x.mdl", "x")
            .file("sound/a.wav", "a")
            .write(f.archive);
        f.dialogs.confirms = c.answers;

        const UnpackResult result = f.install();

        EXPECT_TRUE(result.ok()) << result.error;
        std::vector<std::string> asked;
        for (const auto& text : f.dialogs.texts("confirm")) asked.push_back(text);
        std::vector<std::string> expectedQuestions;
        // canonical() also resolves links in the path of the temporary folder itself, so the text
        // matches a fully resolved target. The 2 skips the length of "%1".
        for (const auto& q : c.questions)
            expectedQuestions.push_back(q.substr(0, q.find("%1")) +
                                        fromPath(fs::canonical(leadsTo)) +
                                        q.substr(q.find("%1") + 2));
        EXPECT_EQ(asked, expectedQuestions);
        EXPECT_EQ(result.written, c.written);
        EXPECT_EQ(result.behindLink, c.behindLink);
        // Derived from the expected list, so the checks on disk follow each case without a field
        // of their own.
        const bool through =
            std::find(c.written.begin(), c.written.end(), "models/v_ak47.mdl") != c.written.end();
        EXPECT_EQ(fs::exists(leadsTo / "v_ak47.mdl"), through);
        EXPECT_EQ(fs::exists(leadsTo / "player"), through) << "not even a folder made there";
        EXPECT_EQ(f.game("sound/a.wav"), "a");
        // No staging folder may remain, neither in the game folder nor where the link leads.
        for (const auto& file : f.files())
            EXPECT_EQ(file.find(kStagingFolder), std::string::npos) << file;
        if (!c.behindLink.empty()) {
            const Report report = unpackReport(result);
            EXPECT_NE(test::english(report.heading)
                          .find("3 entries were not installed because they lie behind a folder "
                                "link you did not agree to."),
                      std::string::npos);
            EXPECT_EQ(test::english(report.lines).at(1), "Behind a folder link: models/v_ak47.mdl");
        }
    }
}

#ifdef __linux__
std::string contentOf(const fs::path& file) {
    std::string bytes;
    // A text that no test file contains stands for an unreadable file, so it cannot be confused
    // with an empty one.
    return readFileBytes(fromPath(file), bytes) ? bytes : "<missing>";
}

// A fresh folder on a file system other than near's (the memory file system), removed with the
// object; empty where there is none.
struct FolderOnAnotherDisk {
    fs::path path;
    explicit FolderOnAnotherDisk(const fs::path& near) {
        // mkdtemp writes the final name over the X's, so this must be an array of its own and not
        // a pointer to a literal. It returns null where the folder cannot be made, and path then
        // stays empty.
        char name[] = "/dev/shm/zephlin-test-XXXXXX";
        if (::mkdtemp(name) == nullptr)
            return;
        path = name;
        // When both turn out to be on one file system, the new folder is removed again and the
        // empty path makes the test skip.
        if (deviceOf(path) == deviceOf(near)) {
            fs::remove_all(path);
            path.clear();
        }
    }
    ~FolderOnAnotherDisk() {
        // With an error code, remove_all reports trouble without throwing, which a destructor must
        // not do.
        std::error_code ec;
        if (!path.empty())
            fs::remove_all(path, ec);
    }
};

TEST(ZipInstaller, FilesBehindALinkToAnotherDiskAreStagedAndMeasuredOnThatDisk) {
    InstallFixture f;
    const FolderOnAnotherDisk other(f.dir.path());
    if (other.path.empty())
        GTEST_SKIP() << "no second file system here";
    fs::create_directories(other.path / "models");
    const fs::path game = f.dir.path() / "game" / "cstrike";
    ASSERT_TRUE(test::makeLink(test::LinkKind::Symbolic, other.path / "models", game / "models"));
    test::ZipBuilder()
        .file("models/v_ak47.mdl", "ak")
        .file("models/player/x/x.mdl", "x")
        .file("sound/a.wav", "a")
        .write(f.archive);

    // Each disk keeps the margin: one between the two disks' free space fails on the fuller one,
    // and the message names where on it the files would land. The link's disk is measured once
    // the user has agreed to install there.
    {
        const auto gameFree = fs::space(game).available;
        const auto otherFree = fs::space(other.path).available;
        ArchiveLimits limits;
        // Halfway between the two: with 10 and 30 free the margin is 5 + 15 = 20, which only the
        // second disk can keep. Each value is halved before adding so that the sum cannot
        // overflow.
        limits.spaceMargin = std::min(gameFree, otherFree) / 2 + std::max(gameFree, otherFree) / 2;
        InstallPlan plan = planInstall(f.archive, f.gameDir(), limits);
        f.dialogs.confirms = {true};
        askAboutExistingFiles(plan, f.dialogs);
        // The error comes from the plan when the game folder's disk is the fuller one, and may
        // come only from the run when it is the link's disk, so both places are read.
        const Message error = plan.ok() ? runInstall(plan).error : plan.error;
        // The link's disk is named by the path through the game folder, not by the link's target.
        const std::string named = fromPath(otherFree < gameFree ? game / "models" : game);
        EXPECT_NE(test::english(error).find("the disk of \"" + named + "\" has "),
                  std::string::npos)
            << error;
        EXPECT_FALSE(fs::exists(other.path / "models" / "v_ak47.mdl"));
        EXPECT_FALSE(fs::exists(game / "sound"));
    }

    // Agreed to, the files behind the link are staged on its disk (a rename cannot cross
    // disks) and the staging goes with the install.
    f.dialogs.confirms = {true};
    const UnpackResult result = f.install();
    EXPECT_EQ(result.written, (Names{"models/v_ak47.mdl", "models/player/x/x.mdl", "sound/a.wav"}));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.failed.empty()) << test::english(result.failed).front();
    EXPECT_EQ(contentOf(other.path / "models" / "player" / "x" / "x.mdl"), "x");
    EXPECT_FALSE(fs::exists(other.path / "models" / kStagingFolder));
    EXPECT_FALSE(fs::exists(game / kStagingFolder));

    // Killed halfway, the staging on the other disk is found and removed by the next start.
    InstallPlan plan = planInstall(f.archive, f.gameDir());
    ASSERT_TRUE(plan.ok()) << plan.error;
    // All three files exist by now, so there can be four questions: one about the link and one for
    // each file.
    f.dialogs.confirms = {true, true, true, true};
    askAboutExistingFiles(plan, f.dialogs);
    test::ChildProcess installer([&plan](test::ChildProcess& self) {
        WorkControl control;
        control.progress = [&self](std::size_t done, std::size_t) {
            // The child stops inside the progress call for the second file and waits, so the
            // parent kills it at a known point of the run.
            if (done == 2) {
                self.tell();
                self.waitUntilLet();
            }
        };
        runInstall(plan, control);
        return 0;
    });
    ASSERT_EQ(installer.waitUntilTold(), '1');
    installer.kill();
    // Names in the staging folder begin with the process number and a dash, which shows whose they
    // are.
    const std::string name = std::to_string(installer.pid()) + "-";
    bool stagedThere = false;
    for (const auto& e : fs::directory_iterator(other.path / "models" / kStagingFolder))
        stagedThere = stagedThere || e.path().filename().string().rfind(name, 0) == 0;
    EXPECT_TRUE(stagedThere);

    // Only the game folder is passed, so the cleaning has to find the staging on the other disk
    // through the link.
    cleanStaleTempFiles({}, f.gameDir());

    EXPECT_FALSE(fs::exists(other.path / "models" / kStagingFolder));
    EXPECT_FALSE(fs::exists(game / kStagingFolder));
    // The file from the completed install stays: cleaning removes the staging and nothing that was
    // installed.
    EXPECT_EQ(contentOf(other.path / "models" / "v_ak47.mdl"), "ak");
}
#endif

#ifndef _WIN32
TEST(ZipInstaller, AKilledInstallLeavesOnlyItsStagingFolderWhichTheNextStartRemoves) {
    InstallFixture f;
    f.dir.write("game/cstrike/models/v_ak47.mdl", "old ak");
    test::ZipBuilder()
        .file("models/v_ak47.mdl", "new ak")
        .file("sound/weapons/ak47-1.wav", "bang")
        .folder("gfx/env/")
        .file("gfx/env/sky.tga", "sky")
        .file("models/player/x/x.mdl", "x")
        .write(f.archive);
    // The state to return to: the one old model, as files() leaves out the archive.
    const std::set<std::string> before = f.files();
    InstallPlan plan = planInstall(f.archive, f.gameDir());
    ASSERT_TRUE(plan.ok()) << plan.error;
    // The one existing file may be replaced, so its old content after the kill is due to the
    // timing and not to a No.
    f.dialogs.confirms = {true};
    askAboutExistingFiles(plan, f.dialogs);

    // A real second process, killed as the system or the user would while it unpacks.
    test::ChildProcess installer([&plan](test::ChildProcess& self) {
        WorkControl control;
        control.progress = [&self](std::size_t done, std::size_t) {
            // Stops at the third of four files, while unpacking is still under way and nothing has
            // been moved to its place.
            if (done == 3) {
                self.tell();
                self.waitUntilLet();
            }
        };
        runInstall(plan, control);
        return 0;
    });
    ASSERT_EQ(installer.waitUntilTold(), '1');
    installer.kill();

    const std::string staging =
        "game/cstrike/" + std::string(kStagingFolder) + "/" + std::to_string(installer.pid()) + "-";
    std::size_t staged = 0;
    for (const auto& file : f.files()) {
        // Files from before the install are passed over; whatever is new must lie in the killed
        // process's own part of the staging folder.
        if (before.count(file))
            continue;
        EXPECT_EQ(file.rfind(staging, 0), 0u) << file << " is outside the staging folder";
        ++staged;
    }
    EXPECT_EQ(staged, 3u);
    EXPECT_EQ(f.game("models/v_ak47.mdl"), "old ak");
    // Not even the folders for the new files may exist yet, including the one the archive names as
    // an entry of its own.
    for (const char* folder : {"sound", "gfx", "models/player"})
        EXPECT_FALSE(fs::exists(f.dir.path() / "game/cstrike" / folder)) << folder;

    // The next start, holding the folder's lock, clears it away.
    cleanStaleTempFiles({}, f.gameDir());

    EXPECT_EQ(f.files(), before);
    // files() does not list folders, so an empty staging folder left behind would go unnoticed
    // without this check.
    EXPECT_FALSE(fs::exists(f.dir.path() / "game/cstrike" / kStagingFolder));
}
#endif

}  // namespace
}  // namespace zephlin
