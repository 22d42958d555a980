#pragma once
#include <vector>

#include "Story/StoryEntry.h"

namespace storycheck {

/// How a conversation ends when every question gets the choice at one position.
struct WalkResult {
    bool good = false;      // affection 80 or more when the conversation ended
    int affection = 50;     // affection at the end
    size_t endedAt = 0;     // message index of the last entry shown
    bool endedEarly = false;  // ended before the list ran out (answers exhausted or affection 0)
};

/// Walks a message list with the progression rules of the story engine: affection starts
/// at 50; choice 0 adds 20, 1 takes 30, 2 adds 10, clamped to 0..100; an automatic answer
/// changes nothing; after a chosen answer the conversation ends when the next slot has no
/// answers and affection is below 80, or when affection is 0; otherwise it ends when the
/// list runs out. `slotCount` is the number of answer slots the answer list holds.
WalkResult walkConversation(const std::vector<StoryEntry>& entries, size_t slotCount, int choice);

}  // namespace storycheck
