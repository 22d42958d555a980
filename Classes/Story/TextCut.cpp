#include "Story/TextCut.h"

namespace story {

std::string cutAtCharacterBoundary(const std::string& text, CutEnding ending, size_t limit) {
    if (text.size() <= limit) return text;
    size_t boundary = limit;
    // UTF-8 continuation bytes are 10xxxxxx; a boundary is any other byte.
    while (boundary < text.size() && (static_cast<unsigned char>(text[boundary]) & 0xC0) == 0x80) ++boundary;
    if (boundary >= text.size() && ending == CutEnding::WhenShortened) return text;
    return text.substr(0, boundary) + "...";
}

}  // namespace story
