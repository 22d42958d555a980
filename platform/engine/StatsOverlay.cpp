/*
 * Shows the latest figures as a label and a bar. setFigures stores the frame time and rewrites the
 * text, and draw later turns the stored time into the bar's length and colour.
 */
#include "engine/StatsOverlay.h"

#include <algorithm>

#include "engine/FontCache.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/StringUtils.h"

namespace engine {

std::shared_ptr<StatsOverlay> StatsOverlay::create() { return makeNode<StatsOverlay>(); }

bool StatsOverlay::init() {
    setContentSize(Size(220, 46));
    LabelParams params;
    params.text = " ";
    params.fontSize = 16;
    params.fontFile = FontCache::kFallbackFont;
    label_ = Label::create(params);
    // Without a label the box and bar are still drawn, and text() still returns the figures.
    if (label_) {
        label_->setAnchor(Vec2(0, 1));
        label_->setPosition(6, 42);
        addChild(label_);
    }
    return true;
}

void StatsOverlay::setFigures(float frameMs, size_t nodes, int drawCalls) {
    frameMs_ = frameMs;
    text_ = format("%.2f ms  nodes %zu  draws %d", frameMs, nodes, drawCalls);
    if (label_) label_->setString(text_);
}

void StatsOverlay::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    // The product is computed as int, so it cannot overflow a byte: opacity 200 gives 150.
    renderer.fillRect(Rect(Vec2(), contentSize()), transform, Color4(0, 0, 0, static_cast<uint8_t>(opacity * 3 / 4)));
    // The bar is full at one 60 Hz frame budget.
    const float fraction = std::clamp(frameMs_ / 16.6f, 0.0f, 1.0f);
    // At 4.15 ms the fraction is 0.25, giving a green bar 53 wide; from half the budget upwards it
    // turns red.
    renderer.fillRect(Rect(4, 4, (contentSize().width - 8) * fraction, 6), transform,
                      fraction < 0.5f ? Color4(80, 220, 80, opacity) : Color4(230, 80, 60, opacity));
}

}  // namespace engine
