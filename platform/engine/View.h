#pragma once
#include <future>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/WindowRendering.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Renderer;

/// How the design resolution meets a frame of another shape.
enum class ResolutionPolicy {
    /// The whole design width is shown; the visible height follows the frame's shape.
    FixedWidth,
    /// The whole design height is shown; the visible width follows the frame's shape.
    FixedHeight,
};

/// What the game draws into: a desktop window or an offscreen surface, both drawn by the
/// same Renderer. Holds the frame size in pixels and the design resolution with its policy,
/// from which the visible size and origin follow. Main thread only.
class View {
public:
    /// Makes an offscreen view of `width` x `height` pixels drawn by SDL's software renderer,
    /// for headless runs and tests. Returns nullptr (and logs) when SDL refuses.
    static std::unique_ptr<View> createOffscreen(int width, int height);

    /// Opens a window titled `title` of `width` x `height` pixels. `accelerated` asks for a
    /// hardware renderer where the display has one (chooseWindowRendering), falling back to
    /// software. Returns nullptr (and logs one line with SDL's error) without a display.
    static std::unique_ptr<View> createWindow(const std::string& title, int width, int height, bool accelerated = true);

    /// Opens the window as createWindow does, but makes an accelerated renderer (for OpenGL
    /// the slow part of a window: loading the driver and making its context, a hundred
    /// milliseconds with a software rasteriser) on a thread of its own, so the caller can set
    /// the game up meanwhile; a software renderer is quick and made at once. The frame size is the window's until the renderer is there. Every use of
    /// the window or the renderer through the view waits for it (finishWindow); until then
    /// the caller makes no SDL video call of its own, events included: the display
    /// connection belongs to the renderer's thread. Returns nullptr without a display.
    static std::unique_ptr<View> startWindow(const std::string& title, int width, int height, bool accelerated = true);

    /// Waits for a renderer begun by startWindow and takes it over on this thread: false (and
    /// one log line) when none could be made, and the view then draws nothing. At once when
    /// nothing is pending.
    bool finishWindow();

    /// The window size the desktop opens with: 720 x 1280, scaled down (keeping the shape)
    /// to fit the usable area of the primary display when that is smaller.
    static Size preferredWindowSize();

    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    /// The frame in pixels: the size the game lays itself out for. It stays as the view was
    /// made when a window is resized; the frame is then letterboxed into the output.
    Size frameSize() const { return frameSize_; }

    /// Fits the frame into an output of `width` x `height` pixels (a resized window's
    /// drawable size): scaled as large as it fits with its shape kept, centred, the rest of
    /// the output left as bars in the clear colour. A window view calls it with its own
    /// drawable size when given none; an offscreen view makes its surface that large.
    /// Returns false (and logs) for a size of zero or an offscreen surface SDL refuses.
    bool fitToOutput(int width, int height);
    /// Fits the frame into the window's current drawable size (windows only).
    void fitToWindow();
    /// The output in pixels (the frame size until fitToOutput).
    Size outputSize() const { return outputSize_; }
    /// Where the frame is shown in the output, in output pixels (origin top-left).
    Rect letterbox() const { return box_; }
    /// An output pixel (origin top-left) as a frame pixel; outside the box it lies outside
    /// the frame.
    Vec2 outputToFrame(Vec2 outputPixel) const;
    /// A frame pixel (origin top-left) as an output pixel: the inverse of outputToFrame.
    Vec2 frameToOutput(Vec2 framePixel) const;
    /// The largest box of `frame`'s shape that fits `output`, centred (output pixels).
    static Rect letterboxFor(Size frame, Size output);

