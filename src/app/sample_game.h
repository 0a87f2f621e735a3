#pragma once

#include <optional>
#include <string>

namespace zephlin {

// "Try the sample game folder": the sample that ships with the program (shippedDir/sample/cstrike)
// is copied into the program folder (programDir/sample/cstrike) the way the shipped files are:
// where missing, never over a file the user changed there. The shipped sample itself is never
// opened, so trying it changes nothing outside the program folder. Returns the copy's config
// file; nothing when there is no shipped sample or the copy lacks its config file.
std::optional<std::string> copySampleGame(const std::string& shippedDir,
                                          const std::string& programDir);

}  // namespace zephlin
