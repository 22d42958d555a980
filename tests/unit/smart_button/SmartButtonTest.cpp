/*
 * Drives a button through simulated touches and fixed-length frames to pin down its long press.
 * While the button is held, a countdown runs from the trigger time; the once listener fires on the
 * frame after it has run out, and the repeat listener on each later frame until release, disabling
 * or removal. The fixture's listeners record the frame numbers they fire in, which the tests
 * compare with exact lists. Touches land at the button's position, and a press also rescales the
 * button's children.
 */
#include <gtest/gtest.h>

#include "GameEngine/SmartButton.h"
#include "UiTestSupport.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/testing/EngineTesting.h"

namespace {

using engine::Button;
namespace et = engine::testing;

constexpr float kFrame = 0.25f;  // exact in binary, so countdowns land on zero exactly

class SmartButtonTest : public vntest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        image = makeImage("button.png", 100, 100, {90, 90, 90});
        button = SmartButton::create(image, "", "");
        ASSERT_NE(button, nullptr);
        button->setPosition(320, 480);
        button->setClickEventListener([this](Button*) { ++clicks; });
        button->addLongPressEventOnceListener([this](Button* sender) {
            EXPECT_EQ(sender, button.get());
            onceFrames.push_back(frame);
        });
        button->addLongPressEventListener([this](Button*) { repeatFrames.push_back(frame); });
        scene->addChild(button);
    }
    // The counter goes up before the engine runs the frame, so listeners record numbers counted
    // from 1: the first frame after a fresh setup is 1.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            et::runFrames(1, kFrame);
        }
    }

    std::string image;
    std::shared_ptr<SmartButton> button;
    int clicks = 0;
    int frame = 0;
    std::vector<int> onceFrames, repeatFrames;
};

TEST_F(SmartButtonTest, OnceListenerFiresTheFrameAfterTheCountdownReachesZero) {
    EXPECT_FLOAT_EQ(button->longPressTriggerTime(), 1.0f);
    et::touchDown({320, 480});
    // 1.0 s at 0.25 s a frame: frames 1-4 subtract down to 0, frame 5 fires, then repeats.
    frames(4);
    // The countdown has gone 0.75, 0.5, 0.25, 0, and reaching zero does not fire within the same
    // frame.
    EXPECT_TRUE(onceFrames.empty());
    frames(1);
    EXPECT_EQ(onceFrames, std::vector<int>{5});
    // The two listeners do not share a frame: repeats begin on the one after the once listener.
    EXPECT_TRUE(repeatFrames.empty());
    frames(3);
    EXPECT_EQ(repeatFrames, (std::vector<int>{6, 7, 8}));
    et::touchUp({320, 480});
    frames(3);
    EXPECT_EQ(repeatFrames.size(), 3u) << "repeats went on after release";
    EXPECT_EQ(onceFrames.size(), 1u);
    EXPECT_EQ(clicks, 1) << "the click fires on release after a long press too";
}

TEST_F(SmartButtonTest, OnceListenerWaitsOneFrameAfterTheCountdownCrossesZero) {
    // 0.9 s at 0.25 s a frame: frame 4 takes the countdown below zero, frame 5 fires.
    button->setLongPressTriggerTime(0.9f);
    et::touchDown({320, 480});
    frames(4);
    // 0.9 less four frames of 0.25 leaves about -0.1, so passing zero fires no earlier than
    // landing on it.
    EXPECT_LT(button->remainingTime(), 0.0f);
    EXPECT_TRUE(onceFrames.empty());
    frames(1);
    EXPECT_EQ(onceFrames, std::vector<int>{5});
    et::touchUp({320, 480});
}

TEST_F(SmartButtonTest, ZeroTriggerTimeFiresOnTheFirstFrame) {
    button->setLongPressTriggerTime(0.0f);
    et::touchDown({320, 480});
    // With nothing to count down, no frame is spent subtracting, and the first one fires at once.
    frames(1);
    EXPECT_EQ(onceFrames, std::vector<int>{1});
    frames(1);
    EXPECT_EQ(repeatFrames, std::vector<int>{2});
    et::touchUp({320, 480});
}

TEST_F(SmartButtonTest, ReleaseBeforeTheTriggerFiresNeitherListener) {
    et::touchDown({320, 480});
    frames(3);
    et::touchUp({320, 480});
    frames(10);
    EXPECT_TRUE(onceFrames.empty());
    EXPECT_TRUE(repeatFrames.empty());
    // A press too short for the long press is still an ordinary click.
    EXPECT_EQ(clicks, 1);
    // The next press counts from the full trigger time again.
    et::touchDown({320, 480});
    EXPECT_FLOAT_EQ(button->remainingTime(), 1.0f);
    et::touchCancel({320, 480});
}

