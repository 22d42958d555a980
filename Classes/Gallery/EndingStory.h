#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

/// The ending story that plays over the second illustration right after a good ending: its
/// pages appear letter by letter on a translucent panel; a tap completes the page being
/// revealed, the next tap turns to the next page; after the last page "-HAPPY END-" shows,
/// and the tap after that asks once for the review prompt ("reviewSee" 0 -> 1) and closes
/// through `onClose`. Built by the gift viewer. Main thread only.
class EndingStory : public engine::Node {
public:
    /// Fade-in time of one letter and delay between two letters, seconds.
    static constexpr float kRevealStep = 0.05f;

    /// The story of character `i`; `onClose` runs when it has ended.
    static std::shared_ptr<EndingStory> create(int i, std::function<void()> onClose);

    /// Advances the reveal timer by `dt` seconds.
    void advance(float dt);
    /// A tap anywhere on the story.
    void storyBtnCallback(engine::Button* sender);
    /// Escape: a story still running jumps to "-HAPPY END-"; an ended one finishes as a tap
    /// would (review request, close).
    void skipToEnd();

    /// The page texts, the player's name already in place.
    const std::vector<std::string>& pages() const { return pages_; }
    /// Index of the page on screen; one past the last page once "-HAPPY END-" shows.
    int pageIndex() const { return pageIndex_; }
    int lastPage() const { return static_cast<int>(pages_.size()) - 1; }
    /// Seconds the current page's reveal takes, and how much of it has passed.
    float revealLength() const { return revealLength_; }
    float revealElapsed() const { return revealElapsed_; }
    /// Whether "-HAPPY END-" is showing.
    bool hasEnded() const { return pageIndex_ > lastPage() && pages_.size() > 0; }

private:
    void setupStory(int i);
    void revealLetters();
    void completeReveal();
    void showHappyEnd();
    void finish();

    std::function<void()> onClose_;
    std::vector<std::string> pages_;
    int pageIndex_ = 0;
    float revealLength_ = 0.0f;
    float revealElapsed_ = 0.0f;
    bool finished_ = false;
    // Children of this node, alive exactly as long as it is.
    engine::Sprite* panel_ = nullptr;
    engine::Label* label_ = nullptr;
};
