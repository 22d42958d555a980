/*
 * Gives the UI tests a scene drawn offscreen and ways to read its pixels back. SetUp() starts the
 * engine, then the view, then the scene, and TearDown() drops the scene before the engine. Reading
 * goes in two steps: grabFrame() draws and stores a frame, and colourAt() and anyLit() look into
 * that stored copy, so after a change a new grab is needed. pixelAt() does both at once.
 */
#include "UiTestSupport.h"

#include <SDL.h>

#include "PngFiles.h"
#include "engine/Director.h"
#include "engine/View.h"

namespace vntest {

void UiTest::SetUp() {
    EngineTest::SetUp();
    auto& director = engine::Director::instance();
    ASSERT_TRUE(director.useOffscreenView(640, 960));
    director.view()->setDesignResolution({640, 960}, engine::ResolutionPolicy::FixedWidth);
    scene = engine::Scene::create();
    director.runWithScene(scene);
    director.step(0.0f);
}

void UiTest::TearDown() {
    scene.reset();
    EngineTest::TearDown();
}

std::string UiTest::makeImage(const std::string& name, int width, int height, engine::Color3 color) {
    const std::string path = writableDir() + name;
    const bool written = writeSolidPng(path, width, height, color.r, color.g, color.b);
    EXPECT_TRUE(written) << "could not write " << path << ": " << SDL_GetError();
    return written ? path : std::string();
}

engine::Color3 UiTest::pixelAt(engine::Vec2 at) {
    grabFrame();
    return colourAt(at);
}

void UiTest::grabFrame() {
    auto& director = engine::Director::instance();
    director.drawFrame();
    SDL_Surface* frame = director.view()->readPixels();
    // The frame owns its surface through the deleter, so the next grab or the end of the test
    // frees it.
    frame_ = frame ? std::shared_ptr<void>(frame, [](void* f) { SDL_FreeSurface(static_cast<SDL_Surface*>(f)); })
                   : nullptr;
}

engine::Color3 UiTest::colourAt(engine::Vec2 at) const {
    const auto* frame = static_cast<const SDL_Surface*>(frame_.get());
    if (!frame) return {};
    const engine::Vec2 p = engine::Director::instance().view()->designToFrame(at);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= frame->w || y >= frame->h) return {};
    // Pitch is in bytes and may exceed the row's width; divided by 4 it steps through rows of
    // 32-bit pixels.
    const Uint32 pixel = static_cast<const Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x];
    Uint8 r, g, b;
    SDL_GetRGB(pixel, frame->format, &r, &g, &b);
    return {r, g, b};
}

bool UiTest::anyLit(const engine::Rect& area) const {
    for (float x = area.minX(); x < area.maxX(); x += 1.0f)
        for (float y = area.minY(); y < area.maxY(); y += 1.0f)
            if (!(colourAt({x, y}) == engine::Color3(0, 0, 0))) return true;
    return false;
}

}  // namespace vntest
