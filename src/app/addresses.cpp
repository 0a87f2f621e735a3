/*
 * Checks the form of the addresses typed by the user, without any network access, and returns a
 * Message that is empty when the address passes. The three public checks share one order: an empty
 * address passes, then forbidden characters are refused, then the schemes peculiar to that setting
 * are tried, and checkWebForm judges the rest.
 */
#include "app/addresses.h"

#include <initializer_list>
#include <optional>

#include "app/app_texts.h"
#include "skins/skin_catalogue.h"
#include "util/letter_case.h"

namespace zephlin {
namespace {

bool startsWithIgnoringCase(const std::string& text, const std::string& start) {
    return text.size() >= start.size() && equalsIgnoringCase(text.substr(0, start.size()), start);
}

// Blanks and control characters never belong in an address; a user who pasted one with a line
// break would otherwise get a request to somewhere else.
Message checkCharacters(const std::string& address) {
    // Read as unsigned, so the bytes of UTF-8 letters (0x80 and up) do not turn negative and count
    // as below the blank.
    for (unsigned char c : address) {
        if (c <= ' ' || c == 0x7f)
            return Message(texts::kAddressBlanks);
    }
    return {};
}

// What is wrong with an http:// or https:// address (empty when nothing); nullopt when the address
// has another scheme.
std::optional<Message> checkWebForm(const std::string& address) {
    for (const char* scheme : {"http://", "https://"}) {
        if (startsWithIgnoringCase(address, scheme)) {
            const std::string rest = address.substr(std::string(scheme).size());
            const std::string host = rest.substr(0, rest.find_first_of("/?#"));
            if (host.empty() || host.find('@') != std::string::npos)
                return Message(texts::kAddressNoServer, {address, scheme});
            return Message();
        }
    }
    return std::nullopt;
}

}  // namespace

Message checkSkinServerAddress(const std::string& address) {
    if (address.empty())
        return {};
    if (Message bad = checkCharacters(address); !bad.empty())
        return bad;
    if (startsWithIgnoringCase(address, "file://")) {
        const std::string rest = address.substr(7);
        if (rest.empty() || (rest.front() != '/' && !startsWithIgnoringCase(rest, "localhost/")))
            return Message(texts::kAddressLocalFolder);
        return {};
    }
    // An empty Message from checkWebForm passes through as success; only nullopt, an unknown
    // scheme, is replaced by the text naming the schemes this setting takes.
    return checkWebForm(address).value_or(Message(texts::kAddressSkinServer));
}

Message checkWebSiteAddress(const std::string& address) {
    if (address.empty())
        return {};
    if (Message bad = checkCharacters(address); !bad.empty())
        return bad;
    return checkWebForm(address).value_or(Message(texts::kAddressWebSite));
}

Message checkBugReportAddress(const std::string& address) {
    if (address.empty())
        return {};
    if (Message bad = checkCharacters(address); !bad.empty())
        return bad;
    if (startsWithIgnoringCase(address, "mailto:")) {
        // Only the part before any query is checked: in "mailto:me@host?subject=x" the '?' is at
        // 14, so 7 characters, "me@host", are taken. Without a '?', npos - 7 is still longer than
        // any address and substr stops at the end.
        const std::string mailbox = address.substr(7, address.find('?') - 7);
        const auto at = mailbox.find('@');
        if (at == std::string::npos || at == 0 || at + 1 == mailbox.size())
            return Message(texts::kAddressMail, {address});
        return {};
    }
    return checkWebForm(address).value_or(Message(texts::kAddressBugReports));
}

std::string skinServerTestAddress(const std::string& skinServerBase) {
    return serverAddress(skinServerBase, "weapons\\ak47", 1);
}

}  // namespace zephlin
