/*
 * Keeps three image slots and a press state, and turns touches into clicks. The touch handlers and
 * onEnabledChanged() go through changeState(), which sets the state and calls the matching hook;
 * draw() and shownImageName() choose the slot from that state and fall back to the normal image. A
 * separate tracking flag is set when a touch begins and cleared when it ends, is cancelled, is
 * taken by an ancestor or the button is disabled. A click needs it still set when the finger
 * lifts.
 */
#include "engine/ui/Button.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {
// Slots in images_. The name getters in the header use the same indices as plain numbers, so both
// must change together.
constexpr int kNormal = 0;
constexpr int kPressed = 1;
constexpr int kDisabled = 2;
}  // namespace

std::shared_ptr<Button> Button::create() { return makeNode<Button>(); }

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, ImageSource source) {
    auto button = makeNode<Button>();
    if (button && !button->initWithImages(normal, pressed, disabled, source)) return nullptr;
    return button;
}

Button::Button() { setAnchor({0.5f, 0.5f}); }

bool Button::init() {
    setTouchEnabled(true);
    return true;
}

bool Button::initWithImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                            ImageSource source) {
    loadNormalImage(normal, source);
    loadPressedImage(pressed, source);
    loadDisabledImage(disabled, source);
    return true;
}

void Button::load(int slot, const std::string& name, ImageSource source) {
    Image& image = images_[slot];
    markChanged();
    image.name = name;
    // Cleared before the lookup, so a failed load keeps the new name but not the old picture. That
    // is why the code choosing an image tests the frame, not the name.
    image.frame = nullptr;
    if (name.empty()) return;
    if (source == ImageSource::File) {
        if (TexturePtr texture = TextureCache::shared().texture(name)) image.frame = SpriteFrame::wholeTexture(texture, name);
    } else {
        image.frame = SpriteFrameCache::shared().frame(name);
        if (!image.frame) Log::warning("Button: no sprite frame named %s", name.c_str());
    }
}

void Button::loadNormalImage(const std::string& name, ImageSource source) {
    load(kNormal, name, source);
    // A normal image that is empty or not found resets the content size to zero, also when a size
    // was set before.
    setContentSize(images_[kNormal].frame ? images_[kNormal].frame->originalSize() : Size());
}

void Button::loadPressedImage(const std::string& name, ImageSource source) { load(kPressed, name, source); }

void Button::loadDisabledImage(const std::string& name, ImageSource source) { load(kDisabled, name, source); }

const std::string& Button::shownImageName() const {
    static const std::string none;
    if (state_ == PressState::Pressed && images_[kPressed].frame) return images_[kPressed].name;
    if (state_ == PressState::Disabled && images_[kDisabled].frame) return images_[kDisabled].name;
    return images_[kNormal].frame ? images_[kNormal].name : none;
}

void Button::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    const SpriteFrame* frame = images_[kNormal].frame.get();
    if (state_ == PressState::Pressed && images_[kPressed].frame) frame = images_[kPressed].frame.get();
    if (state_ == PressState::Disabled && images_[kDisabled].frame) frame = images_[kDisabled].frame.get();
    // Comes before the frame test, so the base class draws even when the button has no image.
    Widget::draw(renderer, transform, opacity);
    if (!frame) return;
    const Size size = contentSize();
    Rect box(Vec2(), size);
    if (state_ == PressState::Pressed && zoomOnPress_) {
        // With the default scale k is 1.1: a 100 x 40 button is drawn 110 x 44 from (-5, -2),
        // which keeps its centre at (50, 20).
        const float k = 1.0f + zoomScale_;
        box = Rect(size.width * (1.0f - k) * 0.5f, size.height * (1.0f - k) * 0.5f, size.width * k, size.height * k);
    }
    Sprite::drawFramePart(renderer, *frame, Rect(0, 0, 1, 1), box, transform, color(), opacity);
}

void Button::changeState(PressState state) {
    // Touch moves ask for a state each time; this test makes the hooks run only on a real change.
    if (state_ == state) return;
    state_ = state;
    markChanged();
    switch (state) {
        case PressState::Normal: onPressStateChangedToNormal(); break;
        case PressState::Pressed: onPressStateChangedToPressed(); break;
        case PressState::Disabled: onPressStateChangedToDisabled(); break;
    }
}

void Button::onPressStateChangedToNormal() {}
void Button::onPressStateChangedToPressed() {}
void Button::onPressStateChangedToDisabled() {}

bool Button::onTouchBegan(const Touch& touch) {
    if (!isEnabled() || !hitTest(touch.location)) return false;
    tracking_ = true;
    changeState(PressState::Pressed);
    passToAncestors(TouchPhase::Began, touch);
    return true;
}

void Button::onTouchMoved(const Touch& touch) {
    // Ancestors go first: if one takes the touch, touchTakenByAncestor() clears tracking_, and the
    // test below then keeps the highlight from coming back.
    passToAncestors(TouchPhase::Moved, touch);
    if (!tracking_ || !isEnabled()) return;
    // The highlight follows the finger on and off the button.
    changeState(hitTest(touch.location) ? PressState::Pressed : PressState::Normal);
}

void Button::onTouchEnded(const Touch& touch) {
    auto keepAlive = shared_from_this();  // the listener may rebuild the screen
    passToAncestors(TouchPhase::Ended, touch);
    // Worked out after the ancestors have seen the touch, so one that took it prevents the click,
    // and before tracking_ is cleared on the next line.
    const bool click = tracking_ && isEnabled() && hitTest(touch.location);
    tracking_ = false;
    if (isEnabled()) changeState(PressState::Normal);
    if (click && onClick_) {
        // Calling a copy lets the listener replace or remove onClick_ without destroying the
        // function that is running.
        ClickListener listener = onClick_;
        listener(this);
    }
}

void Button::onTouchCancelled(const Touch& touch) {
    passToAncestors(TouchPhase::Cancelled, touch);
    tracking_ = false;
    if (isEnabled()) changeState(PressState::Normal);
}

void Button::touchTakenByAncestor() {
    tracking_ = false;
    if (isEnabled()) changeState(PressState::Normal);
}

void Button::onEnabledChanged() {
    // Enabling the button again during the same touch does not restore tracking_, so that touch
    // can no longer click.
    if (!isEnabled()) tracking_ = false;
    changeState(isEnabled() ? PressState::Normal : PressState::Disabled);
}

}  // namespace engine
