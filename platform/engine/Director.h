#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Key.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class Node;
class Scene;
class View;

/// Runs the game's frames: holds the view, the running scene and the touch dispatcher, and
/// advances everything by one step(dt) per frame. Whoever drives frames (the desktop
/// launcher, a JNI host, a test) calls step(); the director never sleeps or polls events
/// itself, which makes the same director the headless one tests run.
///
/// One frame, in order: drain MainThreadQueue; apply a queued scene change; for every
/// running node (scene order) its update(dt), its due timers, its actions; advance a
/// transition; draw into the view and present it, but only when something on screen changed
/// (a node marked itself changed, as every setter does, so a running action draws through
/// the changes it makes and a mere wait draws nothing; a transition plays, a capture waits,
/// the statistics show, or requestRedraw was called); run the after-draw callbacks.
/// The tick runs every frame either way, so the game goes on at full pace while an unchanged
/// screen costs no drawing. Scene changes asked for during a frame take effect at the start
/// of the next one.
///
/// A singleton of the process. Main thread only.
class Director {
public:
    /// The process's director.
    static Director& instance();

    /// The engine's version text, e.g. "velvetnote-engine 1.0". Any thread.
    static const char* versionString();

    // --- view ---------------------------------------------------------------------------
    /// Installs the view frames are drawn into (replacing and closing any earlier one).
    void setView(std::unique_ptr<View> view);
    /// The installed view, or nullptr.
    View* view() const { return view_.get(); }
    /// Installs an offscreen view of `width` x `height` pixels; false when it cannot be made.
    bool useOffscreenView(int width, int height);

    /// The view's visible size in design points (zero without a view).
    Size visibleSize() const;
    /// The view's visible origin in design points (zero without a view).
    Vec2 visibleOrigin() const;
    /// The view's frame size in pixels (zero without a view).
    Size frameSize() const;

