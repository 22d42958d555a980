/*
 * Splits a message-list entry at its first bar, sorts it by the marker in front, and reads a
 * sender number from the text behind.
 */
#include "Story/StoryEntry.h"

#include <climits>

namespace {

bool isMarkerWord(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

EntryKind kindOfMarker(const std::string& marker) {
    if (marker == "auto") return EntryKind::AutoAnswer;
    if (marker == "noAnswer") return EntryKind::NoAnswer;
    if (marker == "logu") return EntryKind::Monologue;
    if (marker == "mail") return EntryKind::Mail;
    // "foo|x" becomes UnknownMarker, while "|x" and "a b|x" become BarInMessage.
    return isMarkerWord(marker) ? EntryKind::UnknownMarker : EntryKind::BarInMessage;
}

}  // namespace

StoryEntry StoryEntry::parse(const std::string& text) {
    StoryEntry entry;
    const size_t bar = text.find('|');
    if (bar == std::string::npos) {
        entry.rest = text;
        return entry;
    }
    entry.marker = text.substr(0, bar);
    entry.rest = text.substr(bar + 1);
    entry.kind = kindOfMarker(entry.marker);
    return entry;
}

// Without another bar, find gives npos and substr takes the whole rest.
std::string StoryEntry::senderField() const { return rest.substr(0, rest.find('|')); }

std::optional<int> StoryEntry::sender() const {
    const std::string field = senderField();
    if (field.empty()) return std::nullopt;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        // A number too large for an int is no sender.
        if (value > (INT_MAX - (c - '0')) / 10) return std::nullopt;
        // The check above keeps this in range: with a 32-bit int, 214748364 can still take a 7 but
        // not an 8.
        value = value * 10 + (c - '0');
    }
    return value;
}
