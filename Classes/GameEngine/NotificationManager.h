#pragma once
#include <string>

/// The switch in front of the host's local notifications: remembers whether the player wants
/// them ("KEY_NOTIF", kept directly in the engine's key-value store, default true), keeps that
/// in step with the system permission, and lets schedule requests through to the host only
/// while notifications are on. A lazily created singleton. Main thread only.
class NotificationManager {
public:
    static constexpr const char* kEnabledKey = "KEY_NOTIF";

    static NotificationManager* getInstance();
    /// Deletes the singleton; the next getInstance() reads the store again.
    static void resetForTests();

    /// Asks the host for permission (nothing happens on this platform).
    void grantPermission();

    /// The same as setNotifications.
    bool setNotification(bool enable) { return setNotifications(enable); }
    /// Turns notifications off (withdrawing everything from the host) or on (when the host
    /// registers them); stores and returns the new state.
    bool setNotifications(bool enable);

    /// The same as getNotifications.
    bool getNotification() { return getNotifications(); }
    /// Checks the permission first: a withdrawn permission turns notifications off for good
    /// (only setNotifications(true) turns them on again). Returns the state.
    bool getNotifications();

    /// Withdraws every scheduled notification, whatever the state.
    void cancelAllNotifications();
    /// Passes the request to the host while on; refuses it with a log line while off.
    void scheduleNotification(const std::string& text, const std::string& identifier, int minutes, int seconds,
                              bool repeat, int repeatMinutes);
    void cancelNotification(const std::string& identifier);
    bool isNotificationScheduled(const std::string& identifier);
    /// The host's list while on; a fixed notice while off.
    std::string getScheduledNotifications();

private:
    NotificationManager();
    void storeEnabled();

    bool permission_ = false;
    bool enabled_ = true;
};
