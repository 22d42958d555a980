/*
 * Turns answer times and unlock flags into row positions. layout() walks the slots in build order,
 * hands each non-reserved one the next unlocked character, and derives its position from ranks(),
 * shifted past the video box and the reserved slots.
 */
#include "Main/TalkSlots.h"

#include <algorithm>
#include <numeric>

int TalkSlots::reservedCount(int unlocked) { return unlocked > 0 ? (unlocked - 1) / 3 + 1 : 0; }

int TalkSlots::slotCount(int unlocked, bool videoOffered) {
    return unlocked + reservedCount(unlocked) + (videoOffered ? 1 : 0);
}

std::array<int, CAST_SIZE> TalkSlots::ranks(const std::array<int64_t, CAST_SIZE>& newestTimes) {
    std::array<int, CAST_SIZE> order;
    std::iota(order.begin(), order.end(), 0);
    // Newest first; a stable sort keeps equal times in index order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return newestTimes[a] > newestTimes[b]; });
    std::array<int, CAST_SIZE> rank{};
    // Inverts the sort: order maps a place to a character, rank maps a character to its place.
    for (int place = 0; place < CAST_SIZE; ++place) rank[order[place]] = place;
    return rank;
}

std::vector<TalkSlots::Slot> TalkSlots::layout(int unlockedCount, bool videoOffered,
                                               const std::array<int64_t, CAST_SIZE>& newestTimes,
                                               const std::array<bool, CAST_SIZE>& unlocked) {
    std::vector<Slot> slots;
    if (unlockedCount <= 0) return slots;
    const int reserved = reservedCount(unlockedCount);
    const std::array<int, CAST_SIZE> rank = ranks(newestTimes);
    int cursor = 0;
    for (int l = 0; l < unlockedCount + reserved; ++l) {
        if ((l - 1) % 4 == 0) {
            slots.push_back({l, -1});
            continue;
        }
        while (cursor < CAST_SIZE && !unlocked[cursor]) ++cursor;
        if (cursor >= CAST_SIZE) continue;  // fewer unlocked characters than counted
        const int character = cursor++;
        int position = rank[character] + (videoOffered ? 1 : 0);
        // Each reserved slot at or above the running position pushes the row down by one, so the
        // slots must be tried in ascending order. With two reserved slots and no video box, rank 4
        // becomes 5 past slot 1, then 6 past slot 5.
        for (int a = 0; a < reserved; ++a)
            if (position >= 4 * a + 1) ++position;
        slots.push_back({position, character});
    }
    return slots;
}
