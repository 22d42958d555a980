#include "Story/StoryEntry.h"

#include <climits>
#include <cstdlib>

StoryEntry StoryEntry::parse(const std::string& text) {
    StoryEntry entry;
    const size_t bar = text.find('|');
    if (bar == std::string::npos) {
        entry.rest = text;
        return entry;
    }
    entry.hasBar = true;
    entry.marker = text.substr(0, bar);
    entry.rest = text.substr(bar + 1);
    return entry;
}

int StoryEntry::leadingNumber() const {
    const std::string field = rest.substr(0, rest.find('|'));
    // Read as a long first: a number too large for an int is no sender and counts as 0.
    const long value = std::strtol(field.c_str(), nullptr, 10);
    return value < INT_MIN || value > INT_MAX ? 0 : static_cast<int>(value);
}
