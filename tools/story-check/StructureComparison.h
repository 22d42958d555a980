#pragma once
#include <vector>

#include "Diagnostics.h"
#include "StoryDocument.h"

namespace storycheck {

/// Reports every place where a document's structure differs from the reference document's:
/// a member present in one and not the other, a string against an array, arrays of
/// different lengths, and, in the message lists "%s_Q", a different entry kind or mail
/// sender at the same index. Texts themselves may differ; everything a story lookup walks
/// must not.
void compareStructure(const StoryDocument& reference, const StoryDocument& other, Report& report);

}  // namespace storycheck
