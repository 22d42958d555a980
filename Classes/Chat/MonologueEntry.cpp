#include "Chat/MonologueEntry.h"

#include <algorithm>

#include "Chat/ChatCanvas.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

int MonologueEntry::draw(ChatCanvas& canvas, int n, int y) {
    const int top = y + 100;
    auto label = ScreenStyle::label(GameDataManager::getInstance()->getLogu(canvas.character, n), 27,
                                    engine::Color3::white(), engine::Size(400, 1000));
    label->setLineHeight(kLineHeight);
    const int lines = std::max(label->lineCount(), 1);
    const float stretch = static_cast<float>(lines) * kLineHeight;

    auto topPiece = engine::Sprite::create("TL/monologu/frame_monologue_top.png");
    const engine::Size topSize = topPiece->contentSize();
    topPiece->setPosition(canvas.centerX, canvas.yAt(static_cast<float>(top)));
    topPiece->setName("monologue");
    canvas.view->addChild(topPiece);

    auto middle = engine::Sprite::create("TL/monologu/frame_monologue.png");
    middle->setAnchor({0.5f, 1.0f});
    middle->setScaleY(stretch);
    middle->setPosition(topPiece->position() - engine::Vec2(0.0f, topSize.height / 2.0f));
    canvas.view->addChild(middle);

    auto bottom = engine::Sprite::create("TL/monologu/frame_monologue_under.png");
    bottom->setAnchor({0.5f, 1.0f});
    bottom->setPosition(middle->position() - engine::Vec2(0.0f, stretch));
    canvas.view->addChild(bottom);

    // The box is cut to the text's lines so that nothing lies below the frame.
    label->setContentSize(engine::Size(400.0f, stretch));
    label->setAnchor({0.0f, 1.0f});
    label->setPosition(topPiece->position() - engine::Vec2(topSize.width / 2.0f - 20.0f, 10.0f));
    canvas.view->addChild(label);
    return top + static_cast<int>(stretch);
}
