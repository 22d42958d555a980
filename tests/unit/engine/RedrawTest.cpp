/*
 * Compares frames presented with frames stepped, to hold the director to one rule: it presents a
 * frame only when something visible may have changed, while scheduled work runs on regardless. A
 * change made between steps is shown by the next step. The tests therefore often run a frame or
 * two with the count ignored, so that earlier changes are used up before they measure.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

namespace {
// Frames presented by running `n` frames.
uint64_t presentedOver(int n) {
    // The director's counter is a running total, so only the difference belongs to these frames.
    const uint64_t before = Director::instance().framesPresented();
    for (int i = 0; i < n; ++i) Director::instance().step(1.0f / 60.0f);
    return Director::instance().framesPresented() - before;
}
}  // namespace

TEST_F(HeadlessTest, StaticScenePresentsNoFrameWhileAnAnimatedOnePresentsEveryFrame) {
    auto label = Label::createWithTTF("静かな画面", "fonts/HiraPro W3.otf", 27);
    label->setPosition(320, 480);
    scene->addChild(label);
    auto ticking = Node::create();
    int ticks = 0;
    // An interval of 0 calls the function on every frame.
    ticking->schedule("tick", 0.0f, [&](float) { ++ticks; });  // work without a visible change
    scene->addChild(ticking);
    presentedOver(1);  // the frame showing the new nodes

    EXPECT_EQ(presentedOver(120), 0u);
    // One settling frame plus the 120 measured ones.
    EXPECT_EQ(ticks, 121);  // the tick ran every frame all the same

    label->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(10, 0))));
    // 120 frames are 2 s, two rounds of the 1 s move; repeating it keeps the position changing on
    // every frame.
    EXPECT_EQ(presentedOver(120), 120u);
    label->stopAllActions();
    presentedOver(1);
    EXPECT_EQ(presentedOver(60), 0u);

    // An animation left running on a hidden node (the chat's end heart waits so) draws nothing.
    label->setVisible(false);
    // Hiding the label is itself a visible change and costs this one frame.
    presentedOver(1);
    label->runAction(RepeatForever::create(MoveBy::create(0.15f, Vec2(1, 0))));
    EXPECT_EQ(presentedOver(60), 0u);
    label->stopAllActions();

    // A transition draws every frame; a capture asked for draws the frame it waits for.
    Director::instance().replaceSceneWithFade(Scene::create(), 0.5f);
    // 0.5 s at 60 frames a second is 30 frames, each of them presented.
    EXPECT_EQ(presentedOver(30), 30u);
    presentedOver(2);
    EXPECT_EQ(presentedOver(30), 0u);
    bool captured = false;
    Director::instance().runAfterNextDraw([&] { captured = true; });
    // Nothing in the scene has changed, so the waiting callback alone causes this draw, and it
    // runs within the same step.
    EXPECT_EQ(presentedOver(1), 1u);
    EXPECT_TRUE(captured);
}

TEST_F(HeadlessTest, ChangingANodeDrawsOneFrameAndSettingTheSameValueNone) {
    auto parent = Node::create();
    scene->addChild(parent);
    auto node = Sprite::create();
    parent->addChild(node);
    auto other = Node::create();
    auto label = Label::createWithTTF("a", "fonts/HiraPro W3.otf", 20);
    parent->addChild(label);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    auto texture = Texture::fromSurface("two.png", pixels);

    struct Case {
        const char* change;
        std::function<void()> apply;
        uint64_t frames;
    };
    // The rows run in order on the same nodes, and each relies on the state left by those before
    // it: "same position" repeats the value just set, and `other` has left the scene before it is
    // moved. Inserting, removing or reordering a row can change the counts of later ones.
    const Case cases[] = {
        {"position", [&] { node->setPosition(10, 20); }, 1},
        {"same position", [&] { node->setPosition(10, 20); }, 0},
        {"scale", [&] { node->setScale(2.0f); }, 1},
        {"opacity", [&] { node->setOpacity(100); }, 1},
        {"colour", [&] { node->setColor({1, 2, 3}); }, 1},
        {"picture", [&] { node->setTexture(texture); }, 1},
        {"z-order", [&] { node->setLocalZOrder(3); }, 1},
        {"child added", [&] { parent->addChild(other); }, 1},
        {"child removed", [&] { other->removeFromParent(); }, 1},
        {"node outside the scene", [&] { other->setPosition(5, 5); }, 0},
        {"text", [&] { label->setString("b"); }, 1},
        {"same text", [&] { label->setString("b"); }, 0},
        {"hidden", [&] { node->setVisible(false); }, 1},
        {"same visibility", [&] { node->setVisible(false); }, 0},
        {"hidden node moved", [&] { node->setPosition(30, 40); }, 0},
        {"hidden node's picture", [&] { node->setTexture(TexturePtr()); }, 0},
        {"shown again", [&] { node->setVisible(true); }, 1},
        {"parent hidden", [&] { parent->setVisible(false); }, 1},
        {"text under a hidden parent", [&] { label->setString("c"); }, 0},
        {"child shown under a hidden parent", [&] { node->setVisible(false); node->setVisible(true); }, 0},
        {"redraw asked for", [&] { Director::instance().requestRedraw(); }, 1},
    };
    // Presents the nodes added above, so that the first row isn't charged for them.
    presentedOver(1);
    for (const Case& c : cases) {
        c.apply();
        // Three steps rather than one: a count of 1 then also proves that drawing stops again, and
        // nothing is left over for the next row.
        EXPECT_EQ(presentedOver(3), c.frames) << c.change;
    }
}
