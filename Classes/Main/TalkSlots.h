#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "Story/StoryConstants.h"

/// Where the talk list puts its rows. Slots are 118 points tall, counted from the top. One
/// slot in four is left empty (positions 1, 5, 9, …: k = (n − 1) / 3 + 1 of them for n
/// unlocked characters), the video box takes position 0 when it is offered, and the
/// characters fill the others newest first by their last answer time; equal times keep
/// index order. Locked characters take a place in that order but get no row. Pure
/// arithmetic, any thread.
class TalkSlots {
public:
    /// One row of the list: a character's row, or an empty reserved slot (character −1).
    struct Slot {
        int position = 0;
        int character = -1;
        bool operator==(const Slot& other) const {
            return position == other.position && character == other.character;
        }
    };

    /// Reserved slots for `unlocked` characters (0 when there is none).
    static int reservedCount(int unlocked);
    /// Every slot of the list, the video box included.
    static int slotCount(int unlocked, bool videoOffered);
    /// The rank (0 = newest) of each character by `newestTimes`.
    static std::array<int, CAST_SIZE> ranks(const std::array<int64_t, CAST_SIZE>& newestTimes);
    /// The rows in the order they are built: reserved slots and character rows (not the
    /// video box, which is always at position 0). Characters are taken in index order among
    /// the unlocked ones; when `unlocked` names fewer characters than `unlockedCount`, the
    /// search stops at the last character and fewer rows are placed.
    static std::vector<Slot> layout(int unlockedCount, bool videoOffered,
                                    const std::array<int64_t, CAST_SIZE>& newestTimes,
                                    const std::array<bool, CAST_SIZE>& unlocked);
};
