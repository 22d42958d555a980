#pragma once
#include <string>
#include <vector>

/// The pages of a character's ending story. The story text holds its pages one after the
/// other, each ended by "|"; whatever follows the last "|" is not part of the story. Every
/// capital "A" of a page stands for the player and is replaced by the player's name.
class StoryText {
public:
    /// The pages of `text` with every "A" replaced by `playerName`, in order; empty when the
    /// text holds no "|". Any number of pages is kept.
    static std::vector<std::string> pages(const std::string& text, const std::string& playerName);
};