    /// Sets the design resolution and policy; the visible size, origin and scale follow.
    void setDesignResolution(Size design, ResolutionPolicy policy);
    /// The design resolution as set (640 x 960 for the game).
    Size designResolution() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }
    /// The part of design space that is on screen, in points.
    Size visibleSize() const { return visibleSize_; }
    /// The design-space point at the lower-left corner of the screen.
    Vec2 visibleOrigin() const { return visibleOrigin_; }
    /// Frame pixels per design point.
    float scale() const { return scale_; }

    /// A frame pixel position (origin top-left, as windows report the mouse) in design space.
    Vec2 frameToDesign(Vec2 pixel) const;
    /// A design-space point in frame pixels (origin top-left).
    Vec2 designToFrame(Vec2 point) const;
    /// A design-space box as a rectangle of a window `windowSize` units large that shows
    /// the output (origin top-left, edges rounded to whole units): the path of a touch run
    /// backwards, through the frame, the letterbox and the window's units, which differ from
    /// output pixels on high-density displays. An empty window size counts as the output's.
    Rect designToWindow(Rect designBox, Size windowSize) const;

    /// Whether this is a window (false for offscreen).
    bool isWindow() const { return window_ != nullptr; }
    /// The window, its renderer finished (see startWindow).
    SDL_Window* window() {
        finishWindow();
        return window_;
    }
    Renderer& renderer() {
        finishWindow();
        return *renderer_;
    }

    /// Shows the drawn frame (windows only; offscreen views keep it in their surface).
    void present();
    /// Whether what was drawn stays in place after present(), so a frame may redraw only a
    /// part of it: offscreen views and software-rendered windows. A window on an accelerated
    /// renderer loses its frame at present; it keeps one in a texture (beginKeptFrame).
    bool keepsFrameBetweenPresents();
    /// Makes a view that keeps its frame behave as one that does not (as an accelerated
    /// window), so the kept-frame texture can be exercised offscreen. For tests.
    void setKeepsFrameForTests(bool keeps) { keepsFrameForTests_ = keeps; }

    /// For a view that does not keep its frame: the next frame is drawn into a texture the
    /// view keeps and present() shows a copy of it, so a later frame can redraw a part of it
    /// (drawInKeptFrame). False (and the frame is drawn as usual) when the renderer has no
    /// target textures or none can be made.
    bool beginKeptFrame();
    /// Whether the kept texture holds the frame presented last, at the current output size.
    bool holdsPresentedFrame() const { return keptHoldsPresented_; }
    /// Points drawing at the kept texture again, over the frame it holds, for a frame that
    /// redraws only a part of it: false when it does not hold the presented frame.
    bool drawInKeptFrame();

    /// A copy of the current frame's pixels (ARGB8888), owned by the caller (SDL_FreeSurface);
    /// nullptr on failure.
    SDL_Surface* readPixels();

private:
    /// What the renderer's thread hands back: the renderer, or SDL's error (kept per thread).
    struct MadeRenderer {
        SDL_Renderer* sdl = nullptr;
        std::string error;
    };

    View() = default;
    void applyPolicy();
    /// The window without a renderer yet; nullptr (and a log line) without a display.
    static std::unique_ptr<View> openWindow(const std::string& title, int width, int height);
    /// The renderer `rendering` asks for, or SDL's software one when that cannot be made.
    static MadeRenderer makeRenderer(SDL_Window* window, WindowRendering rendering);
    /// Takes `sdl` as the view's renderer; the frame size becomes its output size.
    void attachRenderer(SDL_Renderer* sdl);
    /// attachRenderer for a made renderer, the frame following a changed output; false (and
    /// one log line) when there is none.
    bool takeRenderer(const MadeRenderer& made);
    /// Drops the kept-frame texture (before its renderer goes, or when the output resizes).
    void releaseKeptFrame();

    SDL_Window* window_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SDL_Texture* kept_ = nullptr;     // the kept frame, output-sized, a render target
    bool drawingKept_ = false;        // the frame being drawn goes into kept_
    bool keptHoldsPresented_ = false;  // kept_ holds what was presented last
    bool keptRefused_ = false;         // the renderer would not make kept_
    bool keepsFrameForTests_ = true;
    std::future<MadeRenderer> pendingRenderer_;
    Size frameSize_;
    Size outputSize_;
    Rect box_;
    Size design_{640, 960};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    Size visibleSize_;
    Vec2 visibleOrigin_;
    float scale_ = 1.0f;
};

}  // namespace engine
