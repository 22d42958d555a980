#pragma once
#include <string>
#include <vector>

#include "Diagnostics.h"

namespace storycheck {

/// A document given as text, for callers that do not read files (the tests).
struct DocumentText {
    std::string file;
    std::string text;
    bool english = false;
};

/// Checks each document on its own, then compares the structure of every document with
/// the first usable one. Returns the report; it is empty when nothing is wrong. The
/// writers' warnings (choice lengths, times of day, name lengths, texts empty in one
/// language only) are gathered beside the faults.
Report checkDocuments(const std::vector<DocumentText>& documents);

/// The same for files on disk; the English document is recognised by its "_en.json" name.
Report checkFiles(const std::vector<std::string>& paths);

}  // namespace storycheck
