#pragma once
#include <memory>

#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

/// What a touch is doing, as widgets pass it on to the containers around them.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Base of the interactive nodes (buttons, scroll and page views, layouts, text fields):
/// an enabled switch, a touch-enabled switch with its one-by-one listener, touch swallowing,
/// and hit testing that honours every clipping container around the widget.
///
/// Containers that scroll see the touches of the widgets inside them: a widget that claims a
/// touch passes each phase to its widget ancestors (interceptTouch), and an ancestor that
/// starts dragging takes the touch away (touchTakenByAncestor), so a button inside a list
/// does not fire when the finger scrolled. Main thread only.
class Widget : public Node {
public:
    Widget();
    ~Widget() override;

    /// A disabled widget takes no new touches; subclasses show it (a button its disabled
    /// image). Enabled by default.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// Whether the widget claims touches at all (default false for plain layouts, true for
    /// buttons, scroll and page views, text fields).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }

    /// Whether a touch the widget claims is hidden from nodes behind it.
    void setSwallowTouches(bool swallow);
    bool isSwallowingTouches() const;

    /// Whether children are drawn only inside the content box (and hit only there).
    void setClippingEnabled(bool clip);
    bool isClippingEnabled() const { return clipping_; }

    /// Whether the scene-space point `world` is inside the content box and inside every
    /// clipping widget around this one.
    bool hitTest(Vec2 world) const;

protected:
    bool clipsToBounds() const override { return clipping_; }

    /// Touch hooks of the widget's own listener. onTouchBegan returns whether it claims.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch) { (void)touch; }
    virtual void onTouchEnded(const Touch& touch) { (void)touch; }
    virtual void onTouchCancelled(const Touch& touch) { (void)touch; }
    /// Called when setEnabled changes the switch.
    virtual void onEnabledChanged() {}

    /// Hands `phase` of a touch this widget claimed to every widget ancestor, nearest first.
    void passToAncestors(TouchPhase phase, const Touch& touch);
    /// A container sees a touch claimed by `source`, a widget inside it.
    virtual void interceptTouch(TouchPhase phase, const Touch& touch, Widget* source) {
        (void)phase;
        (void)touch;
        (void)source;
    }
    /// An ancestor took over the current touch: forget it (no click on release).
    virtual void touchTakenByAncestor() {}
    /// Takes the current touch from `source`, a widget inside this one.
    static void takeTouchFrom(Widget* source) { source->touchTakenByAncestor(); }

private:
    void ensureListener();

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool clipping_ = false;
    std::shared_ptr<TouchListener> listener_;
};

}  // namespace engine
