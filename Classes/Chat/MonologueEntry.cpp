/*
 * Builds a monologue from three frame pieces, each hung from the one above, and lays the text over
 * them. One line count sets the height of the middle, the text box and the returned offset, so
 * these stay in step.
 */
#include "Chat/MonologueEntry.h"

#include <algorithm>

#include "Chat/ChatCanvas.h"
#include "Screens/ScreenStyle.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Node.h"

namespace {
constexpr float kTextSize = 27.0f;
constexpr float kTextWidth = 400.0f;
}  // namespace

// Measures with the size and width that draw gives its label; empty text still counts as one line.
int MonologueEntry::linesOf(const std::string& text, const std::string& font) {
    return std::max(engine::Label::measureLines(text, font, kTextSize, kTextWidth), 1);
}

int MonologueEntry::draw(ChatCanvas& canvas, int y, const std::string& text) {
    const int top = y + 100;
    auto label =
        ScreenStyle::label(text, kTextSize, engine::Color3::white(), engine::Size(kTextWidth, 1000), canvas.font);
    label->setLineHeight(kLineHeight);
    const int lines = std::max(label->lineCount(), 1);
    const float stretch = static_cast<float>(lines) * kLineHeight;

    auto topPiece = engine::Sprite::create("TL/monologu/frame_monologue_top.png");
    const engine::Size topSize = topPiece->contentSize();
    topPiece->setPosition(canvas.centerX, canvas.yAt(static_cast<float>(top)));
    topPiece->setName("monologue");
    canvas.parent->addChild(topPiece);

    auto middle = engine::Sprite::create("TL/monologu/frame_monologue.png");
    middle->setAnchor({0.5f, 1.0f});
    // The scale serves as a height in points, so the middle picture has to be one point high for
    // the bottom piece to meet it. Three lines give 96 for both.
    middle->setScaleY(stretch);
    middle->setPosition(topPiece->position() - engine::Vec2(0.0f, topSize.height / 2.0f));
    canvas.parent->addChild(middle);

    auto bottom = engine::Sprite::create("TL/monologu/frame_monologue_under.png");
    bottom->setAnchor({0.5f, 1.0f});
    bottom->setPosition(middle->position() - engine::Vec2(0.0f, stretch));
    canvas.parent->addChild(bottom);

    // The box is cut to the text's lines so that nothing lies below the frame.
    label->setContentSize(engine::Size(kTextWidth, stretch));
    label->setAnchor({0.0f, 1.0f});
    // Starts the text 20 points inside the frame's left edge and 10 below the top piece's centre.
    label->setPosition(topPiece->position() - engine::Vec2(topSize.width / 2.0f - 20.0f, 10.0f));
    canvas.parent->addChild(label);
    return below(y, lines);
}
