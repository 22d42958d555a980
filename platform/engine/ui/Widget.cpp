/*
 * Gives a widget its touch handling: one listener, created on first need, that forwards each phase
 * to the virtual hooks. The default claim requires the enabled switch and a hit inside the box and
 * the clipping widgets around it. A claimed touch can then be passed up to the ancestors.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <vector>

namespace engine {

Widget::Widget() = default;
Widget::~Widget() = default;

void Widget::setEnabled(bool enabled) {
    // An unchanged value returns early, so the hook runs only on real changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    onEnabledChanged();
}

void Widget::ensureListener() {
    if (listener_) return;
    // The listener lives in this node, so its callbacks never outlive `this`.
    listener_ = TouchListener::create();
    listener_->swallowTouches = true;
    // Copies the switch, so setSwallowTouches() on a widget that never enabled touch creates a
    // listener that stays disabled.
    listener_->enabled = touchEnabled_;
    listener_->onBegan = [this](const Touch& t) { return onTouchBegan(t); };
    listener_->onMoved = [this](const Touch& t) { onTouchMoved(t); };
    listener_->onEnded = [this](const Touch& t) { onTouchEnded(t); };
    listener_->onCancelled = [this](const Touch& t) { onTouchCancelled(t); };
    addTouchListener(listener_);
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    ensureListener();
    listener_->enabled = enabled;
}

void Widget::setSwallowTouches(bool swallow) {
    ensureListener();
    listener_->swallowTouches = swallow;
}

void Widget::setClippingEnabled(bool clip) { assign(clipping_, clip); }

bool Widget::isSwallowingTouches() const { return listener_ && listener_->swallowTouches; }

bool Widget::onTouchBegan(const Touch& touch) { return isEnabled() && hitTest(touch.location); }

bool Widget::hitTest(Vec2 world) const {
    const Size size = contentSize();
    const Vec2 local = convertToNodeSpace(world);
    if (!Rect(0, 0, size.width, size.height).contains(local)) return false;
    // Plain nodes and non-clipping widgets are skipped without ending the walk. With a clipping
    // list 100 high and a button spanning 90 to 130 in it, a touch at 110 hits the button but is
    // refused here.
    for (Node* n = parent(); n; n = n->parent()) {
        const auto* widget = dynamic_cast<const Widget*>(n);
        if (!widget || !widget->isClippingEnabled()) continue;
        const Vec2 p = widget->convertToNodeSpace(world);
        const Size s = widget->contentSize();
        if (!Rect(0, 0, s.width, s.height).contains(p)) return false;
    }
    return true;
}

void Widget::passToAncestors(TouchPhase phase, const Touch& touch) {
    // Keep the chain alive: an ancestor's handler may rebuild the screen.
    std::vector<std::shared_ptr<Node>> chain;
    // The chain is complete before the first handler runs, so reparenting inside one does not
    // change who is told. This widget is not in it, so the caller must keep it alive.
    for (Node* n = parent(); n; n = n->parent()) chain.push_back(n->shared_from_this());
    for (const auto& n : chain)
        if (auto* widget = dynamic_cast<Widget*>(n.get())) widget->interceptTouch(phase, touch, this);
}


}  // namespace engine
