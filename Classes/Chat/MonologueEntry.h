#pragma once
#include <string>

struct ChatCanvas;

/// A monologue: the player's thoughts in white on a dark frame across the chat, the frame's
/// middle stretched to the text's lines.
class MonologueEntry {
public:
    /// Points per line of the monologue text; the label uses it as its line height.
    static constexpr float kLineHeight = 32.0f;
    /// Draws the monologue `text` at offset `y`; returns the offset below it.
    static int draw(ChatCanvas& canvas, int y, const std::string& text);
    /// The lines `text` takes in a monologue, in `font` (at least one).
    static int linesOf(const std::string& text, const std::string& font);
    /// The offset below a monologue of `lines` lines drawn at offset `y`: what draw returns.
    static int below(int y, int lines) { return y + 100 + static_cast<int>(static_cast<float>(lines) * kLineHeight); }
};
