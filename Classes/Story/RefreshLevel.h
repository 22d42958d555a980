#pragma once

/// How much of the main screen a conversation's change asks to rebuild. Levels are ordered:
/// a higher level includes the lists of the lower ones.
enum class RefreshLevel {
    None = 0,
    Talk = 1,         ///< a new entry or answer: the talk list
    TalkAndGift = 2,  ///< a gift changed (an ending, a reached character): also the gift album
    All = 3,          ///< a character was reached: also the friend list
};
