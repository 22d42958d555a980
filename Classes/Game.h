#pragma once
#include "engine/ListenerSlot.h"
#include <cstdint>
#include <memory>
#include <string>

#include "GameEngine/ServicesKit.h"
#include "engine/Geometry.h"

class Trillion;

/// Build modes of the game.
enum class GameMode : int32_t {
    Cheat = 0,
    Debug = 1,
    DebugCheat = 2,
    Hint = 3,
    Release = 4,
};

/// The application-wide controller. It records the build mode (and logs the screen metrics),
/// sets up the host-facing services once (share defaults, loading indicator, device
/// registration, ad network and rewarded video, the host's general callback, the idle-score
/// module), and offers the cross-screen actions: sharing a capture of the screen, the
/// occasional social-media promotion, the store-review link and the native yes/no dialog.
/// It is also the services kit's listener (sign-in, leaderboards, achievements, cloud
/// save, store review) and forwards what it hears to the optional listeners below.
///
/// A lazily created singleton; main thread only.
class Game : public ServicesKitListener {
public:
    /// Receives the host's general callbacks that are neither shares nor ranks.
    class CommonListener {
    public:
        virtual ~CommonListener() = default;
        virtual void onCommonCallback(const std::string& key, const std::string& value) = 0;
    };

    /// Receives sign-in status, score, achievement and rank results.
    class GameCenterListener {
    public:
        virtual ~GameCenterListener() = default;
        virtual void onConnectionStatusChanged(int /*status*/) {}
        virtual void onScoreSubmitted(const std::string& /*leaderboard*/, int64_t /*score*/, bool /*success*/) {}
        virtual void onPlayerScore(const std::string& /*leaderboard*/, int64_t /*score*/) {}
        virtual void onIncrementalAchievementUnlocked(const std::string& /*achievement*/, bool /*newly*/) {}
        virtual void onIncrementalAchievementStep(const std::string& /*achievement*/, int /*steps*/) {}
        virtual void onAchievementUnlocked(const std::string& /*achievement*/, bool /*newly*/) {}
        /// `key` is "GameCenter_Rank..." (for a leaderboard: followed by its name).
        virtual void onRank(const std::string& /*key*/, int /*rank*/) {}
    };

    /// Receives the outcome of the host's share sheet.
    class SocialShareListener {
    public:
        virtual ~SocialShareListener() = default;
        virtual void onShared() = 0;
        virtual void onNotShared() = 0;
    };

    /// Receives what became of a review request.
    class StoreReviewListener {
    public:
        virtual ~StoreReviewListener() = default;
        /// The store page was opened, or the player rated.
        virtual void onReviewAccepted() = 0;
        /// The player declined or asked to be reminded later.
        virtual void onReviewDismissed() = 0;
    };

    /// Keys of the social-media promotion's two counters (engine key-value store, ints).
    static constexpr const char* kPromotionCountKey = "KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT";
    static constexpr const char* kPromotionTimeKey = "KEY_SOCIAL_MEDIA_PROMOTION_TIME";
    /// File the screen is captured into for a share (in the writable folder).
    static constexpr const char* kCaptureFile = "capscreen.png";

    /// The controller; the first call creates and initialises it.
    static Game* getInstance();
    /// Releases the controller (the next getInstance makes a new one).
    static void resetForTests();

    /// Sets up the host-facing services; runs once, a second call does nothing.
    void init();
    bool isInitialized() const { return initialized_; }

    /// Sets the build mode and logs "Game mode set to <name>".
    void setMode(GameMode mode);
    GameMode getMode() const { return mode_; }
    /// True in Debug and Debug & Cheat.
    bool isDebugMode() const;
    /// True in Cheat and Debug & Cheat.
    bool isCheatMode() const;
    bool isHintMode() const;
    /// "Cheat", "Debug", "Debug & Cheat", "Hint", "Release", else "Unknown".
    static const char* modeName(GameMode mode);

    /// "ja" on a Japanese device, "cn" on a traditional-Chinese one, "en" otherwise.
    static std::string getLanguage();

    /// Credits the idle-score module for the time away, an hour at most per step, and saves it.
    void calcTrillionAfterSleep();
    Trillion* getTrillion() const { return trillion_.get(); }

