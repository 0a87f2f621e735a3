#include "lang/ini_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zephlin {
namespace {

using test::TempDir;

TEST(IniFile, ReadsSectionsIgnoringCaseBlanksAndOneQuotePair) {
    TempDir dir;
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
    ASSERT_TRUE(writeIniString(path, "language", "mainform", "new"));
    ASSERT_TRUE(writeIniString(path, "Language", "BindForm", "b"));
    ASSERT_TRUE(writeIniString(path, "Added", "k", "v"));
    EXPECT_EQ(dir.read("zephlin.ini"),
              "French\r\n[Language]\r\nmainform=new\r\nBindForm=b\r\n\r\n[Other]\r\nx=1\r\n"
              "[Added]\r\nk=v\r\n");

    // A file that does not exist yet is created.
    ASSERT_TRUE(writeIniString(dir.file("new.ini"), "Language", "MainForm", "t"));
    EXPECT_EQ(dir.read("new.ini"), "[Language]\r\nMainForm=t\r\n");
}

TEST(IniFile, FailedWriteReportsAndLeavesTheFile) {
    TempDir dir;
    dir.write("blocked/placeholder", "");
    std::string error;
    // A folder where the file should be cannot be replaced.
    EXPECT_FALSE(writeIniString(dir.file("blocked"), "Language", "MainForm", "x", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zephlin
