#pragma once
#include "Diagnostics.h"
#include "StoryDocument.h"

namespace storycheck {

/// Writers' warnings where the texts of two languages differ in shape although their
/// structure agrees: a text (or one line of a text of as many lines) that is empty in one
/// language and written in the other. Reported on `other`.
void compareLanguageShape(const StoryDocument& reference, const StoryDocument& other, Report& report);

}  // namespace storycheck
