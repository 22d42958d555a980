#pragma once
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "StoryDocument.h"

namespace storycheck {

/// The words after a player-name placeholder (a capital "A" on its own) on the same line
/// that count letters ("その一文字", "两个字", "four letters"): about the name, they hold
/// only for a name of that length.
std::vector<std::string> letterCountsAfterName(const std::string& text, const std::string& language);

/// Writers' warnings on the texts where the game fills in the player's name: monologues
/// and ending stories.
void checkNameLengthWords(const StoryDocument& document, Report& report);

}  // namespace storycheck
