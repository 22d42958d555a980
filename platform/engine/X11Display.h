#pragma once

namespace engine {

/// What the engine asks of an X display, through the X library SDL has loaded already (the
/// engine links no X library of its own). Main thread.
namespace x11 {

/// Whether SDL's video runs on X (the rest means nothing on other video drivers).
bool isSdlVideoDriver();

/// Whether the X server offers OpenGL drawn by a graphics processor: one of the open
/// drivers' direct-rendering extensions, or the proprietary driver's own. Asked over a
/// connection of its own. Unknown (no library, no server) counts as yes.
bool hasDirectRendering();

/// Makes a lost display connection end the process at once, with one log line. The X
/// library's own handler calls exit(), whose static destructors then close the window over
/// the dead connection and wait there for an answer forever, at a full core. The saved game
/// loses nothing: every change was written when it was made.
void endProcessWhenDisplayIsLost();

}  // namespace x11
}  // namespace engine
