#pragma once

namespace vntest {

/// Replaces the director's view by an offscreen frame of `width` x `height` pixels with the
/// game's design resolution and its policy for that shape (GameApplication::policyFor), and
/// records the screen metrics as the controller does, without starting its services.
/// Whether the offscreen view could be made.
[[nodiscard]] bool useGameFrame(int width, int height);

}  // namespace vntest
