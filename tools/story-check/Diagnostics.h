#pragma once
#include <string>
#include <vector>

namespace storycheck {

/// One fault found in a story document: the file, where inside it, and what is wrong.
struct Diagnostic {
    std::string file;     // file name as shown to the writer ("localized_en.json")
    std::string path;     // member path ("F_Q[3][7]"); empty for faults of the whole file
    std::string message;  // what is wrong, one line
};

/// Collects the faults of a run in the order they were found.
class Report {
public:
    void add(const std::string& file, const std::string& path, const std::string& message);
    const std::vector<Diagnostic>& diagnostics() const { return diagnostics_; }
    bool empty() const { return diagnostics_.empty(); }

    /// "file: path: message", or "file: message" when the fault has no path.
    static std::string format(const Diagnostic& d);

private:
    std::vector<Diagnostic> diagnostics_;
};

/// "NAME[1][2]" from a member name and indices.
std::string memberPath(const std::string& name, std::initializer_list<size_t> indices);

}  // namespace storycheck
