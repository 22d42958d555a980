/*
 * Stands in for the platform side of the bridge in tests, turning calls into text lines that can
 * be compared in order. Answers come from the two flags or from fixed values, not from what was
 * scheduled before.
 */
#pragma once
#include <string>
#include <vector>

#include "GameEngine/CommonFunction.h"

namespace vntest {

/// A C++ host for the bridge: records the notification and dialog calls it receives and
/// answers registration and permission as told. Install with CommonFunction::setInstance.
class RecordingHost : public CommonFunction {
public:
    // Both answers default to yes, so a test sets only the refusal it needs.
    bool registerAnswer = true;
    bool permissionAnswer = true;
    std::vector<std::string> calls;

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
        // The fields are joined by spaces in parameter order, for example "schedule text DAY_1
        // 1440 0 once 0"; a text with spaces is not escaped.
        calls.push_back("schedule " + text + " " + identifier + " " + std::to_string(minutes) + " " +
                        std::to_string(seconds) + " " + (repeat ? "repeat " : "once ") + std::to_string(repeatMinutes));
    }
    void cancelNotification(const std::string& identifier) override { calls.push_back("cancel " + identifier); }
    bool isNotificationScheduled(const std::string& identifier) override {
        calls.push_back("isScheduled " + identifier);
        // The answer depends on the identifier only and stays the same after a cancel.
        return identifier == "DAY_1";
    }
    // Left out of calls, so reading the list does not disturb an exact comparison.
    std::string getScheduledNotifications() override { return "DAY_1"; }
    void cancelAllNotifications() override { calls.push_back("cancelAll"); }
    void showYNDialog(const std::string& title, const std::string& message, const std::string& first,
                      const std::string& second) override {
        calls.push_back("showYNDialog " + title + "|" + message + "|" + first + "|" + second);
    }
};

}  // namespace vntest
