#pragma once

struct ChatCanvas;

/// A monologue: the player's thoughts in white on a dark frame across the chat, the frame's
/// middle stretched to the text's lines.
class MonologueEntry {
public:
    /// Points per line of the monologue text; the label uses it as its line height.
    static constexpr float kLineHeight = 32.0f;
    /// Draws monologue `n` at offset `y`; returns the offset below it.
    static int draw(ChatCanvas& canvas, int n, int y);
};
