/*
 * Gives scene nodes touch handling and clipping. A touch listener forwards touches to the virtual
 * onTouch handlers, and passToAncestors offers them to the enclosing widgets as well. Clipping
 * relies on drawing order: draw() pushes a rectangle on a shared stack, the children are drawn,
 * and a ClipEnd child drawn last pops it. Each push needs its pop, or later drawing keeps the
 * wrong clip.
 */
#include "engine/ui/Widget.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/View.h"

namespace engine {
namespace {

// Clip rectangles of the clipping widgets being drawn, outermost first (frame pixels).
std::vector<SDL_Rect>& clipStack() {
    static std::vector<SDL_Rect> stack;
    return stack;
}

void applyTopClip(Renderer& renderer) {
    const auto& stack = clipStack();
    // The renderer holds a single clip rectangle, so the innermost one is set again after each
    // change; a null pointer turns clipping off.
    SDL_RenderSetClipRect(renderer.sdl(), stack.empty() ? nullptr : &stack.back());
}

SDL_Rect pixelRect(const Rect& local, const Affine& transform) {
    const View* view = Director::instance().view();
    Vec2 a = transform.apply(local.origin);
    Vec2 b = transform.apply({local.maxX(), local.maxY()});
    if (view) {
        a = view->designToFrame(a);
        b = view->designToFrame(b);
    }
    // Rounded outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21,
    // a width of 11.
    const int left = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int top = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int right = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int bottom = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Drawn after every other child of a clipping widget: ends its clip.
class ClipEnd : public Node {
public:
    void draw(Renderer& renderer, const Affine&, uint8_t) override {
        const auto* owner = dynamic_cast<const Widget*>(parent());
        // With clipping off the owner pushed nothing, and a pop here would remove an outer
        // widget's rectangle.
        if (!owner || !owner->isClippingEnabled()) return;
        if (!clipStack().empty()) clipStack().pop_back();
        applyTopClip(renderer);
    }
};

}  // namespace

Widget::Widget() = default;
Widget::~Widget() = default;

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    onEnabledChanged();
}

void Widget::ensureListener() {
    // Created once, on first need; later calls just change its settings.
    if (listener_) return;
    // The listener lives in this node, so its callbacks never outlive `this`.
    listener_ = TouchListener::create();
    listener_->swallowTouches = true;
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

void Widget::setClippingEnabled(bool clip) {
    clipping_ = clip;
    // The end marker stays after clipping is turned off, so turning it on again adds no second
    // one. INT_MAX as z order places it after its siblings.
    if (clip && !clipEnd_) {
        clipEnd_ = std::make_shared<ClipEnd>();
        addChild(clipEnd_, INT_MAX);
    }
}

bool Widget::isSwallowingTouches() const { return listener_ && listener_->swallowTouches; }

bool Widget::onTouchBegan(const Touch& touch) { return isEnabled() && hitTest(touch.location); }

// A point must lie in this widget's own box and in that of each clipping ancestor. A button
// scrolled out of a list's window is therefore not hit, even where its own box contains the point.
bool Widget::hitTest(Vec2 world) const {
    const Size size = contentSize();
    const Vec2 local = convertToNodeSpace(world);
    if (!Rect(0, 0, size.width, size.height).contains(local)) return false;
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
    // The whole chain is collected before the first handler runs, nearest parent first, since a
    // handler may change the parent links this loop follows.
    for (Node* n = parent(); n; n = n->parent()) chain.push_back(n->shared_from_this());
    for (const auto& n : chain)
        if (auto* widget = dynamic_cast<Widget*>(n.get())) widget->interceptTouch(phase, touch, this);
}

void Widget::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    Node::draw(renderer, transform, opacity);
    if (!clipping_) return;
    SDL_Rect rect = pixelRect(Rect(Vec2(), contentSize()), transform);
    if (!clipStack().empty()) {
        SDL_Rect both;
        // Without overlap an empty rectangle is still pushed, so that the pop in ClipEnd has its
        // match.
        if (!SDL_IntersectRect(&rect, &clipStack().back(), &both)) both = {rect.x, rect.y, 0, 0};
        // Nested clips can just shrink: an outer range of 0 to 100 and an inner one of 80 to 150
        // leave 80 to 100.
        rect = both;
    }
    clipStack().push_back(rect);
    applyTopClip(renderer);
}

}  // namespace engine
