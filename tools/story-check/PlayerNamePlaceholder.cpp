/*
 * Walks a text byte by byte looking for capital "A" and builds one message for each that cannot be
 * read as the player's name. Two tests run in order: an ASCII letter touching the A, then, for
 * English text, a following word found in a fixed list. Each message quotes a short excerpt around
 * the hit, so a writer can find it in a long text.
 */
#include "PlayerNamePlaceholder.h"

#include <set>

namespace storycheck {
namespace {

// ASCII only: the bytes of a multi-byte UTF-8 character are all 0x80 or above and count as
// non-letters, so an A directly beside such a character counts as standing alone.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Words that follow the article far more often than they follow a name. A verb after the
// name ("A laughed") is fine and is not listed.
const std::set<std::string>& articleFollowers() {
    static const std::set<std::string> words = {
        "bit", "big", "bright", "chance", "cold", "couple", "cup", "day", "dream", "few",
        "friend", "gentle", "good", "great", "hand", "heavy", "kind", "last", "letter",
        "light", "little", "long", "lot", "man", "message", "minute", "moment", "month",
        "new", "nice", "night", "note", "part", "perfect", "place", "quiet", "real",
        "second", "short", "single", "small", "soft", "song", "sort", "strange", "sudden",
        "warm", "way", "week", "while", "whole", "woman", "word", "year", "young"};
    return words;
}

std::string excerpt(const std::string& text, size_t at) {
    // Takes at most 12 bytes before the hit and 16 from it on, and stops at a line break so that
    // the message stays on one line.
    size_t begin = at;
    while (begin > 0 && at - begin < 12 && text[begin - 1] != '\n') --begin;
    size_t end = at;
    while (end < text.size() && end - at < 16 && text[end] != '\n') ++end;
    // Keep the excerpt on UTF-8 character boundaries.
    while (begin > 0 && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) --begin;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::vector<std::string> misusedPlaceholders(const std::string& text, bool english) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != 'A') continue;
        bool letterBefore = i > 0 && isLetter(text[i - 1]);
        bool letterAfter = i + 1 < text.size() && isLetter(text[i + 1]);
        if (letterBefore || letterAfter) {
            faults.push_back("capital \"A\" inside a word would be replaced by the player's name: \"" +
                             excerpt(text, i) + "\"");
            // One A gives at most one message.
            continue;
        }
        if (english && i + 2 < text.size() && text[i + 1] == ' ') {
            size_t end = i + 2;
            while (end < text.size() && isLetter(text[end])) ++end;
            // The word is compared exactly as written, against a lower-case list: "A little later"
            // yields "little" and is reported, "A laughed" yields "laughed" and passes.
            std::string next = text.substr(i + 2, end - (i + 2));
            if (articleFollowers().count(next) != 0) {
                faults.push_back("capital \"A\" reads as the article but would be replaced by the player's name: \"" +
                                 excerpt(text, i) + "\"");
            }
        }
    }
    return faults;
}

}  // namespace storycheck
