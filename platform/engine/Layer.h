#pragma once
#include <memory>

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

/// A full-screen node that screens derive from: its content size is the visible size and it
/// offers touch hooks that a subclass may route a TouchListener to (see
/// attachTouchHooks). Main thread only.
class Layer : public Node {
public:
    /// Makes an empty layer. Main thread.
    static std::shared_ptr<Layer> create();
    bool init() override;

    /// Touch hooks; by default a layer claims no touch and ignores the rest.
    virtual bool onTouchBegan(const Touch& touch) { (void)touch; return false; }
    virtual void onTouchMoved(const Touch& touch) { (void)touch; }
    virtual void onTouchEnded(const Touch& touch) { (void)touch; }
    virtual void onTouchCancelled(const Touch& touch) { (void)touch; }

    /// Attaches to `node` (this layer when null) a one-by-one listener whose four callbacks
    /// call the four hooks above; returns the listener so callers can change it. The
    /// callbacks hold this layer weakly. Main thread.
    std::shared_ptr<class TouchListener> attachTouchHooks(Node* node = nullptr, bool swallow = false);
};

}  // namespace engine
