#pragma once

/// When the player's answer carries the "read" mark. `completed` is the conversation's count
/// of completed entries and `slot` the answer's slot: the mark shows on every answer but the
/// newest one at once, and on the newest one (slot = completed - 1) once the conversation
/// says the character has read it.
class ReadMark {
public:
    static bool shown(int slot, int completed, bool characterHasRead);
};
