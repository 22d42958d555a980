/*
 * Checks how a button turns touches into looks and clicks, by sending synthetic touches through a
 * live scene and reading back state, image names or drawn pixels. The fixture puts one 100 x 60
 * button centred on (320, 480), so it covers x 270 to 370 and y 450 to 510, and its listener
 * counts clicks that the tests compare as running totals. Red, green and blue images mark normal,
 * pressed and disabled, which lets a single pixel tell the state. Tests that need another kind of
 * button add it to the same scene.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/TouchListener.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"

namespace {

using engine::Button;
using engine::Vec2;
namespace et = engine::testing;

// Counts the press-state hooks a subclass sees.
class HookedButton : public Button {
public:
    int toNormal = 0, toPressed = 0, toDisabled = 0;

protected:
    // Each hook runs the base version first and then counts, so the button still reacts as a plain
    // one does.
    void onPressStateChangedToNormal() override { Button::onPressStateChangedToNormal(); ++toNormal; }
    void onPressStateChangedToPressed() override { Button::onPressStateChangedToPressed(); ++toPressed; }
    void onPressStateChangedToDisabled() override { Button::onPressStateChangedToDisabled(); ++toDisabled; }
};

class ButtonTest : public vntest::UiTest {
protected:
    void SetUp() override {
        // The base set-up goes first because the rest uses the inherited scene.
        UiTest::SetUp();
        normal = makeImage("normal.png", 100, 60, {200, 0, 0});
        pressed = makeImage("pressed.png", 100, 60, {0, 200, 0});
        disabled = makeImage("disabled.png", 100, 60, {0, 0, 200});
        button = Button::create(normal, pressed, disabled);
        button->setPosition(320, 480);
        // The expectation reads the fixture's pointer when a click arrives, so a test that empties
        // it needs a listener of its own.
        button->setClickEventListener([this](Button* sender) {
            EXPECT_EQ(sender, button.get());
            ++clicks;
        });
        scene->addChild(button);
    }

    std::string normal, pressed, disabled;
    std::shared_ptr<Button> button;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyOnReleaseInside) {
    EXPECT_EQ(button->contentSize(), engine::Size(100, 60));
    // The result tells whether the touch was claimed; without a claim the checks on the press
    // below would be pointless, hence ASSERT.
    ASSERT_TRUE(et::touchDown({330, 490}));
    EXPECT_EQ(button->pressState(), Button::PressState::Pressed);
    EXPECT_EQ(button->shownImageName(), pressed);
    EXPECT_EQ(clicks, 0) << "clicked on press";
    et::touchUp({330, 490});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->shownImageName(), normal);

    // Released outside: no click; the highlight follows the finger.
    et::touchDown({320, 480});
    // x 500 is 130 points past the right edge at 370, so the press state drops while the finger is
    // still down.
    et::touchMove({500, 480});
    EXPECT_EQ(button->pressState(), Button::PressState::Normal);
    et::touchUp({500, 480});
    EXPECT_EQ(clicks, 1);

    // Off and back on before release: a click.
    et::touchDown({320, 480});
    et::touchMove({500, 480});
    et::touchMove({340, 470});
    EXPECT_EQ(button->pressState(), Button::PressState::Pressed);
    et::touchUp({340, 470});
    EXPECT_EQ(clicks, 2);

    // Beside the button nothing is claimed.
    EXPECT_FALSE(et::touchDown({380, 480}));
    et::touchUp({380, 480});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, DisabledButtonShowsItsImageAndNeverClicks) {
    button->setEnabled(false);
    EXPECT_EQ(button->shownImageName(), disabled);
    EXPECT_FALSE(et::tap({320, 480}));
    button->setEnabled(true);
    EXPECT_EQ(button->shownImageName(), normal);

    // Disabled while held: the release does not click.
    et::touchDown({320, 480});
    // The touch is already claimed here, so disabling has to cancel a press in progress, not just
    // refuse new ones.
    button->setEnabled(false);
    et::touchUp({320, 480});
    EXPECT_EQ(clicks, 0);

    // Touch switched off: taps pass through, the look stays normal.
    button->setEnabled(true);
    button->setTouchEnabled(false);
    EXPECT_FALSE(et::tap({320, 480}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->shownImageName(), normal);
}

TEST_F(ButtonTest, PressZoomsTheImageByTheZoomScale) {
    button->setZoomScale(0.2f);
    const Vec2 justOutside{320 + 55, 480};  // inside 120 % of the half width, outside 100 %
    EXPECT_EQ(pixelAt({320, 480}), engine::Color3(200, 0, 0));
    EXPECT_EQ(pixelAt(justOutside), engine::Color3(0, 0, 0));
    et::touchDown({320, 480});
    EXPECT_EQ(pixelAt({320, 480}), engine::Color3(0, 200, 0));
    EXPECT_EQ(pixelAt(justOutside), engine::Color3(0, 200, 0));
    // Takes effect during the press: the image's half width falls from 60 back to 50, so the point
    // 55 from the centre turns black again.
    button->setPressedActionEnabled(false);
    EXPECT_EQ(pixelAt(justOutside), engine::Color3(0, 0, 0));
    et::touchUp({320, 480});
    // Zoom touches the image only.
    EXPECT_EQ(button->scale(), 1.0f);
}

TEST_F(ButtonTest, WithoutPressedImageTheNormalOneZooms) {
    auto plain = Button::create(normal);
    plain->setPosition(320, 200);
    scene->addChild(plain);
    et::touchDown({320, 200});
    EXPECT_EQ(plain->shownImageName(), normal);
    // Half the width is 50, so red at 53 needs a default zoom of more than 6 % (53 / 50 = 1.06).
    EXPECT_EQ(pixelAt({320 + 53, 200}), engine::Color3(200, 0, 0));
    et::touchUp({320, 200});
}

TEST_F(ButtonTest, PressStateHooksFollowTheTouch) {
    // Button::create would build a plain Button, so the subclass is made through makeNode and
    // given its image afterwards.
    auto hooked = engine::makeNode<HookedButton>();
    hooked->loadNormalImage(normal);
    hooked->setPosition(100, 100);
    scene->addChild(hooked);
    et::touchDown({100, 100});
    EXPECT_EQ(hooked->toPressed, 1);
    et::touchUp({100, 100});
    // Exactly one: loading the image and joining the scene must not have fired this hook either.
    EXPECT_EQ(hooked->toNormal, 1);
    hooked->setEnabled(false);
    EXPECT_EQ(hooked->toDisabled, 1);
    hooked->setEnabled(true);
    EXPECT_EQ(hooked->toNormal, 2);
}

TEST_F(ButtonTest, InvisibleAndStretchedButtonsStillTakeTaps) {
    // A 100 x 60 image stretched over the whole screen at opacity 0 (a tap blocker).
    auto blocker = Button::create(normal);
    blocker->setOpacity(0);
    // 6.4 x 100 = 640 and 16 x 60 = 960, which covers the screen once centred.
    blocker->setScale(6.4f, 16.0f);
    blocker->setPosition(320, 480);
    int blocked = 0;
    blocker->setClickEventListener([&](Button*) { ++blocked; });
    scene->addChild(blocker, 10);
    EXPECT_TRUE(et::tap({10, 10}));
    EXPECT_TRUE(et::tap({320, 480}));
    EXPECT_EQ(blocked, 2);
    EXPECT_EQ(clicks, 0) << "the button under the blocker got the tap";
    EXPECT_EQ(pixelAt({10, 10}), engine::Color3(0, 0, 0));
}

TEST_F(ButtonTest, ChangingTheNormalImageChangesTheSize) {
    const std::string wide = makeImage("wide.png", 200, 40, {9, 9, 9});
    button->loadNormalImage(wide);
    EXPECT_EQ(button->contentSize(), engine::Size(200, 40));
    EXPECT_EQ(button->shownImageName(), wide);
    // The tap lands 90 points right of the centre: inside the new half width of 100, outside the
    // old one of 50, so the touch area must have grown too.
    EXPECT_TRUE(et::tap({410, 480}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, MissingImagesLogOneLineAndLeaveAnEmptyButton) {
    struct Case {
        engine::ImageSource source;
        const char* name;
    };
    for (const Case& c : {Case{engine::ImageSource::File, "nowhere/missing.png"},
                          Case{engine::ImageSource::SpriteFrame, "missing_frame.png"}}) {
        // Emptied for each case so that earlier messages cannot add to the count.
        clearLog();
        auto broken = Button::create(c.name, "", "", c.source);
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(broken->contentSize(), engine::Size(0, 0));
        EXPECT_EQ(broken->shownImageName(), "");
        int lines = 0;
        // The comparison adds 1 for a log line that names the image and 0 for others.
        for (const auto& line : logLines()) lines += line.find(c.name) != std::string::npos;
        EXPECT_EQ(lines, 1) << c.name;
        scene->addChild(broken);
        pixelAt({0, 0});  // draws without a picture
    }
}

TEST_F(ButtonTest, ListenerMayRemoveItsButton) {
    button->setClickEventListener([this](Button* sender) {
        // After this and the reset neither the scene nor the fixture owns the button, so the
        // caller has to keep it and this lambda alive until the count is raised.
        sender->removeFromParent();
        button.reset();
        ++clicks;
    });
    et::tap({320, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->childCount(), 0u);
}

}  // namespace
