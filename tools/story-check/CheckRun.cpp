/*
 * Runs the story checks over a list of documents and, where the story sources are present, ties
 * each finding to its place in them. The build comes first because it yields the source map; the
 * findings are then formatted with a place or, failing that, by member path. Build trouble and
 * stale documents become notes beside the findings.
 */
#include "CheckRun.h"

#include <filesystem>
#include <map>

#include "SourceMap.h"
#include "StoryCheck.h"

namespace storycheck {
namespace {

std::string folderOf(const std::string& path) {
    std::error_code error;
    return std::filesystem::absolute(path, error).parent_path().lexically_normal().string();
}

// Text of nothing but newlines, or none, comes back empty.
std::string trimmed(const std::string& text) {
    const size_t end = text.find_last_not_of("\n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

CheckOutcome checkWithSources(const std::vector<std::string>& paths, const StorySources& sources, bool rebuild) {
    CheckOutcome outcome;
    SourceMap map;
    bool mapped = false;
    if (sources.found()) {
        const BuildRun build = runStoryBuild(sources, rebuild);
        std::string error;
        // An empty map text is not loaded at all, and without a loaded map no finding gets a
        // place.
        mapped = !build.sourceMap.empty() && map.load(build.sourceMap, error);
        // The check's own "not up to date" lines are replaced by the note below.
        if (build.status != 0 && !mapped) {
            outcome.buildFailed = true;
            outcome.notes.push_back(trimmed(build.messages));
        }
        for (const std::string& stale : map.staleDocuments()) {
            outcome.notes.push_back("story-check: " + stale + " is not what " + shownPath(sources.sourceFolder) +
                                    " builds (run python3 tools/story/build.py): its findings are named by member path");
        }
    }
    // Findings name documents by file name; only those in the folder the sources build are
    // placed in the sources.
    std::map<std::string, bool> inBuiltFolder;
    // Both sides are compared as normalised folder paths, so a relative path to the same folder
    // still matches.
    for (const std::string& path : paths)
        inBuiltFolder[std::filesystem::path(path).filename().string()] = folderOf(path) == sources.documentFolder;
    const Report report = checkFiles(paths);
    auto add = [&](const Diagnostic& d, bool warning) {
        std::optional<SourcePlace> place;
        // A file name not in the table reads as false here, so its finding stays unplaced.
        if (mapped && inBuiltFolder[d.file]) place = map.place(d.file, d.path);
        outcome.findings.push_back({d.file + "|" + d.path + "|" + d.message,
                                    Report::format(d, place ? &*place : nullptr, warning), warning});
    };
    for (const Diagnostic& d : report.diagnostics()) add(d, false);
    for (const Diagnostic& d : report.warnings()) add(d, true);
    outcome.faults = report.diagnostics().size();
    outcome.warnings = report.warnings().size();
    return outcome;
}

}  // namespace storycheck
