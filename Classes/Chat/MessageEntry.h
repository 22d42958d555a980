#pragma once
#include <string>

struct ChatCanvas;

/// A message of the character: its icon (a tap opens the character's profile), its name,
/// a speech bubble fitted to the text and the arrival time beside the bubble.
class MessageEntry {
public:
    /// Draws message `k` (the entry text without its marker) at offset `y`; returns the
    /// offset below it. The first message of a conversation sits higher than the others.
    static int draw(ChatCanvas& canvas, int k, int y, const std::string& text);
    /// The lines `text` takes in a message bubble, in `font` (at least one).
    static int linesOf(const std::string& text, const std::string& font);
    /// The offset below message `k` of `lines` lines drawn at offset `y`: what draw returns.
    static int below(int k, int y, int lines);
};
