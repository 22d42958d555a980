#pragma once

struct ChatCanvas;

/// An answer of the player: a speech bubble on the right fitted to the text, the answer time
/// left of it and, once the character has read it, the read mark above the time. Leaves the
/// bubble's centre in ChatCanvas::lastAnswerPoint.
class AnswerEntry {
public:
    /// Draws the answer of slot `s` at offset `y`; returns the offset below it.
    static int draw(ChatCanvas& canvas, int s, int y);
};
