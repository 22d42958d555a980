#pragma once
#include <optional>
#include <string>

#include "Story/EntryKind.h"

/// One element of a character's message list, split as the conversation reads it: the
/// marker is the text before the first bar, the rest what follows that bar. A question has
/// no bar; its rest is the whole text. The game, story-check and story-sim all read entries
/// through this one parser.
///
/// An entry with a bar whose marker is none of the four ("UnknownMarker", "BarInMessage")
/// behaves in the game like a message that waits and takes no answer slot; story-check
/// reports it.
struct StoryEntry {
    EntryKind kind = EntryKind::Question;
    std::string marker;  ///< text before the first bar; empty for a question
    std::string rest;    ///< text after the first bar; the whole text for a question

    static StoryEntry parse(const std::string& text);

    bool hasBar() const { return kind != EntryKind::Question; }
    /// Whether the entry uses an answer slot: a question or an automatic answer.
    bool takesAnswerSlot() const { return kind == EntryKind::Question || kind == EntryKind::AutoAnswer; }
    /// Whether the entry ends in the tick it arrives: a monologue or a message without answer.
    bool endsOnArrival() const { return kind == EntryKind::Monologue || kind == EntryKind::NoAnswer; }

    /// The text of the rest up to its next bar (a mail's sender field).
    std::string senderField() const;
    /// The sender field as a number when it is decimal digits only and fits an int.
    std::optional<int> sender() const;
    /// The sender number as the game uses it: a field that is not decimal counts as 0.
    int senderNumber() const { return sender().value_or(0); }
};
