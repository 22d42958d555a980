#pragma once
#include <string>

struct ChatCanvas;

/// An answer of the player: a speech bubble on the right fitted to the text, the answer time
/// left of it and, once the character has read it, the read mark above the time.
class AnswerEntry {
public:
    /// Draws the answer `text` of slot `s` at offset `y`; returns the offset below it.
    static int draw(ChatCanvas& canvas, int s, int y, const std::string& text);
    /// The lines `text` takes in an answer bubble, in `font` (at least one).
    static int linesOf(const std::string& text, const std::string& font);
    /// The offset below an answer of `lines` lines drawn at offset `y`: what draw returns.
    static int below(int y, int lines);
    /// The offset of the centre of that answer's bubble.
    static int bubbleCentre(int y, int lines);
};
