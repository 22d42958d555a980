/*
 * Turns elapsed time into frames: step() empties the main-thread queue, puts a queued scene in
 * place, runs node work and draws when something asks for it. A new scene waits in pending_ until
 * a frame starts, then either becomes running_ directly or sits in transition_ while an effect
 * plays. During an effect running_ is still the outgoing scene, so new touches, keys and wheel
 * turns are refused. Drawing uses the shared RedrawFlag and the renderer's generation to choose
 * between one region and a whole frame.
 */
#include "engine/Director.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Node.h"
#include "engine/RedrawFlag.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/StatsOverlay.h"
#include "engine/View.h"

namespace engine {

// Holds both scenes by shared_ptr, so the outgoing one stays alive and drawable until
// finishTransition() lets it go.
struct Director::Transition {
    std::shared_ptr<Scene> from;
    std::shared_ptr<Scene> to;
    Change kind = Change::Direct;
    float duration = 0.0f;
    float elapsed = 0.0f;
    Color3 color;
    // Capped at 1 because the last step can overshoot: 0.25 s of 0.5 s gives 0.5, and 0.6 s of 0.5
    // s gives 1. A duration of zero counts as finished and avoids a division by zero.
    float progress() const { return duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f; }
};

Director& Director::instance() {
    static Director director;
    return director;
}

const char* Director::versionString() { return "velvetnote-engine 1.0"; }

Director::Director() = default;

void Director::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
    // A new view has no frame in it yet, so the next step must draw even if no node has changed.
    RedrawFlag::raise();
}

void Director::requestRedraw() { RedrawFlag::raise(); }

bool Director::useOffscreenView(int width, int height) {
    auto view = View::createOffscreen(width, height);
    // On failure the view installed earlier stays in use.
    if (!view) return false;
    setView(std::move(view));
    return true;
}

Size Director::visibleSize() const { return view_ ? view_->visibleSize() : Size(); }
Vec2 Director::visibleOrigin() const { return view_ ? view_->visibleOrigin() : Vec2(); }
Size Director::frameSize() const { return view_ ? view_->frameSize() : Size(); }

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) interval_ = seconds;
}

// A scene that is merely queued is not reported until applyPendingChange() takes it up.
Scene* Director::runningScene() const { return transition_ ? transition_->to.get() : running_.get(); }

void Director::replaceScene(std::shared_ptr<Scene> scene) { queueChange(std::move(scene), Change::Direct, 0.0f, {}); }

void Director::replaceSceneWithFade(std::shared_ptr<Scene> scene, float duration, Color3 color) {
    queueChange(std::move(scene), Change::Fade, duration, color);
}

void Director::replaceSceneWithSlideInFromLeft(std::shared_ptr<Scene> scene, float duration) {
    queueChange(std::move(scene), Change::SlideInLeft, duration, {});
}

void Director::queueChange(std::shared_ptr<Scene> scene, Change kind, float duration, Color3 color) {
    if (!scene) {
        Log::write(Log::Level::Warning, "Director: scene change without a scene ignored");
        return;
    }
    // There is a single slot, so a second request before the next frame overwrites the first, and
    // the scene queued first is never started by it.
    pending_ = std::move(scene);
    pendingKind_ = kind;
    pendingDuration_ = duration;
    pendingColor_ = color;
}

