/*
 * Answers service requests from memory or a local file and passes outcomes to the listener through
 * the main-thread queue, not from inside the request. State changes at once while report() only
 * queues the callback, so isSignedIn() can change before the listener hears of it. Scores, unlocks
 * and step totals stay in their containers across a sign-out. saveGame() and loadGame() both build
 * their path with cloudFilePath(), so one name finds one file.
 */
#include "GameEngine/DesktopServicesKit.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/StringUtils.h"

namespace {
constexpr const char* kAccountId = "desktop-player";


// The saved-game name as a file-name part: nothing in it can leave the writable folder.
std::string safeName(const std::string& name) {
    // Characters outside the set are dropped, not replaced, so "slot/1" and "slot1" share a file;
    // a name with nothing left, such as "..", becomes "default".
    std::string out;
    for (char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            out.push_back(c);
    return out.empty() ? std::string("default") : out;
}
}  // namespace

template <typename Call>
void DesktopServicesKit::report(Call call) {
    // The call is stored by value because it runs after the reporting method has returned; for the
    // same reason the lambdas passed in must capture their arguments by value. Locking the slot
    // keeps it alive for the length of the callback.
    engine::MainThreadQueue::post([slot = listenerSlot(), call]() {
        const auto listener = slot.lock();
        if (listener && *listener) call(**listener);
    });
}

std::string DesktopServicesKit::cloudFilePath(const std::string& name) {
    return engine::FileSystem::writableDir() + "cloud-" + safeName(name) + ".json";
}

void DesktopServicesKit::signIn() {
    signedIn_ = true;
    report([](ServicesKitListener& l) { l.onConnectionStatusChanged(1000); });
}

void DesktopServicesKit::signOut() {
    signedIn_ = false;
    report([](ServicesKitListener& l) { l.onConnectionStatusChanged(1001); });
}

std::string DesktopServicesKit::accountId() const { return signedIn_ ? kAccountId : std::string(); }

std::string DesktopServicesKit::accountInfo(const std::string& field) const {
    if (!signedIn_) return std::string();
    if (field == "id") return kAccountId;
    if (field == "name") return "Player";
    return std::string();
}

void DesktopServicesKit::submitScore(const std::string& leaderboard, int64_t score) {
    // operator[] starts a new board at 0, so a first score of -5 leaves the best at 0. The
    // listener gets the submitted score, not the best.
    int64_t& best = bestScores_[leaderboard];
    if (score > best) best = score;
    report([leaderboard, score](ServicesKitListener& l) { l.onScoreSubmitted(leaderboard, score, true); });
}

void DesktopServicesKit::requestPlayerScore(const std::string& leaderboard, int, int) {
    // count() comes first so that asking about an unknown board reads 0 without adding an entry to
    // the map.
    const int64_t score = bestScores_.count(leaderboard) ? bestScores_[leaderboard] : 0;
    report([leaderboard, score](ServicesKitListener& l) { l.onPlayerScore(leaderboard, score); });
}

void DesktopServicesKit::requestPlayerCenteredScores(const std::string& leaderboard, int timeScope, int collection) {
    // The desktop player is alone on every board.
    const int64_t score = bestScores_.count(leaderboard) ? bestScores_[leaderboard] : 0;
    const std::string json = engine::format("[{\"rank\":1,\"score\":%lld}]", static_cast<long long>(score));
    report([leaderboard, timeScope, collection, json](ServicesKitListener& l) {
        l.onPlayerCenteredScores(leaderboard, timeScope, collection, json);
    });
}

void DesktopServicesKit::showLeaderboard(const std::string& leaderboard) {
    engine::Log::print("DesktopServicesKit: show leaderboard [%s]", leaderboard.empty() ? "all" : leaderboard.c_str());
}

void DesktopServicesKit::unlockAchievement(const std::string& achievement) {
    // second is true only when the name was not in the set yet; a repeated unlock is still
    // reported, with false.
    const bool fresh = unlocked_.insert(achievement).second;
    report([achievement, fresh](ServicesKitListener& l) { l.onAchievementUnlocked(achievement, fresh); });
}

void DesktopServicesKit::incrementAchievement(const std::string& achievement, int steps) {
    // The running total is reported, not the increment: steps of 3 and then 2 report 3 and then 5.
    const int total = steps_[achievement] += steps;
    report([achievement, total](ServicesKitListener& l) { l.onIncrementalAchievementStep(achievement, total); });
}

void DesktopServicesKit::showAchievements() { engine::Log::write("DesktopServicesKit: show achievements"); }

void DesktopServicesKit::saveGame(const std::string& name, const std::string& bytes) {
    const std::string path = cloudFilePath(name);
    const bool ok = engine::FileSystem::writeFile(path, bytes);
    const std::string error = ok ? std::string() : "cannot write " + path;
    if (!ok) engine::Log::print("DesktopServicesKit: cloud save failed: %s", error.c_str());
    report([ok, error](ServicesKitListener& l) { l.onCloudSaveResult(ok, error); });
}

void DesktopServicesKit::loadGame(const std::string& name) {
    const std::string path = cloudFilePath(name);
    std::string data;
    const bool ok = engine::FileSystem::readFile(path, data);
    // The error text is what tells a failed read from an empty saved game: it is empty only when
    // the file was read.
    const std::string error = ok ? std::string() : "no saved game " + safeName(name);
    report([data, error](ServicesKitListener& l) { l.onCloudDataLoaded(data, error); });
}

void DesktopServicesKit::showReview(bool) {
    engine::Log::write("DesktopServicesKit: review prompt");
    report([](ServicesKitListener& l) { l.onReviewDisplayAlert(); });
}

void DesktopServicesKit::showSignificantEventReview(bool force) { showReview(force); }

void DesktopServicesKit::logIn() {
    // Reports failure on each call, in step with isLoggedIn(), which is fixed at false.
    report([](ServicesKitListener& l) { l.onSocialLogin(false, "social login is not available on the desktop"); });
}

void DesktopServicesKit::logOut() {}
