#pragma once
#include <cstdint>

#include "engine/Geometry.h"

/// Build modes of the game.
enum class GameMode : int32_t {
    Cheat = 0,
    Debug = 1,
    DebugCheat = 2,
    Hint = 3,
    Release = 4,
};

/// The application-wide controller: build mode and screen metrics. This is the small core
/// the start-up needs; the full controller (services, share defaults, idle score) extends it.
/// Main thread only.
class Game {
public:
    /// Design resolution (640 x 960).
    static engine::Size SCREEN_BASE_SIZE;
    /// Visible origin plus half the visible size.
    static engine::Vec2 SCREEN_CENTER;
    /// Visible origin plus the visible size (the top-right corner of the visible area).
    static engine::Vec2 SCREEN_SIZE;
    /// The view's frame size in pixels.
    static engine::Size SCREEN_GL_SIZE;

    /// The controller; the first call creates it and records the screen metrics.
    static Game* getInstance();
    /// Releases the controller (the next getInstance makes a new one).
    static void destroyInstance();

    /// Sets the build mode and logs "Game mode set to <name>".
    void setMode(GameMode mode);
    GameMode getMode() const { return mode_; }
    /// True in Debug and Debug & Cheat.
    bool isDebugMode() const;

private:
    Game();
    GameMode mode_ = static_cast<GameMode>(5);
};