void Director::applyPendingChange() {
    if (!pending_) return;
    // Ending a running effect first makes its target the running scene. If A is fading to B when C
    // is queued, A is cleaned up, B becomes running_, and C then replaces B.
    if (transition_) finishTransition();
    std::shared_ptr<Scene> next = std::move(pending_);
    pending_.reset();
    // The scene already running is left alone: its touches go on and it is neither cleaned up nor
    // started again.
    if (next == running_) return;
    // Touches are cancelled while the old scene is still running, before any of its nodes leave.
    touches_.cancelAll();
    RedrawFlag::raise();
    // An effect needs an outgoing scene and a positive length, so the very first scene, or a fade
    // of 0 seconds, is swapped in directly.
    if (pendingKind_ == Change::Direct || pendingDuration_ <= 0.0f || !running_) {
        // The local pointer keeps the old scene alive until this block ends, after the new scene
        // has started. In between, running_ is null.
        std::shared_ptr<Scene> old = std::move(running_);
        if (old) {
            old->setRunningRecursive(false);
            old->cleanup();
        }
        running_ = next;
        running_->setRunningRecursive(true);
        return;
    }
    transition_ = std::make_unique<Transition>();
    transition_->from = running_;
    transition_->to = next;
    transition_->kind = pendingKind_;
    transition_->duration = pendingDuration_;
    transition_->color = pendingColor_;
    // The incoming scene runs from the start of the effect, so stepNodes() already updates it
    // while it fades or slides in.
    next->setRunningRecursive(true);
}

void Director::finishTransition() {
    // Moving the transition out first means code reached from the leaving scene no longer finds a
    // transition in progress.
    std::unique_ptr<Transition> t = std::move(transition_);
    if (t->from) {
        t->from->setRunningRecursive(false);
        t->from->cleanup();
    }
    running_ = t->to;
    running_->setPosition(0, 0);
    RedrawFlag::raise();
}

namespace {
// A node without work of its own is still walked through, since its children may have some.
// Parents come before their children in the list.
void gatherWork(const std::shared_ptr<Node>& node, std::vector<std::shared_ptr<Node>>& out) {
    if (node->hasFrameWork()) out.push_back(node);
    for (const auto& child : node->children()) gatherWork(child, out);
}
}  // namespace

void Director::stepNodes(float dt) {
    // Work is collected before any of it runs, so a node may add or remove others in stepFrame()
    // without upsetting the walk. A node added that way waits for the next frame. The shared
    // pointers keep removed nodes alive during the loop.
    frameWork_.clear();
    if (transition_ && transition_->from) gatherWork(transition_->from, frameWork_);
    if (running_) gatherWork(running_, frameWork_);
    if (transition_) gatherWork(transition_->to, frameWork_);
    // A node removed by an earlier node's work this frame is no longer running and is skipped.
    for (const auto& node : frameWork_)
        if (node->isRunning()) node->stepFrame(dt);
    frameWork_.clear();
}

void Director::step(float dt) {
    if (!animating_) return;
    const auto started = std::chrono::steady_clock::now();
    // A negative step counts as zero, so time_ cannot run backwards.
    if (dt < 0.0f) dt = 0.0f;
    time_ += dt;
    // Draining comes before the scene change, so a change requested by queued work takes effect in
    // this same frame.
    MainThreadQueue::drain();
    applyPendingChange();
    stepNodes(dt);
    if (transition_) {
        transition_->elapsed += dt;
        // The small tolerance absorbs float rounding: thirty steps of 1/60 s may add up to just
        // under 0.5 s and would otherwise cost an extra frame. Finishing before the draw means
        // this frame already shows the new scene alone.
        if (transition_->elapsed + 1e-5f >= transition_->duration) finishTransition();
    }
    if (RedrawFlag::isRaised() || RedrawFlag::hasRegion() || transition_ || !afterDraw_.empty() || showStats_)
        drawFrame();
    ++frames_;
    // Taken before the callbacks run, so a slow capture does not count towards the frame time.
    lastFrameMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::vector<std::function<void()>> after;
    // Swapping first lets a callback register another one: it lands in the emptied list and waits
    // for the next step instead of changing the vector being looped over.
    after.swap(afterDraw_);
    for (auto& fn : after) fn();
}

