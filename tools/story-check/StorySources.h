#pragma once
#include <string>

namespace storycheck {

/// The story sources a folder of documents is built from, and the script that builds them.
struct StorySources {
    std::string sourceFolder;     // tools/story/src
    std::string buildScript;      // tools/story/build.py
    std::string documentFolder;   // where the documents are written (Resources)
    bool found() const { return !sourceFolder.empty(); }
};

/// The sources of the documents in the folder of `documentPath`: `sourceFolder` when given,
/// else `<folder>/../tools/story/src` when it exists (the repository's own layout). Not
/// found for a document without sources.
StorySources findStorySources(const std::string& documentPath, const std::string& sourceFolder);

/// What one run of build.py did.
struct BuildRun {
    int status = -1;          // build.py's exit status; -1 when it could not be run
    std::string messages;     // what it printed
    std::string sourceMap;    // the map it wrote (empty when it stopped on an error)
};

/// Runs build.py on the sources: with `write` it writes the documents, else it only compares
/// them with a fresh build (--check). Either way it writes its source map.
BuildRun runStoryBuild(const StorySources& sources, bool write);

}  // namespace storycheck
