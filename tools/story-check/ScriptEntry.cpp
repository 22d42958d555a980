/*
 * Splits a raw message string at its first bar, classifies it by the text before the bar, and
 * reads the sender number from what a mail entry leaves behind. Nothing is reported here: bad
 * input comes back as an entry kind or as -1, and the caller words the message.
 */
#include "ScriptEntry.h"

namespace storycheck {
namespace {

bool isMarkerWord(const std::string& s) {
    // An empty marker is no word, so "|text" becomes BarInMessage.
    if (s.empty()) return false;
    for (char c : s) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

}  // namespace

ScriptEntry parseEntry(const std::string& raw) {
    ScriptEntry entry;
    size_t bar = raw.find('|');
    if (bar == std::string::npos) {
        entry.text = raw;
        return entry;
    }
    entry.marker = raw.substr(0, bar);
    entry.text = raw.substr(bar + 1);
    if (entry.marker == "auto") {
        entry.kind = EntryKind::AutoAnswer;
    } else if (entry.marker == "noAnswer") {
        entry.kind = EntryKind::NoAnswer;
    } else if (entry.marker == "logu") {
        entry.kind = EntryKind::Monologue;
    } else if (entry.marker == "mail") {
        entry.kind = EntryKind::Mail;
    } else if (isMarkerWord(entry.marker)) {
        entry.kind = EntryKind::UnknownMarker;
    } else {
        entry.kind = EntryKind::BarInMessage;
    }
    return entry;
}

int mailSender(const std::string& senderField) {
    std::string digits = senderField.substr(0, senderField.find('|'));
    // Six digits at most keep the value below 1,000,000, so the int cannot overflow. "3|x" gives 3
    // and "007" gives 7.
    if (digits.empty() || digits.size() > 6) return -1;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace storycheck
