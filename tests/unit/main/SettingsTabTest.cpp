/*
 * Checks the settings tab: its layout in the normal and the China release, the two switches,
 * sharing and mail, the other-apps page and the change of language. The tests open the tab through
 * openSettings and tap its buttons, then compare three things that must agree: the image or title
 * on screen, the value saved in DataManager and the calls recorded by the fake host. The switches
 * lie below the first screenful, so a test scrolls down before tapping them. Host answers and
 * saved values must be set before the tab is opened.
 */
#include <gtest/gtest.h>

#include "GameEngine/DataManager.h"
#include "GameEngine/LocalizedString.h"
#include "Main/MainLayer.h"
#include "MainScreenTest.h"
#include "Story/GameDataManager.h"
#include "engine/Key.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

namespace et = engine::testing;
using vntest::MainScreenTest;

class SettingsTabTest : public MainScreenTest {
protected:
    // Starts at 100, with characters 0 and 2 unlocked. A failed ASSERT returns from this helper
    // only, not from the test that called it.
    void openSettings(const std::string& language = "") {
        ASSERT_NE(startMainScreen(100, language), nullptr);
        tapNamed("tab3");
    }
    // The node must exist, since its position is read without a null check.
    static engine::Vec2 at(const char* name) { return named(name)->position(); }
    // The language panel and the switch are below the first screenful.
    static void scrollToBottom() { static_cast<engine::ScrollView*>(named("settingsScroll"))->jumpToBottom(); }
    // Counts the layer's direct children instead of using named(), which returns a single node and
    // could not show a duplicate.
    int backButtons() const {
        int count = 0;
        for (const auto& child : layer->children()) count += child->name() == "backButton" ? 1 : 0;
        return count;
    }
};

// Cells are 212 x 212; band 640 x 50 (s = 1), language panel 640 x 100, push and quiet-hours
// panels 640 x 100.
TEST_F(SettingsTabTest, GridBandAndPanelsInBothLayouts) {
    struct Case {
        bool china;
        float inner;
    };
    // Normal: three rows of cells (636), the band, three panels and 110 make 1096. The 110 is the
    // gap of 50 above the push panel and the 60 left under the quiet-hours panel. China has one
    // row, 212 + 460 = 672, and is stretched to the view's 690.
    for (const Case& c : {Case{false, 3 * 212 + 50 + 100 + 100 + 100 + 110}, Case{true, 690}}) {
        SCOPED_TRACE(c.china ? "china" : "normal");
        host.chinaRelease = c.china;
        openSettings();
        auto* view = static_cast<engine::ScrollView*>(named("settingsScroll"));
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->contentSize().height, 960 - 85 - 185);
        // The China page (672 high) is shorter than the view and grows to its height.
        const float inner = view->innerContainerSize().height;
        EXPECT_FLOAT_EQ(inner, c.inner);
        // Three columns of 212 centred on 320 stand at x 108, 320 and 532; the first row's centre
        // is half a cell below the top.
        const engine::Vec2 share(320 - 212, inner - 106);
        EXPECT_EQ(at("shareButton"), share);
        EXPECT_EQ(at("reviewButton"), share + engine::Vec2(424, 0));
        // In the China layout mail moves up into the middle of the only row; otherwise it starts
        // the second row.
        EXPECT_EQ(at("mailButton"), c.china ? share + engine::Vec2(212, 0) : share - engine::Vec2(0, 212));
        EXPECT_EQ(named("otherAppsButton")->isVisible(), !c.china);
        EXPECT_EQ(named("socialButton") != nullptr, !c.china);
        // Half a cell and half the band under the last row. Normal: 990 - 424 - 131 = 435; China:
        // 584 - 131 = 453.
        const float bandY = c.china ? share.y - 106 - 25 : share.y - 424 - 106 - 25;
        EXPECT_FLOAT_EQ(at("settingsBand").y, bandY);
        EXPECT_FLOAT_EQ(at("languagePanel").y, bandY - 25 - 50);
        // The centres are 150 apart: half of each 100 high panel and the gap of 50. In the normal
        // layout the language panel is at 360, this one at 210 and the quiet-hours panel at 110.
        EXPECT_FLOAT_EQ(at("pushPanel").y, bandY - 75 - 50 - 100);
        // Language buttons (200 x 110 at 0.6) inside the panel, from its right end.
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(at(engine::format("languageButton%d", k).c_str()).x, 640 - 30 - 140.0f * (3 - k));
        // From the panel's centre, half its width less 100, so the switch is centred 100 in from
        // the right edge.
        EXPECT_EQ(at("pushSwitch"), at("pushPanel") + engine::Vec2(320 - 100, 0));
        EXPECT_FLOAT_EQ(at("quietPanel").y, at("pushPanel").y - 100);
        EXPECT_EQ(at("quietSwitch"), at("quietPanel") + engine::Vec2(320 - 100, 0));
    }
}

