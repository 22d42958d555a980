#pragma once
#include <array>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "StoryDocument.h"

namespace storycheck {

/// The three choices of one question (automatic answers left out), by choice position:
/// 0 best, 1 wrong, 2 good.
struct QuestionChoices {
    size_t slot = 0;                     // answer slot in "%s_A"[character]
    std::array<size_t, 3> lengths{};     // visible characters
    bool bestIsLongest() const { return lengths[0] > lengths[1] && lengths[0] > lengths[2]; }
};

/// The questions of character `character` of route `route` ("M" or "F") that have three
/// string choices; empty when the members are malformed (reported by the script rules).
std::vector<QuestionChoices> questionChoices(const StoryDocument& document, const std::string& route,
                                             size_t character);

/// A share above this of questions whose best answer is the longest gives the best answer
/// away; a third is what chance would give.
constexpr double kMaxBestIsLongestShare = 0.5;

/// Writers' warnings on the choices: per character, a best answer that is the longest in
/// more than half of the questions; per question, three choices of very different lengths.
void checkChoiceBalance(const StoryDocument& document, Report& report);

}  // namespace storycheck
