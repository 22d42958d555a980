/*
 * Lays out one message of the character as a chain: the icon is placed from the offset, the bubble
 * from the icon, and the text, time and name from the bubble. The line count decides the bubble's
 * height, how far it drops and the offset returned. Callers can get that offset without drawing by
 * passing the result of linesOf to below, which holds only while both paths measure text alike.
 */
#include "Chat/MessageEntry.h"

#include <algorithm>

#include "Chat/BubbleNarrowing.h"
#include "Chat/ChatCanvas.h"
#include "Chat/ChatClock.h"
#include "Chat/SpeechBubble.h"
#include "GameEngine/SmartButton.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/Node.h"

namespace {
const engine::Color3 kTextColor(51, 51, 51);
// Between the bubble's right edge and its time stamp.
constexpr float kTimeGap = 6.0f;
constexpr float kTextSize = 27.0f;
// Size and width serve both linesOf and draw; a label built with other values could wrap
// differently from the measured count.
constexpr float kTextWidth = 340.0f;
int firstTop(int k, int y) { return y + (k == 0 ? 100 : 120); }
// Half the height gained by lines past the second: 0 for two lines, 15 for three, 30 for four. The
// 30 has to match SpeechBubble::kLineHeight.
int liftOf(int lines) { return lines > 2 ? (lines * 30 - 60) / 2 : 0; }
}  // namespace

int MessageEntry::linesOf(const std::string& text, const std::string& font) {
    return std::max(engine::Label::measureLines(text, font, kTextSize, kTextWidth), 1);
}

// Adds the whole growth, twice the lift: message 1 with four lines at offset 0 ends at 120 + 60 =
// 180.
int MessageEntry::below(int k, int y, int lines) { return firstTop(k, y) + (lines > 2 ? 2 * liftOf(lines) : 0); }

int MessageEntry::draw(ChatCanvas& canvas, int k, int y, const std::string& text) {
    const int top = firstTop(k, y);

    const std::string iconFrame =
        engine::format("talk_icon_%s_%02d.png", canvas.castCode.c_str(), canvas.character + 1);
    auto icon = SmartButton::create(iconFrame, iconFrame, iconFrame, engine::ImageSource::SpriteFrame);
    icon->setName("messageIcon");
    // The icon lets its touches through, so a drag that starts on it still swipes the chat
    // closed or scrolls the history; a plain tap still opens the profile.
    icon->setSwallowTouches(false);
    const engine::Size iconSize = icon->contentSize();
    icon->setPosition(iconSize.width / 2.0f + 10.0f, canvas.yAt(static_cast<float>(top)));
    auto onIcon = canvas.onIcon;
    icon->setClickEventListener([onIcon](engine::Button*) {
        if (onIcon) onIcon();
    });
    canvas.parent->addChild(icon);

    // The 1000-point height only gives the text room while its lines are counted; the box is cut
    // to the bubble further down.
    auto label = ScreenStyle::label(text, kTextSize, kTextColor, engine::Size(kTextWidth, 1000), canvas.font);
    label->setLineHeight(SpeechBubble::kLineHeight);
    const int lines = std::max(label->lineCount(), 1);

    auto strip = SpeechBubble::build(SpeechBubble::Side::Character, lines);
    const float stripWidth = strip->contentSize().width;
    const BubbleNarrowing narrowing = BubbleNarrowing::of(text, lines, stripWidth);
    strip->setScaleX(narrowing.scaleX);
    // Lowering the centre by the lift keeps the bubble's top in place from two lines up, so longer
    // text grows downward only.
    const int lift = liftOf(lines);
    // The strip scales about its centre, so half the lost width is taken off to hold the left edge
    // 10 points from the icon. With a strip 400 wide and a shrink of 100, the centre moves 50 to
    // the left.
    strip->setPosition(icon->position() + engine::Vec2(iconSize.width / 2.0f + 10.0f + stripWidth / 2.0f -
                                                            narrowing.shrink / 2.0f,
                                                        static_cast<float>(-lift)));
    strip->setName("bubble");
    canvas.parent->addChild(strip);

    // The label's box spans the bubble's lines, so the text stays inside the bubble.
    label->setContentSize(engine::Size(stripWidth - 50.0f, static_cast<float>(lines) * SpeechBubble::kLineHeight));
    // Adding half the shrink undoes the bubble's shift, so the text box starts 35 points from the
    // bubble's left edge however narrow the bubble is. The label is no child of the strip, so its
    // letters aren't squeezed.
    label->setPosition(strip->position() + engine::Vec2(narrowing.shrink / 2.0f + 10.0f, 0.0f));
    label->setVerticalAlignment(engine::TextVAlign::Center);
    canvas.parent->addChild(label);

    auto time = ScreenStyle::label(ChatClock::hourMinute(GameDataManager::getInstance()->getQ(canvas.character, k, true)),
                                   18);
    time->setAnchor({0.0f, 0.5f});
    time->setName("bubbleTime");
    // The time keeps a visible gap to the bubble's (narrowed) right edge.
    time->setPosition(strip->position() +
                      engine::Vec2(stripWidth / 2.0f - narrowing.shrink / 2.0f + kTimeGap, 0.0f));
    canvas.parent->addChild(time);

    auto name = ScreenStyle::label(canvas.talkName, 18);
    name->setAnchor({0.0f, 1.0f});
    // The last term is half the height of the bubble's stretched middle, so the name's top edge
    // sits 20 points above the top cap.
    name->setPosition(icon->position().x + 30.0f + iconSize.width / 2.0f,
                      strip->position().y + SpeechBubble::capHeight(SpeechBubble::Side::Character) + 20.0f +
                          static_cast<float>(lines * 15 - 15));
    canvas.parent->addChild(name);
    return below(k, y, lines);
}
