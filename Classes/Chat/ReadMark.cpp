/*
 * Tells whether an answer counts as read; slots from `completed` up never do.
 */
#include "Chat/ReadMark.h"

bool ReadMark::shown(int slot, int completed, bool characterHasRead) {
    return (completed == slot + 1 && characterHasRead) || slot < completed - 1;
}