void Director::drawFrame() {
    if (!view_) return;
    Renderer& renderer = view_->renderer();
    // Only nodes redrawn in place changed, over a frame this renderer still holds (or, on a
    // view that loses its frame at present, the texture it keeps the last one in): redraw
    // their region alone (the walk skips everything outside it).
    const bool regionOnly = RedrawFlag::isRegionOnly() && !transition_ && !showStats_ && running_;
    const bool keepsFrame = regionOnly && view_->keepsFrameBetweenPresents();
    bool inKeptFrame = false;
    if (regionOnly && !keepsFrame) {
        // Either over the kept texture, or a whole frame drawn into it for the next ones.
        if (view_->holdsPresentedFrame() && wholeFrameGeneration_ == renderer.generation())
            inKeptFrame = view_->drawInKeptFrame();
        else
            view_->beginKeptFrame();
    }
    // A renderer whose generation differs from the last whole frame's, or a kept frame that cannot
    // be drawn in, falls through to the whole-frame path below.
    if (regionOnly && ((keepsFrame && wholeFrameGeneration_ == renderer.generation()) || inKeptFrame)) {
        const Rect region = RedrawFlag::region();
        // Lowered before the nodes are visited, so a change raised while drawing stays noted for
        // the next frame.
        RedrawFlag::lower();
        renderer.beginRegion(region, clearColor_);
        running_->visit(renderer, Affine(), 255);
        renderer.popClip();
        lastDrawCalls_ = renderer.drawCalls();
        view_->present();
        ++presented_;
        ++regionFrames_;
        return;
    }
    RedrawFlag::lower();
    // Allows later region redraws over this frame for as long as the renderer's generation stays
    // the same.
    wholeFrameGeneration_ = renderer.generation();
    renderer.clear(clearColor_);
    const Affine identity;
    if (transition_) {
        const float t = transition_->progress();
        if (transition_->kind == Change::Fade) {
            // The scenes swap at the midpoint, where the cover is opaque and hides the cut. At t =
            // 0.25 the old scene is under alpha 127, at t = 0.5 the new one is under 255, and at t
            // = 0.75 it is back to 127.
            Scene* shown = t < 0.5f ? transition_->from.get() : transition_->to.get();
            if (shown) shown->visit(renderer, identity, 255);
            const float dark = t < 0.5f ? t * 2.0f : (1.0f - t) * 2.0f;
            const Size size = view_->visibleSize();
            renderer.fillRect(Rect(view_->visibleOrigin(), size), identity,
                              Color4(transition_->color, static_cast<uint8_t>(std::clamp(dark, 0.0f, 1.0f) * 255.0f)));
        } else {
            if (transition_->from) transition_->from->visit(renderer, identity, 255);
            // The old scene stays put and the new one is drawn over it. With a width of 800, t =
            // 0.25 gives an offset of -600, which reaches 0 at t = 1.
            const Affine slide{1.0f, 1.0f, -view_->visibleSize().width * (1.0f - t), 0.0f};
            transition_->to->visit(renderer, slide, 255);
        }
    } else if (running_) {
        running_->visit(renderer, identity, 255);
    }
    if (showStats_) drawStats();
    lastDrawCalls_ = renderer.drawCalls();
    view_->present();
    ++presented_;
}

void Director::drawStats() {
    if (!statsNode_) statsNode_ = StatsOverlay::create();
    if (!statsNode_) return;
    auto* overlay = static_cast<StatsOverlay*>(statsNode_.get());
    size_t nodes = 0;
    // An explicit stack walks the tree without recursion. The overlay is not part of the scene, so
    // it is not counted.
    std::vector<const Node*> stack;
    if (running_) stack.push_back(running_.get());
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        ++nodes;
        for (const auto& c : n->children()) stack.push_back(c.get());
    }
    // Time and draw calls are those of an earlier frame, because this frame's values are stored
    // only after the overlay is drawn. The node count is current.
    overlay->setFigures(lastFrameMs_, nodes, lastDrawCalls_);
    overlay->setPosition(visibleOrigin() + Vec2(4, 4));
    statsNode_->visit(view_->renderer(), Affine(), 255);
}

