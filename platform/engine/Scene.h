#pragma once
#include <memory>

#include "engine/Node.h"

namespace engine {

/// The root of what is on screen. Its content size is the visible size; the director runs
/// one scene at a time (two while a transition plays). Main thread only.
class Scene : public Node {
public:
    /// Makes an empty scene as big as the visible area. Main thread.
    static std::shared_ptr<Scene> create();
    bool init() override;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace engine
