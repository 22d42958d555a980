#pragma once

namespace engine {
class Node;
}

/// The overlay manager, reduced to what the main scene calls; the full manager (chat view,
/// gift viewer, profile viewer, review prompt) builds on this class. Main thread only.
class LayerManager {
public:
    /// The manager, made on first use.
    static LayerManager* getInstance();
    /// Remembers the node the overlays hang on (the main scene's layer).
    void setMainNode(engine::Node* node) { mainNode_ = node; }
    engine::Node* getMainNode() const { return mainNode_; }
    /// Per-frame step of the overlays; `dt` seconds elapsed.
    void process(float dt);

private:
    engine::Node* mainNode_ = nullptr;
};
