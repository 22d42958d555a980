#pragma once
#include <string>

struct ChatCanvas;

/// A mail card in the chat: the sender's icon and name with "has sent you a mail", and the
/// tag inviting a tap, which opens the mail viewer.
class MailCardEntry {
public:
    /// Draws mail card `m` at offset `y`; `text` is the entry after its marker, beginning
    /// with the sender number. Returns the offset below the card.
    static int draw(ChatCanvas& canvas, int m, int y, const std::string& text);
    /// The offset below a card drawn at offset `y`: what draw returns.
    static int below(int y) { return y + 240; }
};
