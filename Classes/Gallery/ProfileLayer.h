#pragma once
#include <memory>
#include <string>

namespace engine {
class Node;
class Button;
}  // namespace engine

/// The profile viewer: the player's card or a character's card over the main layer, with
/// the route switch and the restarts asked through the yes/no dialog. A plain object owned
/// by the overlay manager; its card is a node (`profileRoot`) on the parent given to
/// showProfile, removed when the card closes. Main thread only.
class ProfileLayer {
public:
    ProfileLayer();
    ~ProfileLayer();
    ProfileLayer(const ProfileLayer&) = delete;
    ProfileLayer& operator=(const ProfileLayer&) = delete;

    /// Builds and shows the player's card (`player`) or character `i`'s card on `parent`.
    void showProfile(engine::Node* parent, bool player, int i);
    /// Whether a card is showing.
    bool isShowing() const { return showing_; }
    /// Removes the card from its parent and clears `showing`.
    void closeProfile();

    /// The close button (tag 0) and a tap on the full picture (tag 1): the first tap on the
    /// picture clears the introduction away, the second returns to the card.
    void closebtnCallback(engine::Button* sender, int tag);
    /// The player card's first button: asks whether to switch the route.
    void switchBtnCallback(engine::Button* sender);
    /// A character card's first button: the full picture of character number `n` with its
    /// introduction.
    void seeProfileBtnCallback(engine::Button* sender, int n);
    /// Share buttons of both cards and of the full picture; a tap while a share is pending is
    /// ignored.
    void tweetBtnCallback(engine::Button* sender);
    /// Asks whether to restart: `target` 0 every conversation, n that of character n.
    void retryBtnCallback(engine::Button* sender, int target);

    /// Escape: closes the full picture, else the card; false when nothing was showing.
    bool goBack();

    /// The play time shown for `seconds` since the first play, "hh:mm"; a negative span
    /// (the clock was set back) shows "00:00".
    static std::string playTimeText(long long seconds);

    /// The card's root while a card is showing (tests), else nullptr.
    engine::Node* profileRoot() const;
    /// The full picture while it is open, else nullptr.
    engine::Node* detailNode() const;

private:
    void setupPlayerRows(engine::Node& root, float nameX, float nameY);
    void setupCharacterRows(engine::Node& root, int i, float nameX, float nameY, float frameWidth);

    bool showing_ = false;
    bool detailOpen_ = false;
    std::weak_ptr<engine::Node> profileRoot_;
    std::weak_ptr<engine::Node> detailNode_;
    std::weak_ptr<engine::Node> detailPanel_;
    std::weak_ptr<engine::Node> detailText_;
    std::weak_ptr<engine::Node> detailShare_;
};
