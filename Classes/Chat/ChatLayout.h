#pragma once
#include <string>
#include <vector>

/// The rows of one chat's history laid out without building them: what each row shows and
/// the offsets (from the top of the message view's inner container) it is drawn from and
/// ends at. Heights come from the texts' line counts in the chat's font, the same counts the
/// rows' labels get when they are built, so what the view shows never depends on what was
/// drawn. Laid out whole when a chat opens; after a change only the rows from the last
/// completed entry on are laid out again, so a new message costs the same at any length.
/// Main thread only.
class ChatLayout {
public:
    struct Row {
        enum class Kind { Message, Answer, Mail, Monologue, End, Video };
        Kind kind = Kind::Message;
        /// The conversation's entry the row belongs to; the end card and the video offer
        /// belong to none (-1).
        int entry = -1;
        /// The message's entry index, the answer's slot, the mail's or the monologue's number.
        int index = 0;
        /// What the row's text shows (a mail card: the entry after its marker).
        std::string text;
        /// The offset the row is drawn from, and the one below it.
        int top = 0;
        int bottom = 0;
        /// An answer: the offset of its bubble's centre.
        int anchor = 0;
    };

    /// What the layout reads of the conversation, asked once for the whole layout.
    struct Source {
        int character = 0;
        /// The chat's body font.
        std::string font;
        /// Whether a rewarded video is ready (the offer row).
        bool videoReady = false;
    };

    /// Lays out every row of the conversation.
    void layOut(const Source& source);
    /// Lays out again what a change can touch: the rows of the entries from the previously
    /// last completed one on (its answer's read mark, the entry that waited, what came),
    /// and the end card or offer. Returns the first row that may differ from before; rows
    /// before it are kept as they were. A history that shrank (a restart) is laid out whole.
    size_t update(const Source& source);

    const std::vector<Row>& rows() const { return rows_; }
    /// The height of the history: the offset below the last row plus the bottom margin.
    int height() const { return height_; }
    /// The index of the newest answer row, or -1.
    int newestAnswer() const;
    /// The first row whose bottom lies at or below `offset` (rows().size() when none).
    size_t firstRowReaching(int offset) const;

private:
    void layOutFrom(const Source& source, int entry);

    std::vector<Row> rows_;
    int height_ = 0;
    int completed_ = 0;
};
