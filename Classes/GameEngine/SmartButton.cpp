/*
 * Scales the children with the press state and times long presses through two scheduled callbacks.
 * A press starts longPressTimer, which counts remainingTime_ down, calls the once-listener and
 * then hands over to longPress for the frames that follow. Leaving the pressed state, to normal or
 * disabled, resets the children and unschedules both callbacks.
 */
#include "GameEngine/SmartButton.h"

#include <vector>

namespace {
const char* const kTimerKey = "longPressTimer";
const char* const kRepeatKey = "longPress";
}  // namespace

std::shared_ptr<SmartButton> SmartButton::create() { return engine::makeNode<SmartButton>(); }

std::shared_ptr<SmartButton> SmartButton::create(const std::string& normal, const std::string& pressed,
                                                 const std::string& disabled, engine::ImageSource source) {
    auto button = engine::makeNode<SmartButton>();
    if (button && !button->initWithImages(normal, pressed, disabled, source)) return nullptr;
    return button;
}

SmartButton::SmartButton() = default;

SmartButton::~SmartButton() = default;

void SmartButton::scaleChildren(float scale) {
    // A snapshot: a child's action stopping may not change the list we walk.
    const std::vector<std::shared_ptr<engine::Node>> snapshot = children();
    for (const auto& child : snapshot) {
        child->stopAllActions();
        child->setScale(scale);
    }
}

void SmartButton::stopLongPress() {
    unschedule(kTimerKey);
    unschedule(kRepeatKey);
}

void SmartButton::onPressStateChangedToPressed() {
    Button::onPressStateChangedToPressed();
    // An absolute scale: a zoom scale of 0.1 gives 1.1, replacing any scale a child had, and
    // release sets 1.0.
    scaleChildren(1.0f + zoomScale());
    remainingTime_ = triggerTime_;
    schedule(kTimerKey, 0.0f, [this](float dt) { longPressTimer(dt); });
}

void SmartButton::onPressStateChangedToNormal() {
    Button::onPressStateChangedToNormal();
    scaleChildren(1.0f);
    stopLongPress();
}

void SmartButton::onPressStateChangedToDisabled() {
    Button::onPressStateChangedToDisabled();
    scaleChildren(1.0f);
    stopLongPress();
}

void SmartButton::longPressTimer(float dt) {
    // The frame that uses up the time only subtracts; the listener fires on the next. With 1.0 s
    // and frames of 0.25 s, four calls reach 0 and the fifth fires.
    if (remainingTime_ > 0.0f) {
        remainingTime_ -= dt;
        return;
    }
    auto keepAlive = shared_from_this();  // a listener may remove the button
    if (onLongPressOnce_) {
        // Calls a copy, so a listener that replaces onLongPressOnce_ does not destroy the function
        // while it runs.
        LongPressListener listener = onLongPressOnce_;
        listener(this);
    }
    unschedule(kTimerKey);
    // The listener may have disabled or released the button; then the press is over.
    if (pressState() != PressState::Pressed) return;
    schedule(kRepeatKey, 0.0f, [this](float frameDt) { longPress(frameDt); });
}

void SmartButton::longPress(float dt) {
    (void)dt;
    if (!onLongPress_) return;
    auto keepAlive = shared_from_this();
    LongPressListener listener = onLongPress_;
    listener(this);
}
