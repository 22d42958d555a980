/*
 * Locates the story sources that belong to a document and runs their Python build script through
 * the shell. findStorySources settles the absolute paths, and runStoryBuild takes them to form the
 * command line, capturing the printed output, the exit status and the source map. The map travels
 * through a temporary file that is removed before returning.
 */
#include "StorySources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/FileSystem.h"

namespace storycheck {
namespace {

namespace fs = std::filesystem;

// Inside single quotes the shell takes everything literally except the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

StorySources findStorySources(const std::string& documentPath, const std::string& sourceFolder) {
    StorySources sources;
    std::error_code error;
    const fs::path documentFolder = fs::absolute(documentPath, error).parent_path();
    if (error) return sources;
    const fs::path source = sourceFolder.empty() ? documentFolder.parent_path() / "tools" / "story" / "src"
                                                 : fs::absolute(sourceFolder, error);
    // Returning before any field is set keeps `found()` false.
    if (error || !fs::is_directory(source, error)) return sources;
    // The script beside the sources, else the one of the tree this tool was built from.
    const fs::path beside = source.parent_path() / "build.py";
    sources.buildScript = fs::exists(beside, error) ? beside.string() : std::string(VN_STORY_BUILD_SCRIPT);
    sources.sourceFolder = source.lexically_normal().string();
    sources.documentFolder = documentFolder.lexically_normal().string();
    return sources;
}

BuildRun runStoryBuild(const StorySources& sources, bool write) {
    BuildRun run;
    // mkstemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/story-source-map-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return run;
    close(fd);
    const std::string mapPath = pattern;
    const std::string command = "python3 " + shellQuoted(sources.buildScript) + " --src " +
                                shellQuoted(sources.sourceFolder) + " --out " + shellQuoted(sources.documentFolder) +
                                (write ? "" : " --check") + " --source-map " + shellQuoted(mapPath) + " 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reading to the end of the output before pclose keeps the script from blocking on a full
        // pipe.
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.messages.append(buffer, n);
        const int status = pclose(pipe);
        // A script ended by a signal gives -1. When the shell cannot find python3, the status is
        // the shell's own 127.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // pclose has waited for the script to exit, so the map is complete when it is read.
    engine::FileSystem::readFile(mapPath, run.sourceMap);
    std::remove(mapPath.c_str());
    return run;
}

}  // namespace storycheck