    // --- frame loop ---------------------------------------------------------------------
    /// Seconds per frame the host should aim for (1/60 by default).
    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }

    /// Shows or hides the statistics overlay (frame time, node and draw counts).
    void setDisplayStats(bool show) { showStats_ = show; }
    bool isDisplayingStats() const { return showStats_; }

    /// Stops the frame loop: step() does nothing until startAnimation().
    void stopAnimation() { animating_ = false; }
    /// Restarts the frame loop.
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    /// Runs one frame of `dt` seconds (see the class comment). Does nothing while stopped.
    void step(float dt);
    /// Frames run since start (or the last resetForTests).
    uint64_t frameCount() const { return frames_; }
    /// Frames drawn and presented since start (or the last resetForTests).
    uint64_t framesPresented() const { return presented_; }
    /// Of those, the frames that redrew only the region of nodes redrawn in place.
    uint64_t regionFramesPresented() const { return regionFrames_; }
    /// Draws the next frame even if no node changed (the window was uncovered or resized).
    void requestRedraw();
    /// Draw calls of the last frame drawn.
    int lastDrawCalls() const { return lastDrawCalls_; }

    /// Calls `fn` once, right after the next frame has been drawn (screen captures use it).
    void runAfterNextDraw(std::function<void()> fn);
    /// Draws the current scene now without stepping anything (captures, tests).
    void drawFrame();

    // --- scenes -------------------------------------------------------------------------
    /// Makes `scene` the first scene; the same as replaceScene.
    void runWithScene(std::shared_ptr<Scene> scene) { replaceScene(std::move(scene)); }
    /// Replaces the running scene by `scene` at the start of the next frame; the old scene
    /// leaves with cleanup and is released unless someone still holds it.
    void replaceScene(std::shared_ptr<Scene> scene);
    /// The same through a fade: the old scene darkens to `color` in the first half of
    /// `duration`, the new one appears from it in the second half.
    void replaceSceneWithFade(std::shared_ptr<Scene> scene, float duration, Color3 color = Color3::black());
    /// The same with the new scene sliding in from the left over the old in `duration`.
    void replaceSceneWithSlideInFromLeft(std::shared_ptr<Scene> scene, float duration);
    /// The scene on screen (the incoming one during a transition), or nullptr.
    Scene* runningScene() const;
    /// Whether a transition is playing.
    bool isInTransition() const { return transition_ != nullptr; }
    /// Colour the frame is cleared with before drawing (black by default).
    void setClearColor(Color3 color) { clearColor_ = color; }

    // --- touches ------------------------------------------------------------------------
    /// Touch events in design-space points, delivered to the running scene's listeners.
    /// Ignored during a transition and while the frame loop is stopped.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    TouchDispatcher& touchDispatcher() { return touches_; }

    // --- the pointer ----------------------------------------------------------------------
    /// A mouse moved without a button pressed to the design-space point `location` (a hover;
    /// touches are recorded by the touch calls above). Main thread only.
    void pointerMoved(Vec2 location);
    /// The mouse left the window: nothing is hovered.
    void pointerLeft();
    /// Where a hovering mouse is, in design space; nothing when none hovers (a touch screen,
    /// or the mouse outside the window).
    std::optional<Vec2> hoverLocation() const { return hover_; }
    /// Where the pointer last moved or touched, and how many seconds of frames ago (a very
    /// large number before any activity).
    Vec2 lastPointerActivityLocation() const { return activityAt_; }
    float secondsSincePointerActivity() const;

    // --- keys and the mouse wheel -------------------------------------------------------
    /// Offers a key press to the running, visible nodes with a key handler, front-most first
    /// (the reverse of drawing order, as touches); the first handler returning true consumes
    /// it. A key nobody consumed goes to the unhandled-key handler. Ignored during a
    /// transition and while the frame loop is stopped. Returns whether a node consumed it.
    bool keyPressed(Key key);
    /// Hears the keys no node consumed (empty function: nobody).
    void setUnhandledKeyHandler(std::function<void(Key key)> handler) { unhandledKey_ = std::move(handler); }
    /// A mouse wheel turned `notches` (positive: away from the player) over the design-space
    /// point `location`; the front-most node under it that scrolls takes it. Ignored as keys
    /// are. Returns whether some node took it.
    bool mouseWheel(Vec2 location, int notches);

    /// Ends the game's run before SDL goes: touches are cancelled, a transition is finished,
    /// the running scene leaves with cleanup and is released, queued changes and callbacks
    /// are dropped, and the view (with its window) is closed. The host's shutdown calls it.
    void end();
    /// end(), then every setting as at process start: loop running, interval 1/60,
    /// statistics off, black clear colour, frame counts zero, no unhandled-key handler (tests).
    void resetForTests();

private:
    Director();
    struct Transition;
    enum class Change { Direct, Fade, SlideInLeft };
    void queueChange(std::shared_ptr<Scene> scene, Change kind, float duration, Color3 color);
    void applyPendingChange();
    void finishTransition();
    void stepNodes(float dt);
    void drawStats();
    /// Where and when the pointer last did something (a touch or a hover move).
    void notePointerActivity(Vec2 location);

    std::unique_ptr<View> view_;
    std::shared_ptr<Scene> running_;
    std::unique_ptr<Transition> transition_;
    std::shared_ptr<Scene> pending_;
    Change pendingKind_ = Change::Direct;
    float pendingDuration_ = 0.0f;
    Color3 pendingColor_;
    TouchDispatcher touches_;
    std::vector<std::function<void()>> afterDraw_;
    std::vector<std::shared_ptr<Node>> frameWork_;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool showStats_ = false;
    Color3 clearColor_ = Color3::black();
    uint64_t frames_ = 0;
    uint64_t presented_ = 0;
    uint64_t regionFrames_ = 0;
    // The renderer that drew the last whole frame: a region is redrawn only over it.
    uint64_t wholeFrameGeneration_ = 0;
    double time_ = 0.0;  // seconds of frames stepped
    std::optional<Vec2> hover_;
    Vec2 activityAt_;
    double activityTime_ = -1.0e9;
    int lastDrawCalls_ = 0;
    float lastFrameMs_ = 0.0f;
    std::shared_ptr<Node> statsNode_;
    std::function<void(Key)> unhandledKey_;
};

}  // namespace engine
