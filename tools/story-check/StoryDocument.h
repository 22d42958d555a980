#pragma once
#include <string>

#include <rapidjson/document.h>

#include "Diagnostics.h"

namespace storycheck {

/// A language document as the game reads it: UTF-8 text parsed into a JSON object.
struct StoryDocument {
    std::string file;            // name used in reports
    std::string text;            // the document as read, for the game's own loader
    bool english = false;        // a capital "A" before an article's noun is a fault
    rapidjson::Document json;    // an object when `usable`
    bool usable = false;         // parsed into an object; the content checks may run
};

/// Parses `text` as the document `file`. Reports invalid UTF-8, invalid JSON, a top level
/// that is not an object and member names defined twice (the game would silently read the
/// first). The result is usable when the text parsed into an object.
void parseDocument(const std::string& file, const std::string& text, StoryDocument& out, Report& report);

/// Reads and parses a file through the engine's file access; the report names it by its
/// last path component. An unreadable file is reported and yields an unusable document.
void loadDocument(const std::string& path, StoryDocument& out, Report& report);

}  // namespace storycheck
