#pragma once
#include "engine/Geometry.h"

namespace engine {

/// One finger (or the mouse) on the screen, in design-space points. Passed to touch
/// listeners by const reference for the length of one call; copy what must be kept.
struct Touch {
    /// Which finger; the mouse is finger 0.
    int id = 0;
    /// Where the finger is now.
    Vec2 location;
    /// Where it was at the previous event (equal to location at began).
    Vec2 previousLocation;
    /// Where it went down.
    Vec2 startLocation;
    /// The movement since the previous event.
    Vec2 delta() const { return location - previousLocation; }
};

}  // namespace engine
