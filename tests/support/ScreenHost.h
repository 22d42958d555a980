#pragma once
#include <string>
#include <vector>

#include "RecordingHost.h"

namespace vntest {

/// The host for screen tests: RecordingHost (session, notifications, dialogs) plus the
/// answers and records the screens need: video readiness and plays, share and mail, the
/// tablet and China-release switches, the device facts. Install with
/// Host::setInstance (ScreenTest does).
class ScreenHost : public RecordingHost {
public:
    bool videoReady = false;
    bool tablet = false;
    bool chinaRelease = false;
    std::string packageVersion = "1.0.3";
    std::string osVersion = "14";
    std::string modelName = "Pixel 8";

    /// How many recorded calls start with `prefix`.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& call : calls)
            if (call.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    /// The last recorded call starting with `prefix`, or "" when none.
    std::string last(const std::string& prefix) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->rfind(prefix, 0) == 0) return *it;
        return std::string();
    }

    std::string getPackageVersion() override { return packageVersion; }
    std::string getOSVersion() override { return osVersion; }
    std::string getModelName() override { return modelName; }
    bool isTablet() override { return tablet; }
    bool isChinaRelease() override { return chinaRelease; }
    bool isUnionVideoReady() override { return videoReady; }
    void showUnionVideo() override { calls.push_back("showUnionVideo"); }
    void setGameShareInfo(const std::string& title, const std::string& text, const std::string& address,
                          const std::string& image) override {
        calls.push_back("setGameShareInfo " + title + "|" + text + "|" + address + "|" + image);
    }
    void showGameShare() override { calls.push_back("showGameShare"); }
    void showGameShareMail(const std::string& address, const std::string& subject, const std::string& body) override {
        calls.push_back("showGameShareMail " + address + "|" + subject + "|" + body);
    }
    void showWebSite(const std::string& address) override { calls.push_back("showWebSite " + address); }

    /// A whole rewarded video as the host plays it: started, reward, closed.
    void playRewardedVideo() const {
        fireAdsVideoStarted();
        fireAdsVideoReward();
        fireAdsVideoClosed();
    }
};

}  // namespace vntest
