// The bridge outside any JVM (every unit test, and a library loaded by something else than
// the host): each operation falls back to its neutral value, and a C++ host can be installed.
#include <gtest/gtest.h>

#include <string>

#include "GameEngine/CommonFunction.h"
#include "TestEnvironment.h"

namespace {

class CommonFunctionFallbackTest : public vntest::EngineTest {};

TEST_F(CommonFunctionFallbackTest, WithoutJvmEveryOperationReturnsItsNeutralValue) {
    // The neutral values below hold only without a JVM, so the test stops here if there is one.
    ASSERT_EQ(CommonFunction::javaVM(), nullptr);
    CommonFunction& bridge = *CommonFunction::getInstance();
    EXPECT_FALSE(bridge.isTablet());
    EXPECT_FALSE(bridge.getAppSession());
    EXPECT_EQ(bridge.getPackageName(), "");
    EXPECT_EQ(bridge.getModelName(), "");
    EXPECT_EQ(bridge.getRegion(), 2);
    EXPECT_EQ(bridge.getCurrentTime(), 0);
    EXPECT_TRUE(bridge.registerNotifications());
    EXPECT_TRUE(bridge.checkNotificationsPermission());
    EXPECT_FALSE(bridge.isNotificationScheduled("DAY_1"));
    EXPECT_FALSE(bridge.isUnionVideoReady());
    EXPECT_EQ(bridge.getJavaInstance(), nullptr);
    bridge.showUnionVideo();
    bridge.showYNDialog("a", "b", "c", "d");
    EXPECT_NE(bridge.setDialogCallback(nullptr, nullptr), 0);  // nothing to register on
    EXPECT_TRUE(logLines().empty());
}

TEST_F(CommonFunctionFallbackTest, InstalledHostReplacesTheBridgeUntilCleared) {
    struct TabletHost : CommonFunction {
        bool isTablet() override { return true; }
    } host;
    // Remembered to check that clearing the host brings back this same object, not just an
    // equivalent one.
    CommonFunction* bridge = CommonFunction::getInstance();
    CommonFunction::setInstance(&host);
    EXPECT_EQ(CommonFunction::getInstance(), &host);
    EXPECT_TRUE(CommonFunction::getInstance()->isTablet());
    CommonFunction::setInstance(nullptr);
    EXPECT_EQ(CommonFunction::getInstance(), bridge);
    EXPECT_FALSE(CommonFunction::getInstance()->isTablet());
}

TEST_F(CommonFunctionFallbackTest, CallbacksFireOnlyOnceSet) {
    // Static because a lambda turned into a plain function pointer by the unary plus cannot
    // capture a local. The reset on the next line keeps repeated runs in one process from adding
    // up.
    static int yes = 0;
    yes = 0;
    CommonFunction host;
    host.fireDialogYes();
    host.fireAdsVideoReward();
    host.fireCommonCallback("GameShare", "1");
    // Only the yes side gets a callback, so the no answer is dropped. The count ends at 1 because
    // the answer fired before this line is not delivered late.
    host.setDialogCallback(+[] { ++yes; }, nullptr);
    host.fireDialogYes();
    host.fireDialogNo();
    EXPECT_EQ(yes, 1);
}

// What the shared test fixture relies on: after the reset, nothing a test installed on the
// bridge (a host, a native observer, the game's callbacks) can reach the next test.
TEST_F(CommonFunctionFallbackTest, ResetLeavesTheBridgeAsAFreshProcessHasIt) {
    static int reached = 0;
    reached = 0;
    CommonFunction* bridge = CommonFunction::getInstance();
    (void)bridge->setDialogCallback(+[] { ++reached; }, +[] { ++reached; });  // no JVM: nothing to register on
    (void)bridge->setAdsVideoCallback(nullptr, nullptr, +[] { ++reached; }, nullptr, nullptr);
    (void)bridge->setCommonCallback(+[](const std::string&, const std::string&) { ++reached; });
    CommonFunction::setNativeObserver([](const char*) { ++reached; });
    CommonFunction host;
    CommonFunction::setInstance(&host);

    CommonFunction::resetForTests();
    EXPECT_EQ(CommonFunction::getInstance(), bridge);
    CommonFunction::observeNative("onClickYes");
    bridge->fireDialogYes();
    bridge->fireDialogNo();
    bridge->fireAdsVideoReward();
    bridge->fireCommonCallback("GameShare", "1");
    EXPECT_EQ(reached, 0);
}

}  // namespace
