/*
 * Estimates how much of the strip a one-line text needs: five characters on a 400-point strip give
 * (135 + 27) / 400 + 0.1 = 0.505, a shrink of 198 points. A result of 1 or more leaves the strip
 * unscaled.
 */
#include "Chat/BubbleNarrowing.h"

namespace {
constexpr float kCharacterWidth = 27.0f;
constexpr float kEndAllowance = 0.1f;

int codePoints(const std::string& text) {
    int count = 0;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) ++count;
    return count;
}
}  // namespace

BubbleNarrowing BubbleNarrowing::of(const std::string& text, int lines, float stripWidth) {
    BubbleNarrowing result;
    if (lines > 1 || stripWidth <= 0.0f) return result;
    const float used = (static_cast<float>(codePoints(text)) * kCharacterWidth + kCharacterWidth) / stripWidth +
                       kEndAllowance;
    if (used < 1.0f) {
        result.scaleX = used;
        result.shrink = stripWidth - used * stripWidth;
    }
    return result;
}
