#pragma once
#include <string>

/// How a one-line speech bubble is narrowed to its text. The strip image is as wide as the
/// longest line; a one-line text of c characters only needs about (c + 1) x 27 points of it,
/// plus a tenth of the strip for the rounded ends. Text of two or more lines keeps the full
/// width.
struct BubbleNarrowing {
    /// Horizontal scale of the strip (1 when not narrowed).
    float scaleX = 1.0f;
    /// Points taken off the strip's width (0 when not narrowed).
    float shrink = 0.0f;

    /// The narrowing of `text` laid out in `lines` lines on a strip `stripWidth` wide.
    /// Characters are counted as code points (UTF-8 bytes that are not continuation bytes).
    /// A strip of no width (a missing image) is never narrowed.
    static BubbleNarrowing of(const std::string& text, int lines, float stripWidth);
};
