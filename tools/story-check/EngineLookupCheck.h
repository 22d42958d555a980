#pragma once
#include <string>

#include "Diagnostics.h"
#include "StoryDocument.h"

namespace storycheck {

/// Loads the document through the game's own LocaleManager and performs the lookups the
/// story code and the screens perform: every message, choice, mail line and monologue of
/// both routes, the names, profiles and ending stories, the end texts. The story code
/// detects the end of a list by the lookup returning the member name, so an element whose
/// text equals its member name, or that the lookup cannot read as a string, cuts the list
/// short; each such place is reported.
///
/// Uses a temporary folder for the document and the key-value store the LocaleManager
/// needs, and leaves the engine's resource root, writable folder and singletons as it
/// found them. Main thread.
void checkEngineLookups(const StoryDocument& document, const std::string& text, Report& report);

}  // namespace storycheck
