#pragma once
#include <string>
#include <vector>

#include "GameEngine/Host.h"

namespace vntest {

/// A C++ host for the bridge: records the session, notification and dialog calls it
/// receives and answers registration and permission as told. Like a real host it also keeps
/// the notifications still pending (a cancel withdraws them). Install with
/// Host::setInstance.
class RecordingHost : public Host {
public:
    struct Notification {
        std::string text, identifier;
        int minutes = 0, seconds = 0;
        bool repeat = false;
        int repeatMinutes = 0;
    };

    bool registerAnswer = true;
    bool permissionAnswer = true;
    std::vector<std::string> calls;
    /// Scheduled and not cancelled since, in the order scheduled.
    std::vector<Notification> pending;

    /// The pending notifications whose identifier starts with `prefix`.
    std::vector<Notification> pendingWithPrefix(const std::string& prefix) const {
        std::vector<Notification> found;
        for (const auto& n : pending)
            if (n.identifier.rfind(prefix, 0) == 0) found.push_back(n);
        return found;
    }

    void setAppSession(bool active) override { calls.push_back(std::string("setAppSession ") + (active ? "1" : "0")); }

    bool checkNotificationsPermission() override {
        calls.push_back("checkNotificationsPermission");
        return permissionAnswer;
    }
    bool registerNotifications() override {
        calls.push_back("registerNotifications");
        return registerAnswer;
    }
    void unregisterNotifications() override { calls.push_back("unregisterNotifications"); }
    void scheduleNotification(const std::string& text, const std::string& identifier, int minutes, int seconds,
                              bool repeat, int repeatMinutes) override {
        calls.push_back("schedule " + text + " " + identifier + " " + std::to_string(minutes) + " " +
                        std::to_string(seconds) + " " + (repeat ? "repeat " : "once ") + std::to_string(repeatMinutes));
        pending.push_back({text, identifier, minutes, seconds, repeat, repeatMinutes});
    }
    void cancelNotification(const std::string& identifier) override {
        calls.push_back("cancel " + identifier);
        for (auto it = pending.begin(); it != pending.end();)
            it = it->identifier == identifier ? pending.erase(it) : it + 1;
    }
    bool isNotificationScheduled(const std::string& identifier) override {
        calls.push_back("isScheduled " + identifier);
        return identifier == "DAY_1";
    }
    std::string getScheduledNotifications() override { return "DAY_1"; }
    void cancelAllNotifications() override {
        calls.push_back("cancelAll");
        pending.clear();
    }
    void showYNDialog(const std::string& title, const std::string& message, const std::string& first,
                      const std::string& second) override {
        calls.push_back("showYNDialog " + title + "|" + message + "|" + first + "|" + second);
    }
};

}  // namespace vntest
