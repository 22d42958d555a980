/*
 * Warns writers when the lengths of a question's three choices could give the answer away.
 * checkChoiceBalance takes each character of both routes, has questionChoices pair the messages
 * with their answer slots and measure the choices, then judges each question alone and the
 * character's questions together. Malformed parts are passed over silently here, because the
 * script rules report them as faults.
 */
#include "ChoiceBalance.h"

#include <algorithm>

#include "ScriptRules.h"
#include "Story/StoryEntry.h"
#include "StoryTexts.h"
#include "TextMeasure.h"

namespace storycheck {
namespace {

using rapidjson::Value;

// Choices are "very different" when the longest is more than twice the shortest and longer
// by a sentence's worth of text: short replies ("Yes!", "Sure.") may well differ by half.
constexpr double kMaxLengthRatio = 2.0;
// The ratio alone would flag short replies: 3 against 8 characters is more than double, but the
// spread of 5 stays below either minimum.
size_t minimumSpread(const std::string& language) { return countsCharacters(language) ? 8 : 20; }

// Whole percent, rounded to nearest by adding half the divisor: 5 of 9 gives (500 + 4) / 9 = 56. A
// zero whole gives 0% instead of dividing by zero.
std::string percent(size_t part, size_t whole) {
    return std::to_string(whole == 0 ? 0 : (part * 100 + whole / 2) / whole) + "%";
}

}  // namespace

std::vector<QuestionChoices> questionChoices(const StoryDocument& document, const std::string& route,
                                             size_t character) {
    std::vector<QuestionChoices> out;
    const Value* messages = at(document.json, route + "_Q", {character});
    const Value* answers = at(document.json, route + "_A", {character});
    if (messages == nullptr || !messages->IsArray() || answers == nullptr || !answers->IsArray()) return out;
    size_t slot = 0;
    for (const Value& m : messages->GetArray()) {
        if (!m.IsString()) continue;
        const StoryEntry entry = StoryEntry::parse(std::string(m.GetString(), m.GetStringLength()));
        if (!entry.takesAnswerSlot()) continue;
        // The slot advances before any test that can skip the entry, since automatic answers use
        // up a slot too. Counting only questions would pair every later question with the wrong
        // choices.
        const size_t s = slot++;
        if (entry.kind != EntryKind::Question || s >= answers->Size()) continue;
        const Value& choices = (*answers)[static_cast<rapidjson::SizeType>(s)];
        if (!choices.IsArray() || choices.Size() != 3) continue;
        QuestionChoices q;
        q.slot = s;
        bool strings = true;
        for (rapidjson::SizeType p = 0; p < 3; ++p) {
            if (!choices[p].IsString()) {
                strings = false;
                break;
            }
            q.lengths[p] = visibleCharacters(std::string(choices[p].GetString(), choices[p].GetStringLength()));
        }
        // A choice that is no string leaves the later lengths at 0, so the whole question is
        // dropped instead of being measured on partial data.
        if (strings) out.push_back(q);
    }
    return out;
}

void checkChoiceBalance(const StoryDocument& document, Report& report) {
    if (!document.usable) return;
    const std::string language = documentLanguage(document.file);
    for (const std::string route : {"M", "F"}) {
        for (size_t c = 0; c < kCharactersPerRoute; ++c) {
            const std::vector<QuestionChoices> questions = questionChoices(document, route, c);
            size_t longest = 0;
            for (const QuestionChoices& q : questions) {
                if (q.bestIsLongest()) ++longest;
                const auto [shortest, widest] = std::minmax_element(q.lengths.begin(), q.lengths.end());
                // Both tests must hold. With a minimum spread of 20, lengths 10, 12 and 30 are
                // flagged (30 > 20 and 30 - 10 = 20), while 10, 12 and 20 are not, as exactly
                // double is allowed.
                if (*widest > kMaxLengthRatio * static_cast<double>(*shortest) &&
                    *widest - *shortest >= minimumSpread(language)) {
                    report.warn(document.file, memberPath(route + "_A", {c, q.slot}),
                                "choices of " + std::to_string(q.lengths[0]) + ", " + std::to_string(q.lengths[1]) +
                                    " and " + std::to_string(q.lengths[2]) +
                                    " characters (best, wrong, good): the longest is more than twice the shortest");
                }
            }
            // Exactly half passes: 5 of 10 is quiet, 6 of 10 warns. A best answer that ties for
            // longest was not counted.
            if (!questions.empty() && longest > kMaxBestIsLongestShare * static_cast<double>(questions.size())) {
                report.warn(document.file, memberPath(route + "_A", {c}),
                            "the best answer is the longest in " + std::to_string(longest) + " of " +
                                std::to_string(questions.size()) + " questions (" + percent(longest, questions.size()) +
                                "); aim near a third, at most a half");
            }
        }
    }
}

}  // namespace storycheck
