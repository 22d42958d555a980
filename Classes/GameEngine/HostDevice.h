#pragma once
#include <string>

#include "GameEngine/HostCallback.h"

/// What the game asks its host about the device and the application: package and system
/// facts, the region, the form factor, the release variant, the session flag, and the host's
/// general callback. Every operation here answers as no host would (the neutral value); a
/// host overrides what it provides. Main thread.
class HostDevice {
public:
    using CommonCallback = void (*)(const std::string& key, const std::string& value);

    /// The host in use (see Host::getInstance).
    static HostDevice& current();

    virtual ~HostDevice() = default;

    virtual void setAppSession(bool /*active*/) {}
    virtual bool getAppSession() { return false; }
    virtual std::string getPackageName() { return std::string(); }
    virtual std::string getPackageVersion() { return std::string(); }
    virtual std::string getOSVersion() { return std::string(); }
    virtual std::string getModelName() { return std::string(); }
    /// Always "": the desktop has no advertising identifier and none is asked for.
    virtual std::string getIDFA() { return std::string(); }
    /// 0 for the host region "JP", 1 for "CN", 2 for anything else (empty included).
    virtual int getRegion() { return 2; }
    /// The host's clock, cut to its low 32 bits as a signed number.
    virtual int getCurrentTime() { return 0; }
    virtual bool isAppInstalled(const std::string& /*package*/) { return false; }
    virtual bool isTablet() { return false; }
    virtual bool isGoogleApiAvailable() { return false; }
    virtual bool isChinaRelease() { return false; }
    /// The height of a status bar over the game; always 0 on the desktop.
    virtual float getStatusBar() { return 0.0f; }

    /// Keeps `callback` for the host's general events ("GameShare", "GameCenter_Rank", ...).
    /// Returns the status of its registration with the host (0 on success; -1 without one).
    virtual int setCommonCallback(CommonCallback callback) {
        common_ = callback;
        return kNoHostRegistration;
    }
    /// Runs the kept general callback, as the host's native does; nothing without one.
    void fireCommonCallback(const std::string& key, const std::string& value) const {
        if (common_) common_(key, value);
    }

protected:
    void clearDeviceCallbacks() { common_ = nullptr; }

private:
    CommonCallback common_ = nullptr;
};
