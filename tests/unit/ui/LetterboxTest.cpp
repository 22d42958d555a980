#include <gtest/gtest.h>

#include <SDL.h>

#include "UiTestSupport.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/View.h"

namespace {

using engine::Color3;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// The colour of output pixel (x, y) (origin top-left) as last drawn.
Color3 outputPixel(engine::View& view, int x, int y) {
    Uint32 argb = 0;
    const SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(view.renderer().sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0);
    return Color3(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb));
}

class LetterboxTest : public vntest::UiTest {};

// A resized output shows the whole 640 x 960 frame as large as it fits, centred, with bars in
// the clear colour; the mouse maps through the box, and captures keep the frame's size.
TEST_F(LetterboxTest, ResizedOutputShowsTheWholeFrameCentredWithBars) {
    engine::View& view = *engine::Director::instance().view();
    // White beyond the screen on every side: none of it may reach the bars.
    auto white = engine::Sprite::create(makeImage("white.png", 1, 1, {255, 255, 255}));
    white->setAnchor({0, 0});
    white->setScale(4000);
    white->setPosition(-2000, -2000);
    scene->addChild(white);

    struct Case {
        int width, height;
        Rect box;
        Vec2 inBar;
    };
    const Case cases[] = {
        {1280, 960, Rect(320, 0, 640, 960), Vec2(100, 480)},
        {640, 1920, Rect(0, 480, 640, 960), Vec2(320, 1800)},
        {1000, 1000, Rect(166, 0, 667, 1000), Vec2(990, 500)},
        {320, 480, Rect(0, 0, 320, 480), Vec2(-1, -1)},  // smaller, same shape: no bars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ASSERT_TRUE(view.fitToOutput(c.width, c.height));
        EXPECT_EQ(view.letterbox(), c.box);
        EXPECT_EQ(view.frameSize(), Size(640, 960));  // the game's layout is untouched
        engine::Director::instance().drawFrame();
        const Vec2 centre(c.box.midX(), c.box.midY());
        EXPECT_EQ(outputPixel(view, static_cast<int>(centre.x), static_cast<int>(centre.y)), Color3(255, 255, 255));
        if (c.inBar.x >= 0) {
            EXPECT_EQ(outputPixel(view, static_cast<int>(c.inBar.x), static_cast<int>(c.inBar.y)), Color3(0, 0, 0));
        }
        // The box's corners are the frame's corners; its centre is the frame's centre.
        const Vec2 topLeft = view.outputToFrame(c.box.origin);
        const Vec2 bottomRight = view.outputToFrame(Vec2(c.box.maxX(), c.box.maxY()));
        EXPECT_NEAR(topLeft.x, 0.0f, 1.0f);
        EXPECT_NEAR(topLeft.y, 0.0f, 1.0f);
        EXPECT_NEAR(bottomRight.x, 640.0f, 1.5f);
        EXPECT_NEAR(bottomRight.y, 960.0f, 1.5f);
        const Vec2 design = view.frameToDesign(view.outputToFrame(centre));
        EXPECT_NEAR(design.x, 320.0f, 1.5f);
        EXPECT_NEAR(design.y, 480.0f, 1.5f);
        SDL_Surface* capture = view.readPixels();
        ASSERT_NE(capture, nullptr);
        EXPECT_EQ(capture->w, 640);
        EXPECT_EQ(capture->h, 960);
        SDL_FreeSurface(capture);
    }
    EXPECT_FALSE(view.fitToOutput(0, 100));
}

}  // namespace
