#pragma once
#include "engine/Geometry.h"

namespace engine {
class Director;
}

/// Where the game lays itself out: the design resolution, the visible area's centre and
/// top-right corner in design points, and the view's frame in pixels. Always read from the
/// director's view, so there is no copy made at start-up to keep up to date; the game, the
/// screens and the tests' frames all take them from here. Main thread only.
struct ScreenMetrics {
    /// The design resolution (640 x 960 when there is no view yet).
    engine::Size designSize;
    /// Visible origin plus half the visible size.
    engine::Vec2 center;
    /// Visible origin plus the visible size: the top-right corner of the visible area.
    engine::Vec2 size;
    /// The view's frame in pixels.
    engine::Size frameSize;

    /// The metrics of `director`'s view.
    static ScreenMetrics of(const engine::Director& director);
    /// The metrics of the running director's view.
    static ScreenMetrics current();
};
