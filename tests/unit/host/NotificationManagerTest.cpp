/*
 * Runs the notification manager against a recording host and checks the calls that reach the host,
 * the log lines and the switch saved under KEY_NOTIF. Scheduling and listing are refused while
 * that switch is off; cancelling and asking about one notification still go through. The manager
 * and the key-value store are shared instances, so a restart is imitated by closing the store and,
 * in the last test, dropping the manager too.
 */
#include <gtest/gtest.h>

#include "GameEngine/NotificationManager.h"
#include "RecordingHost.h"
#include "TestEnvironment.h"
#include "engine/KeyValueStore.h"

namespace {

class NotificationManagerTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        vntest::EngineTest::SetUp();
        Host::setInstance(&host);
    }
    NotificationManager& manager() { return *NotificationManager::getInstance(); }
    // What a restarted game reads: the store reopened from its file.
    bool storedSwitch() {
        // Closing first makes shared() open the file again, so a value held only in memory would
        // not be seen. A missing key reads as true.
        engine::KeyValueStore::closeShared();
        return engine::KeyValueStore::shared().getBool("KEY_NOTIF", true);
    }

    vntest::RecordingHost host;
};

TEST_F(NotificationManagerTest, FreshInstallSchedulesThroughTheHost) {
    manager().scheduleNotification(u8"メッセージ", "DAY_1", 1440, 0, false, 0);
    // With nothing saved the switch counts as on. The single entry shows that scheduling goes to
    // the host without a permission check of its own.
    EXPECT_EQ(host.calls, std::vector<std::string>{u8"schedule メッセージ DAY_1 1440 0 once 0"});
    EXPECT_EQ(manager().getScheduledNotifications(), "DAY_1");
    EXPECT_TRUE(manager().isNotificationScheduled("DAY_1"));
}

TEST_F(NotificationManagerTest, SwitchingOffWithdrawsEverythingAndRefusesLaterRequests) {
    EXPECT_FALSE(manager().setNotifications(false));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"unregisterNotifications", "cancelAll"}));
    EXPECT_EQ(logLines(), (std::vector<std::string>{"NotificationManager: setNotifications disable.",
                                                    "NotificationManager: Cancel all notifications.",
                                                    "DBUG setNotifications _enable 0"}));
    host.calls.clear();
    clearLog();
    manager().scheduleNotification("text", "DAY_3", 4320, 0, false, 0);
    // The refusal comes back as text in place of the identifiers, so a non-empty answer is not
    // proof of a list.
    EXPECT_EQ(manager().getScheduledNotifications(), "NotificationManager: Notifications is OFF or no permission.");
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "NotificationManager: scheduleNotification return [OFF / no permission]",
                              "NotificationManager: getScheduledNotifications return [OFF / no permission]"}));
    // Cancelling and asking pass through whatever the switch.
    manager().cancelNotification("DAY_3");
    manager().isNotificationScheduled("DAY_3");
    manager().cancelAllNotifications();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"cancel DAY_3", "isScheduled DAY_3", "cancelAll"}));
    EXPECT_FALSE(storedSwitch());
}

TEST_F(NotificationManagerTest, SwitchingOnFollowsTheHostRegistration) {
    struct Case {
        bool registered;
        bool expected;
        const char* line;
    };
    for (const Case& c : {Case{false, false, "DBUG setNotifications _enable 0"},
                          Case{true, true, "DBUG setNotifications _enable 1"}}) {
        // Each case starts from off, so a stored true can only come from the switching on below.
        // When the host refuses to register, the switch stays off and the call returns false.
        manager().setNotifications(false);
        host.registerAnswer = c.registered;
        clearLog();
        EXPECT_EQ(manager().setNotifications(true), c.expected);
        EXPECT_EQ(logLines(), (std::vector<std::string>{"NotificationManager: setNotifications enable.", c.line}));
        EXPECT_EQ(storedSwitch(), c.expected);
    }
}

TEST_F(NotificationManagerTest, WithdrawnPermissionTurnsTheSwitchOffForGood) {
    host.permissionAnswer = false;
    EXPECT_FALSE(manager().getNotifications());
    EXPECT_TRUE(logged("DBUG getNotifications _enable 0 _permission 0"));
    EXPECT_FALSE(storedSwitch());
    host.permissionAnswer = true;
    EXPECT_FALSE(manager().getNotification());
    EXPECT_TRUE(logged("DBUG getNotifications _enable 0 _permission 1"));
    manager().scheduleNotification("text", "DAY_1", 1, 0, false, 0);
    // One entry for each of the two getters: permission given back did not turn the saved switch
    // on again, so scheduleNotification stopped there and added no call.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"checkNotificationsPermission", "checkNotificationsPermission"}));
}

TEST_F(NotificationManagerTest, TheSwitchSurvivesARestart) {
    manager().setNotification(false);
    NotificationManager::resetForTests();
    engine::KeyValueStore::closeShared();
    host.calls.clear();
    manager().scheduleNotification("text", "DAY_1", 1, 0, false, 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(engine::KeyValueStore::shared().getString("KEY_NOTIF"), "false");  // stored as is, not enciphered
}

}  // namespace
