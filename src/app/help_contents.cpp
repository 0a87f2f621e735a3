/*
 * Splices links into an HTML text by pattern matching, without parsing it.
 */
#include "app/help_contents.h"

#include <regex>
#include <vector>

namespace zephlin {

std::string withHelpContents(const std::string& html) {
    // The label may hold no tag, so a paragraph already filled with links no longer matches.
    static const std::regex contents(R"re(<p class="contents">([^<]*)</p>)re");
    // Lazy, so a heading ends at its own closing tag, not the document's last.
    static const std::regex section(R"re(<a name="([^"]+)"></a>\s*<h2>([\s\S]*?)</h2>)re");
    std::smatch place;
    if (!std::regex_search(html, place, contents))
        return html;
    std::string links;
    for (std::sregex_iterator it(html.begin(), html.end(), section), end; it != end; ++it) {
        if (!links.empty())
            links += " &middot;\n";
        links += "<a href=\"#" + (*it)[1].str() + "\">" + (*it)[2].str() + "</a>";
    }
    // With no sections, the label only gains a trailing space.
    return html.substr(0, size_t(place.position())) + "<p class=\"contents\">" + place[1].str() +
           " " + links + "</p>" + html.substr(size_t(place.position() + place.length()));
}

}  // namespace zephlin
