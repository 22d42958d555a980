#pragma once

namespace engine {

/// Whether something on screen changed since the frame was last drawn. Nodes raise it when
/// they change (Node::markChanged); the director draws and presents a frame only while it is
/// raised (or a transition, a capture or the statistics need one) and lowers it when it
/// draws. Main thread only.
class RedrawFlag {
public:
    static void raise() { raised_ = true; }
    static bool isRaised() { return raised_; }
    static void lower() { raised_ = false; }

private:
    static inline bool raised_ = true;  // the first frame is always drawn
};

}  // namespace engine
