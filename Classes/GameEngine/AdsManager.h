#pragma once

namespace engine {
class Node;
}

/// The ads coordinator, reduced to what the main tick calls; the full coordinator (rewarded
/// video, listener) replaces this file. Main thread only.
class AdsManager {
public:
    /// The coordinator, made on first use.
    static AdsManager* getInstance();
    /// Per-frame hook of the main scene: `dt` seconds elapsed, `node` the scene's layer.
    /// No ad view exists in this system, so there is nothing to drive.
    void update(float dt, engine::Node* node);
};
