#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine {

/// Horizontal pages of the view's size, one shown at a time; a swipe turns to the next or
/// previous page. Page i sits i view widths to the right of page 0. A swipe that starts on a
/// widget inside a page (a button) takes the touch from it once the finger moved a few
/// points sideways. Main thread only.
class PageView : public Layout {
public:
    enum class Event {
        Turning = 0,  ///< a swipe or turn came to rest on a page (it may be the same page)
    };
    using EventListener = std::function<void(PageView* sender, Event event)>;

    /// Sideways travel (points) before a press inside becomes a swipe.
    static constexpr float kDragThreshold = 8.0f;
    /// Seconds a turn takes to settle.
    static constexpr float kTurnSeconds = 0.2f;

    static std::shared_ptr<PageView> create();

    PageView();
    bool init() override;

    /// The view's size; every page is given this size.
    void setContentSize(Size size) override;

    /// Inserts `page` before index `index` (at the end when index is past it).
    void insertPage(const std::shared_ptr<Layout>& page, int index);
    void addPage(const std::shared_ptr<Layout>& page) { insertPage(page, static_cast<int>(pages_.size())); }
    void removeAllPages();
    int pageCount() const { return static_cast<int>(pages_.size()); }
    Layout* page(int index) const;

    /// The page shown (or being settled on); 0 without pages.
    int currentPageIndex() const { return current_; }
    /// Shows page `index` at once (clamped to the pages); no event.
    void setCurrentPageIndex(int index);
    /// Turns to page `index` with the settling motion; the event fires when it comes to rest.
    void scrollToPage(int index);

    /// Replaces the event listener (empty to remove it).
    void setEventListener(EventListener listener) { onEvent_ = std::move(listener); }

    /// Each wheel notch over the view turns one page: towards the player (negative notches)
    /// to the next, away from the player to the previous, stopping at the first and last.
    bool handleWheel(Vec2 location, int notches) override;

    void update(float dt) override;

protected:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void interceptTouch(TouchPhase phase, const Touch& touch, Widget* source) override;

private:
    void layoutPages();
    void startTracking(const Touch& touch, Widget* source);
    void track(const Touch& touch);
    void release(const Touch& touch);

    std::vector<std::shared_ptr<Layout>> pages_;
    int current_ = 0;
    float offset_ = 0.0f;  // how far the strip of pages is moved left, points
    EventListener onEvent_;

    bool tracking_ = false;
    bool dragging_ = false;
    int touchId_ = -1;
    std::weak_ptr<Node> source_;
    float lastX_ = 0.0f;

    bool settling_ = false;
    float settleFrom_ = 0.0f;
    float settleTime_ = 0.0f;
};

using PageViewPtr = std::shared_ptr<PageView>;

}  // namespace engine
