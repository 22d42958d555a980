/*
 * Builds the single controller and, within the first getInstance call, sets up advertising,
 * sharing, the services kit listener and the idle score. Afterwards it stands between the screens
 * and the platform. Requests go out through the host bridge or the services kit; results come back
 * through onCommonCallback or the kit's listener overrides, and end at the listener slots or, for
 * cloud saves, at DataManager. A rank can arrive by either route and leaves through the same
 * onRank. A cancelled sign-in reported by the kit also limits later requests, because
 * signInAllowed_ then blocks new sign-in attempts.
 */
#include "Game.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "BuildSettings.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/BoundedJsonParser.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/Host.h"
#include "GameEngine/LocalizedString.h"
#include "GameEngine/PLUME.h"
#include "GameEngine/ScreenMetrics.h"
#include "GameEngine/Trillion.h"
#include "GameEngine/UrlFormEncoder.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ScreenCapture.h"
#include "engine/StringUtils.h"
#include "engine/View.h"
#include "engine/net/UrlOpener.h"

namespace {
Game* gInstance = nullptr;

constexpr int kSecondsPerDay = 86400;
constexpr int kMaxPromotions = 3;

Host& host() { return Host::getInstance(); }
ServicesKit& kit() { return ServicesKit::shared(); }

// A decimal integer of a host text; 0 when there is none, clamped to the int range.
int parseDecimal(const std::string& text) {
    // Leading digits are enough: "12abc" gives 12 and "abc" gives 0. Text beyond the range of long
    // comes back from strtol as the nearest limit, and the clamp then brings it into int range, so
    // "3000000000" ends as 2147483647 instead of wrapping in the cast.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
}  // namespace

// --- creation -----------------------------------------------------------------------------

Game* Game::getInstance() {
    if (!gInstance) {
        // The pointer is stored before init runs, so anything init sets off that calls getInstance
        // gets this object instead of constructing a second one.
        gInstance = new Game();
        gInstance->init();
    }
    return gInstance;
}

void Game::resetForTests() {
    // The destructor runs while gInstance still points here; once it is null, onCommonCallback
    // only logs until the next getInstance.
    delete gInstance;
    gInstance = nullptr;
}

Game::Game() {
    const ScreenMetrics screen = ScreenMetrics::current();
    engine::Log::print("Game: screen size %.1f x %.1f, frame size %.1f x %.1f", screen.size.x, screen.size.y,
                       screen.frameSize.width, screen.frameSize.height);
    // The reminder variants and the share texts draw from the game's one generator.
    engine::Random::seed(static_cast<uint32_t>(engine::Clock::now()));
}

Game::~Game() {
    // Detaches only itself: a listener that has since taken its place in the kit stays installed.
    // The destructor is defined here, where Trillion is a complete type, because the header only
    // declares that class and unique_ptr needs the full type to delete it.
    if (kit().listener() == this) kit().setListener(nullptr);
}

void Game::init() {
    if (initialized_) return;
    // Set before the work starts, so a nested call to init returns at once instead of repeating
    // the setup.
    initialized_ = true;

    Host& bridge = host();
    bridge.initLoadingIndicator();
    bridge.initGameShare();
    // Placeholders: every real share replaces them (shareCapture).
    bridge.setGameShareInfo("Title", "Desc", "https://velvetnote.example/", "share.png");

    PLUME::getInstance()->logIn();

    // Getting the manager already installs its ad callbacks with the host, so they are in place
    // before the union and the two ad units are created.
    AdsManager* ads = AdsManager::getInstance();
    ads->initUnion(settings::kAdsAppId);
    ads->createInterstitialVideoUnion(settings::kAdsInterstitialVideoUnit);
    ads->createVideoUnion(settings::kAdsRewardedVideoUnit);

    // Registered as a plain static function, without an object; the callback finds the controller
    // through gInstance.
    bridge.setCommonCallback(&Game::onCommonCallback);
    kit().setListener(this);

    // The module has to exist and be initialised before the catch-up, which does nothing while
    // trillion_ is null.
    trillion_ = std::make_unique<Trillion>();
    trillion_->init();
    calcTrillionAfterSleep();
}

// --- mode and language --------------------------------------------------------------------

const char* Game::modeName(GameMode mode) {
    // There is no default case, so a value outside the enumerators falls through to "Unknown".
    // That includes the 5 that mode_ holds until setMode is called; with it the three mode tests
    // below are all false as well.
    switch (mode) {
        case GameMode::Cheat: return "Cheat";
        case GameMode::Debug: return "Debug";
        case GameMode::DebugCheat: return "Debug & Cheat";
        case GameMode::Hint: return "Hint";
        case GameMode::Release: return "Release";
    }
    return "Unknown";
}

void Game::setMode(GameMode mode) {
    mode_ = mode;
    engine::Log::print("Game mode set to %s", modeName(mode));
}

bool Game::isDebugMode() const { return mode_ == GameMode::Debug || mode_ == GameMode::DebugCheat; }
bool Game::isCheatMode() const { return mode_ == GameMode::Cheat || mode_ == GameMode::DebugCheat; }
bool Game::isHintMode() const { return mode_ == GameMode::Hint; }

std::string Game::getLanguage() {
    switch (engine::Device::language()) {
        case engine::LanguageType::Japanese: return "ja";
        case engine::LanguageType::Chinese: return "cn";
        default: return "en";
    }
}

// --- idle score ---------------------------------------------------------------------------

void Game::calcTrillionAfterSleep() {
    if (trillion_) trillion_->catchUpAwayTime();
}

// --- cross-screen actions -----------------------------------------------------------------

void Game::showSocialMediaPromotion() {
    if (engine::Device::language() == engine::LanguageType::Japanese) return;
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    // The count lives unenciphered in the store: held to what the promotion writes.
    int count = std::clamp(store.getInt(kPromotionCountKey, 0), 0, kMaxPromotions);
    // The clamp above makes a stored 99 count as 3, which stops here, and a stored -5 count as 0,
    // which keeps the waiting time below at one day or more.
    if (count >= kMaxPromotions) return;
    const int64_t now = engine::Clock::now();
    const int64_t last = store.getInt(kPromotionTimeKey, 0);
    if (last == 0) {
        // The first return only starts the clock.
        store.setInt(kPromotionTimeKey, static_cast<int>(now));
        if (!store.flush()) engine::Log::print("Game: promotion time not saved: %s", store.lastError().c_str());
        return;
    }
    // The wait grows with the number already shown: one day (86400 s) before the first, two before
    // the second, three before the third. With count 1 and last at 1000000, the dialog is due from
    // 1172800 on. Each showing restarts the clock, so a long absence yields one dialog, not
    // several. A clock set back makes the difference negative, which also waits.
    if (now - last < static_cast<int64_t>(count + 1) * kSecondsPerDay) return;
    // Count and time are written before the dialog opens, so the showing counts whatever the
    // player answers. A failed flush is only logged and the dialog still appears.
    ++count;
    store.setInt(kPromotionCountKey, count);
    store.setInt(kPromotionTimeKey, static_cast<int>(now));
    if (!store.flush()) engine::Log::print("Game: promotion count not saved: %s", store.lastError().c_str());
    host().showDialogAds("Lanternfish", LocalizedString("TEXT_SOCIAL_MEDIA_PROMOTION_MESSAGE"),
                         LocalizedString("TEXT_CANCEL"), "OK", LocalizedString("LINK_FB"));
}

// Returns before the picture exists; the sharing itself is done by shareCapture once the capture
// reports back.
void Game::shareCap() { engine::ScreenCapture::captureToFile(kCaptureFile, &Game::shareCapture); }

void Game::shareCapture(bool succeeded, const std::string&) {
    if (!succeeded) {
        engine::Log::write("Capture screen failed.");
        return;
    }
    // The path is rebuilt from the same constant that shareCap captured into, and the path handed
    // to the callback is ignored. The two parts are joined without adding a separator.
    const std::string image = engine::FileSystem::writableDir() + kCaptureFile;
    const std::string address = LocalizedString("SHARE_URL_AND");
    // The number picks one of the localized descriptions: 3 looks up SHARE_DESC_3. The finished
    // text has three parts, each starting on a new line: that description, SHARE_APP followed
    // directly by the game's name, and SHARE_DESC_END.
    const int variant = engine::Random::intInRange(1, 4);
    std::string text = LocalizedString(engine::format("SHARE_DESC_%d", variant));
    text += "\n" + LocalizedString("SHARE_APP") + LocalizedString("TEXT_APP_NAME");
    text += "\n" + LocalizedString("SHARE_DESC_END");
    const std::string title = LocalizedString("TEXT_APP_NAME");
    // The share info must be set before the sheet is shown, otherwise the host would still hold
    // the placeholders from init or the details of the previous share.
    host().setGameShareInfo(title, text, address, image);
    host().showGameShare();
    engine::Log::write("Capture screen succeed.");
}

std::string Game::reviewAddress() {
    // A China release has one fixed page; elsewhere the address is built from the package name,
    // encoded so that it stays a single query value.
    if (host().isChinaRelease()) return settings::kStorePageChina;
    return std::string(settings::kStoreHost) + "/store/apps/details?id=" + UrlFormEncoder::encode(host().getPackageName());
}

void Game::review() {
    engine::UrlOpener::open(reviewAddress());
    // The listener hears "accepted" as soon as the address has been handed over; whether the page
    // really opened or the player rated is not checked.
    if (auto listener = storeReviewListener_.get()) listener->onReviewAccepted();
}

void Game::showYNDialog(const std::string& title, const std::string& message, const std::string& yes,
                        const std::string& no) {
    host().showYNDialog(title, message, yes, no);
}

// --- the host's general callback ----------------------------------------------------------

void Game::onCommonCallback(const std::string& key, const std::string& value) {
    engine::Log::print("Game: onCommonCallback %s %s", key.c_str(), value.c_str());
    // Reads the pointer directly, because getInstance would create and initialise a controller
    // just to deliver a callback.
    Game* game = gInstance;
    if (!game) return;
    const auto share = game->socialShareListener_.get();
    const auto gameCenter = game->gameCenterListener_.get();
    // The key may contain the marker anywhere. A share or rank key whose own listener is not set
    // falls through to the common listener instead of being dropped.
    if (share && key.find("GameShare") != std::string::npos) {
        // Only the exact text "1" counts as shared; any other value, an empty one included, is
        // reported as not shared.
        if (value == "1")
            share->onShared();
        else
            share->onNotShared();
    } else if (gameCenter && key.find("GameCenter_Rank") != std::string::npos) {
        gameCenter->onRank(key, parseDecimal(value));
    } else if (auto common = game->commonListener_.get()) {
        common->onCommonCallback(key, value);
    }
}

// --- services kit wrappers ----------------------------------------------------------------

void Game::signInGameCenter() {
    // After a cancelled sign-in this returns silently, so the score, leaderboard and achievement
    // calls that fall back on it do nothing while the player is signed out.
    if (signInAllowed_) kit().signIn();
}

void Game::signOutGameCenter() { kit().signOut(); }
bool Game::isSignedInGameCenter() const { return kit().isSignedIn(); }
std::string Game::getGameCenterAccountId() const { return kit().accountId(); }
std::string Game::getGameCenterAccountInfo(const std::string& field) const { return kit().accountInfo(field); }

void Game::submitScore(const std::string& leaderboard, int64_t score) { kit().submitScore(leaderboard, score); }

void Game::postLeaderboardScore(const std::string& leaderboard, int64_t score) { submitScore(leaderboard, score); }

void Game::retrieveScore(const std::string& leaderboard, int timeScope, int collection) {
    // When signed out, the call only starts a sign-in. The score request is not kept for later, so
    // the caller has to ask again once connected.
    if (kit().isSignedIn())
        kit().requestPlayerScore(leaderboard, timeScope, collection);
    else
        signInGameCenter();
}

void Game::getLeaderboardScore(const std::string& leaderboard, int timeScope, int collection) {
    retrieveScore(leaderboard, timeScope, collection);
}

void Game::showLeaderboard(const std::string& leaderboard, bool all) {
    // With `all` the kit receives an empty name in place of the leaderboard. As in retrieveScore,
    // a signed-out call is not repeated after the sign-in.
    if (kit().isSignedIn())
        kit().showLeaderboard(all ? std::string() : leaderboard);
    else
        signInGameCenter();
}

void Game::retrieveRanking(const std::string& leaderboard, int timeScope, int collection) {
    // Goes to the kit without a sign-in check. The answer returns to onPlayerCenteredScores, which
    // extracts the rank.
    kit().requestPlayerCenteredScores(leaderboard, timeScope, collection);
}

void Game::getLeaderboardRanking(const std::string& leaderboard, int timeScope, int collection) {
    retrieveRanking(leaderboard, timeScope, collection);
}

void Game::unlockAchievement(const std::string& achievement) { kit().unlockAchievement(achievement); }

void Game::incrementAchievement(const std::string& achievement, int steps) {
    kit().incrementAchievement(achievement, steps);
}

void Game::showAchievements() {
    if (kit().isSignedIn())
        kit().showAchievements();
    else
        signInGameCenter();
}

void Game::showReview(bool force) { kit().showReview(force); }
void Game::showSignificantEventReview(bool force) { kit().showSignificantEventReview(force); }

// --- services kit results -----------------------------------------------------------------

void Game::onConnectionStatusChanged(int status) {
    // 1002: the player cancelled a sign-in; do not ask again in this run.
    if (status == 1002) signInAllowed_ = false;
    if (auto listener = gameCenterListener_.get()) listener->onConnectionStatusChanged(status);
}

void Game::onScoreSubmitted(const std::string& leaderboard, int64_t score, bool success) {
    if (auto listener = gameCenterListener_.get()) listener->onScoreSubmitted(leaderboard, score, success);
}

void Game::onPlayerScore(const std::string& leaderboard, int64_t score) {
    if (auto listener = gameCenterListener_.get()) listener->onPlayerScore(leaderboard, score);
}

void Game::onPlayerCenteredScores(const std::string& leaderboard, int, int, const std::string& json) {
    rapidjson::Document document;
    if (!BoundedJsonParser::parse(document, json).ok) {
        engine::Log::write("Game: onPlayerCenteredScores parse json object failed.");
        return;
    }
    // The checks run in this order because Size and the index need an array, and FindMember needs
    // an object; rapidjson asserts on the wrong type. An empty list, or one with several entries,
    // is dropped without a log.
    if (!document.IsArray() || document.Size() != 1 || !document[0].IsObject()) return;
    const auto rank = document[0].FindMember("rank");
    // A missing rank, a fraction, a quoted number or a value outside int is dropped, since GetInt
    // requires an int.
    if (rank == document[0].MemberEnd() || !rank->value.IsInt()) return;
    // The key is built to match the host's rank callbacks, so listeners handle both alike:
    // [{"rank":7}] for "weekly" arrives as "GameCenter_Rank_weekly" with 7.
    if (auto listener = gameCenterListener_.get()) listener->onRank("GameCenter_Rank_" + leaderboard, rank->value.GetInt());
}

void Game::onAchievementUnlocked(const std::string& achievement, bool newlyUnlocked) {
    if (auto listener = gameCenterListener_.get()) listener->onAchievementUnlocked(achievement, newlyUnlocked);
}

void Game::onIncrementalAchievementStep(const std::string& achievement, int steps) {
    if (auto listener = gameCenterListener_.get()) listener->onIncrementalAchievementStep(achievement, steps);
}

void Game::onIncrementalAchievementUnlocked(const std::string& achievement, bool newlyUnlocked) {
    if (auto listener = gameCenterListener_.get()) listener->onIncrementalAchievementUnlocked(achievement, newlyUnlocked);
}

void Game::onCloudSaveResult(bool success, const std::string& error) {
    engine::Log::print("Game: Cloud save %s. Error %s", success ? "success" : "failed", error.c_str());
    // Failures are passed on as well as successes, unlike a load, which reaches DataManager only
    // when its error text is empty.
    DataManager::getInstance()->onSaveGameData(success);
}

void Game::onCloudDataLoaded(const std::string& data, const std::string& error) {
    if (error.empty()) DataManager::getInstance()->onLoadGameData(data);
}

void Game::onReviewRated() {
    // Rating in the kit's prompt and opening the store through review() look the same to the
    // listener.
    if (auto listener = storeReviewListener_.get()) listener->onReviewAccepted();
}

void Game::onReviewDeclined() {
    if (auto listener = storeReviewListener_.get()) listener->onReviewDismissed();
}

void Game::onReviewRemindLater() {
    // Reported exactly like a refusal, so the listener cannot tell the two apart.
    if (auto listener = storeReviewListener_.get()) listener->onReviewDismissed();
}
