/*
 * Finds words in story texts that tie them to a time of day or to a passing day, and turns them
 * into writers' warnings. English is split into lower-case tokens that must match whole; Japanese
 * and Chinese have no spaces to split at, so their lists are searched as substrings and clock
 * hours are found by the numeral before the hour word. Both ways collect through one helper that
 * drops repeats. The document's file name decides which way is taken.
 */
#include "TimeOfDayWords.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "StoryTexts.h"
#include "TextMeasure.h"

namespace storycheck {
namespace {

// Longer words stand beside the shorter ones they contain, and each is reported: a text with "今朝"
// yields both "今朝" and "朝".
const std::vector<std::string> kJapanese = {
    "おはよう", "こんばんは", "おやすみ", "今朝", "毎朝", "朝", "昼", "夕方", "夕べ", "今夜", "今晩", "昨夜",
    "夜", "深夜", "真夜中", "午前", "午後", "正午", "昨日", "きのう", "明日", "あした", "明後日", "一昨日", "翌日"};
const std::vector<std::string> kSimplified = {
    "早上", "早晨", "清晨", "上午", "中午", "下午", "傍晚", "黄昏", "晚上", "今晚", "今夜", "昨晚", "夜里",
    "深夜", "半夜", "凌晨", "早安", "午安", "晚安", "昨天", "明天", "前天", "后天", "明早"};
const std::vector<std::string> kTraditional = {
    "早上", "早晨", "清晨", "上午", "中午", "下午", "傍晚", "黃昏", "晚上", "今晚", "今夜", "昨晚", "夜裡",
    "夜里", "深夜", "半夜", "凌晨", "早安", "午安", "晚安", "昨天", "明天", "前天", "後天", "明早"};
// Entries must be lower case, because tokens are lowered before the lookup.
const std::set<std::string> kEnglish = {
    "morning", "mornings", "afternoon", "afternoons", "evening", "evenings", "tonight", "tonight's", "night",
    "nights", "overnight", "midnight", "noon", "midday", "dawn", "dusk", "yesterday", "yesterday's", "tomorrow",
    "tomorrow's", "o'clock", "am", "pm", "a.m.", "p.m."};

// Numerals that may stand before an hour word. "一" is left out: "一点" is "a little" far
// more often than "one o'clock", and "一時" is "for a while".
const std::vector<std::string> kNumerals = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                            "０", "１", "２", "３", "４", "５", "６", "７", "８", "９",
                                            "二", "两", "兩", "三", "四", "五", "六", "七", "八", "九", "十"};

// Looks only at the bytes just before end, so a numeral further back does not count. The size test
// keeps the subtraction from wrapping near the start of the text.
bool endsWithNumeral(const std::string& text, size_t end) {
    for (const std::string& n : kNumerals)
        if (end >= n.size() && text.compare(end - n.size(), n.size(), n) == 0) return true;
    return false;
}

// Keeps the order of first appearance, which a set would lose.
void add(std::vector<std::string>& found, const std::string& word) {
    if (std::find(found.begin(), found.end(), word) == found.end()) found.push_back(word);
}

// "7時" (not "3時間", a duration), "两点" / "兩點" (not "一点").
void clockHours(const std::string& text, const std::string& hourWord, const std::string& notAfter,
                std::vector<std::string>& found) {
    // Restarting one byte further on may land inside a character, but UTF-8 cannot match a whole
    // character from there.
    for (size_t at = text.find(hourWord); at != std::string::npos; at = text.find(hourWord, at + 1)) {
        if (!endsWithNumeral(text, at)) continue;
        if (!notAfter.empty() && text.compare(at + hourWord.size(), notAfter.size(), notAfter) == 0) continue;
        size_t start = at;
        // Takes in the whole number: for "12時" start goes from 2 to 1 to 0 and "12時" is added, not
        // "2時".
        while (start > 0 && endsWithNumeral(text, start)) {
            // Step back over one numeral (one byte for a digit, three for the others).
            start -= static_cast<unsigned char>(text[start - 1]) < 0x80 ? 1 : 3;
        }
        add(found, text.substr(start, at + hourWord.size() - start));
    }
}

void englishWords(const std::string& text, std::vector<std::string>& found) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<std::pair<std::string, size_t>> tokens;  // word and where it starts
    for (size_t i = 0; i < lower.size();) {
        // A token starts at a letter or digit and so keeps at least that one character when
        // closing apostrophes are dropped. The call to back() on the previous token relies on
        // this.
        if (!std::isalnum(static_cast<unsigned char>(lower[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < lower.size() && (std::isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '\'' ||
                                      (lower[end] == '.' && end + 1 < lower.size() && lower[end + 1] == 'm')))
            ++end;
        std::string word = lower.substr(i, end - i);
        while (!word.empty() && word.back() == '\'') word.pop_back();
        tokens.push_back({word, i});
        i = end;
    }
    for (size_t t = 0; t < tokens.size(); ++t) {
        const std::string& word = tokens[t].first;
        // Whole tokens are compared, so "knight" does not count as "night".
        if (kEnglish.count(word) == 0) continue;
        // "am" and "pm" only after a number ("7 pm", "7pm" is one token below).
        if ((word == "am" || word == "pm" || word == "a.m." || word == "p.m.") &&
            (t == 0 || !std::isdigit(static_cast<unsigned char>(tokens[t - 1].first.back()))))
            continue;
        // The number is put back in front, so the warning quotes "7 pm" and not a bare "pm".
        add(found, word == "am" || word == "pm" || word == "a.m." || word == "p.m." ? tokens[t - 1].first + " " + word
                                                                                  : word);
    }
    for (const auto& [word, at] : tokens) {
        // The token must begin with digits and have exactly "am" or "pm" after them. For "7pm"
        // digits is 1 and the rest is "pm"; "2024" gives npos and "pm" gives 0, so both are passed
        // over.
        const size_t digits = word.find_first_not_of("0123456789");
        if (digits != 0 && digits != std::string::npos && (word.substr(digits) == "am" || word.substr(digits) == "pm"))
            add(found, word);
    }
}

}  // namespace

// For Japanese and Chinese the result follows the order of the list, not of the text, with clock
// hours last. A language without a list gives an empty result.
std::vector<std::string> timeOfDayWords(const std::string& text, const std::string& language) {
    std::vector<std::string> found;
    if (language == "en") {
        englishWords(text, found);
        return found;
    }
    const std::vector<std::string>* list = language == "ja"   ? &kJapanese
                                           : language == "sh" ? &kSimplified
                                           : language == "zh" ? &kTraditional
                                                              : nullptr;
    if (list == nullptr) return found;
    for (const std::string& word : *list)
        if (text.find(word) != std::string::npos) add(found, word);
    // "間" after the hour word makes it a duration, so "3時間" is dropped while "3時" stays. The
    // Chinese calls pass an empty string, which turns that test off.
    if (language == "ja") clockHours(text, "時", "間", found);
    if (language == "sh") clockHours(text, "点", "", found);
    if (language == "zh") clockHours(text, "點", "", found);
    return found;
}

// A document whose name yields no known language gets no warnings here.
void checkTimeOfDayWords(const StoryDocument& document, Report& report) {
    if (!document.usable) return;
    const std::string language = documentLanguage(document.file);
    forEachStoryString(document.json, [&](const std::string& path, const std::string& text) {
        const std::vector<std::string> words = timeOfDayWords(text, language);
        if (words.empty()) return;
        std::string list;
        // Gives one warning per text with all its words, such as "明日", "7時", instead of one
        // warning per word.
        for (const std::string& w : words) list += (list.empty() ? "\"" : ", \"") + w + "\"";
        report.warn(document.file, path,
                    "names a time of day or a day passing (" + list + "): the waits give no such time");
    });
}

}  // namespace storycheck
