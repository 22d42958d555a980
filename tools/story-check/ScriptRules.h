#pragma once
#include "Diagnostics.h"
#include "StoryDocument.h"

namespace storycheck {

/// Number of characters of each route and the limits the game's screens and saved data
/// impose on a character's script.
constexpr size_t kCharactersPerRoute = 13;
constexpr size_t kMaxMails = 5;         // a retry clears the read marks of mails 0 to 4 only
constexpr size_t kMaxEndingPages = 5;   // the ending viewer keeps five page texts

/// Checks one usable document on its own: the members the game reads and their shapes,
/// every character's message list against its answers, mails, monologues and ending story,
/// the player-name placeholder of English documents, and that the best answers reach the
/// good ending.
void checkDocument(const StoryDocument& document, Report& report);

}  // namespace storycheck
