#pragma once
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Diagnostics.h"

namespace storycheck {

/// Where each member of the generated documents was written in tools/story/src, as
/// build.py --source-map writes it. A document that is not what its sources build (edited
/// by hand, or older than them) has no places: its members are named by path only.
class SourceMap {
public:
    /// Reads the map's JSON text; false with `error` set when it is not a map.
    bool load(const std::string& text, std::string& error);

    /// The source place of `path` (or of the nearest member around it) in the document
    /// named `documentFile` ("localized_ja.json").
    std::optional<SourcePlace> place(const std::string& documentFile, const std::string& path) const;

    /// The file names of the mapped documents that differ from a fresh build.
    std::vector<std::string> staleDocuments() const;

private:
    struct Place {
        int file = 0;
        int line = 0;
        int column = 0;
    };
    struct Document {
        bool upToDate = false;
        std::unordered_map<std::string, Place> places;
    };
    std::vector<std::string> files_;          // as shown to the writer
    std::map<std::string, Document> documents_;  // by document file name
};

/// A path as the writer would type it: relative to the working folder when inside it.
std::string shownPath(const std::string& absolute);

}  // namespace storycheck
