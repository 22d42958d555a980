/*
 * Stores faults in the order they are added and formats them as single lines, leaving out the path
 * and its separator when a fault concerns the whole file.
 */
#include "Diagnostics.h"

namespace storycheck {

void Report::add(const std::string& file, const std::string& path, const std::string& message) {
    diagnostics_.push_back({file, path, message});
}

std::string Report::format(const Diagnostic& d) {
    if (d.path.empty()) return d.file + ": " + d.message;
    return d.file + ": " + d.path + ": " + d.message;
}

std::string memberPath(const std::string& name, std::initializer_list<size_t> indices) {
    std::string path = name;
    for (size_t i : indices) path += "[" + std::to_string(i) + "]";
    return path;
}

}  // namespace storycheck
