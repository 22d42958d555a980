/*
 * Follows a dialog answer from the host through the bridge to the listener held by DialogManager.
 * The fixture installs a recording host, and the tests set a listener, fire answers by hand and
 * count what arrives. The manager is a singleton with one slot, so the last listener set is the
 * one that hears.
 */
#include <gtest/gtest.h>

#include "DialogListener.h"
#include "DialogManager.h"
#include "RecordingHost.h"
#include "TestEnvironment.h"

namespace {

// Counts the two answers apart, so a yes delivered as a no would show.
struct CountingListener : DialogListener {
    int yes = 0;
    int no = 0;
    void onClickYes() override { ++yes; }
    void onClickNo() override { ++no; }
};

class DialogManagerTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        vntest::EngineTest::SetUp();
        // The bridge gets a pointer to a member of the fixture, so the host lives only as long as
        // the test.
        Host::setInstance(&host);
    }
    vntest::RecordingHost host;
};

TEST_F(DialogManagerTest, HostAnswersReachTheListenerThroughTheBridge) {
    auto listener = std::make_shared<CountingListener>();
    host.fireDialogYes();  // before any listener: nothing to reach
    DialogManager::getInstance()->setDialogListener(listener);
    host.fireDialogYes();
    host.fireDialogNo();
    host.fireDialogNo();
    EXPECT_EQ(listener->yes, 1);
    EXPECT_EQ(listener->no, 2);
}

TEST_F(DialogManagerTest, OnlyTheLastListenerHearsAndNoneAfterClearing) {
    auto first = std::make_shared<CountingListener>();
    auto second = std::make_shared<CountingListener>();
    DialogManager::getInstance()->setDialogListener(first);
    DialogManager::getInstance()->setDialogListener(second);
    host.fireDialogYes();
    DialogManager::getInstance()->setDialogListener(nullptr);
    host.fireDialogYes();
    // Calls the handler directly, without the host: with the slot empty it must do nothing.
    DialogManager::onClickNo();
    EXPECT_EQ(first->yes, 0);
    EXPECT_EQ(second->yes, 1);
    EXPECT_EQ(second->no, 0);
}

TEST_F(DialogManagerTest, AListenerThatWasDestroyedIsNeverCalled) {
    auto listener = std::make_shared<CountingListener>();
    DialogManager::getInstance()->setDialogListener(listener);
    listener.reset();  // the screen went away without clearing the slot
    // The manager does not keep its listener alive; once the last owner lets go, the slot reads as
    // null.
    EXPECT_EQ(DialogManager::getInstance()->dialogListener(), nullptr);
    host.fireDialogYes();  // under the sanitizer a call into the freed listener would abort
    host.fireDialogNo();
}

TEST_F(DialogManagerTest, ShowYNDialogPathPassesTheFourTextsToTheHost) {
    auto listener = std::make_shared<CountingListener>();
    DialogManager::getInstance()->setDialogListener(listener);
    Host::getInstance().showYNDialog(u8"確認", u8"動画を見ますか？", "OK", "NO");
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], u8"showYNDialog 確認|動画を見ますか？|OK|NO");
    host.fireDialogYes();
    EXPECT_EQ(listener->yes, 1);
}

}  // namespace
