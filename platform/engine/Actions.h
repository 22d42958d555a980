#pragma once
// The action family: tiny value-like classes that belong together, declared in one header so
// a screen includes one file. Each is made by its static create() and run with
// Node::runAction. Main thread only.
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

/// An action of known length. Subclasses either tween (TweenAction) or compose steps.
class FiniteAction : public Action {
public:
    float duration() const override { return duration_; }
    bool isDone() const override { return done_; }
    void start(Node* target) override;

protected:
    explicit FiniteAction(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}
    float duration_;
    bool done_ = false;
};
using FiniteActionPtr = std::shared_ptr<FiniteAction>;

/// An action that maps its progress t (0..1) onto its target through update(t).
/// A zero duration makes it instant: it applies t = 1 in the frame it is reached.
class TweenAction : public FiniteAction {
public:
    float advance(float dt) override;
    void start(Node* target) override;
    /// Applies progress `t` in 0..1 to the target.
    virtual void update(float t) = 0;

protected:
    using FiniteAction::FiniteAction;
    /// Captures the target's starting state (called by start()).
    virtual void begin() {}
    float elapsed_ = 0.0f;
};
using TweenActionPtr = std::shared_ptr<TweenAction>;

/// Moves the node's position to `to` in `duration` seconds.
class MoveTo : public TweenAction {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 to);
    void update(float t) override;
    MoveTo(float duration, Vec2 to) : TweenAction(duration), to_(to) {}

protected:
    void begin() override;
    Vec2 from_;
    Vec2 to_;
};

/// Moves the node's position by `delta` in `duration` seconds.
class MoveBy : public TweenAction {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
    void update(float t) override;
    MoveBy(float duration, Vec2 delta) : TweenAction(duration), delta_(delta) {}

protected:
    void begin() override;
    Vec2 from_;
    Vec2 delta_;
};

/// Sets the node's position at once.
class Place : public TweenAction {
public:
    static std::shared_ptr<Place> create(Vec2 at);
    void update(float t) override;
    explicit Place(Vec2 at) : TweenAction(0.0f), at_(at) {}

private:
    Vec2 at_;
};

/// Scales the node to (sx, sy) in `duration` seconds.
class ScaleTo : public TweenAction {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
    void update(float t) override;
    ScaleTo(float duration, float sx, float sy) : TweenAction(duration), toX_(sx), toY_(sy) {}

protected:
    void begin() override;
    float fromX_ = 1.0f, fromY_ = 1.0f, toX_, toY_;
};

/// Changes the node's opacity to `opacity` in `duration` seconds.
class FadeTo : public TweenAction {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    void update(float t) override;
    FadeTo(float duration, uint8_t opacity) : TweenAction(duration), to_(opacity) {}

protected:
    void begin() override;
    uint8_t from_ = 255;
    uint8_t to_;
};

/// Fades the node to fully opaque.
class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

/// Fades the node to fully transparent.
class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

/// Makes the node visible at once.
class Show : public TweenAction {
public:
    static std::shared_ptr<Show> create();
    void update(float t) override;
    Show() : TweenAction(0.0f) {}
};

/// Makes the node invisible at once.
class Hide : public TweenAction {
public:
    static std::shared_ptr<Hide> create();
    void update(float t) override;
    Hide() : TweenAction(0.0f) {}
};

/// Waits `duration` seconds.
class DelayTime : public TweenAction {
public:
    static std::shared_ptr<DelayTime> create(float duration);
    void update(float t) override { (void)t; }
    explicit DelayTime(float duration) : TweenAction(duration) {}
};

/// Calls a function once. The function may remove the node or stop its actions.
class CallFunc : public TweenAction {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;
    explicit CallFunc(std::function<void()> fn) : TweenAction(0.0f), fn_(std::move(fn)) {}

private:
    std::function<void()> fn_;
    bool called_ = false;
    void begin() override { called_ = false; }
};

/// Removes the node from its parent (with cleanup by default).
class RemoveSelf : public TweenAction {
public:
    static std::shared_ptr<RemoveSelf> create(bool cleanup = true);
    void update(float t) override;
    explicit RemoveSelf(bool cleanup) : TweenAction(0.0f), cleanup_(cleanup) {}

private:
    bool cleanup_;
};

/// Runs its steps one after another; time left over by one step goes to the next.
class Sequence : public FiniteAction {
public:
    static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> steps);
    template <typename... Steps>
    static std::shared_ptr<Sequence> create(FiniteActionPtr first, Steps... rest) {
        return create(std::vector<FiniteActionPtr>{std::move(first), FiniteActionPtr(std::move(rest))...});
    }
    explicit Sequence(std::vector<FiniteActionPtr> steps);
    void start(Node* target) override;
    float advance(float dt) override;
    void stop() override;

private:
    std::vector<FiniteActionPtr> steps_;
    size_t index_ = 0;
    bool currentStarted_ = false;
};

/// Runs an action again and again until stopped.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(FiniteActionPtr inner);
    explicit RepeatForever(FiniteActionPtr inner) : inner_(std::move(inner)) {}
    void start(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    float duration() const override { return -1.0f; }

private:
    FiniteActionPtr inner_;
};

/// Plays a tween with a "back out" easing: it overshoots its end a little and settles.
class EaseBackOut : public TweenAction {
public:
    static std::shared_ptr<EaseBackOut> create(TweenActionPtr inner);
    explicit EaseBackOut(TweenActionPtr inner);
    void update(float t) override;
    void stop() override;
    /// The easing curve itself, for t in 0..1.
    static float ease(float t);

protected:
    void begin() override;

private:
    TweenActionPtr inner_;
};

}  // namespace engine
