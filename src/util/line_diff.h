#pragma once

#include <string>
#include <vector>

namespace zephlin {

// One line of two texts compared: kept in both, removed from the first or added in the second,
// with its line number in each text it belongs to (counted from 1; 0 where it has none).
struct DiffLine {
    enum class Kind { Kept, Removed, Added };
    Kind kind;
    int oldLine;
    int newLine;
    std::string text;
    bool operator==(const DiffLine&) const = default;
};

// Every line of both texts in order, the fewest removed and added (a change is a removal and an
// addition).
std::vector<DiffLine> diffLines(const std::vector<std::string>& before,
                                const std::vector<std::string>& after);

// The changed lines with up to context kept lines around them: the hunks of a unified diff.
std::vector<std::vector<DiffLine>> diffHunks(const std::vector<DiffLine>& lines, int context = 3);

// A unified diff of the two texts of one file ("--- a/name", "+++ b/name", hunks); "" when they
// are the same. A file that does not exist yet is compared as an empty one.
std::string unifiedDiff(const std::string& name, const std::vector<std::string>& before,
                        const std::vector<std::string>& after);

// The same for a reader: each hunk's lines with their line numbers, "- 12  old" (its number in
// the file now), "+ 12  new" (in the file written) and "  12  kept" around them; a line "..."
// between hunks. "" when the texts are the same.
std::string numberedDiff(const std::vector<std::string>& before,
                         const std::vector<std::string>& after);

}  // namespace zephlin
