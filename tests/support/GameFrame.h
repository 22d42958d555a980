#pragma once

namespace vntest {

/// Replaces the director's view by an offscreen frame of `width` x `height` pixels with the
/// game's design resolution and its policy for that shape (GameApplication::policyFor); the
/// screen metrics (ScreenMetrics) follow from that view, without starting the controller.
/// Whether the offscreen view could be made.
[[nodiscard]] bool useGameFrame(int width, int height);

}  // namespace vntest
