#pragma once

#include <string>

namespace zephlin {

// `zephlin --dry-run CONFIG`: what Save CFG would write into the option files of the game folder
// of CONFIG right after loading it, as a unified diff, writing nothing. Messages the load would
// show go to errors. Returns the exit status: 0, or 1 when a file could not be read.
int dryRunSave(const std::string& configPath, std::string& diff, std::string& errors);

}  // namespace zephlin