TEST_F(SmartButtonTest, ChildrenZoomWithThePressAndLoseTheirActions) {
    auto icon = engine::Sprite::create(image);
    icon->setScale(0.5f);
    icon->runAction(engine::RepeatForever::create(engine::ScaleTo::create(0.5f, 0.8f)));
    auto label = engine::Node::create();
    button->addChild(icon);
    button->addChild(label);
    button->setZoomScale(0.2f);

    et::touchDown({320, 480});
    // The press sets an absolute scale of 1 plus the zoom of 0.2; multiplying the icon's own 0.5
    // would have given 0.6.
    EXPECT_FLOAT_EQ(icon->scale(), 1.2f);
    EXPECT_FLOAT_EQ(label->scale(), 1.2f);
    // The endless scaling has to stop, or it would overwrite the pressed scale on later frames.
    EXPECT_EQ(icon->numberOfRunningActions(), 0u);
    et::touchUp({320, 480});
    // Release sets children to 1 and does not bring back the 0.5 the icon had before the press.
    EXPECT_FLOAT_EQ(icon->scale(), 1.0f);
    EXPECT_FLOAT_EQ(label->scale(), 1.0f);

    // An action started after release is stopped again by the next press and release.
    icon->runAction(engine::ScaleTo::create(5.0f, 3.0f));
    et::touchDown({320, 480});
    et::touchUp({320, 480});
    EXPECT_EQ(icon->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(icon->scale(), 1.0f);
}

TEST_F(SmartButtonTest, DisablingWhileHeldActsLikeARelease) {
    auto child = engine::Node::create();
    button->addChild(child);
    et::touchDown({320, 480});
    // Frame 5 fires the once listener and frame 6 the first repeat, so the hold is already
    // repeating when the button is disabled.
    frames(6);
    ASSERT_EQ(onceFrames.size(), 1u);
    const size_t repeats = repeatFrames.size();
    button->setEnabled(false);
    EXPECT_FLOAT_EQ(child->scale(), 1.0f);
    frames(4);
    EXPECT_EQ(repeatFrames.size(), repeats);
    et::touchUp({320, 480});
    // Unlike a real release, disabling gives no click, and neither does the touch that ends
    // afterwards.
    EXPECT_EQ(clicks, 0);
}

TEST_F(SmartButtonTest, OnceListenerThatDisablesTheButtonStartsNoRepeats) {
    // This replaces the listener from the setup; if both ran, onceFrames would get two entries.
    button->addLongPressEventOnceListener([this](Button* sender) {
        onceFrames.push_back(frame);
        sender->setEnabled(false);
    });
    et::touchDown({320, 480});
    // The button is disabled on frame 5, so frames 6 to 8 are the ones that would show stray
    // repeats.
    frames(8);
    EXPECT_EQ(onceFrames.size(), 1u);
    EXPECT_TRUE(repeatFrames.empty());
    et::touchUp({320, 480});
}

TEST_F(SmartButtonTest, PlainButtonBehavesLikeTheEngineButton) {
    auto plain = SmartButton::create(image, "", "", engine::ImageSource::File);
    plain->setPosition(100, 100);
    int plainClicks = 0;
    plain->setClickEventListener([&](Button*) { ++plainClicks; });
    scene->addChild(plain);
    et::touchDown({100, 100});
    // Ten frames are 2.5 seconds, well past the default trigger time of 1 second; without
    // long-press listeners the button just stays pressed and clicks on release.
    frames(10);
    EXPECT_EQ(plain->pressState(), Button::PressState::Pressed);
    et::touchUp({100, 100});
    EXPECT_EQ(plainClicks, 1);
    EXPECT_EQ(SmartButton::create()->contentSize(), engine::Size(0, 0));
}

TEST_F(SmartButtonTest, ListenerMayRemoveTheButton) {
    button->addLongPressEventOnceListener([this](Button* sender) {
        onceFrames.push_back(frame);
        sender->removeFromParent();
        // With the scene's reference already dropped, this gives up the fixture's own, so the
        // button may be destroyed while its listener is still being called. The calling code must
        // not depend on the button outliving the call.
        button.reset();
    });
    et::touchDown({320, 480});
    // Frames 6 to 8 run after the removal and must neither reach the old button nor repeat.
    frames(8);
    EXPECT_EQ(onceFrames.size(), 1u);
    EXPECT_TRUE(repeatFrames.empty());
}

}  // namespace
