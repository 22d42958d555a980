#pragma once
#include <string>

/// The host's local notifications: permission, registration, and the notifications kept
/// by identifier. Without a host, permission and registration answer true (nothing stands
/// in the way) and every other query false or ""; requests do nothing. A host overrides
/// what it provides. Main thread.
class HostNotifications {
public:
    /// The host in use (see Host::getInstance).
    static HostNotifications& current();

    virtual ~HostNotifications() = default;

    virtual bool checkNotificationsPermission() { return true; }
    /// Does nothing on this platform.
    virtual void grantNotificationsPermission() {}
    virtual bool registerNotifications() { return true; }
    virtual void unregisterNotifications() {}
    virtual void scheduleNotification(const std::string& /*text*/, const std::string& /*identifier*/,
                                      int /*minutes*/, int /*seconds*/, bool /*repeat*/, int /*repeatMinutes*/) {}
    virtual bool isNotificationScheduled(const std::string& /*identifier*/) { return false; }
    virtual std::string getScheduledNotifications() { return std::string(); }
    virtual void cancelNotification(const std::string& /*identifier*/) {}
    virtual void cancelAllNotifications() {}
};
