#pragma once
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "StoryDocument.h"

namespace storycheck {

/// The words of `text` that name a time of day, a clock hour or a day passing ("morning",
/// "tonight", "yesterday", "7時", "凌晨", "明天"), in the order found, each once. Story time is
/// the real waits between messages: a conversation lasts an hour or two from whenever the
/// player started, so such a word is true only by chance.
std::vector<std::string> timeOfDayWords(const std::string& text, const std::string& language);

/// Writers' warnings: every story text (messages, choices, mails, monologues, profiles,
/// endings) that names a time of day or a day passing.
void checkTimeOfDayWords(const StoryDocument& document, Report& report);

}  // namespace storycheck
