// The host outside any JVM (every unit test, and a library loaded by something else than
// the host): each operation falls back to its neutral value, the JNI bridge included, and a
// C++ host can be installed over the platform's.
#include <gtest/gtest.h>

#include <string>

#include "CommonFunction.h"
#include "GameEngine/Host.h"
#include "TestEnvironment.h"

namespace {

class HostFallbackTest : public vntest::EngineTest {};

TEST_F(HostFallbackTest, WithoutJvmEveryOperationReturnsItsNeutralValue) {
    ASSERT_EQ(CommonFunction::javaVM(), nullptr);
    ASSERT_EQ(CommonFunction::getInstance()->getJavaInstance(), nullptr);
    // The JNI bridge with nothing to call answers as the neutral host does.
    for (Host* host : {&Host::getInstance(), static_cast<Host*>(CommonFunction::getInstance())}) {
        EXPECT_FALSE(host->isTablet());
        EXPECT_FALSE(host->getAppSession());
        EXPECT_EQ(host->getPackageName(), "");
        EXPECT_EQ(host->getModelName(), "");
        EXPECT_EQ(host->getRegion(), 2);
        EXPECT_EQ(host->getCurrentTime(), 0);
        EXPECT_EQ(host->getStatusBar(), 0.0f);
        EXPECT_TRUE(host->registerNotifications());
        EXPECT_TRUE(host->checkNotificationsPermission());
        EXPECT_FALSE(host->isNotificationScheduled("DAY_1"));
        EXPECT_EQ(host->getScheduledNotifications(), "");
        EXPECT_FALSE(host->isUnionVideoReady());
        host->showUnionVideo();
        host->showYNDialog("a", "b", "c", "d");
        EXPECT_NE(host->setDialogCallback(nullptr, nullptr), 0);  // nothing to register on
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(HostFallbackTest, InstalledHostReplacesTheHostInUseUntilCleared) {
    struct TabletHost : Host {
        bool isTablet() override { return true; }
    } tablet, platform;
    Host* neutral = &Host::getInstance();
    Host::setInstance(&tablet);
    EXPECT_EQ(&Host::getInstance(), &tablet);
    EXPECT_TRUE(HostDevice::current().isTablet());
    EXPECT_EQ(&HostDialogs::current(), static_cast<HostDialogs*>(&tablet));
    Host::setInstance(nullptr);
    EXPECT_EQ(&Host::getInstance(), neutral);
    EXPECT_FALSE(HostDevice::current().isTablet());

    // The platform's host stands in for the neutral one; an installed host still comes first.
    Host::setPlatformHost(&platform);
    EXPECT_EQ(&Host::getInstance(), &platform);
    Host::setInstance(&tablet);
    EXPECT_EQ(&Host::getInstance(), &tablet);
    Host::setInstance(nullptr);
    Host::setPlatformHost(nullptr);
    EXPECT_EQ(&Host::getInstance(), neutral);
}

TEST_F(HostFallbackTest, CallbacksFireOnlyOnceSet) {
    static int yes = 0;
    static std::string shared;
    yes = 0;
    shared.clear();
    Host host;
    host.fireDialogYes();
    host.fireAdsVideoReward();
    host.fireCommonCallback("GameShare", "1");
    host.setDialogCallback(+[] { ++yes; }, nullptr);
    host.setCommonCallback(+[](const std::string& key, const std::string& value) { shared = key + "=" + value; });
    host.fireDialogYes();
    host.fireDialogNo();
    host.fireCommonCallback("GameShare", "1");
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(shared, "GameShare=1");
}

// What the shared test fixture relies on: after the reset, nothing a test installed (a host,
// a native observer, the game's callbacks on the host in use or on the bridge) can reach the
// next test.
TEST_F(HostFallbackTest, ResetLeavesTheHostsAsAFreshProcessHasThem) {
    static int reached = 0;
    reached = 0;
    Host* neutral = &Host::getInstance();
    CommonFunction* bridge = CommonFunction::getInstance();
    for (Host* host : {neutral, static_cast<Host*>(bridge)}) {
        (void)host->setDialogCallback(+[] { ++reached; }, +[] { ++reached; });
        (void)host->setAdsVideoCallback(nullptr, nullptr, +[] { ++reached; }, nullptr, nullptr);
        (void)host->setAdsInterstitialCallback(+[] { ++reached; }, nullptr, nullptr, nullptr, nullptr);
        (void)host->setCommonCallback(+[](const std::string&, const std::string&) { ++reached; });
    }
    CommonFunction::setNativeObserver([](const char*) { ++reached; });
    Host installed;
    Host::setInstance(&installed);

    Host::resetForTests();
    CommonFunction::resetForTests();
    EXPECT_EQ(&Host::getInstance(), neutral);
    CommonFunction::observeNative("onClickYes");
    for (Host* host : {neutral, static_cast<Host*>(bridge)}) {
        host->fireDialogYes();
        host->fireDialogNo();
        host->fireAdsVideoReward();
        host->fireAdsInterstitialReady();
        host->fireCommonCallback("GameShare", "1");
    }
    EXPECT_EQ(reached, 0);
}

// The save-failure notice is the one dialog the game draws itself: the neutral host shows it
// over the running scene, and says so; without a scene there is nothing to show it on.
TEST_F(HostFallbackTest, TheNoticeNeedsARunningScene) {
    EXPECT_FALSE(HostDialogs::current().showNotice("message", "title"));
    EXPECT_TRUE(logged("MessageBox: title: message"));
}

}  // namespace
