#pragma once

namespace engine {
class Node;
}

/// Share buttons of the gallery: a tap shares a capture of the screen (Game::shareCap),
/// which is taken after the next frame and then hands the picture to the host's share
/// sheet. A second tap while that is still under way would capture and share twice, so
/// taps within a short lock-out of the last share on the same screen are ignored. The
/// lock-out is a timer on the screen's node and ends with it. Main thread only.
class ShareTapGuard {
public:
    /// Seconds after a share during which further share taps on the same node are ignored.
    static constexpr float kLockSeconds = 1.0f;

    /// Shares a capture unless a share from `screen` is still pending; returns whether it
    /// shared.
    static bool share(engine::Node& screen);
};
