/*
 * Places an answer of the player in the chat and tells the layout how much room it takes. The
 * layout works from linesOf, below and bubbleCentre without building anything; draw later builds
 * the nodes and goes through the same below and bubbleCentre. Both sides must count the same
 * lines, so text size and wrapping width are shared constants; changing them on one side only
 * would make rows overlap or drift apart.
 */
#include "Chat/AnswerEntry.h"

#include <algorithm>

#include "Chat/BubbleNarrowing.h"
#include "Chat/ChatCanvas.h"
#include "Chat/ChatClock.h"
#include "Chat/ReadMark.h"
#include "Chat/SpeechBubble.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Node.h"

namespace {
const engine::Color3 kTextColor(51, 51, 51);
}

namespace {
constexpr float kTextSize = 27.0f;
constexpr float kTextWidth = 340.0f;
// Bubbles of one or two lines share one position; from the third line on, each line lowers the
// centre by 20 points, so 3 lines give 20 and 4 give 40.
int liftOf(int lines) { return lines > 2 ? lines * 20 - 40 : 0; }
}  // namespace

int AnswerEntry::linesOf(const std::string& text, const std::string& font) {
    return std::max(engine::Label::measureLines(text, font, kTextSize, kTextWidth), 1);
}

// At y = 0, two lines end at 120, three at 170 and four at 220: past the second, each line adds 50
// points.
int AnswerEntry::below(int y, int lines) {
    const int top = y + 120;
    return lines > 2 ? static_cast<int>(static_cast<float>(top) + static_cast<float>(liftOf(lines)) * 2.5f) : top;
}

int AnswerEntry::bubbleCentre(int y, int lines) { return y + 120 + liftOf(lines); }

int AnswerEntry::draw(ChatCanvas& canvas, int s, int y, const std::string& text) {
    GameDataManager* roster = GameDataManager::getInstance();
    auto label = ScreenStyle::label(text, kTextSize, kTextColor, engine::Size(kTextWidth, 300), canvas.font);
    label->setLineHeight(SpeechBubble::kLineHeight);
    const int lines = std::max(label->lineCount(), 1);

    auto strip = SpeechBubble::build(SpeechBubble::Side::Player, lines);
    const float stripWidth = strip->contentSize().width;
    const BubbleNarrowing narrowing = BubbleNarrowing::of(text, lines, stripWidth);
    strip->setScaleX(narrowing.scaleX);
    // Scaling about the centre pulls both edges in by half the shrink, so moving the strip right
    // by that half keeps its right edge 10 points from the canvas edge.
    strip->setPosition(canvas.width - 10.0f - stripWidth / 2.0f + narrowing.shrink / 2.0f,
                       canvas.yAt(static_cast<float>(bubbleCentre(y, lines))));
    strip->setName("answerBubble");
    canvas.parent->addChild(strip);

    label->setContentSize(engine::Size(stripWidth - 50.0f, static_cast<float>(lines) * SpeechBubble::kLineHeight));
    // The strip's left edge moves right by the whole shrink, so the text gets the second half here
    // to keep its distance from that edge.
    label->setPosition(strip->position() + engine::Vec2(narrowing.shrink / 2.0f, 0.0f));
    label->setVerticalAlignment(engine::TextVAlign::Center);
    canvas.parent->addChild(label);

    // This point lies 10 points left of the strip's visible, narrowed edge.
    const engine::Vec2 timeAt =
        strip->position() - engine::Vec2(stripWidth / 2.0f + 10.0f - narrowing.shrink / 2.0f, 0.0f);
    auto time = ScreenStyle::label(ChatClock::hourMinute(roster->getA(canvas.character, s, true)), 18);
    time->setAnchor({1.0f, 0.5f});
    time->setName("answerBubbleTime");
    time->setPosition(timeAt);
    canvas.parent->addChild(time);

    // With a read mark, the time hangs from 5 points below the bubble's centre and the mark sits
    // 10 points above it.
    if (ReadMark::shown(s, roster->getAnswered(canvas.character), roster->canShowReadLabel(canvas.character))) {
        time->setAnchor({1.0f, 1.0f});
        time->setPosition(timeAt - engine::Vec2(0.0f, 5.0f));
        auto mark = engine::Sprite::create(canvas.imagePrefix + "TL/txt_Already_read.png");
        mark->setAnchor({1.0f, 0.5f});
        mark->setPosition(time->position() + engine::Vec2(0.0f, 15.0f));
        mark->setName("readMark");
        canvas.parent->addChild(mark);
    }

    return below(y, lines);
}
