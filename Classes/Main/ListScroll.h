#pragma once
#include <memory>
#include <vector>

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

/// What the friend and talk lists share about their scroll view: the scroll position a
/// rebuild should keep and whether a finger is on the list (a rebuild would drop the row
/// under it). Rows are held weakly. Main thread only.
class ListScroll {
public:
    void setView(const std::shared_ptr<engine::ScrollView>& view) { view_ = view; }
    void addRow(const std::shared_ptr<engine::Button>& row) { rows_.push_back(row); }
    engine::ScrollView* view() const { return view_.lock().get(); }

    /// How far the list is scrolled down from its top end (0 at the top).
    float offsetFromTop() const;
    /// Scrolls to `offset` below the top end, clamped to the list's length.
    void scrollToOffset(float offset) const;
    /// Whether the list is dragged or gliding, or a row is held down.
    bool isTouchInProgress() const;

    /// Seconds a list holds still after the pointer last moved over it or touched it.
    static constexpr float kHoldSeconds = 1.5f;
    /// Whether a rebuild that would move the rows should wait: a touch in progress, a mouse
    /// hovering over the list, or a pointer movement or touch on it less than kHoldSeconds
    /// ago; so a row the player is looking at or reaching for stays where it is.
    bool shouldHoldStill() const;

private:
    std::weak_ptr<engine::ScrollView> view_;
    std::vector<std::weak_ptr<engine::Button>> rows_;
};
