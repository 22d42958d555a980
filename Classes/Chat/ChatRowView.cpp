/*
 * Hands a laid-out row to the builder for its kind, passing the top offset and, where the builder
 * uses them, the row's number and text.
 */
#include "Chat/ChatRowView.h"

#include "Chat/AnswerEntry.h"
#include "Chat/ChatCanvas.h"
#include "Chat/EndCardEntry.h"
#include "Chat/MailCardEntry.h"
#include "Chat/MessageEntry.h"
#include "Chat/MonologueEntry.h"
#include "Chat/VideoPromptEntry.h"

int ChatRowView::draw(ChatCanvas& canvas, const ChatLayout::Row& row) {
    using Kind = ChatLayout::Row::Kind;
    // Each kind returns from its own case; leaving out a default lets compilers warn when a new
    // kind is not handled here.
    switch (row.kind) {
        case Kind::Message: return MessageEntry::draw(canvas, row.index, row.top, row.text);
        case Kind::Answer: return AnswerEntry::draw(canvas, row.index, row.top, row.text);
        case Kind::Mail: return MailCardEntry::draw(canvas, row.index, row.top, row.text);
        case Kind::Monologue: return MonologueEntry::draw(canvas, row.top, row.text);
        case Kind::End: return EndCardEntry::draw(canvas, row.top);
        case Kind::Video: return VideoPromptEntry::draw(canvas, row.top);
    }
    return row.bottom;
}
