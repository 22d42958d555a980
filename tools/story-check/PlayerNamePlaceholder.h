#pragma once
#include <string>
#include <vector>

namespace storycheck {

/// In monologues and ending stories the game replaces every capital "A" by the player's
/// name. A capital A is also a letter of ordinary Latin words ("At", "And", "DNA"), in any
/// language, and in English the article at a sentence start ("A little later"); each of
/// those would be replaced too. This returns one message per capital A that does not read
/// as the placeholder: one inside a word, or, when `english`, one followed by a word that
/// usually comes after the article. An empty result means every capital A stands alone as
/// the player's name.
std::vector<std::string> misusedPlaceholders(const std::string& text, bool english);

}  // namespace storycheck
