#pragma once

#include "engine/Geometry.h"

namespace engine {

/// Whether something on screen changed since the frame was last drawn. Nodes raise it when
/// they change (Node::markChanged); the director draws and presents a frame only while it is
/// raised (or a transition, a capture or the statistics need one) and lowers it when it
/// draws. A change that stays inside a known part of the screen (a node redrawn in place)
/// raises only that region; the director may then redraw just the region. Main thread only.
class RedrawFlag {
public:
    static void raise() { raised_ = true; }
    static bool isRaised() { return raised_; }
    /// Adds `designBox` to the region to redraw (nothing when the whole frame is due).
    static void raiseRegion(const Rect& designBox) {
        if (!hasRegion_) {
            region_ = designBox;
            hasRegion_ = true;
            return;
        }
        region_ = region_.united(designBox);
    }
    /// Whether only a region is due (the whole frame is not).
    static bool isRegionOnly() { return hasRegion_ && !raised_; }
    static bool hasRegion() { return hasRegion_; }
    static const Rect& region() { return region_; }
    static void lower() {
        raised_ = false;
        hasRegion_ = false;
    }

private:
    static inline bool raised_ = true;  // the first frame is always drawn
    static inline bool hasRegion_ = false;
    static inline Rect region_;
};

}  // namespace engine
