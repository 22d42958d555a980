#pragma once

/// Receives the course of a rewarded video from the ads coordinator, on the main thread.
class AdsVideoListener {
public:
    virtual ~AdsVideoListener() = default;
    /// A video is loaded and can be shown.
    virtual void onAdsVideoReady() = 0;
    virtual void onAdsVideoStarted() = 0;
    /// The player earned the reward.
    virtual void onAdsVideoReward() = 0;
    /// The player left the video (after the reward, when it was earned).
    virtual void onAdsVideoClosed() = 0;
    /// The host could not play it.
    virtual void onAdsVideoFailed() = 0;
};
