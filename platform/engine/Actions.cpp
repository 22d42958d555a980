/*
 * Changes a node over time, one frame per advance() call. advance(dt) returns the time it did not
 * need, so a Sequence can hand one step's surplus to the next step within the same frame. start()
 * must come first: it resets the progress and, for tweens, captures the node's state through
 * begin(). From then on a tween turns elapsed time into a progress and passes it to update(),
 * which computes from the captured start instead of adding to the last value, so rounding errors
 * do not build up. The wrapping actions drive their inner ones through these same calls.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {
namespace {
// Frame times are sums of floats; a step this close to its end counts as finished, so a
// 0.5 s delay ends after 30 frames of 1/60 s rather than 31.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void FiniteAction::start(Node* target) {
    Action::start(target);
    done_ = false;
}

// The target must not be null for tweens whose begin() reads its state. begin() runs at each
// start, so a restarted tween captures fresh values.
void TweenAction::start(Node* target) {
    FiniteAction::start(target);
    elapsed_ = 0.0f;
    begin();
}

// With a duration of 0.5 and two calls of 0.3, the first applies t = 0.6 and returns 0; the second
// finishes with t = 1 and returns the unused 0.1.
float TweenAction::advance(float dt) {
    if (stopped_ || done_ || !target_) return dt;
    elapsed_ += dt;
    float t = 1.0f;
    if (elapsed_ + kTimeEpsilon < duration_) t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
    else done_ = true;
    // Ending within the tolerance can leave elapsed_ just under duration_, and the max keeps that
    // from returning negative time. The value is computed before update() because a callback there
    // may release this action; no member is read afterwards.
    const float leftover = done_ ? std::max(0.0f, elapsed_ - duration_) : 0.0f;
    update(std::clamp(t, 0.0f, 1.0f));
    return leftover;
}

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 to) { return std::make_shared<MoveTo>(duration, to); }
void MoveTo::begin() { from_ = target_->position(); }
void MoveTo::update(float t) {
    if (target_) target_->setPosition(from_ + (to_ - from_) * t);
}

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return std::make_shared<MoveBy>(duration, delta); }
void MoveBy::begin() { from_ = target_->position(); }
// Works from the position at start, so repeated runs add up: from x = 10 with a delta of 5, the
// first run ends at 15 and the second at 20.
void MoveBy::update(float t) {
    if (target_) target_->setPosition(from_ + delta_ * t);
}

std::shared_ptr<Place> Place::create(Vec2 at) { return std::make_shared<Place>(at); }
void Place::update(float) {
    if (target_) target_->setPosition(at_);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return std::make_shared<ScaleTo>(duration, scale, scale);
}
std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
}
void ScaleTo::begin() {
    fromX_ = target_->scaleX();
    fromY_ = target_->scaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}
void FadeTo::begin() { from_ = target_->opacity(); }
void FadeTo::update(float t) {
    if (!target_) return;
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // Rounds instead of truncating: halfway from 255 to 0 is 127.5, which becomes 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

std::shared_ptr<FadeIn> FadeIn::create(float duration) { return std::make_shared<FadeIn>(duration); }
std::shared_ptr<FadeOut> FadeOut::create(float duration) { return std::make_shared<FadeOut>(duration); }

std::shared_ptr<Show> Show::create() { return std::make_shared<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

std::shared_ptr<Hide> Hide::create() { return std::make_shared<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

std::shared_ptr<DelayTime> DelayTime::create(float duration) { return std::make_shared<DelayTime>(duration); }

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }
void CallFunc::update(float) {
    if (called_ || !fn_) return;
    // Set before the call, so a function that leads back here does not run twice. begin() clears
    // it, which lets a repeated sequence call the function again.
    called_ = true;
    // Keep the function alive even if the call stops this action and releases it.
    auto fn = fn_;
    fn();
}

std::shared_ptr<RemoveSelf> RemoveSelf::create(bool cleanup) { return std::make_shared<RemoveSelf>(cleanup); }
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(cleanup_);
}

// --- Sequence -------------------------------------------------------------------------

namespace {
float totalDuration(const std::vector<FiniteActionPtr>& steps) {
    float total = 0.0f;
    for (const auto& s : steps)
        if (s) total += s->duration();
    return total;
}
}  // namespace

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> steps) {
    return std::make_shared<Sequence>(std::move(steps));
}

// The base is initialised before the body removes null steps, which is why totalDuration() has to
// skip nulls itself.
Sequence::Sequence(std::vector<FiniteActionPtr> steps) : FiniteAction(totalDuration(steps)) {
    steps.erase(std::remove(steps.begin(), steps.end(), nullptr), steps.end());
    steps_ = std::move(steps);
}

// Starts no step yet. Each one starts when its turn comes, so it captures the state its
// predecessor left behind.
void Sequence::start(Node* target) {
    FiniteAction::start(target);
    index_ = 0;
    currentStarted_ = false;
}

// For a 0.5 s delay followed by a 1 s move, a dt of 0.6 finishes the delay, and the move starts
// and advances by the remaining 0.1 in the same call.
float Sequence::advance(float dt) {
    if (stopped_ || done_ || !target_) return dt;
    // Hold ourselves: a step (RemoveSelf, a CallFunc) may make the node drop this action.
    auto self = shared_from_this();
    float left = dt;
    while (index_ < steps_.size()) {
        const auto& step = steps_[index_];
        if (!currentStarted_) {
            currentStarted_ = true;
            step->start(target_);
        }
        left = step->advance(left);
        // Checked before isDone(), because the step's own callback may have stopped the whole
        // sequence; no later step may start then.
        if (stopped_) return 0.0f;
        if (!step->isDone()) return 0.0f;
        ++index_;
        currentStarted_ = false;
    }
    done_ = true;
    return left;
}

void Sequence::stop() {
    if (index_ < steps_.size() && currentStarted_) steps_[index_]->stop();
    FiniteAction::stop();
}

// --- RepeatForever ------------------------------------------------------------------------

std::shared_ptr<RepeatForever> RepeatForever::create(FiniteActionPtr inner) {
    return std::make_shared<RepeatForever>(std::move(inner));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    if (inner_) inner_->start(target);
}

// Uses up all the time it is given. With a 0.5 s inner action and a dt of 1.2, two runs complete
// and the third is left 0.2 s in.
float RepeatForever::advance(float dt) {
    if (stopped_ || !inner_ || !target_) return 0.0f;
    auto self = shared_from_this();
    float left = dt;
    // An instant inner action runs once per frame rather than spinning forever.
    for (int round = 0; round < 1000 && !stopped_; ++round) {
        left = inner_->advance(left);
        if (stopped_ || !inner_->isDone()) break;
        // Restarted even when no time is left, so the next frame finds the inner action ready to
        // advance.
        inner_->start(target_);
        if (inner_->duration() <= 0.0f || left <= 0.0f) break;
    }
    return 0.0f;
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

// --- EaseBackOut --------------------------------------------------------------------------

std::shared_ptr<EaseBackOut> EaseBackOut::create(TweenActionPtr inner) { return std::make_shared<EaseBackOut>(std::move(inner)); }

EaseBackOut::EaseBackOut(TweenActionPtr inner) : TweenAction(inner ? inner->duration() : 0.0f), inner_(std::move(inner)) {}

// Gives 0 at t = 0 and 1 at t = 1, but passes 1 in between: t = 0.5 gives about 1.088.
float EaseBackOut::ease(float t) {
    constexpr float overshoot = 1.70158f;
    const float u = t - 1.0f;
    return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
}

// The inner tween is started but never advanced from here; its progress comes only from update(),
// so its own elapsed time stays at 0.
void EaseBackOut::begin() {
    if (inner_) inner_->start(target_);
}

void EaseBackOut::update(float t) {
    // Eased values above 1 reach the inner update() unclamped, which produces the overshoot. The
    // end uses exactly 1 so that the final state carries no rounding error.
    if (inner_ && target_) inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

void EaseBackOut::stop() {
    if (inner_) inner_->stop();
    TweenAction::stop();
}

}  // namespace engine
