/*
 * Shows a horizontal strip of pages through a clipped window. offset_ says how far the strip is
 * shifted and layoutPages() turns it into page positions, so code that changes offset_ for
 * existing pages calls it next. Touches arrive either directly (onTouch...) or through
 * interceptTouch() from a widget inside, and both ways feed startTracking(), track() and
 * release(). release() picks a page and hands over to scrollToPage(), whose motion update() plays
 * frame by frame.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Share of the page width a swipe must cover to turn the page.
constexpr float kTurnShare = 0.2f;
}  // namespace

std::shared_ptr<PageView> PageView::create() { return makeNode<PageView>(); }

PageView::PageView() = default;

bool PageView::init() {
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void PageView::setContentSize(Size size) {
    Layout::setContentSize(size);
    for (const auto& page : pages_) page->setContentSize(size);
    // Page positions depend on the width, so the offset is recomputed to keep the current page in
    // view.
    offset_ = current_ * size.width;
    layoutPages();
}

void PageView::insertPage(const std::shared_ptr<Layout>& page, int index) {
    // A null page, or one that already has a parent, is ignored.
    if (!page || page->parent()) return;
    index = std::max(0, std::min(index, pageCount()));
    page->setContentSize(contentSize());
    // With the anchor at the lower-left corner, layoutPages() can use plain multiples of the
    // width.
    page->setAnchor({0.0f, 0.0f});
    pages_.insert(pages_.begin() + index, page);
    Node::addChild(page, 0);
    layoutPages();
}

void PageView::removeAllPages() {
    for (const auto& page : pages_) Node::removeChild(page.get(), true);
    pages_.clear();
    current_ = 0;
    offset_ = 0.0f;
    settling_ = false;
}

Layout* PageView::page(int index) const {
    return index >= 0 && index < pageCount() ? pages_[static_cast<size_t>(index)].get() : nullptr;
}

void PageView::layoutPages() {
    const float width = contentSize().width;
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->setPosition(static_cast<float>(i) * width - offset_, 0.0f);
}

void PageView::setCurrentPageIndex(int index) {
    if (pages_.empty()) return;
    current_ = std::max(0, std::min(index, pageCount() - 1));
    // Ends a running turn, which would otherwise move the strip away again on the next update().
    settling_ = false;
    offset_ = current_ * contentSize().width;
    layoutPages();
}

void PageView::scrollToPage(int index) {
    if (pages_.empty()) return;
    // current_ names the target at once while offset_ catches up in update(). Starting from the
    // present offset lets a new turn take over from an unfinished one without a jump.
    current_ = std::max(0, std::min(index, pageCount() - 1));
    settling_ = true;
    settleFrom_ = offset_;
    settleTime_ = 0.0f;
}

bool PageView::handleWheel(Vec2 location, int notches) {
    if (!isEnabled() || !isTouchEnabled() || tracking_ || pages_.empty() || notches == 0 || !hitTest(location))
        return false;
    // Clamped by scrollToPage(); a notch at the first or last page still counts as handled.
    scrollToPage(current_ - notches);
    return true;
}

void PageView::update(float dt) {
    if (!settling_) return;
    settleTime_ += dt;
    const float t = std::min(1.0f, settleTime_ / kTurnSeconds);
    // Quadratic ease-out: halfway through the time 0.75 of the way is done, so a turn from 0 to
    // 400 stands at 300 after 0.1 s.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const float target = current_ * contentSize().width;
    offset_ = settleFrom_ + (target - settleFrom_) * eased;
    layoutPages();
    if (t < 1.0f) return;
    settling_ = false;
    if (onEvent_) {
        auto keepAlive = shared_from_this();
        // settling_ is already off and the listener is a copy, so the callback may start another
        // turn or replace the listener.
        EventListener listener = onEvent_;
        listener(this, Event::Turning);
    }
}

void PageView::startTracking(const Touch& touch, Widget* source) {
    tracking_ = true;
    dragging_ = false;
    touchId_ = touch.id;
    source_ = source ? source->shared_from_this() : std::shared_ptr<Node>();
    lastX_ = touch.location.x;
}

void PageView::track(const Touch& touch) {
    if (!tracking_ || touch.id != touchId_) return;
    if (!dragging_) {
        // Until the threshold is crossed nothing moves, and a turn in progress keeps settling
        // under a mere press.
        if (std::fabs(touch.location.x - touch.startLocation.x) <= kDragThreshold) return;
        dragging_ = true;
        settling_ = false;
        const float sign = touch.location.x > touch.startLocation.x ? 1.0f : -1.0f;
        // Counts movement from the threshold, not from the press, to avoid a jump: pressed at 100
        // and now at 88, lastX_ becomes 92 and the strip moves 4 points, not 12.
        lastX_ = touch.startLocation.x + sign * kDragThreshold;
        // The widget is held weakly, as it may be gone by the time the drag begins.
        if (auto source = source_.lock()) takeTouchFrom(static_cast<Widget*>(source.get()));
    }
    float next = offset_ - (touch.location.x - lastX_);
    const float last = std::max(0, pageCount() - 1) * contentSize().width;
    if (next < 0.0f || next > last) next = offset_ - (touch.location.x - lastX_) * 0.5f;  // resistance past the ends
    offset_ = next;
    lastX_ = touch.location.x;
    layoutPages();
}

void PageView::release(const Touch& touch) {
    if (!tracking_ || touch.id != touchId_) return;
    tracking_ = false;
    source_.reset();
    if (!dragging_) return;
    dragging_ = false;
    const float width = contentSize().width;
    // Measured from the current page, so a swipe turns one page at most. At width 400 the limit is
    // 80: moving 100 turns, moving 60 settles back. Past the first or last page scrollToPage()
    // clamps the target.
    const float moved = offset_ - current_ * width;
    int target = current_;
    if (moved > width * kTurnShare) target = current_ + 1;
    if (moved < -width * kTurnShare) target = current_ - 1;
    scrollToPage(target);
}

bool PageView::onTouchBegan(const Touch& touch) {
    // A second finger is refused while one is being tracked.
    if (!isEnabled() || tracking_ || pages_.empty() || !hitTest(touch.location)) return false;
    startTracking(touch, nullptr);
    return true;
}

void PageView::onTouchMoved(const Touch& touch) { track(touch); }

void PageView::onTouchEnded(const Touch& touch) { release(touch); }

void PageView::onTouchCancelled(const Touch& touch) { release(touch); }

void PageView::interceptTouch(TouchPhase phase, const Touch& touch, Widget* source) {
    if (!isEnabled() || !isTouchEnabled() || pages_.empty()) return;
    switch (phase) {
        case TouchPhase::Began:
            if (!tracking_ && hitTest(touch.location)) startTracking(touch, source);
            break;
        case TouchPhase::Moved: track(touch); break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: release(touch); break;
    }
}

}  // namespace engine
