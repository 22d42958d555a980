/*
 * Stores faults and warnings in separate lists, and builds the printed line and the member paths
 * that the checks share.
 */
#include "Diagnostics.h"

namespace storycheck {

void Report::add(const std::string& file, const std::string& path, const std::string& message) {
    diagnostics_.push_back({file, path, message});
}

void Report::warn(const std::string& file, const std::string& path, const std::string& message) {
    warnings_.push_back({file, path, message});
}

std::string Report::format(const Diagnostic& d) { return format(d, nullptr, false); }

// A null place falls back to the document's file name. The warning mark comes after the path, as
// in "localized_en.json: F_A[0][2]: warning: ...".
std::string Report::format(const Diagnostic& d, const SourcePlace* place, bool warning) {
    std::string where = place != nullptr ? place->file + ":" + std::to_string(place->line) + ":" +
                                               std::to_string(place->column)
                                         : d.file;
    if (!d.path.empty()) where += ": " + d.path;
    return where + ": " + (warning ? "warning: " : "") + d.message;
}

// Indices are appended in order, so "F_Q" with {3, 7} gives "F_Q[3][7]"; an empty list gives the
// bare name.
std::string memberPath(const std::string& name, std::initializer_list<size_t> indices) {
    std::string path = name;
    for (size_t i : indices) path += "[" + std::to_string(i) + "]";
    return path;
}

}  // namespace storycheck
