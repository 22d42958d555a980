#pragma once
#include <initializer_list>
#include <string>
#include <vector>

namespace storycheck {

/// One finding in a story document: the file, where inside it, and what is wrong.
struct Diagnostic {
    std::string file;     // file name as shown to the writer ("localized_en.json")
    std::string path;     // member path ("F_Q[3][7]"); empty for faults of the whole file
    std::string message;  // what is wrong, one line
};

/// Where a member was written in the story sources, when they are known.
struct SourcePlace {
    std::string file;  // as shown to the writer (relative to the working folder when inside it)
    int line = 0;
    int column = 0;
};

/// Collects the faults of a run in the order they were found, and apart from them the
/// writers' warnings: advice on the text that the game itself does not need.
class Report {
public:
    void add(const std::string& file, const std::string& path, const std::string& message);
    void warn(const std::string& file, const std::string& path, const std::string& message);
    const std::vector<Diagnostic>& diagnostics() const { return diagnostics_; }
    const std::vector<Diagnostic>& warnings() const { return warnings_; }
    /// No fault (warnings do not count).
    bool empty() const { return diagnostics_.empty(); }

    /// "file: path: message", or "file: message" when the fault has no path.
    static std::string format(const Diagnostic& d);
    /// "source:line:column: path: message" when the member's source place is known,
    /// else the same as format(d). `warning` puts "warning: " before the message.
    static std::string format(const Diagnostic& d, const SourcePlace* place, bool warning);

private:
    std::vector<Diagnostic> diagnostics_;
    std::vector<Diagnostic> warnings_;
};

/// "NAME[1][2]" from a member name and indices.
std::string memberPath(const std::string& name, std::initializer_list<size_t> indices);

}  // namespace storycheck
