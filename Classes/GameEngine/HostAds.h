#pragma once
#include <string>

#include "GameEngine/HostCallback.h"

/// The host's ad-network union: banners, interstitials and the rewarded video, whose
/// progress comes back through the ten ad callbacks. Without a host nothing is ever ready
/// and requests do nothing; a host overrides what it provides. Main thread.
class HostAds {
public:
    /// The host in use (see Host::getInstance).
    static HostAds& current();

    virtual ~HostAds() = default;

    virtual void pauseAdsLoading() {}
    virtual void resumeAdsLoading() {}
    virtual void initUnion(const std::string& /*applicationId*/) {}
    /// The eight floats are the host's own placement values.
    virtual void createUnionBanner(int /*bannerNumber*/, const std::string& /*unitId*/, float /*a*/, float /*b*/,
                                   float /*c*/, float /*d*/, float /*e*/, float /*f*/, float /*g*/, float /*h*/) {}
    virtual void showUnionBanner(int /*bannerNumber*/) {}
    virtual void hideUnionBanner(int /*bannerNumber*/) {}
    virtual void createUnionInterstitial(const std::string& /*unitId*/, bool /*flag*/) {}
    virtual void createUnionInterstitialVideo(const std::string& /*unitId*/) {}
    virtual bool isUnionInterstitialReady() { return false; }
    virtual void showUnionInterstitial(bool /*flag*/) {}
    virtual void createUnionVideo(const std::string& /*unitId*/) {}
    virtual bool isUnionVideoReady() { return false; }
    virtual void showUnionVideo() {}

    /// Keep the five interstitial, or the five rewarded-video, callbacks (ready, started,
    /// reward, closed, failed). Return the status of their registration with the host
    /// (0 on success; -1 without one).
    virtual int setAdsInterstitialCallback(HostCallback ready, HostCallback started, HostCallback reward,
                                           HostCallback closed, HostCallback failed) {
        interstitial_ = AdCallbacks{ready, started, reward, closed, failed};
        return kNoHostRegistration;
    }
    virtual int setAdsVideoCallback(HostCallback ready, HostCallback started, HostCallback reward,
                                    HostCallback closed, HostCallback failed) {
        video_ = AdCallbacks{ready, started, reward, closed, failed};
        return kNoHostRegistration;
    }

    /// Run the kept callbacks, as the host's natives do; nothing while a slot is empty.
    void fireAdsInterstitialReady() const { fire(interstitial_.ready); }
    void fireAdsInterstitialStarted() const { fire(interstitial_.started); }
    void fireAdsInterstitialReward() const { fire(interstitial_.reward); }
    void fireAdsInterstitialClosed() const { fire(interstitial_.closed); }
    void fireAdsInterstitialFailed() const { fire(interstitial_.failed); }
    void fireAdsVideoReady() const { fire(video_.ready); }
    void fireAdsVideoStarted() const { fire(video_.started); }
    void fireAdsVideoReward() const { fire(video_.reward); }
    void fireAdsVideoClosed() const { fire(video_.closed); }
    void fireAdsVideoFailed() const { fire(video_.failed); }

protected:
    void clearAdsCallbacks() { interstitial_ = video_ = AdCallbacks{}; }

private:
    struct AdCallbacks {
        HostCallback ready = nullptr, started = nullptr, reward = nullptr, closed = nullptr, failed = nullptr;
    };
    static void fire(HostCallback callback) {
        if (callback) callback();
    }

    AdCallbacks interstitial_;
    AdCallbacks video_;
};
