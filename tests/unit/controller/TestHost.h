/*
 * Stands in for the platform layer in tests. The getters answer from public fields that a test may
 * change before it runs the game code, and the action methods append a line of text to one shared
 * list that the test reads afterwards, directly or through count.
 */
#pragma once
#include <string>
#include <vector>

#include "GameEngine/Host.h"

namespace vntest {

/// A host that answers with fixed device facts and records every call the game makes to it
/// as one text ("name(arg|arg)"), in order. Installed with Host::setInstance.
class TestHost : public Host {
public:
    std::string packageName = "com.lanternfish.velvetnote";
    std::string packageVersion = "1.0.3";
    std::string osVersion = "14";
    std::string modelName = "Pixel 8";
    bool videoReady = false;
    bool chinaRelease = false;
    // Nothing here empties the list or locks it, so it grows for the life of the object and
    // expects calls from one thread at a time.
    std::vector<std::string> calls;

    /// How many recorded calls start with `name`.
    int count(const std::string& name) const {
        // The match is by prefix: "createUnion" counts both createUnionVideo and
        // createUnionInterstitialVideo. Add the opening bracket to count a single method.
        int n = 0;
        for (const auto& call : calls)
            if (call.rfind(name, 0) == 0) ++n;
        return n;
    }

    // The getters leave no entry in the list, so questions about the device do not disturb checks
    // on the order of actions.
    std::string getPackageName() override { return packageName; }
    std::string getPackageVersion() override { return packageVersion; }
    std::string getOSVersion() override { return osVersion; }
    std::string getModelName() override { return modelName; }
    bool isChinaRelease() override { return chinaRelease; }
    bool isUnionVideoReady() override { return videoReady; }
    void showUnionVideo() override { calls.push_back("showUnionVideo()"); }
    void initUnion(const std::string& id) override { calls.push_back("initUnion(" + id + ")"); }
    void createUnionInterstitialVideo(const std::string& id) override {
        calls.push_back("createUnionInterstitialVideo(" + id + ")");
    }
    void createUnionVideo(const std::string& id) override { calls.push_back("createUnionVideo(" + id + ")"); }
    // The flag is not recorded; calls with true and with false look the same.
    void showUnionInterstitial(bool) override { calls.push_back("showUnionInterstitial()"); }
    void initLoadingIndicator() override { calls.push_back("initLoadingIndicator()"); }
    void initGameShare() override { calls.push_back("initGameShare()"); }
    void setGameShareInfo(const std::string& title, const std::string& text, const std::string& address,
                          const std::string& image) override {
        calls.push_back("setGameShareInfo(" + title + "|" + text + "|" + address + "|" + image + ")");
    }
    void showGameShare() override { calls.push_back("showGameShare()"); }
    void showDialogAds(const std::string& title, const std::string& message, const std::string& cancel,
                       const std::string& confirm, const std::string& link) override {
        calls.push_back("showDialogAds(" + title + "|" + message + "|" + cancel + "|" + confirm + "|" + link + ")");
    }
    void showYNDialog(const std::string& title, const std::string& message, const std::string& first,
                      const std::string& second) override {
        calls.push_back("showYNDialog(" + title + "|" + message + "|" + first + "|" + second + ")");
    }
    int setCommonCallback(CommonCallback callback) override {
        // Unlike the other overrides, this one goes on to the base class and returns its result.
        calls.push_back("setCommonCallback()");
        return Host::setCommonCallback(callback);
    }
};

}  // namespace vntest
