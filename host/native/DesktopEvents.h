#pragma once
#include <vector>

#include "engine/Geometry.h"

struct SDL_MouseWheelEvent;

namespace host {

/// A mouse position in the window's units as a point in design space (the window's units
/// differ from output pixels on dense displays, and the frame is letterboxed in a resized
/// window).
engine::Vec2 toDesign(int x, int y);

/// Turns the window's pending SDL events into the game's input: typed and input-method text
/// goes to the focused text field, other key presses to the scene's key handlers, the mouse
/// wheel to the scrolling widget under the pointer, mouse presses become touches
/// in design space (or, while the host's overlay shows, clicks kept for the host), a request
/// to close and the window being hidden or shown become flags. Main thread only.
class DesktopEvents {
public:
    enum Flag { kQuit = 1, kHidden = 2, kShown = 4 };

    /// Handles every pending event; returns the flags seen (hidden or shown: the last change).
    int pump();

    /// Clicks on the overlay since the last call, as frame-pixel x, y pairs.
    std::vector<int> takeOverlayClicks();

    /// Treats a click at a frame pixel as a mouse press and release.
    void click(int x, int y);

private:
    void wheel(const SDL_MouseWheelEvent& event);
    void press(int x, int y);
    void drag(int x, int y);
    void release(int x, int y);

    bool touching_ = false;  // a press went to the game and has not ended
    bool shownOnce_ = false;
    std::vector<int> overlayClicks_;
};

}  // namespace host
