/*
 * Plays one conversation through with the same choice at each question and reports how and where
 * it ends.
 */
#include "AffectionWalk.h"

namespace storycheck {
namespace {

int affectionChange(int choice) {
    switch (choice) {
        case 0: return 20;
        case 1: return -30;
        default: return 10;
    }
}

}  // namespace

WalkResult walkConversation(const std::vector<StoryEntry>& entries, size_t slotCount, int choice) {
    WalkResult result;
    int affection = 50;
    size_t slot = 0;
    // Set-up ends a conversation whose list is empty or whose first slot has no answers.
    if (entries.empty() || (slotCount == 0 && affection < 80)) {
        result.endedEarly = !entries.empty();
        result.affection = affection;
        return result;
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        result.endedAt = k;
        const StoryEntry& entry = entries[k];
        if (entry.kind == EntryKind::AutoAnswer) {
            // An automatic answer uses up a slot but skips the ending test below.
            ++slot;
        } else if (entry.kind == EntryKind::Question) {
            affection += affectionChange(choice);
            if (affection < 1) affection = 0;
            if (affection > 99) affection = 100;
            ++slot;
            // The slot was already advanced, so this asks about the next question's answers.
            // Choice 1 twice goes 50, 20, -10, held at 0, and ends here.
            if ((slot >= slotCount && affection < 80) || affection == 0) {
                result.endedEarly = k + 1 < entries.size();
                break;
            }
        }
    }
    result.affection = affection;
    result.good = affection >= 80;
    return result;
}

}  // namespace storycheck
