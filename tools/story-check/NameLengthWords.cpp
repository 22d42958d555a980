/*
 * Finds phrases that count the letters of the player's name, which hold only for a name of one
 * length. checkNameLengthWords passes every string of the monologues and ending stories to
 * letterCountsAfterName, which looks from each placeholder to the end of its line. English is
 * matched word by word, since count and unit may be joined by a space or a hyphen; the other
 * languages are matched against fixed phrases. Each phrase found becomes one warning at the text's
 * path.
 */
#include "NameLengthWords.h"

#include <algorithm>
#include <cctype>

#include "StoryTexts.h"
#include "TextMeasure.h"

namespace storycheck {
namespace {

// A number of letters: "一字ずつ" (one by one) or "a letter" (a mail) count nothing.
const std::vector<std::string> kJapanese = {"一文字", "二文字", "三文字", "四文字", "五文字"};
const std::vector<std::string> kSimplified = {"一个字", "两个字", "二个字", "三个字", "四个字"};
const std::vector<std::string> kTraditional = {"一個字", "兩個字", "二個字", "三個字", "四個字"};
// Both English lists must stay in lower case, because englishWords lowers each word before the
// lookup. Counts written in digits are recognised there and need no entry.
const std::vector<std::string> kEnglishCounts = {"one", "two", "three", "four", "five", "six", "single"};
const std::vector<std::string> kEnglishUnits = {"letter", "letters", "syllable", "syllables", "character", "characters"};

// The cast is needed because std::isalpha is undefined for negative values, which bytes of UTF-8
// text can be where char is signed.
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Offsets of the placeholders: a capital "A" with no letter on either side.
std::vector<size_t> placeholders(const std::string& text) {
    // "A's" and "A, hello" give an offset, as only letters rule a placeholder out; "DNA" and "At"
    // give none.
    std::vector<size_t> at;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == 'A' && (i == 0 || !isLetter(text[i - 1])) && (i + 1 >= text.size() || !isLetter(text[i + 1])))
            at.push_back(i);
    return at;
}

// Keeps the order of discovery and drops repeats, so a phrase is reported once per text even when
// two placeholders on one line both lead to it.
void add(std::vector<std::string>& found, const std::string& word) {
    if (std::find(found.begin(), found.end(), word) == found.end()) found.push_back(word);
}

bool listed(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// "four letters", "a four-letter name", "2 syllables".
void englishWords(const std::string& line, std::vector<std::string>& found) {
    // Holds the last word seen, lowered. Everything that is not alphanumeric separates words, so
    // "a four-letter name" becomes a, four, letter, name and yields "four letter".
    std::string previous;
    for (size_t i = 0; i < line.size();) {
        if (!std::isalnum(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && std::isalnum(static_cast<unsigned char>(line[end]))) ++end;
        std::string word = line.substr(i, end - i);
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        // The test for an empty previous word is needed: searching an empty string for a non-digit
        // also returns npos, which would make a line's first word look as if a number stood before
        // it.
        const bool count = listed(kEnglishCounts, previous) ||
                           (!previous.empty() && previous.find_first_not_of("0123456789") == std::string::npos);
        if (count && listed(kEnglishUnits, word)) add(found, previous + " " + word);
        previous = word;
        i = end;
    }
}

}  // namespace

std::vector<std::string> letterCountsAfterName(const std::string& text, const std::string& language) {
    std::vector<std::string> found;
    const std::vector<size_t> names = placeholders(text);
    if (names.empty()) return found;
    // English is handled apart in the loop below; for a language outside these the list stays null
    // and the result is empty.
    const std::vector<std::string>* list = language == "ja"   ? &kJapanese
                                           : language == "sh" ? &kSimplified
                                           : language == "zh" ? &kTraditional
                                                              : nullptr;
    for (size_t at : names) {
        // On the last line find returns npos, which std::min brings down to the text's size.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at + 1, end - at - 1);
        if (language == "en") {
            englishWords(line, found);
        } else if (list != nullptr) {
            // A phrase directly next to a copy of itself is rejected from both sides. In "一个字一个字"
            // each phrase takes 9 bytes in UTF-8: the hit at 0 sees its copy after it, the hit at
            // 9 sees one before it. Testing one side only would let the other hit through.
            for (const std::string& word : *list)
                for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + word.size())) {
                    // "一个字一个字" is "word by word", no count.
                    const bool repeated = line.compare(at + word.size(), word.size(), word) == 0 ||
                                          (at >= word.size() && line.compare(at - word.size(), word.size(), word) == 0);
                    if (!repeated) add(found, word);
                }
        }
    }
    return found;
}

void checkNameLengthWords(const StoryDocument& document, Report& report) {
    if (!document.usable) return;
    const std::string language = documentLanguage(document.file);
    auto check = [&](const std::string& path, const std::string& text) {
        for (const std::string& word : letterCountsAfterName(text, language))
            report.warn(document.file, path,
                        "\"" + word + "\" after the player's name counts its letters; the player's name may be of any length");
    };
    // A missing member is passed over here; the script rules report it.
    for (const char* name : {"M_LOGU", "F_LOGU", "ENDING"}) {
        const auto it = document.json.FindMember(name);
        if (it != document.json.MemberEnd()) forEachString(it->value, name, check);
    }
}

}  // namespace storycheck