TEST_F(SettingsTabTest, TheQuietHoursSwitchIsOnByDefaultAndTogglesItsSavedValue) {
    openSettings();
    EXPECT_EQ(et::imageOf(named("quietSwitch")), "other/btn_push_on.png");
    scrollToBottom();
    for (bool expected : {false, true}) {
        host.calls.clear();
        tapNamed("quietButton");
        // The default passed is the opposite of what is expected, so a value that was never saved
        // fails the check too.
        EXPECT_EQ(DataManager::getInstance()->loadData("isQuietHoursOn", !expected, true), expected);
        EXPECT_EQ(et::imageOf(named("quietSwitch")), expected ? "other/btn_push_on.png" : "other/btn_push_off.png");
        // Quiet hours temper notifications; they never switch them on or off.
        EXPECT_EQ(host.count("registerNotifications") + host.count("unregisterNotifications"), 0);
    }
}

TEST_F(SettingsTabTest, ShareAndMailGoToTheHost) {
    openSettings();
    tapNamed("shareButton");
    const std::string share = host.last("setGameShareInfo");
    const std::string app = LocalizedString("TEXT_APP_NAME");
    const std::string tail = "\n" + LocalizedString("SHARE_APP") + app + "\n" + LocalizedString("SHARE_DESC_END") + "|" +
                             LocalizedString("SHARE_URL_AND") + "|share_ja.png";
    // The share text uses one of four descriptions and the test does not know which, so it accepts
    // a match with any of them.
    bool oneOfTheFour = false;
    for (int v = 1; v <= 4; ++v)
        oneOfTheFour |= share == "setGameShareInfo " + app + "|" + LocalizedString(engine::format("SHARE_DESC_%d", v)) + tail;
    EXPECT_TRUE(oneOfTheFour) << share;
    // The last call recorded, so the share info was handed over before the share was shown.
    EXPECT_EQ(host.calls.back(), "showGameShare");

    tapNamed("mailButton");
    EXPECT_EQ(host.count("showGameShareMail"), 1);
    EXPECT_NE(host.last("showGameShareMail").find(app + " Android v1.0.3"), std::string::npos);
}

