#pragma once

struct ChatCanvas;

/// The card that closes an ended conversation: "BAD END" with the retry hint, or
/// "Congratulations!" with the character's name and its good-ending text. A tap asks the
/// ending dialog.
class EndCardEntry {
public:
    /// Draws the card at offset `y`; returns the offset below it.
    static int draw(ChatCanvas& canvas, int y);
    /// The offset below a card drawn at offset `y`: what draw returns.
    static int below(int y) { return y + 240; }
};
