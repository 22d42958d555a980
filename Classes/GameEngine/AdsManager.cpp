/*
 * Connects the host's ad network with the screen that wants a rewarded video. Calls from the
 * screens go straight to the host, while the host's events arrive in static functions that look up
 * the singleton, update its showing flags, pause or resume the audio and pass video events to the
 * one listener. A video normally runs through ready, started, reward and closed, and counts as
 * showing from started until closed or failed. Interstitial events move only the flag and the
 * audio; no listener hears of them.
 */
#include "GameEngine/AdsManager.h"

#include "GameEngine/AdsVideoListener.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/HostAds.h"
#include "engine/Log.h"

namespace {
AdsManager* g_instance = nullptr;

// Asked afresh on each use and not stored, so calls follow whichever bridge is current.
HostAds& host() { return HostAds::current(); }
}  // namespace

AdsManager* AdsManager::getInstance() {
    if (!g_instance) {
        g_instance = new AdsManager();
        g_instance->init();
    }
    return g_instance;
}

void AdsManager::resetForTests() {
    delete g_instance;
    g_instance = nullptr;
}

// The counter is read from the saved data once, here, and does not change for the life of this
// object.
AdsManager::AdsManager() : launchCounter_(DataManager::getInstance()->loadData(kLaunchCounterKey, -1, true)) {
    host().setAdsInterstitialCallback(&onAdsInterstitialReady, &onAdsInterstitialStarted, &onAdsInterstitialReward,
                                      &onAdsInterstitialClosed, &onAdsInterstitialFailed);
    host().setAdsVideoCallback(&onAdsVideoReady, &onAdsVideoStarted, &onAdsVideoReward, &onAdsVideoClosed,
                               &onAdsVideoFailed);
}

void AdsManager::init() {}

void AdsManager::initUnion(const std::string& applicationId) { host().initUnion(applicationId); }

void AdsManager::createInterstitialVideoUnion(const std::string& unitId) { host().createUnionInterstitialVideo(unitId); }

void AdsManager::createVideoUnion(const std::string& unitId) { host().createUnionVideo(unitId); }

bool AdsManager::isVideoReady() { return host().isUnionVideoReady(); }

// When nothing is ready the call ends silently: no listener event is raised here, so a caller must
// not wait for one.
void AdsManager::showVideo() {
    // Asked again here: the video the screen saw ready may have expired since.
    if (isVideoReady()) host().showUnionVideo();
}

void AdsManager::setAdsVideoListener(const std::shared_ptr<AdsVideoListener>& listener) {
    listener_.set(listener);
    // The listener is stored first, then told about a video that was loaded before it arrived,
    // since that ready event has already passed. Setting the same listener again while a video is
    // loaded tells it again. An empty listener skips the question to the host.
    if (listener && isVideoReady()) listener->onAdsVideoReady();
}

void AdsManager::createCrossPromotionAd(const std::string&) {
    // With dialog ads announced and a counter of -1 nothing is logged; a counter of 0, or no
    // announcement, writes the line.
    if (!hasDialogAds_ || launchCounter_ == 0)
        engine::Log::write("AdsManager: createCrossPromotionAd return [DialogOff/LC0]");
}

void AdsManager::showInterstitial(bool, bool) {}
void AdsManager::pause() {}
void AdsManager::resume() {}
void AdsManager::update(float, engine::Node*) {}
void AdsManager::showBanner(bool) {}
void AdsManager::showBanner(int) {}
void AdsManager::hideBanner(bool) {}
void AdsManager::hideWebViewAds(bool) {}
void AdsManager::hideWebViewAds(int) {}
void AdsManager::showWebViewAds(engine::Node*, int) {}
void AdsManager::showMoreApp(engine::Node*) {}
void AdsManager::hideMoreApp() {}

// --- the host's events --------------------------------------------------------------------

void AdsManager::onAdsInterstitialReady() {}

void AdsManager::onAdsInterstitialStarted() {
    getInstance()->interstitialShowing_ = true;
    AudioManager::getInstance()->pauseAll(false);
}

void AdsManager::onAdsInterstitialReward() {}

void AdsManager::onAdsInterstitialClosed() {
    getInstance()->interstitialShowing_ = false;
    AudioManager::getInstance()->resumeAll(true);
}

void AdsManager::onAdsInterstitialFailed() { getInstance()->interstitialShowing_ = false; }

void AdsManager::onAdsVideoReady() {
    if (auto listener = getInstance()->listener_.get()) listener->onAdsVideoReady();
}

void AdsManager::onAdsVideoStarted() {
    AdsManager* ads = getInstance();
    // Flag and audio are settled before the listener is called, so a screen reacting to the start
    // already finds isVideoShowing() true.
    ads->videoShowing_ = true;
    AudioManager::getInstance()->pauseAll(false);
    if (auto listener = ads->listener_.get()) listener->onAdsVideoStarted();
}

void AdsManager::onAdsVideoReward() {
    // Neither the flag nor the audio changes here: the reward is separate from the close, and the
    // video still counts as showing.
    if (auto listener = getInstance()->listener_.get()) listener->onAdsVideoReward();
}

// The audio comes back before the listener hears of the close, so a screen that starts a
// sound on close is not paused again.
void AdsManager::onAdsVideoClosed() {
    AdsManager* ads = getInstance();
    ads->videoShowing_ = false;
    AudioManager::getInstance()->resumeAll(true);
    if (auto listener = ads->listener_.get()) listener->onAdsVideoClosed();
}

// A failed video leaves the audio paused: only a close resumes it.
void AdsManager::onAdsVideoFailed() {
    AdsManager* ads = getInstance();
    // Cleared before the listener runs, so a screen that reacts to the failure no longer sees a
    // video as showing.
    ads->videoShowing_ = false;
    if (auto listener = ads->listener_.get()) listener->onAdsVideoFailed();
}
