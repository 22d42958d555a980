#include "UiTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Director.h"
#include "engine/View.h"

namespace vntest {

void UiTest::SetUp() {
    EngineTest::SetUp();
    auto& director = engine::Director::instance();
    director.resetForTests();
    ASSERT_TRUE(director.useOffscreenView(640, 960));
    director.view()->setDesignResolution({640, 960}, engine::ResolutionPolicy::FixedWidth);
    scene = engine::Scene::create();
    director.runWithScene(scene);
    director.step(0.0f);
}

void UiTest::TearDown() {
    scene.reset();
    engine::Director::instance().resetForTests();
    EngineTest::TearDown();
}

std::string UiTest::makeImage(const std::string& name, int width, int height, engine::Color3 color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255));
    const std::string path = writableDir() + name;
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

engine::Color3 UiTest::pixelAt(engine::Vec2 at) {
    auto& director = engine::Director::instance();
    director.drawFrame();
    SDL_Surface* frame = director.view()->readPixels();
    if (!frame) return {};
    const engine::Vec2 p = director.view()->designToFrame(at);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    engine::Color3 out;
    if (x >= 0 && y >= 0 && x < frame->w && y < frame->h) {
        const Uint32 pixel = static_cast<const Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(pixel, frame->format, &r, &g, &b);
        out = {r, g, b};
    }
    SDL_FreeSurface(frame);
    return out;
}

}  // namespace vntest
