#pragma once
#include <map>
#include <set>
#include <string>

#include "GameEngine/ServicesKit.h"

/// The services kit of the desktop build. There is no online service: the player counts as
/// signed in once signIn() ran, scores and achievements are kept for the session, and the
/// cloud save keeps each saved game in a file of the writable folder
/// ("cloud-<name>.json", the name reduced to letters, digits, '-' and '_'). Results are
/// posted to the main-thread queue, so they arrive at the next frame as a real kit's would.
class DesktopServicesKit : public ServicesKit {
public:
    void signIn() override;
    void signOut() override;
    bool isSignedIn() const override { return signedIn_; }
    std::string accountId() const override;
    std::string accountInfo(const std::string& field) const override;

    void submitScore(const std::string& leaderboard, int64_t score) override;
    void requestPlayerScore(const std::string& leaderboard, int timeScope, int collection) override;
    void requestPlayerCenteredScores(const std::string& leaderboard, int timeScope, int collection) override;
    void showLeaderboard(const std::string& leaderboard) override;

    void unlockAchievement(const std::string& achievement) override;
    void incrementAchievement(const std::string& achievement, int steps) override;
    void showAchievements() override;

    void saveGame(const std::string& name, const std::string& bytes) override;
    void loadGame(const std::string& name) override;

    void showReview(bool force) override;
    void showSignificantEventReview(bool force) override;

    void logIn() override;
    void logOut() override;
    bool isLoggedIn() const override { return false; }

    /// Full path of the file that holds the saved game `name`.
    static std::string cloudFilePath(const std::string& name);

private:
    // Delivers a result at the next drain to the listener set then (none once the kit is gone).
    template <typename Call>
    void report(Call call);

    bool signedIn_ = false;
    std::map<std::string, int64_t> bestScores_;
    std::set<std::string> unlocked_;
    std::map<std::string, int> steps_;
};
