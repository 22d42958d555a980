#pragma once
#include <string>

namespace storycheck {

/// What one element of a character's message list "%s_Q" is.
enum class EntryKind {
    Question,      // plain text: the player answers with one of three choices
    AutoAnswer,    // "auto|text": answered by itself with choice 0
    NoAnswer,      // "noAnswer|text"
    Monologue,     // "logu|...": shows the next "%s_LOGU" text
    Mail,          // "mail|<sender>[|...]": announces the next "%s_M" mail
    UnknownMarker, // a word before the bar that is none of the four markers
    BarInMessage,  // a plain message that contains a bar
};

struct ScriptEntry {
    EntryKind kind = EntryKind::Question;
    std::string marker;  // text before the first bar; empty for a question
    std::string text;    // shown text (question, auto, noAnswer), or the mail's sender field
    bool takesAnswerSlot() const { return kind == EntryKind::Question || kind == EntryKind::AutoAnswer; }
};

/// Splits an entry as the story engine does: the marker is the text before the first bar.
/// Text before a bar that looks like a marker word (ASCII letters only) but is not one of
/// the four is an unknown marker; any other text before a bar means a plain message that
/// contains a bar.
ScriptEntry parseEntry(const std::string& raw);

/// The decimal value of a mail's sender field up to its next bar, or -1 when that text is
/// empty or not made of digits only.
int mailSender(const std::string& senderField);

}  // namespace storycheck