void Director::touchBegan(int id, Vec2 location) {
    // A refused touch returns before it is noted as pointer activity.
    if (!animating_ || transition_ || !running_) return;
    notePointerActivity(location);
    touches_.touchBegan(running_.get(), id, location);
}
void Director::touchMoved(int id, Vec2 location) {
    if (!animating_) return;
    notePointerActivity(location);
    touches_.touchMoved(id, location);
}
void Director::touchEnded(int id, Vec2 location) {
    if (!animating_) return;
    notePointerActivity(location);
    touches_.touchEnded(id, location);
}

void Director::pointerMoved(Vec2 location) {
    hover_ = location;
    notePointerActivity(location);
}

void Director::pointerLeft() { hover_.reset(); }

void Director::notePointerActivity(Vec2 location) {
    activityAt_ = location;
    // Stamped in stepped time, so the idle time stands still while the loop is stopped.
    activityTime_ = time_;
}

// Subtracting in double before narrowing keeps short intervals exact even after a long session.
float Director::secondsSincePointerActivity() const { return static_cast<float>(time_ - activityTime_); }
// Passed on even while the loop is stopped, so a touch begun earlier can still be released.
void Director::touchCancelled(int id, Vec2 location) { touches_.touchCancelled(id, location); }

namespace {
// Running, visible nodes of `root` in drawing order (children with negative z-order before
// their parent); reversed, the order in which input is offered.
void collectVisible(const std::shared_ptr<Node>& node, std::vector<std::shared_ptr<Node>>& out) {
    // A hidden or stopped node takes its whole subtree out of the list.
    if (!node->isVisible() || !node->isRunning()) return;
    const auto& children = node->children();
    size_t i = 0;
    // Relies on the children being sorted by z-order. Children at -1, 0 and 2 give the list -1,
    // parent, 0, 2, so input is offered to 2 first and to -1 last.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) collectVisible(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectVisible(children[i], out);
}
}  // namespace

bool Director::keyPressed(Key key) {
    if (!animating_ || transition_ || !running_) return false;
    std::vector<std::shared_ptr<Node>> nodes;
    collectVisible(running_, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // An earlier handler may have taken a node out of the scene.
        if ((*it)->hasKeyHandler() && (*it)->isRunning() && (*it)->offerKey(key)) return true;
    }
    if (unhandledKey_) {
        // Called through a copy, because the handler may install another one and would otherwise
        // destroy itself while running.
        auto handler = unhandledKey_;
        handler(key);
    }
    return false;
}

bool Director::mouseWheel(Vec2 location, int notches) {
    if (!animating_ || transition_ || !running_ || notches == 0) return false;
    std::vector<std::shared_ptr<Node>> nodes;
    collectVisible(running_, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if ((*it)->handleWheel(location, notches)) return true;
    return false;
}

void Director::end() {
    touches_.cancelAll();
    // Makes the incoming scene the running one, so the block below takes it down in the usual way.
    if (transition_) finishTransition();
    if (running_) {
        running_->setRunningRecursive(false);
        running_->cleanup();
        running_.reset();
    }
    pending_.reset();
    afterDraw_.clear();
    statsNode_.reset();
    // Closed last, since the leaving scene and the overlay may still need its renderer while they
    // are released.
    view_.reset();
}

void Director::resetForTests() {
    end();
    unhandledKey_ = nullptr;
    animating_ = true;
    showStats_ = false;
    interval_ = 1.0 / 60.0;
    clearColor_ = Color3::black();
    frames_ = 0;
    presented_ = 0;
    regionFrames_ = 0;
    wholeFrameGeneration_ = 0;
    lastDrawCalls_ = 0;
    time_ = 0.0;
    hover_.reset();
    activityAt_ = Vec2();
    activityTime_ = -1.0e9;
    RedrawFlag::raise();
}

void Director::runAfterNextDraw(std::function<void()> fn) {
    // Empty functions are dropped here because calling one in step() would throw.
    if (fn) afterDraw_.push_back(std::move(fn));
}

}  // namespace engine
