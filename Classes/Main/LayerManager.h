#pragma once
#include <memory>

namespace engine {
class Node;
}
class TalkLayer;
class GiftLayer;
class ProfileLayer;
class ReviewPrompt;

/// The overlay manager: the chat view, the gift viewer and the profile viewer that open over
/// the main layer, the character whose chat was opened last, and the one-time review prompt.
/// It makes the overlays once and hangs the chat view and the gift viewer on the main node.
/// The main node is held weakly: once the main scene is gone the manager reads it as empty
/// and does nothing. A lazily created singleton; main thread only.
class LayerManager {
public:
    static LayerManager* getInstance();
    /// Drops the overlays, the main node and every state (tests, like the other singletons).
    static void resetForTests();

    /// The node the overlays hang on (the main scene's layer); the chat view and the gift
    /// viewer move to it from any previous main node, at z-order 5. `node` must be held by a
    /// std::shared_ptr (every node is).
    void setMainNode(engine::Node* node);
    /// The main node, or nullptr once it was freed.
    engine::Node* getMainNode() const;

    /// Opens the chat of character `i` with its slide-in; ignored while a slide-in runs.
    void showTalkLayer(int i);
    /// Opens the gift viewer of `i` (fresh: the gift was just earned, so the ending story
    /// plays); ignored while the viewer is open.
    void showGiftLayer(int i, bool fresh);
    /// Opens a profile card (the player's own when `player`), unless one is showing or
    /// there is no main node.
    void showProfileLayer(bool player, int i);
    /// Whether the chat view is visible.
    bool isTalkLayer() const;
    /// The chat header's heart animation for a +30 reward, played only while the chat is
    /// open, built and showing `rewardedCharacter`.
    void motionRewardAni(int rewardedCharacter);
    /// Per-frame work: the gift viewer's and chat view's steps, the profile the chat asked
    /// for, the review prompt when "reviewSee" is 1.
    void process(float dt);

    /// The character index (0..12) of the chat opened last.
    int currentCharacter() const { return currentCharacter_; }

    TalkLayer* talkLayer() const;
    GiftLayer* giftLayer() const;
    ProfileLayer* profileLayer() const;
    /// The review prompt (shown by process when "reviewSee" is 1).
    ReviewPrompt* reviewPrompt() const;

private:
    LayerManager();
    ~LayerManager();

    struct State;
    std::unique_ptr<State> state_;
    int currentCharacter_ = 0;
};
