// Each language's page in docs/languages decides one word per term and the forms its readers
// expect; these tests hold the language files to it.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lang/ini_file.h"
#include "lang/lang.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZEPHLIN_SOURCE_DIR;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Lower case for the letters these languages use: ASCII, Latin-1 accented capitals, Cyrillic.
std::string lower(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c >= 'A' && c <= 'Z') {
            out += char(c + 32);
        } else if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {  // À to Þ
            out += char(c);
            out += char(next + 32);
            ++i;
        } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А to П
            out += char(0xD0);
            out += char(next + 32);
            ++i;
        } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р to Я
            out += char(0xD1);
            out += char(next - 32);
            ++i;
        } else if (c == 0xD0 && next == 0x81) {  // Ё
            out += "\xD1\x91";
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

// Whether word starts a word somewhere in text (both already lower case): a stem finds every
// ending, and "map" is not found in "steamapps".
bool startsAWord(const std::string& text, const std::string& word) {
    const auto isLetter = [](unsigned char c) { return std::isalnum(c) || c >= 0x80; };
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        if (at == 0 || !isLetter(static_cast<unsigned char>(text[at - 1])))
            return true;
    }
    return false;
}

struct Term {
    std::string term, word;
    std::vector<std::string> not_;
};

// The rows of the page's table of terms.
std::vector<Term> termsOf(const std::string& page) {
    std::vector<Term> terms;
    for (const std::string& line : split(page, '\n')) {
        if (line.rfind("| ", 0) != 0)
            continue;
        const std::vector<std::string> cells = split(line, '|');
        if (cells.size() < 4 || trimmed(cells[1]) == "term")
            continue;
        Term t{trimmed(cells[1]), lower(trimmed(cells[2])), {}};
        for (const std::string& word : split(cells[3], ',')) {
            if (!trimmed(word).empty())
                t.not_.push_back(lower(trimmed(word)));
        }
        terms.push_back(std::move(t));
    }
    return terms;
}

// Every text of a language file, as shown (line breaks written "~~" count as spaces).
std::vector<std::pair<std::string, std::string>> textsOf(const std::string& language) {
    const std::string path = (kSource / "data" / "Languages" / (language + ".lng")).string();
    std::vector<std::pair<std::string, std::string>> out;
    for (const char* section : {"Translations", Lang::kTextsSection}) {
        for (auto [key, value] : readIniSection(path, section)) {
            for (size_t at = value.find("~~"); at != std::string::npos; at = value.find("~~"))
                value.replace(at, 2, " \n");
            out.emplace_back(key, value);
        }
    }
    return out;
}

TEST(Glossary, EachTermHasOneWordInItsLanguageFile) {
    for (const char* language : kLanguageNames) {
        SCOPED_TRACE(language);
        const std::string page =
            readText(kSource / "docs" / "languages" / (language + std::string(".md")));
        const std::vector<Term> terms = termsOf(page);
        ASSERT_FALSE(terms.empty()) << "no table of terms";
        std::string all;
        const auto texts = textsOf(language);
        ASSERT_FALSE(texts.empty());
        for (const auto& [key, value] : texts) all += lower(value) + "\n";
        for (const Term& term : terms) {
            EXPECT_TRUE(startsAWord(all, term.word))
                << term.term << ": the chosen word \"" << term.word << "\" is not used";
            for (const std::string& other : term.not_) {
                for (const auto& [key, value] : texts) {
                    EXPECT_FALSE(startsAWord(lower(value), other))
                        << term.term << ": " << key << " says \"" << other << "\", not \""
                        << term.word << "\": " << value;
                }
            }
        }
    }
}

// Where a mark stands, what stands before it, ignoring addresses, times and the game's notation.
TEST(Glossary, FrenchPutsASpaceBeforeTwoPartMarks) {
    for (const auto& [key, value] : textsOf("French")) {
        for (size_t i = 0; i < value.size(); ++i) {
            const char mark = value[i];
            if (mark != ':' && mark != ';' && mark != '?' && mark != '!')
                continue;
            const char before = i > 0 ? value[i - 1] : ' ';
            const char after = i + 1 < value.size() ? value[i + 1] : ' ';
            const bool address = mark == ':' && (after == '/' || value.rfind("mailto", i) == i - 6);
            const bool number = std::isdigit(static_cast<unsigned char>(before)) &&
                                std::isdigit(static_cast<unsigned char>(after));
            // A no-break space (C2 A0) or a narrow one (E2 80 AF), or a second mark: a plain
            // space lets a wrapped line begin with the mark.
            const bool spaced = (i >= 2 && value.compare(i - 2, 2, "\xC2\xA0") == 0) ||
                                (i >= 3 && value.compare(i - 3, 3, "\xE2\x80\xAF") == 0) ||
                                before == '?' || before == '!' || before == '\n';
            EXPECT_TRUE(spaced || address || number)
                << key << ": no space before '" << mark << "': " << value;
        }
    }
}

// « » hold their words with no-break spaces, so a wrapped line never starts or ends on a lone mark.
TEST(Glossary, FrenchGuillemetsHoldTheirWordsWithNoBreakSpaces) {
    const std::string open = "\xC2\xAB", close = "\xC2\xBB", noBreak = "\xC2\xA0";
    for (const auto& [key, value] : textsOf("French")) {
        for (size_t at = value.find(open); at != std::string::npos; at = value.find(open, at + 1))
            EXPECT_EQ(value.compare(at + 2, 2, noBreak), 0) << key << ": " << value;
        for (size_t at = value.find(close); at != std::string::npos; at = value.find(close, at + 1))
            EXPECT_TRUE(at >= 2 && value.compare(at - 2, 2, noBreak) == 0) << key << ": " << value;
    }
}

TEST(Glossary, RussianQuotesWithGuillemets) {
    for (const auto& [key, value] : textsOf("Russian")) {
        for (size_t i = 0; i < value.size(); ++i) {
            if (value[i] != '"')
                continue;
            // The mark itself may be named in a message ("(\")"): a quote around a word is what is
            // wrong.
            const auto word = [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '%' ||
                       static_cast<unsigned char>(c) >= 0x80;
            };
            // An HTML attribute's quotes are no quotation either.
            const bool attribute =
                (i > 0 && value[i - 1] == '=') || (i + 1 < value.size() && value[i + 1] == '>');
            const bool around =
                (i > 0 && word(value[i - 1])) || (i + 1 < value.size() && word(value[i + 1]));
            if (attribute)
                continue;
            EXPECT_FALSE(around) << key << ": straight quotes, not « »: " << value;
        }
    }
}

}  // namespace
}  // namespace zephlin
