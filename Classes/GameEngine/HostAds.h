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
    void fireAdsInterstitialReady() const { fireHostCallback(interstitial_.ready); }
    void fireAdsInterstitialStarted() const { fireHostCallback(interstitial_.started); }
    void fireAdsInterstitialReward() const { fireHostCallback(interstitial_.reward); }
    void fireAdsInterstitialClosed() const { fireHostCallback(interstitial_.closed); }
    void fireAdsInterstitialFailed() const { fireHostCallback(interstitial_.failed); }
    void fireAdsVideoReady() const { fireHostCallback(video_.ready); }
    void fireAdsVideoStarted() const { fireHostCallback(video_.started); }
    void fireAdsVideoReward() const { fireHostCallback(video_.reward); }
    void fireAdsVideoClosed() const { fireHostCallback(video_.closed); }
    void fireAdsVideoFailed() const { fireHostCallback(video_.failed); }

protected:
    void clearAdsCallbacks() { interstitial_ = video_ = AdCallbacks{}; }

private:
    struct AdCallbacks {
        HostCallback ready = nullptr, started = nullptr, reward = nullptr, closed = nullptr, failed = nullptr;
    };

    AdCallbacks interstitial_;
    AdCallbacks video_;
};
