#pragma once
#include <string>

namespace storycheck {

/// The language of a document from its name "localized_<code>.json": "ja", "sh", "zh",
/// "en", or empty for another name.
std::string documentLanguage(const std::string& file);

/// Whether a language is written without spaces between words (ja, sh, zh): its length is
/// counted in characters rather than words.
bool countsCharacters(const std::string& language);

/// The characters of a text that are not white space (code points).
size_t visibleCharacters(const std::string& text);

/// The words of a text: runs of letters, digits and apostrophes.
size_t words(const std::string& text);

/// The length a writer compares texts by: characters for ja, sh and zh, words otherwise.
size_t textLength(const std::string& text, const std::string& language);

}  // namespace storycheck
