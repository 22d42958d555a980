#include "GameFrame.h"

#include "App/GameApplication.h"
#include "Game.h"
#include "engine/Director.h"
#include "engine/View.h"

namespace vntest {

bool useGameFrame(int width, int height) {
    engine::Director& director = engine::Director::instance();
    if (!director.useOffscreenView(width, height)) return false;
    director.view()->setDesignResolution({GameApplication::kDesignWidth, GameApplication::kDesignHeight},
                                         GameApplication::policyFor(director.frameSize()));
    Game::SCREEN_BASE_SIZE = director.view()->designResolution();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();
    Game::SCREEN_CENTER = origin + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f);
    Game::SCREEN_SIZE = origin + visible.asVec2();
    Game::SCREEN_GL_SIZE = director.frameSize();
    return true;
}

}  // namespace vntest
