#pragma once
#include <functional>
#include <string>

#include "ScreenTest.h"

class MainScene;
namespace engine {
class Node;
}
class TalkLayer;

namespace vntest {

/// The chat over a running main scene: a first run a few seconds ago, so that character 0's
/// first message is about to arrive, and helpers that move the story on through the real
/// roster, the overlay manager and the chat's own buttons.
class ChatTest : public ScreenTest {
protected:
    /// A first run of `gender` in `language` `secondsAgo` before now; runs the main scene.
    void startPlaying(const std::string& language = "", const std::string& gender = "F", long long secondsAgo = 5);
    /// Moves the clock on `stepSeconds` at a time, three frames each (the roster delivers,
    /// then the chat polls), until `done` holds; false when it never did within `steps` steps.
    static bool advanceUntil(const std::function<bool()>& done, int steps = 120, int stepSeconds = 60);
    /// Until character `i` has a plain question waiting or its conversation ended; entries
    /// that end by themselves, automatic answers and mails (opened in the chat when it shows
    /// `i`, else marked read through the roster) are passed on the way.
    static bool advanceToQuestion(int i);
    /// Opens the chat of `i` through the overlay manager and lets its slide-in finish.
    static TalkLayer& openChat(int i);
    static TalkLayer& chat();
    /// The place (0..2) that offers choice `choice` (0: +20, 1: -30, 2: +10) to `i` now.
    static int placeOf(int i, int choice);
    /// Answers the waiting question of `i` in the open chat with `choice`, through the
    /// message button and the choice panel; false when a tap found no button.
    static bool answerInChat(int i, int choice);
    /// The node named `name` in the open chat (nullptr when none).
    static engine::Node* inChat(const std::string& name);

    MainScene* mainScene = nullptr;
};

}  // namespace vntest
