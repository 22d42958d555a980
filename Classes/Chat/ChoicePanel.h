#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

/// The panel that rises in the chat's footer while a question waits: a backing that keeps
/// taps from reaching the wallpaper and the three offered choices in the conversation's
/// shuffled order. Main thread only.
class ChoicePanel {
public:
    /// Builds the panel for `character`; a tap on the choice at place p calls `onChoice(p)`.
    /// The buttons are named "choice0".."choice2".
    static std::shared_ptr<engine::Node> build(int character, float centerX, const std::string& imagePrefix,
                                               std::function<void(int place)> onChoice);
    /// Height of the panel's backing (the space the message view leaves it).
    static constexpr float kPanelHeight = 440.0f;
};
