/*
 * Holds the INI code to exact results: what a lookup returns, where an edit lands and what a save
 * leaves on the disk, with files in a temporary folder. The one-shot functions take a path on
 * every call, while IniFile is loaded once, edited in memory and written by save; one test
 * requires both routes to give the same bytes. Section and key names are expected to match without
 * regard to letter case.
 */
#include "lang/ini_file.h"

#include <array>
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

using test::TempDir;

TEST(IniFile, ReadsSectionsIgnoringCaseBlanksAndOneQuotePair) {
    TempDir dir;
    // The text mixes CRLF and LF, ends without a line break and holds the section twice in
    // different case.
    const std::string path = dir.write("a.ini",
                                       "English\r\n"
                                       "stray=before any section\r\n"
                                       "[Translations]\r\n"
                                       "MainForm.Label5.Caption =  Two~~lines  \r\n"
                                       "; a comment\r\n"
                                       "no equals sign here\r\n"
                                       "MainForm.N11.Caption=\"  Quoted  \"\r\n"
                                       "MainForm.N12.Caption=\"\"kept\"\"\r\n"
                                       "[Other]\n"
                                       "x=1\n"
                                       "[translations]\n"
                                       "Late=yes");
    const auto entries = readIniSection(path, "TRANSLATIONS");
    // Both parts of the section come back as one list in file order. Blanks around a value are
    // dropped but those within quotes stay, and just one pair of quotes is removed, so ""kept""
    // becomes "kept".
    const std::vector<IniFile::Entry> expected = {{"MainForm.Label5.Caption", "Two~~lines"},
                                                  {"MainForm.N11.Caption", "  Quoted  "},
                                                  {"MainForm.N12.Caption", "\"kept\""},
                                                  {"Late", "yes"}};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(readIniString(path, "other", "X", "none"), "1");
    EXPECT_EQ(readIniString(path, "Other", "missing", "none"), "none");
    EXPECT_EQ(readIniString(path, "Nowhere", "stray", "none"), "none");
    EXPECT_EQ(readIniString(dir.file("missing.ini"), "Other", "x", "fallback"), "fallback");
}

TEST(IniFile, WriteReplacesInPlaceAppendsToItsSectionAndKeepsTheRest) {
    TempDir dir;
    const std::string path = dir.write("zephlin.ini",
                                       "French\r\n"
                                       "[Language]\r\n"
                                       "MainForm=old\r\n"
                                       "\r\n"
                                       "[Other]\r\n"
                                       "x=1\r\n");
    // The entry is found in spite of its case, but the line is rewritten with the caller's
    // spelling, so MainForm becomes mainform.
    ASSERT_TRUE(writeIniString(path, "language", "mainform", "new"));
    // A new key goes below the section's last entry and above the blank line that separates it
    // from [Other].
    ASSERT_TRUE(writeIniString(path, "Language", "BindForm", "b"));
    ASSERT_TRUE(writeIniString(path, "Added", "k", "v"));
    EXPECT_EQ(dir.read("zephlin.ini"),
              "French\r\n[Language]\r\nmainform=new\r\nBindForm=b\r\n\r\n[Other]\r\nx=1\r\n"
              "[Added]\r\nk=v\r\n");

    // A file that does not exist yet is created.
    ASSERT_TRUE(writeIniString(dir.file("new.ini"), "Language", "MainForm", "t"));
    EXPECT_EQ(dir.read("new.ini"), "[Language]\r\nMainForm=t\r\n");
}

// Many edits on one loaded file go through its index: each must land where a fresh read of the
// file would put it, also after earlier edits have shifted the lines.
TEST(IniFile, ManyEditsInOneLoadLandWhereSingleEditsWould) {
    TempDir dir;
    // Section A comes in two parts, a1 stands in both and late just in the second, so an edit has
    // to settle which part it works on.
    const std::string content =
        "top\r\n[A]\r\na1=1\r\n\r\n[B]\r\nb1=1\r\n[a]\r\nlate=1\r\na1=dup\r\n";
    // Some edits depend on earlier ones: c2 joins the section that c1 created, and NEW1 changes
    // the new1 that the first edit added.
    const std::vector<std::array<const char*, 3>> edits = {
        {"A", "new1", "x"}, {"b", "B1", "2"},   {"A", "A1", "3"},
        {"A", "new2", "y"}, {"A", "late", "4"}, {"C", "c1", "5"},
        {"c", "c2", "6"},   {"B", "new1", "7"}, {"A", "NEW1", "8"}};
    // One edit per load, as writeIniString does.
    const std::string single = dir.write("single.ini", content);
    for (const auto& [section, key, value] : edits)
        ASSERT_TRUE(writeIniString(single, section, key, value));
    // All edits on one load.
    const std::string batch = dir.write("batch.ini", content);
    IniFile file;
    ASSERT_TRUE(file.load(batch));
    for (const auto& [section, key, value] : edits) {
        file.write(section, key, value);
        // Read back at once, so an index that lags behind the edit shows here and not just in the
        // saved file.
        EXPECT_EQ(file.read(section, key), value) << section << "." << key;
    }
    EXPECT_EQ(file.read("a", "late"), "4");  // the first part's entry now comes first
    ASSERT_TRUE(file.save(batch));
    EXPECT_EQ(dir.read("batch.ini"), dir.read("single.ini"));
}

TEST(IniFile, SavingTheSameBytesLeavesTheFileAlone) {
    TempDir dir;
    const std::string path = dir.write("z.ini", "[Language]\r\nMainForm=t\r\n");
    // An hour back, so a rewrite would show even where file times are coarse.
    const auto old = std::filesystem::last_write_time(toPath(path)) - std::chrono::hours(1);
    std::filesystem::last_write_time(toPath(path), old);
    IniFile file;
    ASSERT_TRUE(file.load(path));
    file.write("Language", "MainForm", "t");
    ASSERT_TRUE(file.save(path));
    EXPECT_EQ(std::filesystem::last_write_time(toPath(path)), old);
    // The counterpart: after a save that wrote nothing, the same object still writes a real
    // change.
    file.write("Language", "MainForm", "u");
    ASSERT_TRUE(file.save(path));
    EXPECT_EQ(dir.read("z.ini"), "[Language]\r\nMainForm=u\r\n");
}

TEST(IniFile, FailedWriteReportsAndLeavesTheFile) {
    TempDir dir;
    dir.write("blocked/placeholder", "");
    Message error;
    // A folder where the file should be cannot be replaced.
    EXPECT_FALSE(writeIniString(dir.file("blocked"), "Language", "MainForm", "x", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zephlin
