/*
 * Keeps the scene graph: which node is whose child, which nodes are running, what they do in a
 * frame and how they are drawn. stepFrame takes one node through update, timers and actions, while
 * visit walks a subtree back to front, passing down transform and opacity. Tree changes and
 * setters feed markChanged, which raises a redraw of the frame or of two regions, and
 * invalidateBounds, which makes subtreeBounds compute again. Callbacks may remove nodes, timers or
 * actions midway, so the stepping code walks copies and holds a shared_ptr to the node at work.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TouchListener.h"

namespace engine {
namespace {
// Grows with every add and reorder; among children of equal z-order the higher number draws later.
uint64_t gArrivalCounter = 0;
}  // namespace

// Held by shared_ptr so that a copy of the timer list made by stepTimers still sees `cancelled`
// when a callback sets it.
struct Node::Timer {
    std::string key;
    float interval = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    int repeatsLeft = -1;  // runs left after the next one; negative: forever
    bool waitingDelay = false;
    bool cancelled = false;
    TimerFn fn;
};

std::shared_ptr<Node> Node::create() { return makeNode<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children, actions and listeners can outlive this node if someone else holds them, so their
    // plain pointers back to it must not dangle.
    for (auto& child : children_) child->parent_ = nullptr;
    for (auto& action : actions_) action->stop();
    for (auto& listener : listeners_) listener->node_ = nullptr;
}

Rect Node::boundingBox() const { return localTransform().apply(Rect(Vec2(), contentSize_)); }

// Computing a node's bounds first computes those of its children, so a clean node has no dirty
// child. invalidateBounds relies on this when it stops climbing at the first node already dirty.
Rect Node::subtreeBounds() const {
    if (!boundsDirty_) return subtreeBounds_;
    Rect bounds = drawnBounds();
    for (const auto& child : children_) bounds = bounds.united(child->localTransform().apply(child->subtreeBounds()));
    subtreeBounds_ = bounds;
    boundsDirty_ = false;
    return bounds;
}

Affine Node::localTransform() const {
    // With position 100, anchor 0.5, width 40 and scale 2 the offset is 100 - 40 = 60, so the
    // middle of the box, local x 20, maps to 60 + 20 * 2 = 100.
    return {scaleX_, scaleY_, position_.x - anchor_.x * contentSize_.width * scaleX_,
            position_.y - anchor_.y * contentSize_.height * scaleY_};
}

Affine Node::worldTransform() const {
    Affine t = localTransform();
    // Each ancestor wraps the transform built so far: a point passes through this node's transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->localTransform().then(t);
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return worldTransform().apply(local); }
Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldTransform().inverse().apply(world); }

void Node::markChanged() const {
    if (!running_) return;
    const Node* inPlace = nullptr;
    // Finds the nearest in-place node, counting this one, but still climbs to the root, because a
    // hidden ancestor further up means nothing needs drawing.
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return;
        if (!inPlace && n->redrawnInPlace_) inPlace = n;
    }
    // Without an earlier draw there is no old area to repaint, so the whole frame is asked for.
    if (!inPlace || !inPlace->drawnOnce_) {
        RedrawFlag::raise();
        return;
    }
    // Where it was drawn and where it is now.
    RedrawFlag::raiseRegion(inPlace->lastDrawn_);
    RedrawFlag::raiseRegion(inPlace->worldTransform().apply(inPlace->subtreeBounds()));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::addChild(const std::shared_ptr<Node>& child, int z, int tag) {
    if (!child) {
        Log::write(Log::Level::Warning, "Node: addChild with no child ignored");
        return;
    }
    if (child->parent_) {
        Log::write(Log::Level::Warning, "Node: addChild of a node that already has a parent ignored");
        return;
    }
    if (child.get() == this) return;
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = ++gArrivalCounter;
    if (tag != -1) child->tag_ = tag;
    children_.push_back(child);
    childrenDirty_ = true;
    invalidateBounds();
    markChanged();
    // Comes last so that didEnter finds the child fully linked: parent, z-order, tag and place in
    // the list are set.
    if (running_) child->setRunningRecursive(true);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find_if(children_.begin(), children_.end(), [child](const NodePtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // Keep the child alive through onExit and cleanup even when we held the last reference.
    NodePtr keep = *it;
    // Off the list before any hook runs: if willExit or cleanup removes the same child again, the
    // search above finds nothing and returns.
    children_.erase(it);
    invalidateBounds();
    markChanged();
    if (keep->running_) keep->setRunningRecursive(false);
    if (cleanup) keep->cleanup();
    // Cleared only after exit and cleanup, so those hooks can still reach the parent.
    keep->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(childByTag(tag), cleanup); }

void Node::removeAllChildren(bool cleanup) {
    std::vector<NodePtr> removed;
    // The list is emptied first, so hooks cannot disturb the loop, and a child that a hook adds to
    // this node goes into the fresh list and stays.
    removed.swap(children_);
    if (!removed.empty()) {
        invalidateBounds();
        markChanged();
    }
    for (auto& child : removed) {
        if (child->running_) child->setRunningRecursive(false);
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    // A new arrival number puts the child after its equals, even when `z` is unchanged.
    child->arrival_ = ++gArrivalCounter;
    childrenDirty_ = true;
    markChanged();
}

void Node::setLocalZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else z_ = z;
}

// Sorting waits until the order is needed, so a run of adds costs one sort. It can run from const
// methods because the list is mutable.
void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// Returns the live list, not a copy: a caller that runs hooks while walking it must copy it first.
const std::vector<NodePtr>& Node::children() const {
    sortChildren();
    return children_;
}

Node* Node::childByTag(int tag) const {
    for (const auto& c : children()) if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (const auto& c : children()) if (c->name_ == name) return c.get();
    return nullptr;
}

// Touch listeners and the key handler are left attached; only actions, timers and the scheduled
// update end here.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllTimers();
    updateScheduled_ = false;
    // Children may be removed by a child's cleanup hook; walk a copy.
    const auto copy = children_;
    for (const auto& child : copy) child->cleanup();
}

void Node::onEnter() {
    running_ = true;
    didEnter();
}

void Node::onExit() {
    willExit();
    running_ = false;
}

void Node::setRunningRecursive(bool running) {
    // A hook may drop the last reference to this node while its children are still being handled.
    NodePtr keep = shared_from_this();
    if (running) {
        onEnter();
        const auto copy = children();
        // The checks skip a child that a hook has removed and one that didEnter added, which
        // addChild has already entered because this node is running by then.
        for (const auto& child : copy)
            if (child->parent_ == this && !child->running_) child->setRunningRecursive(true);
    } else {
        const auto copy = children();
        for (const auto& child : copy)
            if (child->parent_ == this && child->running_) child->setRunningRecursive(false);
        onExit();
    }
}

// --- timers -------------------------------------------------------------------------

void Node::schedule(const std::string& key, float interval, TimerFn fn, int repeat, float delay) {
    // Keeps at most one timer per key.
    unschedule(key);
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->waitingDelay = delay > 0.0f;
    // Counts down before each call: a `repeat` of 2 goes 2, 1, 0 and the run that finds 0 is the
    // last, which makes three runs.
    timer->repeatsLeft = repeat;
    timer->fn = std::move(fn);
    timers_.push_back(std::move(timer));
}

void Node::scheduleOnce(const std::string& key, float delay, TimerFn fn) {
    // schedule() appends the new timer, which is why back() below is the right one.
    schedule(key, 0.0f, std::move(fn), 0, delay);
    // A zero delay still waits for the next frame.
    timers_.back()->waitingDelay = true;
}

void Node::unschedule(const std::string& key) {
    // Erasing alone would not stop a timer that stepTimers still holds in its copy; the flag does.
    for (auto& t : timers_)
        if (t->key == key) t->cancelled = true;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->cancelled; }),
                  timers_.end());
}

void Node::unscheduleAllTimers() {
    for (auto& t : timers_) t->cancelled = true;
    timers_.clear();
}

bool Node::isScheduled(const std::string& key) const {
    for (const auto& t : timers_)
        if (t->key == key && !t->cancelled) return true;
    return false;
}

void Node::stepTimers(float dt) {
    if (timers_.empty()) return;
    // A timer scheduled by a callback is not in the copy, so it first counts time in the next
    // frame.
    const auto copy = timers_;
    for (const auto& timer : copy) {
        if (timer->cancelled) continue;
        timer->elapsed += dt;
        if (timer->waitingDelay) {
            // The small tolerance keeps float rounding from pushing a due run into the next frame.
            if (timer->elapsed + 1e-6f < timer->delay) continue;
            timer->waitingDelay = false;
            // Time beyond the delay is reported but not carried over: with a delay of 1.0 reached
            // at 1.1, `fn` gets 1.1 and the interval then starts from 0.
            const float sinceStart = timer->elapsed;
            timer->elapsed = 0.0f;
            // Marked before the call, so during its last run the key no longer counts as scheduled
            // and may be used again.
            if (timer->repeatsLeft == 0) timer->cancelled = true;
            else if (timer->repeatsLeft > 0) --timer->repeatsLeft;
            TimerFn fn = timer->fn;  // the timer may be replaced inside its own call
            fn(sinceStart);
            // The callback took the node out of the scene. Cancelled timers still listed are swept
            // by a later step.
            if (!running_) return;
            continue;
        }
        if (timer->interval <= 0.0f) {
            timer->elapsed = 0.0f;
            if (timer->repeatsLeft == 0) timer->cancelled = true;
            else if (timer->repeatsLeft > 0) --timer->repeatsLeft;
            TimerFn fn = timer->fn;
            fn(dt);
            if (!running_) return;
            continue;
        }
        // One call per interval passed, so a long frame does not lose runs.
        while (!timer->cancelled && timer->elapsed + 1e-6f >= timer->interval) {
            // The remainder is kept: with an interval of 0.5 and 1.2 elapsed, `fn` runs twice and
            // 0.2 counts towards the next run.
            timer->elapsed -= timer->interval;
            if (timer->repeatsLeft == 0) timer->cancelled = true;
            else if (timer->repeatsLeft > 0) --timer->repeatsLeft;
            TimerFn fn = timer->fn;
            fn(timer->interval);
            if (!running_) return;
        }
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->cancelled; }),
                  timers_.end());
}

// --- actions ------------------------------------------------------------------------

Action* Node::runAction(const std::shared_ptr<Action>& action) {
    if (!action) return nullptr;
    // A target marks an action as in use, so one action cannot be driven by two nodes.
    if (action->target()) {
        Log::write(Log::Level::Warning, "Node: runAction of an action that already runs ignored");
        return nullptr;
    }
    // Listed before start(), so a stop requested during the start would find it.
    actions_.push_back(action);
    action->start(this);
    return action.get();
}

void Node::stopAllActions() {
    std::vector<ActionPtr> stopped;
    // Emptied before the first stop(), so whatever that sets off meets a list without these
    // actions.
    stopped.swap(actions_);
    for (auto& a : stopped) a->stop();
}

void Node::stopAction(Action* action) {
    auto it = std::find_if(actions_.begin(), actions_.end(), [action](const ActionPtr& a) { return a.get() == action; });
    if (it == actions_.end()) return;
    ActionPtr keep = *it;
    actions_.erase(it);
    keep->stop();
}

void Node::stopActionsByTag(int tag) {
    // Matches are collected first and stopped after the loop, because a stop() that changed
    // actions_ would invalidate the iterator.
    std::vector<ActionPtr> stopped;
    for (auto it = actions_.begin(); it != actions_.end();) {
        if ((*it)->tag() == tag) {
            stopped.push_back(*it);
            it = actions_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& a : stopped) a->stop();
}

Action* Node::actionByTag(int tag) const {
    // Finished or stopped actions can stay listed until stepActions sweeps them, so they are
    // passed over here.
    for (const auto& a : actions_)
        if (a->tag() == tag && !a->isDone() && !a->isStopped()) return a.get();
    return nullptr;
}

size_t Node::numberOfRunningActions() const {
    size_t n = 0;
    for (const auto& a : actions_)
        if (!a->isDone() && !a->isStopped()) ++n;
    return n;
}

void Node::stepActions(float dt) {
    if (actions_.empty()) return;
    const auto copy = actions_;  // actions may start or stop others (or remove this node)
    for (const auto& action : copy) {
        // An earlier action in this walk may have stopped this one, or it may since have been
        // started on another node.
        if (action->isStopped() || action->target() != this) continue;
        action->advance(dt);
        if (action->isDone() && !action->isStopped()) stopAction(action.get());
    }
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                  [](const ActionPtr& a) { return a->isStopped() || a->isDone(); }),
                   actions_.end());
}

// Whether the node runs is tested again before each stage, since the one before may have removed
// it from the scene; `keep` holds it alive until the end.
void Node::stepFrame(float dt) {
    NodePtr keep = shared_from_this();
    if (updateScheduled_ && running_) update(dt);
    if (running_) stepTimers(dt);
    if (running_) stepActions(dt);
}

// --- touches ------------------------------------------------------------------------

void Node::addTouchListener(const std::shared_ptr<TouchListener>& listener) {
    if (!listener) return;
    // node_ is a single pointer, so a listener must be detached before it can move to another
    // node.
    if (listener->node_) {
        Log::write(Log::Level::Warning, "Node: touch listener already attached to a node ignored");
        return;
    }
    listener->node_ = this;
    listeners_.push_back(listener);
}

void Node::removeTouchListener(TouchListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [listener](const auto& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    (*it)->node_ = nullptr;
    // May destroy the listener, which is why its link is cleared beforehand.
    listeners_.erase(it);
}

void Node::removeAllTouchListeners() {
    for (auto& l : listeners_) l->node_ = nullptr;
    listeners_.clear();
}

// --- keys ---------------------------------------------------------------------------

bool Node::offerKey(Key key) {
    if (!keyHandler_) return false;
    // The handler may remove this node from its parent and so drop the last other reference.
    NodePtr keep = shared_from_this();
    KeyHandler handler = keyHandler_;  // the handler may replace itself
    return handler(key);
}

// --- drawing ------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity) {
    if (!visible_) return;
    const Affine transform = parentTransform.then(localTransform());
    // Adding 127 rounds to the nearest value: 100 * 150 / 255 is 58.8 and gives 59, where plain
    // division would give 58. Two full opacities still give 255.
    const uint8_t own = static_cast<uint8_t>((static_cast<unsigned>(opacity_) * parentOpacity + 127) / 255);
    // With the cascade off, children skip this node's opacity but still get what came from above
    // it.
    const uint8_t forChildren = cascadeOpacity_ ? own : parentOpacity;
    // Nothing of this subtree would land inside the clip: skip it before any picture or
    // text is made for it.
    if (!renderer.mayDraw(subtreeBounds(), transform)) return;
    if (redrawnInPlace_) {
        // Remembered for markChanged, which must repaint this old area after the node moves or
        // shrinks.
        lastDrawn_ = transform.apply(subtreeBounds());
        drawnOnce_ = true;
    }
    sortChildren();
    const bool clip = clipsToBounds();
    if (clip) renderer.pushClip(Rect(Vec2(), contentSize_), transform);
    size_t i = 0;
    // Works only on a sorted list: negative z-orders come first and are drawn behind this node's
    // own content, and the second loop goes on from the same index.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, transform, forChildren);
    draw(renderer, transform, own);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, transform, forChildren);
    // Must match the push above, or the clip would stay on for the nodes drawn next.
    if (clip) renderer.popClip();
}

void Node::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    (void)renderer;
    (void)transform;
    (void)opacity;
}

}  // namespace engine
