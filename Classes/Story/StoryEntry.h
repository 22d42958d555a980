#pragma once
#include <string>

/// One element of a character's message list, split as the conversation reads it: the
/// marker is the text before the first bar ("auto", "noAnswer", "logu" or "mail"), the
/// rest is what follows that bar. A plain message (a question) has no bar and no marker.
struct StoryEntry {
    bool hasBar = false;
    std::string marker;
    std::string rest;

    static StoryEntry parse(const std::string& text);

    /// The decimal value of the rest up to its next bar (a mail's sender number); text that
    /// is not decimal counts as 0.
    int leadingNumber() const;

    /// Whether the entry uses an answer slot: a question or an automatic answer.
    bool takesAnswerSlot() const { return !hasBar || marker == "auto"; }
};
