#pragma once
#include "Chat/ChatLayout.h"

struct ChatCanvas;

/// Draws one laid-out row of the chat's history with its entry's builder.
class ChatRowView {
public:
    /// Draws `row` into `canvas` from its top offset; returns the offset below what was
    /// drawn, which is the row's laid-out bottom.
    static int draw(ChatCanvas& canvas, const ChatLayout::Row& row);
};
