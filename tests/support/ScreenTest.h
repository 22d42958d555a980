#pragma once
#include <memory>
#include <string>

#include "ScreenHost.h"
#include "TestEnvironment.h"

class GameSession;
class MainScene;

namespace vntest {

/// The environment of every screen test: a 640 x 960 offscreen director with the game's
/// design resolution and screen metrics, the "artworks" search path, the five sprite sheets
/// the splash loads, the screen host installed and a game session of the test's own (the
/// active one, as the application's is in the game), over EngineTest's fresh process state
/// (singletons, caches, store, clock).
class ScreenTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Replaces the view by an offscreen frame of `width` x `height` pixels with the game's
    /// policy for that shape and records the screen metrics as the controller does
    /// (640 x 960 phone, 768 x 1024 tablet).
    static void useFrame(int width, int height);
    /// Drops the game's singletons so the next use builds them afresh from the store
    /// (vntest::resetGameSingletons).
    static void resetGameSingletons();
    /// Saves what a finished first run leaves: "isFirstTime" false, "gender", "myname",
    /// "SelectLanguage", "startDate" and "FirstPlayTime_<gender>" = `firstPlay` (epoch
    /// seconds); then rebuilds the singletons so the roster reads them.
    static void saveFinishedFirstRun(const std::string& gender, const std::string& name,
                                     const std::string& language, long long firstPlay);
    /// Runs a new main scene (as the splash does for a returning player) and steps one frame.
    /// Returns the scene's layer, or nullptr.
    static MainScene* runMainScene();
    /// Runs frames of 1/60 s for `seconds`.
    static void runFor(float seconds);
    /// Writes a PNG of the current frame to the build folder's captures/ as `name` (".png"
    /// added) and checks it against its reviewed reference (vntest::captureAndCompare);
    /// returns the path written, or "" when it failed.
    static std::string captureTo(const std::string& name);

    ScreenHost host;
    std::shared_ptr<GameSession> session;
};

}  // namespace vntest
