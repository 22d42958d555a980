#pragma once
#include <cstdint>
#include <memory>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace host {

/// The desktop host's picture over the game (its dialogs, loading indicator and ad video),
/// painted by the Java host and shown by the engine on top of the running scene, across
/// scene changes. While it shows, mouse clicks belong to the host. Main thread only.
class HostOverlay {
public:
    static HostOverlay& instance();

    /// Shows `argb` (0xAARRGGBB words, `width` x `height`, stretched over the visible area).
    void show(const uint32_t* argb, int width, int height);
    void clear();
    bool isActive() const { return texture_ != nullptr; }

    /// Keeps the overlay on top of whatever scene is running now; call once per frame.
    void keepOnTop();

private:
    HostOverlay() = default;

    std::shared_ptr<engine::Node> onRunning_;   // on the running (or incoming) scene
    std::shared_ptr<engine::Node> onOutgoing_;  // on the outgoing scene during a transition
    engine::TexturePtr texture_;
};

}  // namespace host
