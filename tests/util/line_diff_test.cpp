/*
 * Compares line lists in three ways. Two tests match finished diff text, unified and numbered,
 * against fixed strings. The middle one instead rebuilds both inputs from the list of compared
 * lines, so it accepts whichever equal lines were paired, which matters when lines repeat.
 */
#include "util/line_diff.h"

#include <gtest/gtest.h>

namespace zephlin {
namespace {

using Lines = std::vector<std::string>;

TEST(LineDiff, UnifiedDiffOfTypicalSaves) {
    const struct {
        const char* name;
        Lines before, after;
        std::string diff;
    } cases[] = {
        {"the same lines", {"a", "b"}, {"a", "b"}, ""},
        {"a new file",
         {},
         {"rate \"9999\"", "name \"P\""},
         "--- a/f.cfg\n+++ b/f.cfg\n@@ -0,0 +1,2 @@\n+rate \"9999\"\n+name \"P\"\n"},
        {"one line changed in place, three lines around it",
         {"1", "2", "3", "4", "x", "6", "7", "8", "9"},
         {"1", "2", "3", "4", "y", "6", "7", "8", "9"},
         "--- a/f.cfg\n+++ b/f.cfg\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-x\n+y\n 6\n 7\n 8\n"},
        {"a line removed and one added at the end",
         {"a", "b", "c"},
         {"a", "c", "d"},
         "--- a/f.cfg\n+++ b/f.cfg\n@@ -1,3 +1,3 @@\n a\n-b\n c\n+d\n"},
        {"changes far apart make two hunks",
         {"x", "1", "2", "3", "4", "5", "6", "7", "8", "y"},
         {"X", "1", "2", "3", "4", "5", "6", "7", "8", "Y"},
         "--- a/f.cfg\n+++ b/f.cfg\n@@ -1,4 +1,4 @@\n-x\n+X\n 1\n 2\n 3\n"
         "@@ -7,4 +7,4 @@\n 6\n 7\n 8\n-y\n+Y\n"},
        {"everything removed", {"a"}, {}, "--- a/f.cfg\n+++ b/f.cfg\n@@ -1 +0,0 @@\n-a\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unifiedDiff("f.cfg", c.before, c.after), c.diff);
    }
}

// Whatever the texts, the lines of the comparison give back both, with their own numbers.
TEST(LineDiff, TheComparisonHoldsBothTextsInOrder) {
    const std::pair<Lines, Lines> pairs[] = {
        {{"a", "b", "c", "a", "b", "b", "a"}, {"c", "b", "a", "b", "a", "c"}},
        {{"x", "x", "x"}, {"x", "y", "x"}},
        {{}, {"q"}},
        {{"same"}, {"same"}},
    };
    for (const auto& [before, after] : pairs) {
        Lines old, now;
        for (const DiffLine& line : diffLines(before, after)) {
            // An unchanged line passes this check and the next, so it joins both texts. Numbering
            // starts at 1, so the size after the push is the expected number.
            if (line.kind != DiffLine::Kind::Added) {
                old.push_back(line.text);
                EXPECT_EQ(line.oldLine, int(old.size()));
            }
            if (line.kind != DiffLine::Kind::Removed) {
                now.push_back(line.text);
                EXPECT_EQ(line.newLine, int(now.size()));
            }
        }
        EXPECT_EQ(old, before);
        EXPECT_EQ(now, after);
    }
}

TEST(LineDiff, NumberedDiffGivesEachLineItsNumberInItsFile) {
    // The number 2 appears twice because b is counted in the old text and B in the new. Equal
    // inputs give an empty string, not a listing.
    EXPECT_EQ(numberedDiff({"a", "b", "c"}, {"a", "B", "c", "d"}),
              "  1  a\n- 2  b\n+ 2  B\n  3  c\n+ 4  d\n");
    EXPECT_EQ(numberedDiff({"a"}, {"a"}), "");
}

}  // namespace
}  // namespace zephlin
