/*
 * Measures texts in the unit that suits their language, which is read from the document's file
 * name. Unknown languages are measured in words.
 */
#include "TextMeasure.h"

#include <cctype>

#include "engine/StringUtils.h"

namespace storycheck {

std::string documentLanguage(const std::string& file) {
    const std::string prefix = "localized_", suffix = ".json";
    // The name must start with the prefix, so one with a folder in front gives an empty language.
    // The size test demands at least one character between prefix and suffix: "localized_en.json"
    // has 17 against 15 and gives "en".
    if (file.size() <= prefix.size() + suffix.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    return file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
}

bool countsCharacters(const std::string& language) { return language == "ja" || language == "sh" || language == "zh"; }

size_t visibleCharacters(const std::string& text) {
    std::u32string decoded;
    engine::utf8ToUtf32(text, decoded);
    size_t count = 0;
    // U+3000 is the full-width space of Chinese and Japanese text.
    for (char32_t c : decoded)
        if (c != U' ' && c != U'\n' && c != U'\t' && c != U'\r' && c != U'\u3000') ++count;
    return count;
}

size_t words(const std::string& text) {
    size_t count = 0;
    bool inWord = false;
    for (unsigned char c : text) {
        // Bytes of multi-byte characters count as letters: an accented word stays one word.
        const bool part = std::isalnum(c) || c == '\'' || c >= 0x80;
        // A word is counted at its first byte, so "don't go" gives 2.
        if (part && !inWord) ++count;
        inWord = part;
    }
    return count;
}

size_t textLength(const std::string& text, const std::string& language) {
    return countsCharacters(language) ? visibleCharacters(text) : words(text);
}

}  // namespace storycheck
