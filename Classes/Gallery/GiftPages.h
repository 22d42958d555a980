#pragma once
#include <functional>
#include <memory>

#include "engine/Node.h"
#include "engine/ui/PageView.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

/// The gift viewer's illustration pages: a header bar (back, arrow, title, the character's
/// name, share), a footer bar with one dot per page, and a page view holding the first
/// illustration, plus the second once the good ending was reached. It opens on the last page
/// and records the gift as looked at. A tap on an illustration hides or shows both bars.
/// Built by the gift viewer, which it asks to close through `onClose`. Main thread only.
class GiftPages : public engine::Node {
public:
    /// Seconds after a bar toggle during which further taps are ignored.
    static constexpr float kToggleLockSeconds = 0.5f;
    /// How far the bars move off screen when hidden.
    static constexpr float kBarTravel = 185.0f;

    /// The pages of character `i`; `onClose` runs when the back button is tapped.
    static std::shared_ptr<GiftPages> create(int i, std::function<void()> onClose);

    /// Advances the bar toggle timer by `dt` seconds.
    void advance(float dt);

    /// A tap on an illustration: toggles the bars unless the last toggle is too recent.
    void headerBtnCallback(engine::Button* sender);
    /// The page view came to rest: the dots follow the page shown.
    void pageViewCallback(engine::PageView* sender, engine::PageView::Event type);
    /// The share button.
    void tweetBtnCallback(engine::Button* sender);
    /// Turns `delta` pages (arrow keys); false when there is no page that way.
    bool turnPage(int delta);

    int pageCount() const;
    /// The page last turned to (0 until a turn came to rest).
    int pageIndex() const { return pageIndex_; }
    /// Whether the bars are on screen (or moving back onto it).
    bool barsShown() const { return barsShown_; }

private:
    void setupBars(int giftSee);
    void setupPageView(int giftSee);

    int character_ = 0;
    std::function<void()> onClose_;
    float toggleTimer_ = 0.0f;
    int pageIndex_ = 0;
    bool barsShown_ = true;
    // Children of this node, alive exactly as long as it is; the second dot exists only with
    // two pages.
    engine::Node* header_ = nullptr;
    engine::Node* footer_ = nullptr;
    engine::Node* backing_ = nullptr;  // the footer's opaque backing, under the pictures
    engine::PageView* pageView_ = nullptr;
    engine::Sprite* firstDot_ = nullptr;
    engine::Sprite* secondDot_ = nullptr;
};
