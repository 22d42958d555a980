#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "Main/ListScroll.h"
#include "Story/StoryConstants.h"
#include "engine/Node.h"

/// The Friends tab's pane: the player's own profile row under the "profile" band, the
/// count of characters met, and a scroll view with one 90-point row per character whose
/// conversation has started, in character order. A tap opens the profile card (the
/// player's own for the top row). Built whole by the main layer. Main thread only.
class FriendListPane : public engine::Node {
public:
    struct Setup {
        std::array<std::string, CAST_SIZE> talkNames;
        float statusBarInset = 0.0f;
        /// A row was tapped: the player's own row (true, −1) or character `i`'s (false, i).
        std::function<void(bool player, int i)> openProfile;
    };

    static std::shared_ptr<FriendListPane> create(Setup setup);

    /// How many character rows the list holds.
    int rowCount() const { return rows_; }
    const ListScroll& scroll() const { return scroll_; }

private:
    void build();
    void addCharacterRow(int character, int row, float innerHeight);

    Setup setup_;
    ListScroll scroll_;
    int rows_ = 0;
};
