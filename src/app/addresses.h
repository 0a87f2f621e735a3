#pragma once

#include <string>

#include "util/texts.h"

namespace zephlin {

// The addresses a user sets in the Settings window. Each check returns an empty text when the
// address can be used (an empty address is allowed: the setting is then unset), otherwise what
// is wrong, in plain words.

// The skin server: http:// or https:// with a host, or file:// with an absolute folder.
Message checkSkinServerAddress(const std::string& address);
// The product's web site: http:// or https:// with a host.
Message checkWebSiteAddress(const std::string& address);
// Where bug reports go: a mailto: address, or http:// or https:// with a host.
Message checkBugReportAddress(const std::string& address);

// The file that the Settings window's Test fetches: the first archive of the AK-47, which every
// skin server has (the sample server too).
std::string skinServerTestAddress(const std::string& skinServerBase);

}  // namespace zephlin
