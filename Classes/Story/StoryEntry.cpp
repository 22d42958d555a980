#include "Story/StoryEntry.h"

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
    return std::atoi(field.c_str());
}
