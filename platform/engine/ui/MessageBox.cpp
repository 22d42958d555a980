/*
 * Builds and runs a modal notice on top of the running scene. show() logs the text, sizes the node
 * to the visible screen and has build() work out the panel and button boxes once; draw() and the
 * touch handlers then read those same boxes, so what is painted and what reacts agree. All boxes
 * are in the node's own space, with y growing upwards. close() takes the node out of the scene and
 * then calls the listener.
 */
#include "engine/ui/MessageBox.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {
namespace {
const char* const kFont = "fonts/HiraPro W3.otf";
constexpr float kPanelWidth = 520.0f;
constexpr float kPadding = 30.0f;
constexpr float kButtonHeight = 80.0f;
}  // namespace

std::shared_ptr<MessageBox> MessageBox::show(const std::string& message, const std::string& title) {
    Log::print("MessageBox: %s: %s", title.c_str(), message.c_str());
    Scene* scene = Director::instance().runningScene();
    if (!scene) return nullptr;
    auto box = makeNode<MessageBox>();
    // The size must be set before build(), which reads contentSize() to centre the panel.
    box->setContentSize(Director::instance().visibleSize());
    box->setPosition(Director::instance().visibleOrigin());
    box->build(message, title);
    scene->addChild(box, kZOrder);
    return box;
}

MessageBox::MessageBox() = default;

bool MessageBox::init() {
    setTouchEnabled(true);
    setSwallowTouches(true);
    return true;
}

void MessageBox::build(const std::string& message, const std::string& title) {
    title_ = title;
    message_ = message;
    const Size screen = contentSize();
    const float textWidth = kPanelWidth - 2 * kPadding;
    auto titleLabel = Label::createWithTTF(title, kFont, 28, Size(textWidth, 0), TextHAlign::Center);
    titleLabel->setColor(Color3::black());
    auto messageLabel = Label::createWithTTF(message, kFont, 24, Size(textWidth, 0), TextHAlign::Center);
    messageLabel->setColor({60, 60, 60});
    const float titleHeight = title.empty() ? 0.0f : titleLabel->contentSize().height;
    const float messageHeight = messageLabel->contentSize().height;
    // The panel is as tall as its contents: a 34-point title over a 60-point message gives 30 + 34
    // + 16 + 60 + 30 + 80 = 250. Without a title its height and the 16-point gap both drop out.
    const float height = kPadding + titleHeight + (title.empty() ? 0.0f : 16.0f) + messageHeight + kPadding + kButtonHeight;
    assign(panel_, Rect((screen.width - kPanelWidth) * 0.5f, (screen.height - height) * 0.5f, kPanelWidth, height));
    okBox_ = Rect(panel_.minX(), panel_.minY(), kPanelWidth, kButtonHeight);

    float top = panel_.maxY() - kPadding;
    if (!title.empty()) {
        titleLabel->setAnchor({0.5f, 1.0f});
        titleLabel->setPosition(panel_.midX(), top);
        addChild(titleLabel);
        top -= titleHeight + 16.0f;
    }
    messageLabel->setAnchor({0.5f, 1.0f});
    messageLabel->setPosition(panel_.midX(), top);
    addChild(messageLabel);
    auto ok = Label::createWithTTF("OK", kFont, 28);
    ok->setColor({0, 110, 220});
    ok->setPosition(okBox_.midX(), okBox_.midY());
    addChild(ok);
}

void MessageBox::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    Widget::draw(renderer, transform, opacity);
    // Scales by the node's opacity, so the parts fade together: 140 at opacity 128 becomes 70.
    const auto alpha = [opacity](int a) { return static_cast<uint8_t>(a * opacity / 255); };
    renderer.fillRect(Rect(Vec2(), contentSize()), transform, Color4(0, 0, 0, alpha(140)));
    renderer.fillRect(panel_, transform, Color4(245, 245, 245, alpha(255)));
    renderer.fillRect(Rect(okBox_.minX(), okBox_.maxY() - 1, okBox_.size.width, 1), transform,
                      Color4(200, 200, 200, alpha(255)));
}

bool MessageBox::onTouchBegan(const Touch& touch) {
    (void)touch;
    return true;  // modal: nothing behind the notice is touched
}

void MessageBox::onTouchEnded(const Touch& touch) {
    const Vec2 local = convertToNodeSpace(touch.location);
    const Vec2 start = convertToNodeSpace(touch.startLocation);
    // Both ends of the touch must lie on OK; sliding onto or off the button does not close the
    // notice.
    if (okBox_.contains(local) && okBox_.contains(start)) close();
}

void MessageBox::close() {
    if (!parent()) return;
    // Removal may drop the last owner, and onClose_ is still read afterwards.
    auto keepAlive = shared_from_this();
    removeFromParent();
    if (onClose_) {
        // Moved into a local, so the call does not depend on the member while the listener runs.
        auto listener = std::move(onClose_);
        listener();
    }
}

}  // namespace engine
