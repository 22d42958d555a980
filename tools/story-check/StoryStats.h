#pragma once
#include <array>
#include <string>
#include <vector>

namespace storycheck {

/// Figures of one character's conversation in one language, for writers comparing
/// characters and languages.
struct CharacterStats {
    std::string language;
    std::string route;          // "M" or "F"
    size_t character = 0;
    std::string name;
    std::array<size_t, 5> entries{};  // questions, automatic answers, messages without answer, monologues, mails
    size_t length = 0;          // words of what the character writes (characters for ja, sh, zh)
    std::array<double, 3> choiceLength{};  // mean visible characters of the best, wrong and good choices
    std::vector<size_t> choiceLengths;     // visible characters of every choice of every question
    size_t questions = 0;
    size_t bestIsLongest = 0;
    long shortestWait = -1;     // seconds between an entry's end and the next arrival; -1 without waits
    long longestWait = -1;
    bool simulated = false;     // waits come from a simulated play with the best answers
    size_t timeOfDayTexts = 0;  // texts of the character (its profile and ending too) naming a time of day
};

/// The same figures summed over the characters of one language.
struct LanguageStats {
    std::string language;
    size_t questions = 0;
    size_t bestIsLongest = 0;
    double choiceMean = 0;      // visible characters over all choices
    double choiceSpread = 0;    // their standard deviation
    std::array<double, 3> choiceLength{};  // mean of the best, wrong and good choices
    size_t timeOfDayTexts = 0;
};

/// Per language, in the order the documents came.
std::vector<LanguageStats> languageStats(const std::vector<CharacterStats>& stats);

/// The kinds counted in CharacterStats::entries, in order.
extern const char* const kCountedKinds[5];

/// Figures of every character of both routes of each document. The waits come from
/// story-sim's simulation of each route (best answers, seed 1, instant replies).
std::vector<CharacterStats> storyStats(const std::vector<std::string>& paths, std::string& error);

std::string statsTable(const std::vector<CharacterStats>& stats);
std::string statsJson(const std::vector<CharacterStats>& stats);

}  // namespace storycheck
