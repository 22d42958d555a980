/*
 * Runs the flows around the story from the frame tick and from callbacks of dialogs and videos. A
 * yes or a closed video is only noted in pendingAction_; takePendingAction() carries it out later
 * through onYes() or videoEnd(). An offered video passes through onYes(), which notes the offer in
 * videoOrigin_, then onAdsVideoReward(), which pays and notes paidOrigin_, and at last videoEnd(),
 * which tells the screen. The double-speed clock is a saved instant, so it also runs while the
 * game is closed. The screen is fetched from listener_ at each use, because it may be gone.
 */
#include "GameSession.h"

#include <cstdlib>
#include <ctime>

#include "DialogManager.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/LocalizedString.h"
#include "GameEngine/NotificationManager.h"
#include "GameEngine/SaturatingMath.h"
#include "GameEngine/SavedAction.h"
#include "NotificationScheduler.h"
#include "ScreenDialogs.h"
#include "Story/GameDataManager.h"
#include "Story/StoryConstants.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

// Both limits count from the same saved instant, so a new offer can come 120 s after double speed
// ends, not 420 s after.
constexpr float kDoubleSpeedSeconds = 300.0f;
constexpr float kVideoOfferSeconds = 420.0f;
constexpr float kBoxRemovalSeconds = 0.8f;
constexpr float kAnswerDelaySeconds = 0.5f;

// The weak reference does not prolong a session's life: the caller of start() must keep the
// returned pointer, or the session is gone at once.
std::weak_ptr<GameSession>& activeSlot() {
    static std::weak_ptr<GameSession> session;
    return session;
}

