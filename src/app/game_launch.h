#pragma once

#include <functional>
#include <string>

#include <vector>
#include "util/texts.h"

namespace zephlin {

// How to start the game: a program with its arguments, and where that program may be missing (a
// Steam installed as a Flatpak or Snap has no `steam` command) an address for the desktop to
// open instead. Arguments are a list; nothing goes through a shell.
struct LaunchPlan {
    std::string program;
    std::vector<std::string> arguments;
    std::string url;  // opened when program is empty or cannot be found
};

// The game's installation folder is the game directory less its last 8 characters ("cstrike\").
// hl.exe there starts with " -game cstrike -console", else cs.exe with "-console"; where neither
// file exists the game is started through Steam (application 10).
LaunchPlan planGameLaunch(const std::string& gameDir,
                          const std::function<bool(const std::string&)>& fileExists);

// What the user reads when the plan could not be carried out: what was looked for and tried, and
// what to do about it.
Message launchFailureMessage(const std::string& gameDir, const LaunchPlan& plan);

// The product's pages, formed from the web site setting.
std::string updatePageAddress(const std::string& webSite);

}  // namespace zephlin
