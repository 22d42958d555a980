#pragma once
#include <memory>

namespace engine {
class Node;
}

/// The one-time prompt that asks whether the player enjoys the game. Page 0 asks yes or no;
/// a yes leads to page 1 with the store's review button, a no to page 2 with the button that
/// writes to the support desk. Every tap closes the page shown; the close button ends the
/// prompt on any page, and so do Escape and Back. Building a page saves "reviewSee" = 2, so the prompt shows once.
/// Owned by the overlay manager; its node hangs on the main node at z-order 10. Main thread.
class ReviewPrompt {
public:
    /// Tags of the prompt's buttons.
    enum Tag { Yes = 0, No = 1, Review = 2, Mail = 3, Close = 4 };

    /// Builds page `page` (0..2) on `mainNode`; does nothing without one.
    void setupReview(engine::Node* mainNode, int page);
    /// A tap inside the prompt: closes the page shown, then acts by `tag`.
    void reviewNodeCallback(int tag);
    /// Removes the prompt if it is up; false when it was not.
    bool close();
    bool isShowing() const { return !reviewNode_.expired(); }
    /// The page shown (-1 when the prompt is not up).
    int page() const { return isShowing() ? page_ : -1; }

private:
    std::weak_ptr<engine::Node> reviewNode_;
    std::weak_ptr<engine::Node> mainNode_;
    int page_ = -1;
};
