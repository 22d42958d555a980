// Windows on a real X display without direct rendering (the virtual display CTest starts
// with xvfb-run): they draw with SDL's software renderer into the display's memory, and what
// was presented stays there, so a frame may redraw one region alone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/Renderer.h"
#include "engine/View.h"

using engine::View;

namespace {
uint32_t pixelAt(SDL_Surface* frame, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

class ViewOnADisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
            GTEST_SKIP() << "needs an X display (SDL_VIDEODRIVER=x11 under xvfb-run)";
    }
    void TearDown() override {
        while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        while (SDL_WasInit(SDL_INIT_EVENTS)) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
};
}  // namespace

TEST_F(ViewOnADisplayTest, AWindowDrawsInSoftwareAndARegionFrameLeavesTheRestAsPresented) {
    struct Case {
        const char* name;
        std::unique_ptr<View> (*open)(const std::string&, int, int, bool);
    };
    const Case cases[] = {{"at once", &View::createWindow}, {"on its own thread", &View::startWindow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<View> view = c.open("display test", 90, 160, true);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->finishWindow());
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(view->renderer().sdl(), &info), 0);
        EXPECT_STREQ(info.name, "software");
        EXPECT_TRUE(view->keepsFrameBetweenPresents());

        engine::Renderer& renderer = view->renderer();
        renderer.clear(engine::Color3{200, 40, 90});
        view->present();
        // A frame of the lower-left quarter alone (design space, y up), in another colour.
        renderer.beginRegion(engine::Rect(0, 0, 45, 80), engine::Color3{10, 220, 30});
        renderer.popClip();
        view->present();

        SDL_Surface* frame = view->readPixels();
        ASSERT_NE(frame, nullptr);
        SDL_Color inside{}, outside{};
        SDL_GetRGB(pixelAt(frame, 20, 140), frame->format, &inside.r, &inside.g, &inside.b);
        SDL_GetRGB(pixelAt(frame, 70, 20), frame->format, &outside.r, &outside.g, &outside.b);
        SDL_FreeSurface(frame);
        EXPECT_EQ(inside.g, 220);
        EXPECT_EQ(outside.r, 200);
        EXPECT_EQ(outside.g, 40);
    }
}
