/*
 * Runs tables of addresses through the three checks behind the skin server, web site and bug
 * report settings, and pins the address that a test of the skin server fetches. A check returns a
 * Message that is empty for a usable address and otherwise tells the problem. One table drives all
 * three checks, so a scheme refused for one setting stands beside the same scheme accepted for
 * another.
 */
#include "app/addresses.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace zephlin {
namespace {

TEST(Addresses, EachSettingTakesItsOwnSchemesAndNothingMalformed) {
    using Check = std::function<Message(const std::string&)>;
    const Check server = checkSkinServerAddress, web = checkWebSiteAddress,
                bugs = checkBugReportAddress;
    const struct {
        const char* what;
        Check check;
        std::string address;
        bool usable;
    } cases[] = {
        {"server unset", server, "", true},
        {"server http", server, "http://127.0.0.1:8080/skins/", true},
        {"server https, capital scheme", server, "HTTPS://skins.example/cs", true},
        {"server local folder", server, "file:///home/me/skins/", true},
        {"server file on localhost", server, "file://localhost/home/me/skins/", true},
        {"server relative file", server, "file://skins", false},
        {"server ftp", server, "ftp://skins.example/", false},
        {"server no scheme", server, "skins.example/cs", false},
        {"server no host", server, "http:///skins", false},
        {"server user in host", server, "http://me@skins.example/", false},
        {"server blank inside", server, "http://skins.example/a b/", false},
        {"server line break", server, "http://skins.example/\nhttp://other/", false},
        {"web https", web, "https://zephlin.example", true},
        {"web unset", web, "", true},
        {"web file", web, "file:///tmp/site", false},
        {"web mailto", web, "mailto:bugs@zephlin.example", false},
        {"bugs mailto", bugs, "mailto:bugs@zephlin.example", true},
        {"bugs mailto with subject", bugs, "mailto:bugs@zephlin.example?subject=Bug", true},
        {"bugs web form", bugs, "https://zephlin.example/bugs", true},
        {"bugs mailto without host", bugs, "mailto:bugs@", false},
        {"bugs mailto without mailbox", bugs, "mailto:", false},
        {"bugs bare mail address", bugs, "bugs@zephlin.example", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Message problem = c.check(c.address);
        // Only emptiness is compared, so rewording a message breaks nothing here; the text is
        // printed when a row fails.
        EXPECT_EQ(problem.empty(), c.usable) << problem;
    }
}

TEST(Addresses, TestFetchesTheFirstAk47Archive) {
    // The archive's relative path is appended straight to the base, which already ends in a slash
    // in both cases.
    EXPECT_EQ(skinServerTestAddress("http://127.0.0.1:4000/skins/"),
              "http://127.0.0.1:4000/skins/weapons/ak47/ak47_1.zep");
    EXPECT_EQ(skinServerTestAddress("file:///srv/skins/"),
              "file:///srv/skins/weapons/ak47/ak47_1.zep");
}

}  // namespace
}  // namespace zephlin
