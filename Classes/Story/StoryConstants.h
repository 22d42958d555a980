#pragma once
#include <array>
#include <string>

/// Fixed tables of the story engine, shared by the conversations, the cast roster, the
/// notifications and the chat's ending card.

/// Characters per route.
inline constexpr int CAST_SIZE = 13;

/// Seconds after the first play of a route at which each character (index 0..12) is
/// unlocked and its first message arrives.
inline constexpr std::array<int, CAST_SIZE> INIT_TIME = {0,     900,   90,    10800, 54000, 54000, 1800,
                                                         14400, 43200, 32400, 18000, 300,   720};

/// The last gift state: "giftSee" runs 0 (locked), 1 (reached, unseen), 2 (seen), 3 (good
/// ending, unseen), 4 (seen). A saved value outside reads as the nearest state.
inline constexpr int GIFT_SEE_LAST = 4;
/// Affection from which an ending is the good one; below it a finished conversation may be
/// retried.
inline constexpr int GOOD_END_MOTION = 80;
inline int giftSeeWithin(int saved) { return saved < 0 ? 0 : saved > GIFT_SEE_LAST ? GIFT_SEE_LAST : saved; }

/// 1-based character numbers whose waits between messages are one and a half times as long.
inline constexpr std::array<int, 5> REPLY_LONG = {3, 4, 5, 10, 12};

/// Which "GOOD_END_TXT" variant a good ending uses: row 0 lists the 1-based character
/// numbers of variant 0, row 1 those of variant 1; every other character uses variant 2.
/// Rows are padded with 0, which is no character number. GOOD_END_TEXT_F serves the male
/// cast (cast code "M"), GOOD_END_TEXT_M the female cast (cast code "F").
inline constexpr int GOOD_END_TEXT_F[2][5] = {{2, 6, 7, 9, 0}, {4, 5, 8, 10, 11}};
inline constexpr int GOOD_END_TEXT_M[2][5] = {{2, 5, 8, 0, 0}, {1, 4, 7, 9, 10}};

/// Whether the 1-based character number is in REPLY_LONG.
inline bool isReplyLong(int characterNumber) {
    for (int n : REPLY_LONG)
        if (n == characterNumber) return true;
    return false;
}

/// The "GOOD_END_TXT" variant (0, 1 or 2) of character index `index` on cast `castCode`.
/// The rows are searched in order and a later match replaces an earlier one.
inline int goodEndVariant(const std::string& castCode, int index) {
    const auto& table = castCode == "F" ? GOOD_END_TEXT_M : GOOD_END_TEXT_F;
    int variant = 2;
    for (int row = 0; row < 2; ++row)
        for (int number : table[row])
            if (number != 0 && number == index + 1) variant = row;
    return variant;
}
