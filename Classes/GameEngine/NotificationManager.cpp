#include "GameEngine/NotificationManager.h"

#include "GameEngine/HostNotifications.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {
NotificationManager* g_instance = nullptr;
}

NotificationManager* NotificationManager::getInstance() {
    if (!g_instance) g_instance = new NotificationManager();
    return g_instance;
}

void NotificationManager::resetForTests() {
    delete g_instance;
    g_instance = nullptr;
}

// The store is fetched on every use rather than kept: the shared store may be closed and
// reopened (a restart in tests), and a kept reference would dangle.
NotificationManager::NotificationManager()
    : enabled_(engine::KeyValueStore::shared().getBool(kEnabledKey, true)) {}

void NotificationManager::storeEnabled() {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setBool(kEnabledKey, enabled_);
    if (!store.flush()) engine::Log::print("NotificationManager: %s not saved: %s", kEnabledKey, store.lastError().c_str());
}

void NotificationManager::grantPermission() { HostNotifications::current().grantNotificationsPermission(); }

bool NotificationManager::setNotifications(bool enable) {
    engine::Log::print("NotificationManager: setNotifications %s.", enable ? "enable" : "disable");
    if (!enable) {
        enabled_ = false;
        storeEnabled();
        HostNotifications::current().unregisterNotifications();
        cancelAllNotifications();
    } else {
        enabled_ = HostNotifications::current().registerNotifications();
        storeEnabled();
    }
    engine::Log::debug("DBUG setNotifications _enable %d", enabled_ ? 1 : 0);
    return enabled_;
}

bool NotificationManager::getNotifications() {
    permission_ = HostNotifications::current().checkNotificationsPermission();
    if (enabled_ && !permission_) {
        enabled_ = false;
        storeEnabled();
    }
    engine::Log::debug("DBUG getNotifications _enable %d _permission %d", enabled_ ? 1 : 0, permission_ ? 1 : 0);
    return enabled_;
}

void NotificationManager::cancelAllNotifications() {
    engine::Log::write("NotificationManager: Cancel all notifications.");
    HostNotifications::current().cancelAllNotifications();
}

void NotificationManager::scheduleNotification(const std::string& text, const std::string& identifier, int minutes,
                                               int seconds, bool repeat, int repeatMinutes) {
    if (!enabled_) {
        engine::Log::write("NotificationManager: scheduleNotification return [OFF / no permission]");
        return;
    }
    HostNotifications::current().scheduleNotification(text, identifier, minutes, seconds, repeat, repeatMinutes);
}

void NotificationManager::cancelNotification(const std::string& identifier) {
    HostNotifications::current().cancelNotification(identifier);
}

bool NotificationManager::isNotificationScheduled(const std::string& identifier) {
    return HostNotifications::current().isNotificationScheduled(identifier);
}

std::string NotificationManager::getScheduledNotifications() {
    if (!enabled_) {
        engine::Log::write("NotificationManager: getScheduledNotifications return [OFF / no permission]");
        return "NotificationManager: Notifications is OFF or no permission.";
    }
    return HostNotifications::current().getScheduledNotifications();
}
