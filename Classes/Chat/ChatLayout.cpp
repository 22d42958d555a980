/*
 * Turns a conversation into a list of rows with offsets, so a view can find and draw the visible
 * ones alone. A full layout clears the rows and starts at entry 0; an update drops the tail and
 * lets the same routine append from there. That routine takes its counters and starting offset
 * from whatever rows are left, so the rows must be trimmed before it runs.
 */
#include "Chat/ChatLayout.h"

#include <algorithm>

#include "Chat/AnswerEntry.h"
#include "Chat/EndCardEntry.h"
#include "Chat/MailCardEntry.h"
#include "Chat/MessageEntry.h"
#include "Chat/MonologueEntry.h"
#include "Chat/VideoPromptEntry.h"
#include "Story/GameDataManager.h"
#include "Story/StoryEntry.h"

namespace {
// Points between two entries, and below the last row.
constexpr int kEntryGap = 20;
constexpr int kBottomMargin = 120;
}  // namespace

void ChatLayout::layOut(const Source& source) {
    rows_.clear();
    layOutFrom(source, 0);
}

size_t ChatLayout::update(const Source& source) {
    const int completed = GameDataManager::getInstance()->getAnswered(source.character);
    if (completed < completed_) {
        layOut(source);
        return 0;
    }
    // completed_ still holds the count from the previous layout. If that was 5, the rows of
    // entries 0 to 3 stay and entry 4, the last completed one, is laid out again.
    const int keepBefore = std::max(0, completed_ - 1);
    size_t keep = 0;
    while (keep < rows_.size() && rows_[keep].entry >= 0 && rows_[keep].entry < keepBefore) ++keep;
    // The end card and the video offer have entry -1, which stops the scan above, so they are
    // dropped here and added anew if they still apply.
    rows_.resize(keep);
    layOutFrom(source, keepBefore);
    return keep;
}

void ChatLayout::layOutFrom(const Source& source, int first) {
    GameDataManager* data = GameDataManager::getInstance();
    const int i = source.character;
    completed_ = data->getAnswered(i);
    // A message that is ready but not yet completed adds one entry past the completed ones.
    const int extra = data->getMessageStatus(i) != MessageStatus::NoReady ? 1 : 0;

    // The counters and the offset where the kept rows end.
    int mails = 0, monologues = 0, answers = 0;
    // Mails, monologues and answers are numbered separately, so the kept rows are counted to let
    // the numbering carry on.
    for (const Row& row : rows_) {
        if (row.kind == Row::Kind::Mail) ++mails;
        if (row.kind == Row::Kind::Monologue) ++monologues;
        if (row.kind == Row::Kind::Answer) ++answers;
    }
    int y = rows_.empty() ? 0 : rows_.back().bottom + kEntryGap;

    auto add = [this](Row::Kind kind, int entry, int index, std::string text, int top, int bottom) -> Row& {
        Row row;
        row.kind = kind;
        row.entry = entry;
        row.index = index;
        row.text = std::move(text);
        row.top = top;
        row.bottom = bottom;
        rows_.push_back(std::move(row));
        return rows_.back();
    };
    for (int k = first; k < completed_ + extra; ++k) {
        StoryEntry entry = StoryEntry::parse(data->getQ(i, k, false));
        if (entry.kind == EntryKind::Mail) {
            y = add(Row::Kind::Mail, k, mails++, std::move(entry.rest), y, MailCardEntry::below(y)).bottom;
        } else if (entry.kind == EntryKind::Monologue) {
            std::string text = data->getLogu(i, monologues);
            const int lines = MonologueEntry::linesOf(text, source.font);
            y = add(Row::Kind::Monologue, k, monologues++, std::move(text), y, MonologueEntry::below(y, lines)).bottom;
        } else {
            // The lines are measured before the text is moved into the row.
            const int lines = MessageEntry::linesOf(entry.rest, source.font);
            y = add(Row::Kind::Message, k, k, std::move(entry.rest), y, MessageEntry::below(k, y, lines)).bottom;
            // The waiting entry has no answer yet, and a NoAnswer entry takes up no answer slot,
            // so slot numbers can lag behind entry numbers.
            if (entry.kind != EntryKind::NoAnswer && k < completed_) {
                std::string text = data->getA(i, answers, false);
                const int answerLines = AnswerEntry::linesOf(text, source.font);
                Row& row = add(Row::Kind::Answer, k, answers++, std::move(text), y, AnswerEntry::below(y, answerLines));
                row.anchor = AnswerEntry::bubbleCentre(row.top, answerLines);
                y = row.bottom;
            }
        }
        y += kEntryGap;
    }
    if (data->isFinish(i)) {
        y = add(Row::Kind::End, -1, 0, std::string(), y, EndCardEntry::below(y)).bottom;
    } else if (data->getMotion(i) <= VideoPromptEntry::kOfferMotion && source.videoReady) {
        y = add(Row::Kind::Video, -1, 0, std::string(), y, VideoPromptEntry::below(y)).bottom;
    }
    // Without a card or offer, y still includes the last entry's gap: a last row ending at 500
    // gives a height of 640.
    height_ = y + kBottomMargin;
}

int ChatLayout::newestAnswer() const {
    for (size_t r = rows_.size(); r-- > 0;)
        if (rows_[r].kind == Row::Kind::Answer) return static_cast<int>(r);
    return -1;
}

// Rows run downwards, so their bottoms are sorted and can be searched by halving. With bottoms
// 100, 240 and 400, offset 150 gives row 1, and so does 240.
size_t ChatLayout::firstRowReaching(int offset) const {
    auto it = std::lower_bound(rows_.begin(), rows_.end(), offset,
                               [](const Row& row, int value) { return row.bottom < value; });
    return static_cast<size_t>(it - rows_.begin());
}
