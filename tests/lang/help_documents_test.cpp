// The help window shows Help.<Language>.html in place of Help.html when the chosen language has
// one, and opens it at anchors that the program and Help.html name. A translation that loses an
// anchor or a link, or leaves a paragraph open, breaks the help only in that language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "app/help_contents.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;

// Holds what two help documents are compared by. Both name lists keep repeats and document order,
// so comparing them as vectors also catches an anchor that is doubled or moved.
struct HelpOutline {
    std::vector<std::string> anchors;   // <a name="...">, in document order
    std::vector<std::string> links;     // href="#...", in document order
    std::vector<std::string> unclosed;  // h2, p, dt and dd that are not closed before they reopen
};

HelpOutline outline(const std::string& html) {
    // The groups are the slash of a closing tag, the element name and the attributes. A letter
    // must follow, so HTML comments and the doctype do not match.
    static const std::regex tag(R"re(<(/?)([A-Za-z][A-Za-z0-9]*)([^>]*)>)re");
    static const std::regex name(R"re(\bname\s*=\s*"([^"]*)")re");
    static const std::regex link(R"re(\bhref\s*=\s*"#([^"]*)")re");
    HelpOutline result;
    std::map<std::string, size_t> openedOnLine;  // the elements that must close, while open
    const auto lineAt = [&](std::ptrdiff_t at) {
        return size_t(1 + std::count(html.begin(), html.begin() + at, '\n'));
    };
    for (std::sregex_iterator it(html.begin(), html.end(), tag), end; it != end; ++it) {
        std::string element = (*it)[2];
        for (char& c : element) c = char(std::tolower(static_cast<unsigned char>(c)));
        const bool closing = (*it)[1].length() > 0;
        const std::string attributes = (*it)[3];
        std::smatch m;
        if (element == "a" && !closing) {
            if (std::regex_search(attributes, m, name))
                result.anchors.push_back(m[1]);
            if (std::regex_search(attributes, m, link))
                result.links.push_back(m[1]);
        }
        // HTML lets p, dt and dd go without a closing tag, so a browser would not complain; here
        // they must be closed like h2.
        if (element != "h2" && element != "p" && element != "dt" && element != "dd")
            continue;
        const size_t line = lineAt(it->position());
        const auto open = openedOnLine.find(element);
        if (!closing) {
            if (open != openedOnLine.end())
                result.unclosed.push_back("<" + element + "> of line " +
                                          std::to_string(open->second));
            openedOnLine[element] = line;
        } else if (open == openedOnLine.end()) {
            result.unclosed.push_back("</" + element + "> on line " + std::to_string(line) +
                                      " closes nothing");
        } else {
            openedOnLine.erase(open);
        }
    }
    // What is still open at the end is added last, in the map's alphabetical order, not in
    // document order.
    for (const auto& [element, line] : openedOnLine)
        result.unclosed.push_back("<" + element + "> of line " + std::to_string(line));
    return result;
}

HelpOutline readOutline(const fs::path& file) {
    std::string html;
    Message error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one. After a failed read the test counts as failed but goes on.
    EXPECT_TRUE(readFileBytes(fromPath(file), html, &error)) << error;
    return outline(html);
}

TEST(HelpDocuments, TranslationsKeepEveryAnchorAndLinkAndCloseWhatTheyOpen) {
    const fs::path data = fs::path(ZEPHLIN_SOURCE_DIR) / "data";
    const HelpOutline english = readOutline(data / "Help.html");
    EXPECT_EQ(english.unclosed, std::vector<std::string>{});
    // The Help command opens Scribble10; the Downloaded page links to faq_enforcing.
    for (const std::string& topic : {std::string("Scribble10"), std::string("faq_enforcing")})
        EXPECT_EQ(std::count(english.anchors.begin(), english.anchors.end(), topic), 1) << topic;
    // A link needs exactly one anchor of its name: none leaves it dead, two make the target
    // ambiguous. Translations need no such check of their own, as their lists must equal these.
    for (const std::string& target : english.links)
        EXPECT_EQ(std::count(english.anchors.begin(), english.anchors.end(), target), 1)
            << "link to #" << target;

    std::vector<fs::path> translations;
    for (const auto& entry : fs::directory_iterator(data)) {
        // The two fixed ends, "Help." and ".html", take 10 characters, so a longer name has at
        // least one left for the language.
        const std::string file = entry.path().filename().string();
        if (file != "Help.html" && file.rfind("Help.", 0) == 0 && file.size() > 10 &&
            file.compare(file.size() - 5, 5, ".html") == 0)
            translations.push_back(entry.path());
    }
    // A directory is listed in no set order; sorting keeps failures in the same order from run to
    // run.
    std::sort(translations.begin(), translations.end());
    ASSERT_FALSE(translations.empty()) << "no Help.<Language>.html in " << data;
    for (const fs::path& path : translations) {
        const std::string file = path.filename().string();
        SCOPED_TRACE(file);
        // The window asks for the help by the language file's name, letter case included.
        const std::string language = file.substr(5, file.size() - 10);
        // Help.French.html has 16 characters, so the 6 from position 5 give French, and
        // Languages/French.lng has to exist.
        EXPECT_TRUE(fs::is_regular_file(data / "Languages" / (language + ".lng")))
            << "no language " << language;
        const HelpOutline translated = readOutline(path);
        EXPECT_EQ(translated.anchors, english.anchors);
        EXPECT_EQ(translated.links, english.links);
        EXPECT_EQ(translated.unclosed, std::vector<std::string>{});
    }
}

// The contents line is made from the sections when the help is shown, in the document's order.
TEST(HelpDocuments, ContentsLinkEverySectionInTheDocumentsOrder) {
    // A section is an anchor followed by an h2. Its link goes in before the contents paragraph
    // closes, after a space, with a middle dot and a line break between two links, and markup
    // inside the heading is kept. With no section just the space is added, and without a contents
    // line the text comes back unchanged.
    const struct {
        const char* what;
        std::string html, filled;
    } cases[] = {
        {"sections in order, label kept",
         "<p class=\"contents\">Sommaire&nbsp;:</p>\n<a name=\"b\"></a>\n<h2>Bee</h2><p>x</p>"
         "<a name=\"a\"></a><h2>A <i>one</i></h2>",
         "<p class=\"contents\">Sommaire&nbsp;: <a href=\"#b\">Bee</a> &middot;\n"
         "<a href=\"#a\">A <i>one</i></a></p>\n<a name=\"b\"></a>\n<h2>Bee</h2><p>x</p>"
         "<a name=\"a\"></a><h2>A <i>one</i></h2>"},
        {"an anchor that is no section", "<p class=\"contents\">C:</p><a name=\"x\"></a><p>y</p>",
         "<p class=\"contents\">C: </p><a name=\"x\"></a><p>y</p>"},
        {"no contents line", "<a name=\"a\"></a><h2>A</h2>", "<a name=\"a\"></a><h2>A</h2>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(withHelpContents(c.html), c.filled);
    }
    // Each shipped help: the line is there and links each section once, as the sections come.
    static const std::regex section(R"re(<a name="([^"]+)"></a>\s*<h2>)re");
    for (const auto& entry : fs::directory_iterator(fs::path(ZEPHLIN_SOURCE_DIR) / "data")) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("Help", 0) != 0)
            continue;
        SCOPED_TRACE(file);
        std::string html;
        Message error;
        ASSERT_TRUE(readFileBytes(fromPath(entry.path()), html, &error)) << error;
        std::vector<std::string> sections;
        for (std::sregex_iterator it(html.begin(), html.end(), section), end; it != end; ++it)
            sections.push_back((*it)[1]);
        // Guards the pattern above: if it stopped matching the headings, the comparisons below
        // would hold for an empty list.
        EXPECT_GE(sections.size(), 7u);
        const HelpOutline filled = outline(withHelpContents(html));
        const HelpOutline plain = outline(html);
        // The added links are expected ahead of all others, which holds as long as no link to an
        // anchor stands before the contents line.
        std::vector<std::string> added(filled.links.begin(),
                                       filled.links.begin() + long(sections.size()));
        EXPECT_EQ(added, sections);
        EXPECT_EQ(filled.links.size(), plain.links.size() + sections.size());
    }
}

// French sets a no-break space before : ; ? ! and inside « »: a plain space lets a line begin with
// the sign, and none at all is an English habit. Commands, addresses and times keep their own.
std::vector<std::string> frenchTypographyFaults(const std::string& html) {
    // Code is replaced first, while its tags still mark where it begins and ends. [\s\S] also
    // matches line breaks, which a dot would not, and the lazy *? stops at the nearest closing
    // tag.
    static const std::regex code(R"re(<code>[\s\S]*?</code>)re");
    static const std::regex tag(R"re(<[^>]*>)re");
    static const std::regex address(R"re([A-Za-z]+://[^\s<]+)re");
    static const std::regex entity(R"re(&[#A-Za-z0-9]+;)re");
    const size_t body = html.find("<body");
    // Starting at the body leaves out the style sheet, whose colons and semicolons are no French;
    // a fragment without a body is read whole.
    std::string text = html.substr(body == std::string::npos ? 0 : body);
    text = std::regex_replace(text, code, "CODE");
    text = std::regex_replace(text, tag, "");
    text = std::regex_replace(text, address, "ADDRESS");
    const std::string noBreak = "\u00a0", narrowNoBreak = "\u202f";
    // This has to come before the entity step, which would turn &nbsp; into x and lose the space.
    // The search goes on from the same place, and the replacement holds no &nbsp; itself, so the
    // loop ends.
    for (size_t at = 0; (at = text.find("&nbsp;", at)) != std::string::npos;)
        text.replace(at, 6, noBreak);
    text = std::regex_replace(text, entity, "x");  // &gt; and the like: their ';' is no sign
    // Lengths are in UTF-8 bytes: the no-break space takes two, the narrow one three. The tests on
    // at keep the subtraction from wrapping at the start of the text.
    const auto spaceBefore = [&](size_t at) {
        return (at >= 2 && text.compare(at - 2, 2, noBreak) == 0) ||
               (at >= 3 && text.compare(at - 3, 3, narrowNoBreak) == 0);
    };
    const auto spaceAfter = [&](size_t at) {
        return text.compare(at, 2, noBreak) == 0 || text.compare(at, 3, narrowNoBreak) == 0;
    };
    const auto digit = [&](size_t at) {
        return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
    };
    std::vector<std::string> faults;
    const auto fault = [&](size_t at) {
        const size_t from = at < 30 ? 0 : at - 30;
        faults.push_back(text.substr(from, at - from + 10));
    };
    for (size_t at = 0; at < text.size(); ++at) {
        if (std::string_view(":;?!").find(text[at]) != std::string_view::npos) {
            const bool time = at > 0 && digit(at - 1) && digit(at + 1);  // 1:05
            if (!time && !spaceBefore(at))
                fault(at);
        } else if (text.compare(at, 2, "\u00ab") == 0 && !spaceAfter(at + 2)) {
            fault(at);
        } else if (text.compare(at, 2, "\u00bb") == 0 && !spaceBefore(at)) {
            fault(at);
        }
    }
    return faults;
}

TEST(HelpDocuments, FrenchHelpSetsItsNoBreakSpaces) {
    // In the first case the one fault is the semicolon after the closing guillemet, which follows
    // a plain space. The third gives four, one for each guillemet: two have no space and two a
    // plain one.
    const struct {
        const char* what;
        std::string html;
        size_t faults;
    } cases[] = {
        {"as French writes it",
         "<body><p>Jeu&nbsp;: «&nbsp;Oui&nbsp;» ; Quoi\u202f? Non&nbsp;!</p>", 1},
        {"a plain space or none", "<body><p>Jeu : ceci; cela?</p>", 3},
        {"quotes without spaces", "<body><p>«Oui» et « non »</p>", 4},
        {"commands, addresses, times and entities keep theirs",
         "<body><p><code>bind \"x\" \"a;b\"</code> http://127.0.0.1:8/ 1:05 a &gt; b</p>", 0},
        {"the style sheet is not text", "<style>p { margin: 0; }</style><body></body>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frenchTypographyFaults(c.html).size(), c.faults);
    }
    std::string html;
    Message error;
    ASSERT_TRUE(readFileBytes(ZEPHLIN_SOURCE_DIR "/data/Help.French.html", html, &error)) << error;
    // Comparing with an empty list, not a count of 0, makes a failure print the places.
    EXPECT_EQ(frenchTypographyFaults(html), std::vector<std::string>{});
}

}  // namespace
}  // namespace zephlin
