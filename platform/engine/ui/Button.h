#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine {

/// Where a button's image names point.
enum class ImageSource {
    File,         ///< an image file (asset name)
    SpriteFrame,  ///< a frame of a loaded sprite sheet
};

/// A push button with a normal, a pressed and a disabled image.
///
/// The button draws its images itself, so its children are only what screens hang on it.
/// Its content size is the normal image's. While pressed it shows the pressed image (the
/// normal one when it has none), zoomed by 1 + zoomScale() around its centre; the zoom
/// touches the image only, not the node or its children.
///
/// A click fires when a touch that began on the button ends on it, unless a container
/// around it took the touch (a scroll) or the button was disabled meanwhile. Press-state
/// changes go through three hooks subclasses may extend. Main thread only.
class Button : public Widget {
public:
    enum class PressState { Normal, Pressed, Disabled };
    using ClickListener = std::function<void(Button* sender)>;

    /// A button without images.
    static std::shared_ptr<Button> create();
    /// A button with the three images; an empty name means no image for that state. A
    /// missing image logs one line and leaves that state without image.
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = std::string(),
                                          const std::string& disabled = std::string(),
                                          ImageSource source = ImageSource::File);

    Button();

    bool init() override;
    /// Loads the three images (see create); false only when the button cannot be built.
    bool initWithImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                        ImageSource source = ImageSource::File);

    /// Replaces one image; the normal image also sets the content size.
    void loadNormalImage(const std::string& name, ImageSource source = ImageSource::File);
    void loadPressedImage(const std::string& name, ImageSource source = ImageSource::File);
    void loadDisabledImage(const std::string& name, ImageSource source = ImageSource::File);
    /// The image names as loaded ("" for none).
    const std::string& normalImageName() const { return images_[0].name; }
    const std::string& pressedImageName() const { return images_[1].name; }
    const std::string& disabledImageName() const { return images_[2].name; }
    /// The name of the image on screen now ("" when none).
    const std::string& shownImageName() const;

    /// Replaces the click listener (empty to remove it).
    void setClickEventListener(ClickListener listener) { onClick_ = std::move(listener); }

    /// How much the image grows while pressed: 0.1 draws it 10 % larger (default 0.1).
    void setZoomScale(float scale) { assign(zoomScale_, scale); }
    float zoomScale() const { return zoomScale_; }
    /// Whether the image zooms while pressed (default true).
    void setPressedActionEnabled(bool enabled) { assign(zoomOnPress_, enabled); }
    bool isPressedActionEnabled() const { return zoomOnPress_; }

    PressState pressState() const { return state_; }
    /// Whether a touch that may still click is down on the button.
    bool isHighlighted() const { return state_ == PressState::Pressed; }

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

protected:
    /// Press-state hooks, called when the state changes. Overrides call the base first.
    virtual void onPressStateChangedToNormal();
    virtual void onPressStateChangedToPressed();
    virtual void onPressStateChangedToDisabled();

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onEnabledChanged() override;
    void touchTakenByAncestor() override;

private:
    struct Image {
        std::string name;
        SpriteFramePtr frame;
    };
    void load(int slot, const std::string& name, ImageSource source);
    void changeState(PressState state);

    Image images_[3];
    PressState state_ = PressState::Normal;
    float zoomScale_ = 0.1f;
    bool zoomOnPress_ = true;
    bool tracking_ = false;  // a touch that began here is down and may still click
    ClickListener onClick_;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace engine
