#pragma once
#include <memory>

#include "engine/Key.h"
#include "engine/Layer.h"

namespace engine {
class Button;
}
class EndingStory;
class GiftPages;

/// The gift viewer: a character's gift illustrations, or, when the gift was just earned, the
/// ending story first. One instance, made by the overlay manager and hung on the main node;
/// hidden while closed. A full-screen blocker keeps touches from what lies below.
/// Main thread only.
class GiftLayer : public engine::Layer {
public:
    static std::shared_ptr<GiftLayer> create();

    /// Creation hook: the viewer starts hidden and empty.
    bool init() override;
    /// Opens the viewer on character `i`: the ending story when `fresh`, else the gift pages.
    void init(int i, bool fresh);
    /// Advances the bar toggle and the story reveal timers; `dt` seconds elapsed.
    void process(float dt);

    /// Closes the viewer (the back button; the story's end). A story closed this way still
    /// asks for the review prompt once.
    void closeBtnCallback(engine::Button* sender);
    /// Removes the content and hides the viewer.
    void popOutLayer();

    /// Escape: closes the gift pages; in the story, skips to its end, then finishes it.
    /// False when the viewer is closed.
    bool goBack();
    /// Arrow keys: turns the gift pages by `delta`; false when nothing turned.
    bool turnPage(int delta);
    /// A key while the viewer is open: Escape and Back as goBack, the left and right arrows
    /// turn the pages, Enter taps the story. The viewer covers the screen, so it takes every
    /// key while it is open.
    bool handleKey(engine::Key key);

    /// Character index shown (0..12).
    int character() const { return character_; }
    /// The content shown, or nullptr (the other one is always nullptr).
    GiftPages* giftPages() const { return pages_.get(); }
    EndingStory* story() const { return story_.get(); }

private:
    int character_ = 0;
    // The shown content is also a child of this layer; popOutLayer drops both.
    std::shared_ptr<GiftPages> pages_;
    std::shared_ptr<EndingStory> story_;
};
