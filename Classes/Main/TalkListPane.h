#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "Main/ListScroll.h"
#include "Story/StoryConstants.h"
#include "engine/Node.h"

/// The Talk tab's pane: a scroll view of 118-point slots, the characters whose
/// conversations have started newest first, with an empty slot in every four and the video
/// box on top while a rewarded video is offered. A row shows the icon, the name, the last
/// message and the unread count; a tap opens the chat. Built whole by the main layer on
/// every change. Main thread only.
class TalkListPane : public engine::Node {
public:
    struct Setup {
        std::array<std::string, CAST_SIZE> talkNames;
        bool videoOffered = false;
        float statusBarInset = 0.0f;
        std::function<void(int character)> openTalk;  ///< a character row was tapped
        std::function<void()> offerVideo;             ///< the video box was tapped
    };

    static std::shared_ptr<TalkListPane> create(Setup setup);

    /// Whether any character is listed (no unlocked character leaves the pane empty).
    bool hasRows() const { return hasRows_; }
    /// The sum of the listed characters' unread counts (the Talk tab's badge).
    int unreadTotal() const { return unreadTotal_; }
    const ListScroll& scroll() const { return scroll_; }

private:
    void build();
    void addCharacterRow(int character, int position, float innerHeight);
    void addReservedRow(int position, float innerHeight);
    void addVideoBox(float innerHeight);

    Setup setup_;
    ListScroll scroll_;
    bool hasRows_ = false;
    int unreadTotal_ = 0;
};
