// Window views on SDL's dummy video driver (set for every test process): one whose renderer
// is made at once and one whose renderer is made on a thread of its own must draw alike.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/Renderer.h"
#include "engine/View.h"

using engine::Size;
using engine::View;

namespace {
// The colour of the frame's centre after clearing it with `color` and showing it.
SDL_Color clearedCentre(View& view, engine::Color3 color) {
    view.renderer().clear(color);
    view.present();
    SDL_Surface* frame = view.readPixels();
    SDL_Color centre{0, 0, 0, 0};
    if (!frame) return centre;
    const auto* row = static_cast<const uint8_t*>(frame->pixels) + (frame->h / 2) * frame->pitch;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[frame->w / 2];
    SDL_GetRGBA(pixel, frame->format, &centre.r, &centre.g, &centre.b, &centre.a);
    SDL_FreeSurface(frame);
    return centre;
}

// Every window view takes SDL's video subsystem once; the test hands it back whole.
class ViewWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        while (SDL_WasInit(SDL_INIT_EVENTS)) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
};
}  // namespace

TEST_F(ViewWindowTest, RendererMadeOnItsOwnThreadDrawsLikeOneMadeAtOnce) {
    struct Case {
        const char* name;
        std::unique_ptr<View> (*open)(const std::string&, int, int, bool);
    };
    const Case cases[] = {{"at once", &View::createWindow}, {"on its own thread", &View::startWindow}};
    const engine::Color3 color{200, 40, 90};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<View> view = c.open("view test", 90, 160, true);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isWindow());
        // The frame has the window's size before the renderer is there, and keeps it.
        EXPECT_EQ(view->frameSize(), Size(90, 160));
        EXPECT_TRUE(view->finishWindow());
        EXPECT_EQ(view->frameSize(), Size(90, 160));
        ASSERT_NE(view->renderer().sdl(), nullptr);
        const SDL_Color centre = clearedCentre(*view, color);
        EXPECT_EQ(centre.r, color.r);
        EXPECT_EQ(centre.g, color.g);
        EXPECT_EQ(centre.b, color.b);
    }
}

TEST_F(ViewWindowTest, ViewClosedBeforeItsRendererWasTakenWaitsForIt) {
    // Closing must not leave the renderer's thread working on a destroyed window.
    std::unique_ptr<View> view = View::startWindow("view test", 90, 160);
    ASSERT_NE(view, nullptr);
    view.reset();
    // The video subsystem is usable afterwards: another window opens and draws.
    std::unique_ptr<View> next = View::startWindow("view test", 90, 160);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(clearedCentre(*next, engine::Color3{10, 220, 30}).g, 220);
}
