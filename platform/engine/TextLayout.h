#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Breaks text into lines that fit a width, from glyph advances. Line breaks ('\n') always
/// break. Japanese and Chinese text may break between any two characters, except before
/// closing punctuation and small kana and after opening brackets; other text breaks at
/// spaces, and a word longer than the width breaks where it overflows. Spaces at a wrap
/// are dropped. Pure computation; any thread.
class TextLayout {
public:
    struct Line {
        std::u32string text;  // the characters of the line, without the line break
        float width = 0.0f;   // sum of their advances
    };
    /// Where one character of the input ended up; line -1 for line breaks and dropped spaces.
    struct Place {
        int line = -1;
        float x = 0.0f;
        float advance = 0.0f;
    };
    struct Result {
        std::vector<Line> lines;
        std::vector<Place> places;  // one per input character
        float widest = 0.0f;
    };
    using AdvanceFn = std::function<float(char32_t)>;

    /// Lays out `text` in lines no wider than `maxWidth` (no wrapping when 0 or less), with
    /// `advance` giving each character's width. Empty text gives no line.
    static Result layout(const std::u32string& text, float maxWidth, const AdvanceFn& advance);

    /// Whether `c` belongs to a script written without spaces (kana, CJK ideographs, CJK
    /// punctuation, full-width forms, Hangul).
    static bool isCjk(char32_t c);
    /// Whether a line must not start with `c` (closing punctuation, small kana, prolonged mark).
    static bool cannotStartLine(char32_t c);
    /// Whether a line must not end with `c` (opening brackets).
    static bool cannotEndLine(char32_t c);
};

}  // namespace engine
