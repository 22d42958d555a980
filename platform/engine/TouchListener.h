#pragma once
#include <functional>
#include <memory>

#include "engine/Touch.h"

namespace engine {

class Node;

/// A one-by-one touch listener, attached to a node with Node::addTouchListener.
///
/// Every listener whose node is in the running scene and visible (with all its ancestors)
/// is offered each new touch, front-most node first (the reverse of drawing order). `onBegan`
/// returns whether the listener claims the touch; only a claiming listener gets that
/// touch's moved, ended and cancelled events. A claiming listener with `swallowTouches` set
/// hides the touch from the listeners behind it. Unset callbacks do nothing (an unset
/// `onBegan` claims nothing). All callbacks run on the main thread.
class TouchListener {
public:
    using BeganFn = std::function<bool(const Touch&)>;
    using TouchFn = std::function<void(const Touch&)>;

    /// Makes a listener; set the callbacks, then attach it. Main thread.
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    BeganFn onBegan;
    TouchFn onMoved;
    TouchFn onEnded;
    TouchFn onCancelled;
    /// Whether a claimed touch is hidden from listeners further back (default false).
    bool swallowTouches = false;
    /// A disabled listener is skipped for new touches (default true).
    bool enabled = true;

    /// The node it is attached to, or nullptr. Main thread.
    Node* node() const { return node_; }

private:
    friend class Node;
    Node* node_ = nullptr;
};

}  // namespace engine
