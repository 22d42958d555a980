#pragma once

struct ChatCanvas;

/// The offer of a rewarded video in a chat whose affection is low: the character's icon and
/// a framed button that asks whether to watch the video for more affection.
class VideoPromptEntry {
public:
    /// Affection at or below which the offer is shown (when a video is ready).
    static constexpr int kOfferMotion = 20;
    /// Draws the offer at offset `y`; returns the offset below it.
    static int draw(ChatCanvas& canvas, int y);
    /// The offset below an offer drawn at offset `y`: what draw returns.
    static int below(int y) { return y + 150; }
};
