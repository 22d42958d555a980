#pragma once
#include "engine/ListenerSlot.h"
#include <memory>
#include <string>

class AdsVideoListener;

namespace engine {
class Node;
}

/// The one place screens talk to about advertising. Its working business is the rewarded
/// video: it asks the host's ad-network union whether a video is ready, shows it, and
/// passes the host's video events to the listening screen, pausing all audio while a video
/// or an interstitial plays. Interstitial, banner, web-view and more-apps advertising is
/// not shown in this game; those operations exist for the screens and do nothing.
///
/// Construction installs the ten ad callbacks with the host bridge. The host calls them on
/// the main thread; each acts on the singleton at once. A lazily created singleton, alive
/// for the process; main thread only.
class AdsManager {
public:
    /// Saved-data key of the cross-promotion launch counter.
    static constexpr const char* kLaunchCounterKey = "KEY_ADS_CROSSPROMOTION_LC";

    /// The coordinator; the first call constructs it and runs init().
    static AdsManager* getInstance();
    /// Deletes the singleton; the next getInstance() registers the callbacks with the bridge
    /// in use then (tests).
    static void resetForTests();

    /// Nothing further: the union is set up by the three calls below.
    void init();
    void initUnion(const std::string& applicationId);
    void createInterstitialVideoUnion(const std::string& unitId);
    void createVideoUnion(const std::string& unitId);

    /// Whether the host has a rewarded video loaded (false when the host cannot be asked).
    bool isVideoReady();
    /// Shows the video when the host says one is ready; otherwise nothing.
    void showVideo();
    /// Keeps `listener` weakly (empty for none); a listener set while a video is loaded
    /// hears onAdsVideoReady at once. A listener that is destroyed reads as none.
    void setAdsVideoListener(const std::shared_ptr<AdsVideoListener>& listener);
    std::shared_ptr<AdsVideoListener> adsVideoListener() const { return listener_.get(); }

    /// Whether an interstitial or a rewarded video is playing over the game.
    bool isInterrupting() const { return interstitialShowing_ || videoShowing_; }
    bool isInterstitialShowing() const { return interstitialShowing_; }
    bool isVideoShowing() const { return videoShowing_; }

    /// Set by the device registration when its reply announces dialog ads.
    void setHasDialogAds(bool has) { hasDialogAds_ = has; }
    bool hasDialogAds() const { return hasDialogAds_; }
    int launchCounter() const { return launchCounter_; }

    /// Creates nothing; logs why unless dialog ads are announced and the counter is not 0.
    void createCrossPromotionAd(const std::string& address);
    bool isCrossPromotionAdShowing() const { return false; }

    // --- advertising this game does not show: each does nothing ----------------------
    void showInterstitial(bool first, bool second);
    void pause();
    void resume();
    /// Per-frame hook of the main scene: `dt` seconds elapsed, `node` the scene's layer.
    void update(float dt, engine::Node* node);
    void showBanner(bool animated);
    void showBanner(int bannerNumber);
    void hideBanner(bool animated);
    void hideWebViewAds(bool animated);
    void hideWebViewAds(int number);
    void showWebViewAds(engine::Node* node, int number);
    void showMoreApp(engine::Node* node);
    void hideMoreApp();

    // --- the host's events (installed with the bridge) --------------------------------
    static void onAdsInterstitialReady();
    static void onAdsInterstitialStarted();
    static void onAdsInterstitialReward();
    static void onAdsInterstitialClosed();
    static void onAdsInterstitialFailed();
    static void onAdsVideoReady();
    static void onAdsVideoStarted();
    static void onAdsVideoReward();
    static void onAdsVideoClosed();
    static void onAdsVideoFailed();

private:
    AdsManager();

    bool interstitialShowing_ = false;
    bool videoShowing_ = false;
    bool hasDialogAds_ = false;
    int launchCounter_ = -1;
    engine::ListenerSlot<AdsVideoListener> listener_;
};
