#pragma once
#include <string>
#include <vector>

/// The lines of `after` that are not in `before` ("+ line") and those gone ("- line"), in
/// the order of a longest common subsequence, each group under the heading it belongs to
/// ("@ heading": the last line above it that does not start with a space): what --watch
/// prints after a change.
std::vector<std::string> changedLines(const std::string& before, const std::string& after);
