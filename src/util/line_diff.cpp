/*
 * Compares two texts line by line and prints the result in two forms. diffLines produces one
 * sequence of kept, removed and added lines, diffHunks cuts it into stretches around the changes,
 * and unifiedDiff and numberedDiff each run both steps before formatting. Indexes count from 0
 * inside the comparison, while the line numbers stored in DiffLine count from 1, which leaves 0
 * free to mean "none".
 */
#include "util/line_diff.h"

#include <algorithm>

namespace zephlin {

std::vector<DiffLine> diffLines(const std::vector<std::string>& before,
                                const std::vector<std::string>& after) {
    // A save changes a few lines of a file: the common start and end are kept as they are, and
    // only the lines between them are compared line by line.
    size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    // The limits leave out the head, so no line counts as both start and end. With before "a", "a"
    // and after "a", the head takes one line and the tail must stay 0.
    size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const size_t n = before.size() - head - tail;
    const size_t m = after.size() - head - tail;
    // Longest common subsequence of the middle parts, from the end.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // common[i][j] is the length of the longest common subsequence of the middle parts from i and
    // j on. Each cell needs its neighbours below and to the right, so both loops run backwards;
    // the extra row and column of zeros stand for an exhausted side. Time and memory grow with n
    // times m.
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            common[i][j] = before[head + i] == after[head + j]
                               ? common[i + 1][j + 1] + 1
                               : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::vector<DiffLine> lines;
    const auto kept = [&](size_t b, size_t a) {
        lines.push_back({DiffLine::Kind::Kept, int(b) + 1, int(a) + 1, before[b]});
    };
    for (size_t k = 0; k < head; ++k) kept(k, k);
    size_t i = 0, j = 0;
    // Walks the table forwards, dropping whichever line leaves the longer common rest. For before
    // "a", "b" and after "b", "c", common[1][0] is 1 and common[0][1] is 0, so "a" is removed, "b"
    // kept and "c" added.
    while (i < n || j < m) {
        if (i < n && j < m && before[head + i] == after[head + j]) {
            kept(head + i, head + j);
            ++i;
            // The test for i == n must precede the table lookup, since row i + 1 does not exist
            // then. Once j reaches m, only removals remain and the last branch takes them.
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            // Removals come first within a change, as a unified diff shows them.
            if (i < n && common[i + 1][j] == common[i][j + 1]) {
                lines.push_back({DiffLine::Kind::Removed, int(head + i) + 1, 0, before[head + i]});
                ++i;
            } else {
                lines.push_back({DiffLine::Kind::Added, 0, int(head + j) + 1, after[head + j]});
                ++j;
            }
        } else {
            lines.push_back({DiffLine::Kind::Removed, int(head + i) + 1, 0, before[head + i]});
            ++i;
        }
    }
    // The tail has the same length on both sides but may start at different indexes, so each side
    // counts from its own end.
    for (size_t k = 0; k < tail; ++k) kept(before.size() - tail + k, after.size() - tail + k);
    return lines;
}

std::vector<std::vector<DiffLine>> diffHunks(const std::vector<DiffLine>& lines, int context) {
    std::vector<std::vector<DiffLine>> hunks;
    const size_t count = lines.size();
    size_t i = 0;
    while (i < count) {
        if (lines[i].kind == DiffLine::Kind::Kept) {
            ++i;
            continue;
        }
        // A hunk starts context lines before the first change and goes on while the next
        // change is within twice the context.
        const size_t start = i >= size_t(context) ? i - size_t(context) : 0;
        // From here on, j - end is the number of kept lines passed since the last change.
        size_t end = i;  // one past the last change
        size_t j = i;
        while (j < count) {
            if (lines[j].kind != DiffLine::Kind::Kept) {
                end = j + 1;
                ++j;
                continue;
            }
            // With a context of 3, six kept lines between two changes still join them, as their
            // contexts would touch; a seventh ends the hunk.
            if (j - end >= size_t(2 * context))
                break;
            ++j;
        }
        const size_t stop = std::min(count, end + size_t(context));
        hunks.emplace_back(lines.begin() + long(start), lines.begin() + long(stop));
        // Going on from stop skips no change, because only kept lines lie between end and stop.
        // The next hunk's context cannot reach back into this one either.
        i = stop;
    }
    return hunks;
}

std::string unifiedDiff(const std::string& name, const std::vector<std::string>& before,
                        const std::vector<std::string>& after) {
    const std::vector<std::vector<DiffLine>> hunks = diffHunks(diffLines(before, after));
    if (hunks.empty())
        return {};
    std::string out = "--- a/" + name + "\n+++ b/" + name + "\n";
    for (const std::vector<DiffLine>& hunk : hunks) {
        int oldStart = 0, newStart = 0, oldCount = 0, newCount = 0;
        for (const DiffLine& line : hunk) {
            if (line.kind != DiffLine::Kind::Added) {
                // The first line that exists on this side gives the start; 0 can mean "not set
                // yet" because real line numbers begin at 1.
                oldStart = oldStart ? oldStart : line.oldLine;
                ++oldCount;
            }
            if (line.kind != DiffLine::Kind::Removed) {
                newStart = newStart ? newStart : line.newLine;
                ++newCount;
            }
        }
        // A side without lines is an empty file (a hunk holds context lines otherwise).
        if (oldCount == 0)
            oldStart = 0;
        if (newCount == 0)
            newStart = 0;
        // A count of 1 is left out, as the unified format allows: one line added to an empty file
        // gives "@@ -0,0 +1 @@".
        const auto range = [](int start, int lines) {
            if (lines == 0)
                return std::to_string(start) + ",0";
            return lines == 1 ? std::to_string(start)
                              : std::to_string(start) + "," + std::to_string(lines);
        };
        out += "@@ -" + range(oldStart, oldCount) + " +" + range(newStart, newCount) + " @@\n";
        for (const DiffLine& line : hunk) {
            const char mark = line.kind == DiffLine::Kind::Kept      ? ' '
                              : line.kind == DiffLine::Kind::Removed ? '-'
                                                                     : '+';
            out += mark + line.text + "\n";
        }
    }
    return out;
}

std::string numberedDiff(const std::vector<std::string>& before,
                         const std::vector<std::string>& after) {
    const std::vector<std::vector<DiffLine>> hunks = diffHunks(diffLines(before, after));
    // Numbers line up in a fixed-width font.
    const size_t width = std::to_string(std::max(before.size(), after.size())).size();
    std::string out;
    for (const std::vector<DiffLine>& hunk : hunks) {
        if (!out.empty())
            out += "...\n";
        for (const DiffLine& line : hunk) {
            const bool removed = line.kind == DiffLine::Kind::Removed;
            std::string number = std::to_string(removed ? line.oldLine : line.newLine);
            number.insert(0, width - std::min(width, number.size()), ' ');
            const char* mark = removed ? "- " : line.kind == DiffLine::Kind::Added ? "+ " : "  ";
            out += mark + number + "  " + line.text + "\n";
        }
    }
    return out;
}

}  // namespace zephlin
