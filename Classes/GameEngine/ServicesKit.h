#pragma once
#include <cstdint>
#include <memory>
#include <string>

/// What the services kit reports back. Every callback runs on the main thread. Default
/// bodies do nothing, so a listener overrides only what it acts on.
class ServicesKitListener {
public:
    virtual ~ServicesKitListener() = default;

    // connection and sign-in
    /// 1000 connected, 1001 disconnected, 1002 sign-in cancelled (no further sign-ins
    /// should be started); other numbers are the kit's own.
    virtual void onConnectionStatusChanged(int /*status*/) {}

    // leaderboards
    virtual void onScoreSubmitted(const std::string& /*leaderboard*/, int64_t /*score*/, bool /*success*/) {}
    virtual void onPlayerScore(const std::string& /*leaderboard*/, int64_t /*score*/) {}
    /// The player-centred scores of a leaderboard as JSON text (an array of objects with
    /// "rank" and "score").
    virtual void onPlayerCenteredScores(const std::string& /*leaderboard*/, int /*timeScope*/, int /*collection*/,
                                        const std::string& /*json*/) {}

    // achievements
    virtual void onAchievementUnlocked(const std::string& /*achievement*/, bool /*newlyUnlocked*/) {}
    virtual void onIncrementalAchievementStep(const std::string& /*achievement*/, int /*steps*/) {}
    virtual void onIncrementalAchievementUnlocked(const std::string& /*achievement*/, bool /*newlyUnlocked*/) {}

    // cloud save
    /// Outcome of saveGame(); `error` is empty on success.
    virtual void onCloudSaveResult(bool /*success*/, const std::string& /*error*/) {}
    /// Data of loadGame(); `error` is empty when `data` is the saved game.
    virtual void onCloudDataLoaded(const std::string& /*data*/, const std::string& /*error*/) {}

    // store review
    virtual void onReviewDisplayAlert() {}
    virtual void onReviewDeclined() {}
    virtual void onReviewRated() {}
    virtual void onReviewRemindLater() {}

    // social login
    virtual void onSocialLogin(bool /*success*/, const std::string& /*error*/) {}
};

/// The platform's game services: leaderboards, achievements, cloud save, store review and
/// social login. The game reaches one instance; the desktop build installs
/// DesktopServicesKit, a platform build its own kit, tests a fake. Results come back through
/// the listener, always later and on the main thread. Main thread only.
class ServicesKit {
public:
    virtual ~ServicesKit() = default;

    /// The installed kit; a DesktopServicesKit when none was installed.
    static ServicesKit& shared();
    /// Installs `kit` (not owned; nullptr restores the desktop kit).
    static void setShared(ServicesKit* kit);

    /// Receives every result from now on (not owned; nullptr for none).
    void setListener(ServicesKitListener* listener) { *listener_ = listener; }
    ServicesKitListener* listener() const { return *listener_; }

    // sign-in
    virtual void signIn() = 0;
    virtual void signOut() = 0;
    virtual bool isSignedIn() const = 0;
    virtual std::string accountId() const = 0;
    /// One field of the account ("name", "email", ...), empty when unknown.
    virtual std::string accountInfo(const std::string& field) const = 0;

    // leaderboards
    virtual void submitScore(const std::string& leaderboard, int64_t score) = 0;
    virtual void requestPlayerScore(const std::string& leaderboard, int timeScope, int collection) = 0;
    virtual void requestPlayerCenteredScores(const std::string& leaderboard, int timeScope, int collection) = 0;
    /// Shows one leaderboard, or every leaderboard when `leaderboard` is empty.
    virtual void showLeaderboard(const std::string& leaderboard) = 0;

    // achievements
    virtual void unlockAchievement(const std::string& achievement) = 0;
    virtual void incrementAchievement(const std::string& achievement, int steps) = 0;
    virtual void showAchievements() = 0;

    // cloud save
    /// Stores `bytes` as the saved game `name`; the outcome arrives in onCloudSaveResult.
    virtual void saveGame(const std::string& name, const std::string& bytes) = 0;
    /// Reads the saved game `name`; the data arrives in onCloudDataLoaded.
    virtual void loadGame(const std::string& name) = 0;

    // store review
    virtual void showReview(bool force) = 0;
    virtual void showSignificantEventReview(bool force) = 0;

    // social login
    virtual void logIn() = 0;
    virtual void logOut() = 0;
    virtual bool isLoggedIn() const = 0;

protected:
    /// The listener slot, for results delivered later: a weak reference to it finds the
    /// listener set at delivery time, or nothing once the kit is gone.
    std::weak_ptr<ServicesKitListener*> listenerSlot() const { return listener_; }

private:
    std::shared_ptr<ServicesKitListener*> listener_ = std::make_shared<ServicesKitListener*>(nullptr);
};
