#pragma once
#include <memory>
#include <vector>

#include "engine/Touch.h"

namespace engine {

class Node;
class TouchListener;

/// Delivers touches to the one-by-one listeners of a scene: a new touch goes to the
/// listeners front-most first until one claims it with swallowing; the claimers then get
/// its moves and its end. Positions are design-space points. The director owns one.
/// Main thread only.
class TouchDispatcher {
public:
    /// A finger went down at `location` over the scene `root` (nothing happens without one).
    void touchBegan(Node* root, int id, Vec2 location);
    /// A finger moved.
    void touchMoved(int id, Vec2 location);
    /// A finger went up.
    void touchEnded(int id, Vec2 location);
    /// The system took a touch away.
    void touchCancelled(int id, Vec2 location);
    /// Cancels every touch in progress (a scene change does this).
    void cancelAll();
    /// Whether a touch with `id` is down.
    bool isDown(int id) const;

    /// Listeners of `root` that would be offered a new touch, front-most first.
    static std::vector<std::shared_ptr<TouchListener>> listenersFrontToBack(Node* root);

private:
    struct Active {
        Touch touch;
        std::vector<std::weak_ptr<TouchListener>> claimed;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void deliver(int id, Vec2 location, Phase phase);
    std::vector<Active> active_;
};

}  // namespace engine
