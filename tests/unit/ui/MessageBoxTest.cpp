/*
 * Checks the message box as a layer that blocks the running scene, and what happens when there is
 * no scene. The first test puts a full-screen button behind the box and uses it both as a white
 * backdrop for the dimming and as a counter of taps that get past the box. The second runs outside
 * the fixture, so show() gives back no box and leaves one log line.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"
#include "engine/Log.h"
#include "engine/ui/MessageBox.h"

namespace {

using engine::MessageBox;
namespace et = engine::testing;

class MessageBoxTest : public vntest::UiTest {};

TEST_F(MessageBoxTest, ShowsOverTheGameAndTakesTouchesUntilOk) {
    const std::string image = makeImage("under.png", 640, 960, {255, 255, 255});
    auto under = engine::Button::create(image);
    under->setPosition(320, 480);
    int underClicks = 0;
    under->setClickEventListener([&](engine::Button*) { ++underClicks; });
    scene->addChild(under);

    auto box = MessageBox::show("The video could not be played.", "Notice");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(logged("MessageBox: Notice: The video could not be played."));
    EXPECT_NE(et::findByText("Notice"), nullptr);
    EXPECT_NE(et::findByText("The video could not be played."), nullptr);
    bool closed = false;
    box->setCloseListener([&] { closed = true; });

    // The screen behind is dimmed, the panel light; taps do not reach the game.
    grabFrame();
    const engine::Color3 dimmed = colourAt({20, 20});
    EXPECT_LT(dimmed.r, 200);
    EXPECT_GT(dimmed.r, 0);
    et::tap({20, 20});
    et::tap({320, 480});
    EXPECT_EQ(underClicks, 0);
    EXPECT_FALSE(closed);

    // OK closes it; then the game takes taps again.
    const engine::Rect ok = box->okBox();
    // okBox() is in the box's own coordinates while tap() takes scene points, hence the
    // conversion.
    et::tap(box->convertToWorldSpace({ok.midX(), ok.midY()}));
    EXPECT_TRUE(closed);
    EXPECT_EQ(box->parent(), nullptr);
    et::tap({20, 20});
    EXPECT_EQ(underClicks, 1);
}

TEST(MessageBoxWithoutScene, OnlyLogs) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(MessageBox::show("message", "title"), nullptr);
    // The sink refers to the local vector, so it is removed before ASSERT_EQ, which can leave the
    // test early.
    engine::Log::clearSink();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "MessageBox: title: message");
}

}  // namespace