TEST_F(SettingsTabTest, ThePushSwitchShowsWhatTheSystemGave) {
    // One tap on the push switch: the state before it, the host's answer and what must be saved
    // and shown afterwards.
    struct Case {
        const char* what;
        bool savedBefore;  // "isPushUpOn" before the tap; absent reads as on
        bool absent;
        bool hostAccepts;
        bool after;
        const char* hostCall;
    };
    const Case cases[] = {
        {"absent, off", true, true, true, false, "unregisterNotifications"},
        {"off, accepted", false, false, true, true, "registerNotifications"},
        {"off, refused", false, false, false, false, "registerNotifications"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.calls.clear();
        host.registerAnswer = c.hostAccepts;
        // Keeps what one case left in the singletons from reaching the next.
        resetGameSingletons();
        // Written before the tab is opened, because the image is checked straight after opening.
        // The first case writes nothing and must still show the switch on.
        if (!c.absent) DataManager::getInstance()->saveData("isPushUpOn", c.savedBefore, true);
        openSettings();
        EXPECT_EQ(et::imageOf(named("pushSwitch")), c.savedBefore ? "other/btn_push_on.png" : "other/btn_push_off.png");
        scrollToBottom();
        tapNamed("pushButton");
        // In the refused case this has to stay false although the tap asked for on.
        EXPECT_EQ(DataManager::getInstance()->loadData("isPushUpOn", !c.after, true), c.after);
        EXPECT_EQ(et::imageOf(named("pushSwitch")), c.after ? "other/btn_push_on.png" : "other/btn_push_off.png");
        EXPECT_EQ(host.count(c.hostCall), 1);
        // Turning off also withdraws what is pending; turning on withdraws nothing.
        EXPECT_EQ(host.count("cancelAll"), c.after || c.hostCall[0] == 'r' ? 0 : 1);
    }
}

TEST_F(SettingsTabTest, OtherAppsViewHasOneBackButtonAndClosesWithTheTab) {
    openSettings();
    tapNamed("otherAppsButton");
    // Called directly because the open page covers the button.
    layer->appBtnCallback();  // a second opening while it is open adds nothing
    ASSERT_EQ(backButtons(), 1);
    EXPECT_EQ(named("backButton")->localZOrder(), 20000);
    // The back button lies inside the header, and the view says there are no other apps.
    const engine::Rect back = named("backButton")->boundingBox();
    const engine::Rect header = named("header")->boundingBox();
    EXPECT_GE(back.minY(), header.minY());
    EXPECT_LE(back.maxY(), header.maxY());
    EXPECT_FLOAT_EQ(back.maxX(), 640 - 6);
    // The cast gives null for a missing node as well as for one that is not a label, so one check
    // covers both.
    auto* note = dynamic_cast<engine::Label*>(named("otherAppsNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->string(), LocalizedString("OTHER_APPS_NONE"));
    // If the key had no text and came back as itself, the comparison above would still pass; this
    // one would not.
    EXPECT_NE(note->string(), "OTHER_APPS_NONE");
    EXPECT_TRUE(et::isOnScreen(note));
    EXPECT_EQ(layer->titleText(), "");
    EXPECT_NE(captureTo("main_phone_ja_other_apps"), "");

    tapNamed("backButton");
    et::runFrames(1);
    EXPECT_EQ(backButtons(), 0);
    EXPECT_EQ(named("otherAppsNote"), nullptr);
    EXPECT_EQ(layer->titleText(), LocalizedString("OTHER_TAG"));

    tapNamed("otherAppsButton");
    // The result tells whether the key was taken: true while the page is open, false on the second
    // press.
    EXPECT_TRUE(et::pressKey(engine::Key::Escape));
    EXPECT_EQ(backButtons(), 0);
    EXPECT_EQ(layer->titleText(), LocalizedString("OTHER_TAG"));
    EXPECT_FALSE(et::pressKey(engine::Key::Escape));  // nothing left to close here

    tapNamed("otherAppsButton");
    tapNamed("tab1");
    et::runFrames(1);
    EXPECT_EQ(named("backButton"), nullptr);
    // Closing the page by a tab change must not put the settings title back over the new tab's.
    EXPECT_EQ(layer->titleText(), LocalizedString("TALK_TAG"));
}

TEST_F(SettingsTabTest, ALanguageChangeRebuildsEverythingAndLandsOnOther) {
    openSettings("sh");
    // Buttons count from 0 and their images from 1, so "sh" is languageButton1 with the language2
    // images. The current language cannot be tapped.
    auto* selected = static_cast<engine::Button*>(named("languageButton1"));
    EXPECT_EQ(selected->normalImageName(), "other/btn_other_language2_on.png");
    EXPECT_FALSE(selected->isTouchEnabled());
    EXPECT_EQ(static_cast<engine::Button*>(named("languageButton2"))->normalImageName(),
              "other/btn_other_language3_off.png");
    // The other-apps page covers the grid; a language change while it is open closes it.
    tapNamed("otherAppsButton");
    EXPECT_FALSE(et::isOnScreen(named("languageButton2")));
    // Index 2 is "zh"; called directly because its button is covered.
    layer->languageBtnCallback(2);
    et::runFrames(1);
    EXPECT_EQ(DataManager::getInstance()->loadData("SelectLanguage", std::string(), true), "zh");
    EXPECT_EQ(layer->currentTab(), 3);
    EXPECT_EQ(layer->titleText(), "其他");
    EXPECT_EQ(named("backButton"), nullptr);
    // A fresh start has this strip, but after a language change it is gone.
    EXPECT_EQ(named("bottomStrip"), nullptr);
    EXPECT_EQ(static_cast<engine::Button*>(named("tab3"))->normalImageName(), "zh/footer/btn_footer_other_on.png");
    EXPECT_EQ(static_cast<engine::Button*>(named("tab0"))->normalImageName(), "zh/footer/btn_footer_friend_off.png");
    EXPECT_EQ(static_cast<engine::Button*>(named("shareButton"))->normalImageName(), "zh/other/btn_other_twitter.png");
    EXPECT_FALSE(static_cast<engine::Button*>(named("languageButton2"))->isTouchEnabled());
    // The friends tab is hidden now, yet named() finds it because it includes invisible nodes
    // unless told otherwise. The count of 2 must survive the change.
    EXPECT_EQ(et::textOf(named("friendCount")), "好友(002)");
    EXPECT_NE(et::findByText(GameDataManager::getInstance()->getName(2, true), named("friendPane")), nullptr);
    EXPECT_EQ(named("friendPane")->isVisible(), false);
}

}  // namespace
