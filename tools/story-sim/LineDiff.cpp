#include "LineDiff.h"

#include <algorithm>
#include <cstdint>

namespace {

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::vector<std::string> changedLines(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = split(before), b = split(after);
    const size_t n = a.size(), m = b.size();
    // common[i][j]: the longest common subsequence of a[i..] and b[j..].
    std::vector<uint32_t> common((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint32_t& { return common[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    std::vector<std::string> out;
    // A changed line is shown under the last heading (a line that does not start with a
    // space, such as "#2 Ritsu: unlocked ...") above it, once per heading.
    std::string heading, shownHeading;
    auto emit = [&](const std::string& line) {
        if (!heading.empty() && heading != shownHeading) {
            out.push_back("@ " + heading);
            shownHeading = heading;
        }
        out.push_back(line);
    };
    auto isHeading = [](const std::string& line) { return !line.empty() && line[0] != ' '; };
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            if (isHeading(b[j])) heading = b[j];
            ++i;
            ++j;
        } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
            emit("- " + a[i++]);
        } else {
            if (isHeading(b[j])) heading = b[j];
            emit("+ " + b[j++]);
        }
    }
    return out;
}
