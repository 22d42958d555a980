/*
 * Checks what surrounds the four tabs of the main screen: the footer, header, badges and panes on
 * two frame sizes, tab switching, wheel scrolling and the gift badge. The tests start the real
 * scene through the shared fixture, act by taps or wheel turns, run some frames and then read the
 * nodes again by name. The last one takes the scene down and then drives the session, dialog and
 * video services, which must cope with listeners that no longer exist.
 */
#include <gtest/gtest.h>

#include "DialogManager.h"
#include "GameSession.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/LocalizedString.h"
#include "GameEngine/SmartButton.h"
#include "Gallery/GiftLayer.h"
#include "Main/LayerManager.h"
#include "Main/MainLayer.h"
#include "Main/MainScene.h"
#include "MainScreenTest.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/StringUtils.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

namespace et = engine::testing;
using vntest::MainScreenTest;

// One frame size and the numbers expected on it. The tabs hang from the footer's top edge, so tabY
// is 185 less half a scaled tab: 85 / 2 gives 142.5 on the phone, 85 x 1.125 / 2 = 47.8125 gives
// 137.1875 on the tablet. The first tab's centre is half a step in, at 160 / 2 = 80 or 180 / 2 =
// 90.
struct Device {
    const char* what;
    int frameWidth, frameHeight;
    bool tablet;
    float tabX0, tabStep, tabY, tabScale;
    float centreX;
};

// Tabs are 160 x 85 in a footer 185 high. Phone: 640 wide, tabs at scale 1. Tablet: 720
// visible, the tabs scaled to a quarter of it (1.125).
const Device kDevices[] = {
    {"phone", 640, 960, false, 80, 160, 142.5f, 1.0f, 320},
    {"tablet", 768, 1024, true, 90, 180, 185 - 47.8125f, 1.125f, 360},
};

class MainFrameTest : public MainScreenTest {};

TEST_F(MainFrameTest, FrameSitsOnPhoneAndTablet) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.what);
        // Device kind and frame are set before the start, so that the scene is built for them.
        host.tablet = d.tablet;
        useFrame(d.frameWidth, d.frameHeight);
        ASSERT_NE(startMainScreen(100), nullptr);

        engine::Node* strip = named("bottomStrip");
        ASSERT_NE(strip, nullptr);
        // The local z orders checked here rise from the panes (5) over the frame (10) to the strip
        // (11); among siblings a higher one is drawn later.
        EXPECT_EQ(strip->localZOrder(), 11);
        EXPECT_FLOAT_EQ(strip->position().x, d.centreX);
        EXPECT_FLOAT_EQ(strip->position().y, 50);
        EXPECT_FLOAT_EQ(strip->scaleY(), 100);
        EXPECT_EQ(named("frame")->localZOrder(), 10);
        EXPECT_FLOAT_EQ(named("footerBar")->position().y, 92.5f);

        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            engine::Node* tab = named(engine::format("tab%d", i));
            ASSERT_NE(tab, nullptr);
            EXPECT_FLOAT_EQ(tab->position().x, d.tabX0 + d.tabStep * static_cast<float>(i));
            EXPECT_FLOAT_EQ(tab->position().y, d.tabY);
            EXPECT_FLOAT_EQ(tab->scale(), d.tabScale);
        }
        // Badge marks: tab position + (34, 0.8 x 34), hidden until a count arrives.
        for (const char* badge : {"talkBadge", "giftBadge"}) {
            SCOPED_TRACE(badge);
            const int tab = std::string(badge) == "talkBadge" ? 1 : 2;
            engine::Node* mark = named(std::string(badge) + "Mark");
            engine::Node* count = named(std::string(badge) + "Count");
            ASSERT_NE(mark, nullptr);
            ASSERT_NE(count, nullptr);
            // The offset does not grow with the tab: 34 and 27.2 hold at tab scale 1.125 as well.
            EXPECT_FLOAT_EQ(mark->position().x, named(engine::format("tab%d", tab))->position().x + 34);
            EXPECT_FLOAT_EQ(mark->position().y, d.tabY + 27.2f);
            EXPECT_EQ(count->position(), mark->position());
            EXPECT_FLOAT_EQ(count->scale(), 0.8f);
        }
        // Both frames show a height of 960, so the centre of the 85 high header is at 917.5 on
        // each; only the horizontal centre differs.
        EXPECT_FLOAT_EQ(named("header")->position().y, 960 - 42.5f);
        engine::Node* title = named("title");
        EXPECT_FLOAT_EQ(title->position().x, d.centreX);
        EXPECT_FLOAT_EQ(title->position().y, 960 - 42.5f - 8);
        for (const char* pane : {"friendPane", "talkPane", "giftPane", "otherPane"}) {
            ASSERT_NE(named(pane), nullptr) << pane;
            EXPECT_EQ(named(pane)->localZOrder(), 5);
        }
    }
}

