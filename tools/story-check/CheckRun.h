#pragma once
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "StorySources.h"

namespace storycheck {

/// One printed finding: its text, and a key that stays the same while only its source line
/// moves (so a watch shows what changed, not every line below an edit).
struct Finding {
    std::string key;
    std::string text;
    bool warning = false;
};

/// What one check of the documents found, ready to print.
struct CheckOutcome {
    std::vector<std::string> notes;   // the build's messages and documents without places
    std::vector<Finding> findings;    // faults first, then warnings
    size_t faults = 0;
    size_t warnings = 0;
    bool buildFailed = false;
};

/// Checks the documents at `paths`, naming each finding at its source place when `sources`
/// were found: build.py is run first, writing the documents (`rebuild`) or only comparing
/// them with the sources.
CheckOutcome checkWithSources(const std::vector<std::string>& paths, const StorySources& sources, bool rebuild);

}  // namespace storycheck
