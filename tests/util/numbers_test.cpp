/*
 * Checks how numbers, sizes, speeds and lists read in several languages, and how typed numbers go
 * back to the game's notation. English comes from a default Texts, while the other languages are
 * loaded from the language files in the source tree. A changed unit, separator or list wording
 * there can therefore fail these tests.
 */
#include "util/numbers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lang/ini_file.h"
#include "lang/lang.h"

namespace zephlin {
namespace {

// The wordings of a shipped language file.
Texts wordingsOf(const std::string& language) {
    Texts texts;
    texts.setWordings(
        readIniSection(std::string(ZEPHLIN_SOURCE_DIR) + "/data/Languages/" + language + ".lng",
                       Lang::kTextsSection));
    return texts;
}

TEST(Numbers, ShownInTheLanguagesFormAndWrittenInTheGames) {
    // A default Texts has no wordings set and gives the English forms.
    const Texts english, french = wordingsOf("French"), russian = wordingsOf("Russian");
    const struct {
        const char* file;
        const char* english;
        const char* french;
    } cases[] = {
        {"120.000000", "120", "120"},  // the game's own notation of a whole number
        {"1.500000", "1.5", "1,5"},   {"0.25", "0.25", "0,25"},
        {"-3.0", "-3", "-3"},         {".5", "0.5", "0,5"},
        {"-.5", "-0.5", "-0,5"},      {"35", "35", "35"},
        {"120.", "120", "120"},       {"", "", ""},
        {"1.2.3", "1.2.3", "1.2.3"},  // no number: shown as the file has it
        {"abc", "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(numberOnScreen(c.file, english), c.english);
        EXPECT_EQ(numberOnScreen(c.file, french), c.french);
        // Russian is held to the French column because both write a decimal comma and the same
        // digits.
        EXPECT_EQ(numberOnScreen(c.file, russian), c.french);
    }
    // What the user types goes to the file with the game's dot.
    EXPECT_EQ(numberForFile("2,5", french), "2.5");
    // A dot is accepted as typed even where the language shows a comma.
    EXPECT_EQ(numberForFile("2.5", french), "2.5");
    EXPECT_EQ(numberForFile("2,5", english), "2,5");  // English has no decimal comma
    EXPECT_EQ(decimalSeparator(english), ".");
    EXPECT_EQ(decimalSeparator(french), ",");
}

TEST(Numbers, SizesAndSpeedsInTheLanguagesUnits) {
    const Texts english, french = wordingsOf("French"), russian = wordingsOf("Russian");
    const struct {
        std::uint64_t bytes;
        const char *english, *french, *russian;
    } sizes[] = {
        {0, "0 bytes", "0 octets", "0 байт"},
        {1024, "1 KB", "1 ko", "1 КБ"},
        {358400, "350 KB", "350 ko", "350 КБ"},
        {5 * 1024 * 1024 + 512 * 1024, "5.5 MB", "5,5 Mo", "5,5 МБ"},
        {3ull << 30, "3.0 GB", "3,0 Go", "3,0 ГБ"},
    };
    // Units step by 1024: 358400 / 1024 is 350, shown without decimals, while MB and GB keep one
    // even when it is zero, as in 3.0 GB. The ull suffix on that row matters, since 3 << 30 does
    // not fit a 32-bit int.
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(english(byteSize(c.bytes)), c.english);
        EXPECT_EQ(french(byteSize(c.bytes)), c.french);
        EXPECT_EQ(russian(byteSize(c.bytes)), c.russian);
    }
    // 12800 / 1024 is 12.5, so a rate in KB keeps the decimal that a size in KB does not show. A
    // negative rate reads as zero.
    EXPECT_EQ(english(transferRate(12800)), "12.5 KB/s");
    EXPECT_EQ(french(transferRate(12800)), "12,5 ko/s");
    EXPECT_EQ(russian(transferRate(-1)), "0,0 КБ/с");
}

TEST(Lists, JoinedInTheLanguagesListForm) {
    const Texts english, french = wordingsOf("French"), dutch = wordingsOf("Dutch");
    const struct {
        std::vector<MessageArg> items;
        const char *english, *french, *dutch;
    } cases[] = {
        {{}, "", "", ""},
        {{"a"}, "a", "a", "a"},
        {{"drawradar", "hideradar"},
         "drawradar and hideradar",
         "drawradar et hideradar",
         "drawradar en hideradar"},
        {{"a", "b", "c"}, "a, b and c", "a, b et c", "a, b en c"},
    };
    // The last two items are joined by the language's word for "and", with no comma before it, and
    // earlier ones by commas. One item stands alone and an empty list gives an empty string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(english(listOf(c.items)), c.english);
        EXPECT_EQ(french(listOf(c.items)), c.french);
        EXPECT_EQ(dutch(listOf(c.items)), c.dutch);
    }
}

}  // namespace
}  // namespace zephlin
