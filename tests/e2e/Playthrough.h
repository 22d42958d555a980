#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include "ScreenTest.h"
#include "rapidjson/document.h"

class GameApplication;
namespace engine {
class Button;
class Node;
}  // namespace engine

namespace vntest {

/// The environment of the scripted playthrough: processes of the whole game launched over
/// one saved game (the real start-up, store, documents and recording host), driven only by
/// touches, keys and the clock, with every screen visited captured for the contact sheet.
/// What the player should see is read straight from the language documents, never from
/// the game's own lookups. Main thread only.
class Playthrough : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts a process of the game over the saved data as it stands (the first one over an
    /// empty store): director, controller, singletons and caches start anew, the store is
    /// read back from its file, and the launch runs the splash. `leaves` counts the back
    /// keys that asked the host to leave the game.
    void launchProcess();
    /// The game's application object of the running process.
    GameApplication& app() { return *app_; }

    /// Runs frames for `seconds` of frame time at 20 frames a second, the clock moving on
    /// with them second by second.
    static void play(float seconds);
    /// Moves the clock on by `seconds` as a player waits with the game open: in steps of at
    /// most ten minutes, each followed by a few frames.
    static void waitOnClock(long long seconds);

    /// How many frames a screen left alone for `seconds` (after `settle` seconds to finish
    /// its entrance) presents; a static screen presents none.
    static unsigned long framesPresentedWhileIdle(float settle = 2.0f, float seconds = 2.0f);

    /// With VN_IDLE_REPORT set, runs the screen as the desktop host does (frames of 1/60 s
    /// in real time, nothing touched) for three seconds and prints the process's CPU time
    /// as a share of one core, with the frames presented. A measurement, not a check: the
    /// suite runs it only when asked.
    static void idleReport(const std::string& screen);

    /// Writes the current screen as "NN-label.png" into this scenario's capture folder.
    void shot(const std::string& label);
    /// Draws the contact sheet of every scenario's captures into the build folder.
    static std::string writeContactSheet();

    /// The first button (depth first, visible) under the running scene whose normal image is `image`.
    static engine::Button* button(const std::string& image);
    /// The running scene's node named `name` (visible ones only).
    static engine::Node* named(const std::string& name);
    /// The string at `path` inside member `key` of the loaded document (numbers index arrays).
    std::string doc(const std::string& key, std::initializer_list<int> path = {}) const;
    /// Loads the language document `file` for doc().
    void useDocument(const std::string& file);
    static std::string saved(const std::string& key);

    int leaves = 0;
    std::string scenario = "scenario";

private:
    std::unique_ptr<GameApplication> app_;
    rapidjson::Document document_;
    int shots_ = 0;
};

}  // namespace vntest