// The epoch seconds a saved decimal text holds (0 when it holds none).
int64_t savedEpoch(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

std::shared_ptr<GameSession> GameSession::start() {
    // The private constructor rules out std::make_shared. connect() must wait until this
    // shared_ptr exists, because shared_from_this() needs an owner.
    std::shared_ptr<GameSession> session(new GameSession());
    activeSlot() = session;
    session->connect();
    return session;
}

std::shared_ptr<GameSession> GameSession::active() { return activeSlot().lock(); }

void GameSession::connect() {
    // The services hold the session weakly: once its owner lets it go they find no listener.
    DialogManager::getInstance()->setDialogListener(shared_from_this());
    AdsManager::getInstance()->setAdsVideoListener(shared_from_this());
}

void GameSession::setListener(const std::shared_ptr<GameSessionListener>& listener) {
    listener_.set(listener);
    connect();
    // Comes after the slot is set, so that queued notices go to the new screen.
    deliverNotices();
}

// --- the tick -----------------------------------------------------------------------------

void GameSession::process(float dt) {
    // The saved data's notice (saving stopped working) may have been raised before any
    // screen existed; it goes out with the session's own notices, once.
    std::string message, title;
    if (DataManager::getInstance()->takePendingNotice(message, title)) postNotice(message, title);
    GameDataManager* roster = GameDataManager::getInstance();
    roster->process(dt);
    const RefreshLevel level = roster->isNewRefresh();
    if (level != RefreshLevel::None)
        if (auto screen = listener_.get()) screen->onStoryChanged(level);
    // Runs before the pending action, so a payout timer started by videoEnd() in this tick gets
    // its first dt in the next one.
    tickVideoTimers(dt);
    takePendingAction(dt);
}

void GameSession::tickVideoTimers(float dt) {
    GameDataManager* roster = GameDataManager::getInstance();
    DataManager* data = DataManager::getInstance();
    std::string last = data->loadData("lastVideoTime", "0", true);
    // "0" means that no video has paid yet; the time then counts from the first play of the
    // current player gender.
    if (last == "0") last = data->loadData("FirstPlayTime_" + roster->playerGender(), "0", true);
    // Saved instants may hold any 64-bit number.
    const int64_t elapsed = saturatingSub(engine::Clock::now(), savedEpoch(last));
    // With a saved instant of 1000, double speed ends at 1300 and the offer may come from 1420.
    // Once videoOffered_ is set the whole block is skipped, until startDoubleSpeed() clears the
    // flag.
    if (elapsed >= kDoubleSpeedSeconds && !videoOffered_) {
        // doubleSpeed_ is not saved and starts false, so this branch runs only in the session that
        // made the payout.
        if (doubleSpeed_) {
            doubleSpeed_ = false;
            roster->rewardProcess(true);
            if (auto screen = listener_.get()) screen->onDoubleSpeedChanged(false);
        }
        // While no video is ready the flag stays false, so the question is asked again on each
        // tick and the offer comes late rather than not at all.
        if (elapsed >= kVideoOfferSeconds && AdsManager::getInstance()->isVideoReady()) {
            videoOffered_ = true;
            if (auto screen = listener_.get()) screen->onVideoOffered();
        }
    }

    // A negative value means idle, and 0 starts the count. The timer is reset before the screen is
    // told, so isPayoutSettling() is already false inside that call.
    if (payoutTimer_ >= 0.0f) {
        payoutTimer_ += dt;
        if (payoutTimer_ > kBoxRemovalSeconds) {
            payoutTimer_ = -1.0f;
            if (auto screen = listener_.get()) screen->onVideoBoxWithdrawn();
        }
    }
}

void GameSession::takePendingAction(float dt) {
    if (pendingAction_ == PendingAction::None) return;
    dialogTimer_ += dt;
    // The wait must exceed the limit: with ticks of 0.25 s the sums are 0.25, 0.5 and 0.75, and
    // the third tick acts.
    if (dialogTimer_ <= kAnswerDelaySeconds) return;
    // Cleared before acting: the action may bring the next answer at once.
    const PendingAction action = pendingAction_;
    const DialogSubject subject = pendingSubject_;
    pendingAction_ = PendingAction::None;
    dialogTimer_ = 0.0f;
    pendingSubject_ = DialogSubject();
    if (action == PendingAction::AnsweredYes)
        onYes(subject);
    else
        videoEnd();
}

// --- dialogs ------------------------------------------------------------------------------

void GameSession::onClickYes() {
    // Taking the subject also removes it, which is how a repeated yes comes to find none.
    const DialogSubject answered = ScreenDialogs::takeAnswered();
    // A second yes to the same dialog finds no subject; the first one's stays.
    if (pendingAction_ != PendingAction::AnsweredYes || answered.kind != DialogSubject::Kind::None)
        pendingSubject_ = answered;
    pendingAction_ = PendingAction::AnsweredYes;
    // A repeated yes starts the half second anew.
    dialogTimer_ = 0.0f;
}

// The subject is taken and dropped, so that a later yes cannot pick up a dialog that was declined.
void GameSession::onClickNo() { ScreenDialogs::takeAnswered(); }

void GameSession::onYes(const DialogSubject& subject) {
    GameDataManager* roster = GameDataManager::getInstance();
    // Cases that return leave the story as it was; those that break go on to onStoryReset() below,
    // and so does a yes without a subject.
    switch (subject.kind) {
        case DialogSubject::Kind::RewardNotice:
            return;
        case DialogSubject::Kind::MainVideoOffer:
        case DialogSubject::Kind::ChatVideoOffer:
            // Noted before the video starts, so that the reward callback finds the offer however
            // soon it comes.
            videoOrigin_ = subject;
            AdsManager::getInstance()->showVideo();
            return;
        case DialogSubject::Kind::ProfileQuestion:
            roster->switchOrRetry(subject.retryTarget);
            if (auto screen = listener_.get()) screen->onProfileQuestionAnswered();
            break;
        case DialogSubject::Kind::ChatEnding:
            // The bad ending's dialog offered the retry, only while that conversation is still
            // ended (a late second yes cannot restart it twice); the good one's yes opens the gift.
            if (roster->isFinish(subject.character) && roster->getMotion(subject.character) < GOOD_END_MOTION)
                roster->switchOrRetry(subject.character + 1);
            // The motion is read again here, after a possible retry, so the gift depends on the
            // state as it is now.
            if (roster->getMotion(subject.character) >= GOOD_END_MOTION)
                if (auto screen = listener_.get()) screen->onGiftEarned(subject.character);
            break;
        case DialogSubject::Kind::None:
            break;
    }
    if (auto screen = listener_.get()) screen->onStoryReset();
}

void GameSession::offerMainVideo() {
    if (isPayoutSettling()) return;
    LocaleManager* locale = LocaleManager::getInstance();
    ScreenDialogs::ask(DialogSubject::mainVideoOffer(), "", locale->getString("VIDEO_TXT", {0}, ""),
                       locale->getString("VIDEO_TXT", {1}, ""), locale->getString("VIDEO_TXT", {2}, ""));
}

// --- the rewarded video -------------------------------------------------------------------

void GameSession::onAdsVideoReady() {}

void GameSession::onAdsVideoStarted() { engine::Log::write("Ads Video Started."); }

void GameSession::startDoubleSpeed() {
    const SavedAction reward;
    // Moving the saved instant to now restarts both the 300 s and the 420 s count. A payout during
    // double speed therefore extends it to 300 s from this moment.
    DataManager::getInstance()->saveData("lastVideoTime", std::to_string(engine::Clock::now()), true);
    videoOffered_ = false;
    doubleSpeed_ = true;
    GameDataManager::getInstance()->rewardProcess(false);
}

void GameSession::onAdsVideoReward() {
    engine::Log::write("Ads Video Completed.");
    DialogSubject origin = videoOrigin_;
    if (!origin.isVideoOffer()) {
        // A video not started from one of our offers pays where the player is.
        auto screen = listener_.get();
        // With no screen listening the answer is taken as -1, the same as no open chat, and the
        // payout is double speed.
        const int chat = screen ? screen->openChat() : -1;
        origin = chat >= 0 ? DialogSubject::chatVideoOffer(chat) : DialogSubject::mainVideoOffer();
    }
    if (origin.kind == DialogSubject::Kind::ChatVideoOffer)
        GameDataManager::getInstance()->motionReward(origin.character);
    else
        startDoubleSpeed();
    // The reward itself is already granted; this only leaves word for videoEnd() to announce it
    // once the video has closed.
    paidOrigin_ = origin;
}

void GameSession::onAdsVideoClosed() {
    engine::Log::write("Ads Video Closed.");
    // Replaces a yes that may still be waiting, since there is one pending slot for both kinds.
    pendingAction_ = PendingAction::VideoClosed;
    pendingSubject_ = DialogSubject();
    dialogTimer_ = 0.0f;
}

void GameSession::onAdsVideoFailed() {
    // Forgotten here so that a later video which no offer started is not paid as this one.
    videoOrigin_ = DialogSubject();
    postNotice(LocalizedString("VIDEO_PLAYBACK_FAILED"), LocalizedString("TEXT_NOTICE"));
}

void GameSession::videoEnd() {
    // Copied and cleared first, so one reward is announced once. A video closed without a reward
    // leaves no paid subject, and both checks below then end the method silently.
    const DialogSubject paid = paidOrigin_;
    paidOrigin_ = DialogSubject();
    videoOrigin_ = DialogSubject();
    if (paid.kind == DialogSubject::Kind::ChatVideoOffer) {
        if (auto screen = listener_.get()) screen->onChatRewardPaid(paid.character);
        return;
    }
    if (paid.kind != DialogSubject::Kind::MainVideoOffer || !doubleSpeed_) return;
    if (auto screen = listener_.get()) screen->onDoubleSpeedChanged(true);
    // Starts the 0.8 s count in tickVideoTimers(); until it ends offerMainVideo() ignores taps.
    payoutTimer_ = 0.0f;
    LocaleManager* locale = LocaleManager::getInstance();
    ScreenDialogs::ask(DialogSubject::rewardNotice(), "", locale->getString("VIDEO_REWARD", {0}, ""), "",
                       locale->getString("VIDEO_REWARD", {1}, ""));
}

// --- notices ------------------------------------------------------------------------------

void GameSession::postNotice(const std::string& message, const std::string& title) {
    // Queued even when a screen listens, so that a new notice cannot overtake older ones.
    notices_.push_back({message, title});
    deliverNotices();
}

void GameSession::deliverNotices() {
    auto screen = listener_.get();
    // Without a screen the queue stays untouched for the next call.
    if (!screen) return;
    // Taken first: showing one may post the next.
    std::vector<Notice> due;
    due.swap(notices_);
    for (const Notice& notice : due) screen->showNotice(notice.message, notice.title);
}

// --- background and foreground ------------------------------------------------------------

void GameSession::enterBackground() {
    // The clock is read once, so the reminder's minutes and the schedule's start refer to the same
    // instant.
    const int64_t now = engine::Clock::now();
    const std::tm local = engine::Clock::localTime(now);
    const int dailyMinutes = NotificationScheduler::minutesUntilDailyReminder(local.tm_hour, local.tm_min);

    NotificationManager& notifications = *NotificationManager::getInstance();
    // The set left at the previous departure goes first, so identifiers never pile up.
    notifications.cancelAllNotifications();
    // The default is true: a player who never touched the switch gets notifications. The
    // cancelling above happens either way, so switching off also clears the old set.
    if (DataManager::getInstance()->loadData(NotificationScheduler::kPushSwitchKey, true, true))
        NotificationScheduler::scheduleAll(now, dailyMinutes);
    engine::Log::print("check noti %s", notifications.getScheduledNotifications().c_str());
}

void GameSession::enterForeground() {
    // What was scheduled on leaving is withdrawn once the player is back.
    NotificationManager::getInstance()->cancelAllNotifications();
}
