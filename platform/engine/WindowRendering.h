#pragma once

namespace engine {

/// How a desktop window's frames are drawn.
enum class WindowRendering {
    /// SDL's accelerated renderer (OpenGL on the desktop): every frame is drawn anew.
    Accelerated,
    /// SDL's own 2D software renderer straight into the display's shared memory: the frame
    /// stays between presents, so a frame where one small thing changes redraws that alone.
    Software,
};

/// The rendering a window gets when its caller asks for `accelerated` rendering: software
/// when asked so, or when SDL is told nothing by SDL_RENDER_DRIVER and the display has no
/// direct rendering (a virtual or remote X display, whose OpenGL is a software rasteriser:
/// it compiles its shaders at run time and holds a second copy of every picture, for more
/// CPU and memory than SDL's software renderer needs for the same 2D frames). Call after
/// SDL's video subsystem is up; main thread.
WindowRendering chooseWindowRendering(bool accelerated);

}  // namespace engine
