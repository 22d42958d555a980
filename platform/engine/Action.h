#pragma once
#include <memory>

namespace engine {

class Node;

/// Something that changes a node over time (or at once). An action is run on one node at a
/// time with Node::runAction, which owns it; the node advances it once per frame while it
/// runs and drops it when it is done or stopped. An action holds its target by a plain
/// pointer that is valid exactly while the node owns the action, so a stopped or finished
/// action never touches its node again. Main thread only.
///
/// Timing: `advance(dt)` moves the action on by dt seconds and returns the part of dt left
/// over after the action finished, so sequences hand the remainder to the next step and
/// long chains stay on time.
class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;

    /// Binds the action to `target` and resets it to its beginning (runAction calls this;
    /// so do sequences and repeats for their steps).
    virtual void start(Node* target);
    /// Advances by `dt` seconds; returns the seconds left over once done (0 while running).
    virtual float advance(float dt) = 0;
    /// Whether the action has reached its end.
    virtual bool isDone() const = 0;
    /// Stops the action where it is; it does nothing afterwards.
    virtual void stop();

    /// Length in seconds (0 for instant actions, negative for endless ones).
    virtual float duration() const = 0;

    /// The node it runs on, or nullptr when not running.
    Node* target() const { return target_; }
    bool isStopped() const { return stopped_; }

    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    bool stopped_ = false;

private:
    int tag_ = -1;
};

using ActionPtr = std::shared_ptr<Action>;

}  // namespace engine
