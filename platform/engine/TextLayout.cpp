#include "engine/TextLayout.h"

#include <algorithm>

namespace engine {

bool TextLayout::isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width and half-width forms
           (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

bool TextLayout::cannotStartLine(char32_t c) {
    static const std::u32string set =
        U"、。，．,.：:；;！!？?）)」』】〕〉》］]｝}ー～…‥・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〻ゝゞヽヾ％%";
    return set.find(c) != std::u32string::npos;
}

bool TextLayout::cannotEndLine(char32_t c) {
    static const std::u32string set = U"（(「『【〔〈《［[｛{";
    return set.find(c) != std::u32string::npos;
}

namespace {
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Whether a line may break just before text[j] (j > start).
bool canBreakBefore(const std::u32string& text, size_t j) {
    const char32_t prev = text[j - 1], next = text[j];
    if (isSpace(next)) return false;  // breaks go after spaces, which then hang
    const bool allowed = isSpace(prev) || TextLayout::isCjk(prev) || TextLayout::isCjk(next);
    return allowed && !TextLayout::cannotStartLine(next) && !TextLayout::cannotEndLine(prev);
}
}  // namespace

TextLayout::Result TextLayout::layout(const std::u32string& text, float maxWidth, const AdvanceFn& advance) {
    Result result;
    result.places.resize(text.size());
    if (text.empty()) return result;
    std::vector<float> widths(text.size(), 0.0f);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != U'\n' && text[i] != U'\r') widths[i] = advance(text[i]);

    auto emit = [&](size_t from, size_t to) {  // characters [from, to) make one line
        size_t end = to;
        while (end > from && isSpace(text[end - 1])) --end;  // trailing spaces do not count
        Line line;
        float x = 0.0f;
        const int index = static_cast<int>(result.lines.size());
        for (size_t k = from; k < to; ++k) {
            if (k >= end || text[k] == U'\r') continue;
            result.places[k] = Place{index, x, widths[k]};
            line.text.push_back(text[k]);
            x += widths[k];
        }
        line.width = x;
        result.widest = std::max(result.widest, x);
        result.lines.push_back(std::move(line));
    };

    size_t paragraph = 0;
    for (;;) {
        size_t stop = text.find(U'\n', paragraph);
        if (stop == std::u32string::npos) stop = text.size();
        size_t start = paragraph;
        float width = 0.0f;
        size_t i = start;
        while (i < stop) {
            const float w = widths[i];
            if (maxWidth > 0.0f && i > start && width + w > maxWidth + 0.01f && !isSpace(text[i])) {
                size_t at = i;
                while (at > start && !canBreakBefore(text, at)) --at;
                if (at == start) at = i;  // nothing allowed: break where it overflows
                emit(start, at);
                start = at;
                while (start < i && isSpace(text[start])) ++start;
                width = 0.0f;
                for (size_t k = start; k < i; ++k) width += widths[k];
                continue;  // measure character i again on the new line
            }
            width += w;
            ++i;
        }
        emit(start, stop);  // an empty paragraph still makes a line
        if (stop >= text.size()) break;
        paragraph = stop + 1;
    }
    return result;
}

}  // namespace engine
