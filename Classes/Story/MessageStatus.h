#pragma once

/// What a conversation waits for with its newest delivered entry (getMessageStatus).
enum class MessageStatus {
    NoReady,      ///< nothing delivered waits: the next entry is still to come
    Ready,        ///< a question waits for the player's choice
    AutoAnswer,   ///< an "auto" entry waits to answer itself
    NoAnswer,     ///< a "noAnswer" entry (it ends in the tick it arrives)
    Monologue,    ///< a "logu" entry (it ends in the tick it arrives)
    Mail,         ///< a mail waits to be opened
    OtherMarker,  ///< a marked entry of none of the four markers: it waits and takes no answer
};
