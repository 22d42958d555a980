#include "Game.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/View.h"

engine::Size Game::SCREEN_BASE_SIZE;
engine::Vec2 Game::SCREEN_CENTER;
engine::Vec2 Game::SCREEN_SIZE;
engine::Size Game::SCREEN_GL_SIZE;

namespace {
Game* gInstance = nullptr;

const char* modeName(GameMode mode) {
    switch (mode) {
        case GameMode::Cheat: return "Cheat";
        case GameMode::Debug: return "Debug";
        case GameMode::DebugCheat: return "Debug & Cheat";
        case GameMode::Hint: return "Hint";
        case GameMode::Release: return "Release";
    }
    return "Unknown";
}
}  // namespace

Game* Game::getInstance() {
    if (!gInstance) gInstance = new Game();
    return gInstance;
}

void Game::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

Game::Game() {
    const engine::Director& director = engine::Director::instance();
    const engine::View* view = director.view();
    SCREEN_BASE_SIZE = view ? view->designResolution() : engine::Size(640, 960);
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();
    SCREEN_CENTER = origin + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f);
    SCREEN_SIZE = origin + visible.asVec2();
    SCREEN_GL_SIZE = director.frameSize();
}

void Game::setMode(GameMode mode) {
    mode_ = mode;
    engine::Log::print("Game mode set to %s", modeName(mode));
}

bool Game::isDebugMode() const { return mode_ == GameMode::Debug || mode_ == GameMode::DebugCheat; }
