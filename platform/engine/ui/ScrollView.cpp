/*
 * Scrolls a taller inner container behind a clipped window by changing its y between minY() (top
 * end) and maxY() (bottom end). Drags, wheel notches, glides, springs and direct positioning all
 * end in placeInner(), which moves the container, tracks the ends and calls the listeners. Touches
 * reach startTracking(), track() and release() directly or through interceptTouch(). release() may
 * leave a glide or a spring behind, which update() then plays; gliding_ and springing_ hold that
 * state, and stopAutoScroll() clears both.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kSampleWindow = 0.1f;   // seconds of finger movement that set the glide speed
// Shortest time span used for a speed, so samples taken at the same clock value do not divide by
// zero.
constexpr float kMinFrame = 1.0f / 60.0f;
// At this rate a glide of 600 points per second falls to kRestSpeed in about 1.4 s.
constexpr float kGlideDecay = 3.0f;     // per second, exponential
// Replaces kGlideDecay while a glide is past an end, so it dies out quickly and the spring can
// take over.
constexpr float kOverscrollDecay = 25.0f;
constexpr float kRestSpeed = 10.0f;     // points per second below which a glide stops
// A release slower than this starts no glide.
constexpr float kMinGlideSpeed = 30.0f;
constexpr float kSpringSeconds = 0.3f;
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() { return makeNode<ScrollView>(); }

ScrollView::ScrollView() = default;

bool ScrollView::init() {
    inner_ = Layout::create();
    // Not addChild(), which this class forwards to inner_ and would make the container its own
    // child.
    addOwnChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

// A view of 400 over content of 1000 gives -600. Content no taller than the view gives 0, so both
// ends coincide and there is nowhere to scroll.
float ScrollView::minY() const { return std::min(0.0f, contentSize().height - innerContainerSize().height); }

void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    // inner_ is null until init() has run.
    if (!inner_) return;
    const Size inner = inner_->contentSize();
    // Only an inner container that no longer fills the view is resized, which also puts its top
    // end in view; otherwise the scroll position stays.
    if (inner.width < size.width || inner.height < size.height) setInnerContainerSize(inner);
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = contentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    stopAutoScroll();
    // Lines up the top edges of content and view, the same value minY() gives for the new size.
    const float y = view.height - inner_->contentSize().height;
    const bool moves = inner_->position().y != y;
    placeInner(y);
    // The same position on a new height still shows other rows.
    if (!moves) notifyMoved();
}

Size ScrollView::innerContainerSize() const { return inner_ ? inner_->contentSize() : Size(); }

void ScrollView::setInnerContainerPosition(Vec2 position) {
    // With glide and spring stopped, the move listener still hears of the move, but scroll events
    // are sent only if a finger is dragging.
    stopAutoScroll();
    inner_->setPositionX(position.x);
    placeInner(position.y);
}

Vec2 ScrollView::innerContainerPosition() const { return inner_->position(); }

void ScrollView::jumpToTop() { setInnerContainerPosition({inner_->position().x, minY()}); }

void ScrollView::jumpToBottom() { setInnerContainerPosition({inner_->position().x, maxY()}); }

void ScrollView::addChild(const std::shared_ptr<Node>& child, int z, int tag) { inner_->addChild(child, z, tag); }

void ScrollView::removeChild(Node* child, bool cleanup) { inner_->removeChild(child, cleanup); }

void ScrollView::removeAllChildren(bool cleanup) { inner_->removeAllChildren(cleanup); }

Node* ScrollView::childByTag(int tag) const { return inner_->childByTag(tag); }

Node* ScrollView::childByName(const std::string& name) const { return inner_->childByName(name); }

void ScrollView::fire(Event event) {
    if (!onEvent_) return;
    auto keepAlive = shared_from_this();
    // Calls a copy, so the listener may replace or remove itself while it runs.
    EventListener listener = onEvent_;
    listener(this, event);
}

void ScrollView::notifyMoved() {
    if (!onMove_) return;
    auto keepAlive = shared_from_this();
    MoveListener listener = onMove_;
    listener(this);
}

void ScrollView::placeInner(float y) {
    const bool moved = inner_->position().y != y;
    inner_->setPositionY(y);
    // Half a point of tolerance counts as being at the end.
    const bool top = y <= minY() + 0.5f;
    const bool bottom = y >= maxY() - 0.5f;
    // The end events mark arrival: they are not repeated until the content has left that end and
    // come back. The flags are also updated on unreported moves, so after jumpToTop() a drag that
    // stays at the top sends no ScrolledToTop. They are stored before any listener runs, so a
    // nested move compares against current values.
    const bool newTop = top && !atTop_;
    const bool newBottom = bottom && !atBottom_;
    atTop_ = top;
    atBottom_ = bottom;
    if (moved) notifyMoved();
    const bool report = isScrolling() || wheelMoving_;
    if (moved && report) fire(Event::Scrolling);
    if (newTop && report) fire(Event::ScrolledToTop);
    if (newBottom && report) fire(Event::ScrolledToBottom);
}

void ScrollView::moveBy(float dy) {
    const float y = inner_->position().y;
    float next = y + dy;
    if (!bounce_) {
        next = std::max(minY(), std::min(maxY(), next));
    } else if (next < minY() || next > maxY()) {
        // The whole step is halved once it would end outside: from y = -5 a step of 20 gives 5,
        // not 15.
        next = y + dy * 0.5f;  // resistance past the ends
    }
    placeInner(next);
}

// Stops silently; AutoScrollEnded is sent only from update().
void ScrollView::stopAutoScroll() {
    gliding_ = false;
    springing_ = false;
    velocity_ = 0.0f;
}

void ScrollView::startTracking(const Touch& touch, Widget* source) {
    // A press halts the content at once, before it is known whether a drag follows.
    stopAutoScroll();
    tracking_ = true;
    dragging_ = false;
    touchId_ = touch.id;
    source_ = source;
    sourceAlive_ = source ? source->shared_from_this() : std::shared_ptr<Node>();
    lastY_ = touch.location.y;
    samples_.clear();
    // clock_ advances only in update(), so all moves handled between two updates share one time
    // stamp.
    samples_.push_back({clock_, touch.location.y});
}

void ScrollView::track(const Touch& touch) {
    if (!tracking_ || touch.id != touchId_) return;
    if (!dragging_) {
        if (std::fabs(touch.location.y - touch.startLocation.y) <= kDragThreshold) return;
        dragging_ = true;
        // The content follows the finger from the point where it crossed the threshold.
        const float sign = touch.location.y > touch.startLocation.y ? 1.0f : -1.0f;
        lastY_ = touch.startLocation.y + sign * kDragThreshold;
        // source_ is a bare pointer and may be used only while sourceAlive_ still locks.
        if (auto alive = sourceAlive_.lock()) takeTouchFrom(source_);
        // Movement before the threshold is dropped, so it does not count towards the glide speed.
        samples_.clear();
        samples_.push_back({clock_, lastY_});
    }
    moveBy(touch.location.y - lastY_);
    lastY_ = touch.location.y;
    samples_.push_back({clock_, touch.location.y});
    while (samples_.size() > 2 && samples_.front().time < clock_ - kSampleWindow) samples_.erase(samples_.begin());
}

void ScrollView::release(const Touch& touch) {
    if (!tracking_ || touch.id != touchId_) return;
    const bool wasDragging = dragging_;
    tracking_ = false;
    dragging_ = false;
    source_ = nullptr;
    sourceAlive_.reset();
    if (!wasDragging) return;
    const float y = inner_->position().y;
    // Let go past an end, the content springs back and the finger's speed is ignored.
    if (y < minY() || y > maxY()) {
        springing_ = true;
        springFrom_ = y;
        springTo_ = y < minY() ? minY() : maxY();
        springTime_ = 0.0f;
        return;
    }
    float speed = 0.0f;
    // A finger that rested longer than the sample window before lifting leaves an old last sample
    // and so no glide. Otherwise 50 points over 0.1 s give 500 points per second.
    if (samples_.size() >= 2 && samples_.back().time >= clock_ - kSampleWindow) {
        const Sample& first = samples_.front();
        const Sample& last = samples_.back();
        speed = (last.y - first.y) / std::max(last.time - first.time, kMinFrame);
    }
    if (inertia_ && std::fabs(speed) > kMinGlideSpeed) {
        gliding_ = true;
        velocity_ = speed;
    }
}

bool ScrollView::handleWheel(Vec2 location, int notches) {
    if (!isEnabled() || !isTouchEnabled() || tracking_ || notches == 0 || !hitTest(location)) return false;
    stopAutoScroll();
    auto keepAlive = shared_from_this();  // listeners run inside placeInner
    // Positive notches lower y, towards the top end: from -100 one notch leads to -160. At a top
    // end of -600 it wants -660, shows -630 and springs back to -600.
    const float wanted = inner_->position().y - static_cast<float>(notches) * kWheelStep;
    const float inBounds = std::max(minY(), std::min(maxY(), wanted));
    float shown = inBounds;
    if (bounce_ && wanted != inBounds) {
        // Past an end: overshoot by at most half a notch, then the spring brings it back.
        const float past = std::min(std::fabs(wanted - inBounds), kWheelStep * 0.5f);
        shown = inBounds + (wanted < inBounds ? -past : past);
        springing_ = true;
        springFrom_ = shown;
        springTo_ = inBounds;
        springTime_ = 0.0f;
    }
    // A notch within bounds sets neither gliding_ nor springing_, so this flag is what makes
    // placeInner() send its events.
    wheelMoving_ = true;
    placeInner(shown);
    wheelMoving_ = false;
    return true;
}

void ScrollView::update(float dt) {
    clock_ += dt;
    if (gliding_) {
        float y = inner_->position().y + velocity_ * dt;
        const bool past = y < minY() || y > maxY();
        if (past && !bounce_) {
            y = std::max(minY(), std::min(maxY(), y));
            // Zero speed falls below kRestSpeed further down, so without bounce the glide ends in
            // this same update.
            velocity_ = 0.0f;
        }
        // In a frame of 1/60 s, 500 points per second drop to about 476 inside the bounds and to
        // about 330 past an end.
        velocity_ *= std::exp(-(past ? kOverscrollDecay : kGlideDecay) * dt);
        placeInner(y);
        if (std::fabs(velocity_) < kRestSpeed) {
            gliding_ = false;
            if (y < minY() || y > maxY()) {
                // AutoScrollEnded waits until the spring has finished.
                springing_ = true;
                springFrom_ = y;
                springTo_ = y < minY() ? minY() : maxY();
                springTime_ = 0.0f;
            } else {
                fire(Event::AutoScrollEnded);
            }
        }
        return;
    }
    if (springing_) {
        springTime_ += dt;
        const float t = std::min(1.0f, springTime_ / kSpringSeconds);
        // Cubic ease-out: after half the time 0.875 of the way is covered, so a spring from -630
        // to -600 stands at -603.75.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        placeInner(springFrom_ + (springTo_ - springFrom_) * eased);
        if (t >= 1.0f) {
            // Cleared after placeInner(), so the last step is still reported, and before the
            // events, so listeners find the view at rest.
            springing_ = false;
            // When the content fits the view both ends are 0, and the bounce is reported as
            // BouncedTop.
            fire(springTo_ == maxY() && springTo_ != minY() ? Event::BouncedBottom : Event::BouncedTop);
            fire(Event::AutoScrollEnded);
        }
    }
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (!isEnabled() || tracking_ || !hitTest(touch.location)) return false;
    // The view itself was pressed, so there is no inner widget to take the touch from later.
    startTracking(touch, nullptr);
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) { track(touch); }

void ScrollView::onTouchEnded(const Touch& touch) { release(touch); }

void ScrollView::onTouchCancelled(const Touch& touch) { release(touch); }

void ScrollView::interceptTouch(TouchPhase phase, const Touch& touch, Widget* source) {
    if (!isEnabled() || !isTouchEnabled()) return;
    switch (phase) {
        case TouchPhase::Began:
            if (!tracking_ && hitTest(touch.location)) {
                // A finger that stops a gliding list only stops it: the row under it does not click.
                const bool wasMoving = gliding_ || springing_;
                // wasMoving has to be read first, because startTracking() stops the motion.
                startTracking(touch, source);
                if (wasMoving) takeTouchFrom(source);
            }
            break;
        case TouchPhase::Moved: track(touch); break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: release(touch); break;
    }
}

}  // namespace engine
