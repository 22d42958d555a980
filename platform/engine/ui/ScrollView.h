#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine {

/// A vertical scroll view: a clipped window of the view's size (its content size) onto an
/// inner container that can be taller. The inner container's origin is its lower-left
/// corner in the view's space; y = 0 shows its bottom end, y = view height - inner height
/// its top end.
///
/// Adding, removing and looking up children (addChild, removeChild, removeChildByTag,
/// removeAllChildren, childByTag, childByName) work on the inner container, also through a
/// Node*; the rows are innerContainer()->children(). children() itself is the tree as drawn:
/// the inner container alone.
///
/// Dragging moves the inner container with the finger; on release it glides on with
/// decaying speed (inertia) and stops at the ends, or, with bounce on, runs past them and
/// springs back. A drag that starts on a widget inside (a button) takes the touch from it
/// once the finger moved more than a few points, so the button does not click. Main thread.
class ScrollView : public Layout {
public:
    enum class Event {
        ScrolledToTop,      ///< the top end came into view
        ScrolledToBottom,   ///< the bottom end came into view
        Scrolling,          ///< the inner container moved (drag or glide)
        BouncedTop,         ///< sprang back to the top end
        BouncedBottom,      ///< sprang back to the bottom end
        AutoScrollEnded,    ///< the glide or spring after a release came to rest
    };
    using EventListener = std::function<void(ScrollView* sender, Event event)>;

    /// Distance (points) a finger must travel before a press inside becomes a scroll.
    static constexpr float kDragThreshold = 8.0f;

    static std::shared_ptr<ScrollView> create();

    ScrollView();
    bool init() override;

    /// The view's size; the inner container grows to at least this size.
    void setContentSize(Size size) override;

    /// Size of the inner container (at least the view's); puts its top end in view.
    void setInnerContainerSize(Size size);
    Size innerContainerSize() const;
    /// Moves the inner container as given (no clamping); ends any glide.
    void setInnerContainerPosition(Vec2 position);
    Vec2 innerContainerPosition() const;
    Layout* innerContainer() const { return inner_.get(); }

    /// Shows the top or the bottom end at once.
    void jumpToTop();
    void jumpToBottom();

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }

    /// Replaces the event listener (empty to remove it).
    void setEventListener(EventListener listener) { onEvent_ = std::move(listener); }
    /// Called after every move of the inner container, whatever moved it (a finger, a glide,
    /// the wheel, code, a new inner size): a list that builds only the rows near the view
    /// follows it here. Empty to remove it.
    using MoveListener = std::function<void(ScrollView* sender)>;
    void setMoveListener(MoveListener listener) { onMove_ = std::move(listener); }

    /// Whether a finger drags the content or it glides after a release.
    bool isScrolling() const { return dragging_ || gliding_ || springing_; }

    // Children go to the inner container.
    void addChild(const std::shared_ptr<Node>& child, int z = 0, int tag = -1) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    Node* childByTag(int tag) const override;
    Node* childByName(const std::string& name) const override;

    /// Points the content moves per wheel notch.
    static constexpr float kWheelStep = 60.0f;
    /// A wheel notch over the view moves the content kWheelStep towards the top (positive
    /// notches) or the bottom, stopping at the ends; with bounce on, a notch that runs past
    /// an end goes a little beyond it and springs back.
    bool handleWheel(Vec2 location, int notches) override;

    void update(float dt) override;

protected:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void interceptTouch(TouchPhase phase, const Touch& touch, Widget* source) override;

private:
    struct Sample {
        float time;
        float y;
    };
    float minY() const;  // top end in view
    float maxY() const { return 0.0f; }  // bottom end in view
    void startTracking(const Touch& touch, Widget* source);
    void track(const Touch& touch);
    void release(const Touch& touch);
    void moveBy(float dy);
    void placeInner(float y);
    void fire(Event event);
    void notifyMoved();
    void stopAutoScroll();

    std::shared_ptr<Layout> inner_;
    bool bounce_ = true;
    bool inertia_ = true;
    EventListener onEvent_;
    MoveListener onMove_;

    int touchId_ = -1;
    bool tracking_ = false;
    bool dragging_ = false;
    Widget* source_ = nullptr;  // the widget inside that claimed the touch, if any
    std::weak_ptr<Node> sourceAlive_;
    float lastY_ = 0.0f;
    float clock_ = 0.0f;
    std::vector<Sample> samples_;

    bool gliding_ = false;
    float velocity_ = 0.0f;
    bool springing_ = false;
    float springFrom_ = 0.0f;
    float springTo_ = 0.0f;
    float springTime_ = 0.0f;
    bool atTop_ = false;
    bool atBottom_ = false;
    bool wheelMoving_ = false;  // placeInner reports the move of a wheel notch
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace engine