    /// Shows the host's promotion dialog at most three times, each a growing number of days
    /// after the last (never on a Japanese device). Called on every return to the foreground.
    void showSocialMediaPromotion();
    /// Captures the screen and opens the host's share sheet with it; the share follows the
    /// capture's completion on a later frame.
    void shareCap();
    /// Opens the store page of this game; tells the store-review listener.
    void review();
    /// The store address review() opens.
    static std::string reviewAddress();
    /// The host's yes/no dialog; the answer comes back through DialogManager.
    void showYNDialog(const std::string& title, const std::string& message, const std::string& yes,
                      const std::string& no);

    void setCommonListener(const std::shared_ptr<CommonListener>& listener) { commonListener_.set(listener); }
    void setGameCenterListener(const std::shared_ptr<GameCenterListener>& listener) { gameCenterListener_.set(listener); }
    void setSocialShareListener(const std::shared_ptr<SocialShareListener>& listener) { socialShareListener_.set(listener); }
    void setStoreReviewListener(const std::shared_ptr<StoreReviewListener>& listener) { storeReviewListener_.set(listener); }

    /// The host's general callback (installed with the bridge): logs, then routes
    /// "GameShare" to the share listener, "GameCenter_Rank" to the leaderboard listener and
    /// every other key to the common listener. Only logs while no controller exists.
    static void onCommonCallback(const std::string& key, const std::string& value);

    // --- services kit: sign-in ---------------------------------------------------------
    /// Starts a sign-in unless the player cancelled one (status 1002) in this run.
    void signInGameCenter();
    void signOutGameCenter();
    bool isSignedInGameCenter() const;
    std::string getGameCenterAccountId() const;
    std::string getGameCenterAccountInfo(const std::string& field) const;
    bool isSignInAllowed() const { return signInAllowed_; }

    // --- leaderboards (a request that needs the player signs in first) -----------------
    void submitScore(const std::string& leaderboard, int64_t score);
    void postLeaderboardScore(const std::string& leaderboard, int64_t score);
    void retrieveScore(const std::string& leaderboard, int timeScope, int collection);
    void getLeaderboardScore(const std::string& leaderboard, int timeScope, int collection);
    /// One leaderboard, or every one when `all`.
    void showLeaderboard(const std::string& leaderboard, bool all);
    /// The player-centred scores; the rank arrives through the leaderboard listener.
    void retrieveRanking(const std::string& leaderboard, int timeScope = 0, int collection = 0);
    void getLeaderboardRanking(const std::string& leaderboard, int timeScope = 0, int collection = 0);

    // --- achievements, review, social login ---------------------------------------------
    void unlockAchievement(const std::string& achievement);
    void incrementAchievement(const std::string& achievement, int steps);
    void showAchievements();
    void showReview(bool force);
    void showSignificantEventReview(bool force);
    /// No social network is used: the two do nothing and the player is never logged in.
    void logInFacebook() {}
    void logOutFacebook() {}
    bool isLoggedInFacebook() const { return false; }

    // --- what the services kit reports ----------------------------------------------------
    void onConnectionStatusChanged(int status) override;
    void onScoreSubmitted(const std::string& leaderboard, int64_t score, bool success) override;
    void onPlayerScore(const std::string& leaderboard, int64_t score) override;
    void onPlayerCenteredScores(const std::string& leaderboard, int timeScope, int collection,
                                const std::string& json) override;
    void onAchievementUnlocked(const std::string& achievement, bool newlyUnlocked) override;
    void onIncrementalAchievementStep(const std::string& achievement, int steps) override;
    void onIncrementalAchievementUnlocked(const std::string& achievement, bool newlyUnlocked) override;
    void onCloudSaveResult(bool success, const std::string& error) override;
    void onCloudDataLoaded(const std::string& data, const std::string& error) override;
    void onReviewDeclined() override;
    void onReviewRated() override;
    void onReviewRemindLater() override;

    ~Game() override;

private:
    Game();
    static void shareCapture(bool succeeded, const std::string& path);

    std::unique_ptr<Trillion> trillion_;
    bool initialized_ = false;
    GameMode mode_ = static_cast<GameMode>(5);
    engine::ListenerSlot<CommonListener> commonListener_;
    engine::ListenerSlot<GameCenterListener> gameCenterListener_;
    engine::ListenerSlot<SocialShareListener> socialShareListener_;
    engine::ListenerSlot<StoreReviewListener> storeReviewListener_;
    bool signInAllowed_ = true;
};
