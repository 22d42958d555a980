#pragma once
#include <string>

#include "Story/RefreshLevel.h"

/// What the game session tells the screen that shows it (the main layer). Every call comes
/// on the main thread from inside the session's tick or one of its commands, so a screen
/// acts on it at once; the session holds its listener weakly (GameSession::setListener).
class GameSessionListener {
public:
    virtual ~GameSessionListener() = default;

    /// Conversations moved on; the lists up to `level` (never None) are out of date.
    virtual void onStoryChanged(RefreshLevel level) = 0;
    /// Double speed started (a payout) or ended (300 s later).
    virtual void onDoubleSpeedChanged(bool on) = 0;
    /// The talk list's video box is offered from now on.
    virtual void onVideoOffered() = 0;
    /// The box that paid for double speed goes now, 0.8 s after the payout's notice.
    virtual void onVideoBoxWithdrawn() = 0;
    /// A yes changed the story as a whole (a route switch, a retry, an ending): every list
    /// and the route's names are out of date.
    virtual void onStoryReset() = 0;
    /// A good ending's yes: the gift of `character` opens with its ending story.
    virtual void onGiftEarned(int character) = 0;
    /// A profile card's switch or restart question was carried out: the card closes.
    virtual void onProfileQuestionAnswered() = 0;
    /// A video offered in the chat of `character` paid it +30, and the video is over.
    virtual void onChatRewardPaid(int character) = 0;
    /// A notice the player must see (GameSession::postNotice), shown as a message box.
    virtual void showNotice(const std::string& message, const std::string& title) = 0;
    /// The character whose chat is open, or -1: a video that no offer started pays there.
    virtual int openChat() const = 0;
};
