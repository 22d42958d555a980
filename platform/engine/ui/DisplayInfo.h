#pragma once

namespace engine {

/// Facts about the screen the game is drawn on. Main thread only.
class DisplayInfo {
public:
    /// Dots per inch of the display that shows the window; 160 (the phone baseline) for an
    /// offscreen view or when the system does not say.
    static float dpi();
    /// dpi() / 160: 1.0 on a baseline screen, 2.0 on one twice as dense.
    static float density();
};

}  // namespace engine
