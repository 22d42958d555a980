#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Button.h"

/// The button of the game's screens: the engine's button whose attached children (labels,
/// icons) grow with it while it is held, and which can report a long press: once after a
/// trigger time, then on every frame for as long as the finger stays down. Clicks still
/// come through the button's ordinary click listener, long press or not. Main thread only.
class SmartButton : public engine::Button {
public:
    using LongPressListener = std::function<void(engine::Button* sender)>;

    /// A button without images; null if it cannot be built.
    static std::shared_ptr<SmartButton> create();
    /// A button with the three images (an empty name means no image for that state), taken
    /// from files or from sprite-sheet frames; null if it cannot be built.
    static std::shared_ptr<SmartButton> create(const std::string& normal, const std::string& pressed,
                                               const std::string& disabled,
                                               engine::ImageSource source = engine::ImageSource::File);

    SmartButton();
    ~SmartButton() override;

    /// Seconds the button must be held before the long press fires (1.0 at first); takes
    /// effect at the next press.
    void setLongPressTriggerTime(float seconds) { triggerTime_ = seconds; }
    float longPressTriggerTime() const { return triggerTime_; }

    /// Replaces the listener called on every frame of a long press.
    void addLongPressEventListener(LongPressListener listener) { onLongPress_ = std::move(listener); }
    /// Replaces the listener called once when the trigger time has run out.
    void addLongPressEventOnceListener(LongPressListener listener) { onLongPressOnce_ = std::move(listener); }

    /// Per-frame countdown while pressed.
    void longPressTimer(float dt);
    /// Per-frame repeat once the countdown has run out.
    void longPress(float dt);

    /// Seconds left of the current press's countdown.
    float remainingTime() const { return remainingTime_; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    void scaleChildren(float scale);
    void stopLongPress();

    float triggerTime_ = 1.0f;
    float remainingTime_ = 0.0f;
    LongPressListener onLongPress_;
    LongPressListener onLongPressOnce_;
};

using SmartButtonPtr = std::shared_ptr<SmartButton>;
