#pragma once
#include <functional>
#include <string>


namespace engine {
class Node;
}

/// What the chat's entry builders draw into: the node of one row of the message view's inner
/// container, drawn downwards from that row node's origin by a running offset (a node at
/// offset o sits at y = -o in `parent`), the character shown, the texts every entry shares
/// and the taps the entries report back to the chat view. Made by the chat view for one
/// build; main thread only.
struct ChatCanvas {
    engine::Node* parent = nullptr;
    float width = 0.0f;
    float centerX = 0.0f;

    int character = 0;
    std::string castCode;
    int routeIndex = 0;
    /// The character's short name, shown above its messages.
    std::string talkName;
    /// The localized image folder ("sh/", "zh/" or "").
    std::string imagePrefix;
    /// The body font of the chat's texts.
    std::string font;

    std::function<void()> onIcon;
    std::function<void(int mailNumber)> onMail;
    std::function<void()> onEnd;
    std::function<void()> onVideo;

    /// The y coordinate of offset `offset`.
    float yAt(float offset) const { return -offset; }
};