TEST_F(MainFrameTest, OpensOnFriendsAndSwitchesTabsWithTitlesImagesAndPanes) {
    ASSERT_NE(startMainScreen(100, "sh"), nullptr);
    const char* titles[] = {"FRIEND_TAG", "TALK_TAG", "GIFT_TAG", "OTHER_TAG"};
    const char* images[] = {"friend", "talk", "present", "other"};
    const char* panes[] = {"friendPane", "talkPane", "giftPane", "otherPane"};
    EXPECT_EQ(layer->currentTab(), 0);
    // Begins with a tap on the tab that is already open, then moves out of order and ends on 0,
    // which the title check after the loop relies on.
    for (int shown : {0, 2, 1, 3, 0}) {
        SCOPED_TRACE(shown);
        tapNamed(engine::format("tab%d", shown));
        et::runFrames(1);
        EXPECT_EQ(layer->currentTab(), shown);
        EXPECT_EQ(layer->titleText(), LocalizedString(titles[shown]));
        // All four tabs are checked after each tap, so a pane or an "on" image left over from the
        // tab before would show up.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(named(panes[i])->isVisible(), i == shown) << panes[i];
            auto* tab = static_cast<engine::Button*>(named(engine::format("tab%d", i)));
            EXPECT_EQ(tab->normalImageName(),
                      engine::format("sh/footer/btn_footer_%s_%s.png", images[i], i == shown ? "on" : "off"));
            EXPECT_EQ(tab->pressedImageName(), engine::format("sh/footer/btn_footer_%s_on.png", images[i]));
        }
    }
    EXPECT_EQ(layer->titleText(), "好友");  // the "sh" document's friends tab
}

TEST_F(MainFrameTest, TheWheelScrollsEveryList) {
    // A start at 100000 has all thirteen characters: 13 rows of 90 are 1170 high, more than the
    // friend view's 497.5. The two rows of a start at 100 would fit and leave nothing to scroll.
    ASSERT_NE(startMainScreen(100000), nullptr);
    const struct {
        int tab;
        const char* view;
    } lists[] = {{0, "friendScroll"}, {1, "talkScroll"}, {3, "settingsScroll"}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.view);
        tapNamed(engine::format("tab%d", list.tab));
        auto* view = static_cast<engine::ScrollView*>(named(list.view, true));
        ASSERT_NE(view, nullptr);
        const float before = view->innerContainerPosition().y;
        EXPECT_TRUE(et::turnWheel(et::centreOf(view), -2));  // towards the bottom end
        et::runFor(0.5f);
        // Going towards the end of a list lifts its inner container, so y grows.
        EXPECT_GT(view->innerContainerPosition().y, before);
    }
}

TEST_F(MainFrameTest, OpeningANewGiftTakesItOffTheGiftBadge) {
    ASSERT_NE(startMainScreen(100), nullptr);  // characters 0 and 2, both gifts unseen
    EXPECT_EQ(et::textOf(named("giftBadgeCount")), "2");
    EXPECT_TRUE(named("giftBadgeMark")->isVisible());
    tapNamed("tab2");
    // Kept only to compare the pointer later; it must not be dereferenced once the pane has been
    // rebuilt.
    engine::Node* album = named("giftPane");
    tapNamed("giftTile2");
    et::runFrames(2);
    EXPECT_TRUE(LayerManager::getInstance()->giftLayer()->isVisible());
    EXPECT_NE(named("giftPane"), album);  // rebuilt without the mark
    // Character 0's gift is still unseen.
    EXPECT_EQ(et::textOf(named("giftBadgeCount")), "1");
}

TEST_F(MainFrameTest, TheSessionForgetsTheLayerOnceTheSceneIsGone) {
    ASSERT_NE(startMainScreen(100), nullptr);
    // The session is registered through a different base class in each service, so the cast turns
    // its pointer into that base's before the two are compared.
    EXPECT_EQ(DialogManager::getInstance()->dialogListener().get(), static_cast<DialogListener*>(session.get()));
    EXPECT_EQ(AdsManager::getInstance()->adsVideoListener().get(), static_cast<AdsVideoListener*>(session.get()));
    EXPECT_EQ(session->listener().get(), static_cast<GameSessionListener*>(layer));
    engine::Director::instance().resetForTests();
    // Scene and layer went with the director's reset, so the fixture's raw pointers are cleared
    // instead of being left dangling.
    scene = nullptr;
    layer = nullptr;
    // The test takes no listener off itself; the session's reference has to turn null through the
    // layer's end alone.
    EXPECT_EQ(session->listener(), nullptr);
    // Nobody left to tell: the answer and the video's end must not touch the freed layer.
    DialogManager::onClickYes();
    AdsManager::onAdsVideoClosed();
    // Two steps let 1.2 seconds pass in all, after which no action may be left waiting.
    session->process(0.6f);
    session->process(0.6f);
    EXPECT_EQ(session->pendingAction(), GameSession::PendingAction::None);
    // And once the session's owner lets it go, the services find no listener either.
    session.reset();
    EXPECT_EQ(DialogManager::getInstance()->dialogListener(), nullptr);
    EXPECT_EQ(AdsManager::getInstance()->adsVideoListener(), nullptr);
}

}  // namespace
