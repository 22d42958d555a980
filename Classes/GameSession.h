#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DialogListener.h"
#include "DialogSubject.h"
#include "GameEngine/AdsVideoListener.h"
#include "GameSessionListener.h"
#include "engine/ListenerSlot.h"

/// The game's time and flows, under the screens. Its tick advances the cast roster, ends
/// double speed 300 s after a payout and offers the rewarded video 420 s after it (from the
/// first play before any payout); it is the listener for the host's yes/no answers and the
/// video's course, and carries a yes out half a second after it came by what the dialog
/// was about (recorded when it was asked), never by what is on screen then. What changed
/// reaches the screen that shows the game through its GameSessionListener; with no screen
/// listening the story runs all the same. On going to the background it plans the local
/// notifications for the player's absence and withdraws them on the return.
///
/// Owned by the application (the tests own their own); the one started last is the active
/// session while its owner holds it. Main thread only.
class GameSession : public DialogListener, public AdsVideoListener, public std::enable_shared_from_this<GameSession> {
public:
    /// What waits for the half-second delay.
    enum class PendingAction { None, AnsweredYes, VideoClosed };

    /// Makes a session, makes it the active one and connects it to the host's dialog
    /// answers and the video's course.
    static std::shared_ptr<GameSession> start();
    /// The session started last while its owner still holds it, else nullptr.
    static std::shared_ptr<GameSession> active();

    /// Becomes the listener of the dialog manager and the ads coordinator (again).
    void connect();
    /// Keeps `listener` weakly (the screen that shows the game); pending notices reach it
    /// at once. Also reconnects the session (connect), as a new main screen always did.
    void setListener(const std::shared_ptr<GameSessionListener>& listener);
    std::shared_ptr<GameSessionListener> listener() const { return listener_.get(); }

    /// The per-frame tick, `dt` seconds elapsed: the saved data's notice (once saving
    /// failed), the roster, the video timers, the delayed box removal and the answer waiting
    /// for its half second, in that order.
    void process(float dt);

    /// The talk list's video box: asks the player about the rewarded video for double
    /// speed; ignored while the box that paid is still shown.
    void offerMainVideo();
    /// A notice the game must show the player once a screen can show it: at once when one
    /// listens, else when the next one does. Kept in order.
    void postNotice(const std::string& message, const std::string& title);

    /// Going to the background: replaces the host's scheduled notifications by a fresh set
    /// (unless the player switched them off) as of the clock's now.
    void enterBackground();
    /// Back in the foreground: every notification scheduled on leaving is withdrawn.
    void enterForeground();

    bool isDoubleSpeed() const { return doubleSpeed_; }
    bool isVideoOffered() const { return videoOffered_; }
    /// Whether the box that paid is waiting for its removal (0.8 s after the notice).
    bool isPayoutSettling() const { return payoutTimer_ >= 0.0f; }
    PendingAction pendingAction() const { return pendingAction_; }
    /// Notices posted while no screen listened.
    size_t pendingNotices() const { return notices_.size(); }

    void onClickYes() override;
    void onClickNo() override;
    void onAdsVideoReady() override;
    void onAdsVideoStarted() override;
    void onAdsVideoReward() override;
    void onAdsVideoClosed() override;
    void onAdsVideoFailed() override;

private:
    struct Notice {
        std::string message;
        std::string title;
    };

    GameSession() = default;
    void tickVideoTimers(float dt);
    void takePendingAction(float dt);
    /// A yes carried out by its dialog's subject.
    void onYes(const DialogSubject& subject);
    /// The end of a rewarded video, half a second after it closed.
    void videoEnd();
    /// The payout of a video offered on the talk list: 300 s of double speed.
    void startDoubleSpeed();
    void deliverNotices();

    engine::ListenerSlot<GameSessionListener> listener_;
    bool videoOffered_ = false;
    bool doubleSpeed_ = false;
    float payoutTimer_ = -1.0f;
    float dialogTimer_ = 0.0f;
    PendingAction pendingAction_ = PendingAction::None;
    /// The subject of the yes waiting in pendingAction.
    DialogSubject pendingSubject_;
    /// The offer the running video was started from, and the one whose reward was paid.
    DialogSubject videoOrigin_;
    DialogSubject paidOrigin_;
    std::vector<Notice> notices_;
};
