/*
 * Draws the card that closes a finished conversation, with a main text and a smaller one under it.
 * The motion value picks the bad or the good ending's texts. The labels are created empty and
 * placed first, then filled, and only then is the lower one adjusted, because the main label's
 * height is known only once it has its text.
 */
#include "Chat/EndCardEntry.h"

#include "Chat/ChatCanvas.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/SmartButton.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "Story/StoryConstants.h"
#include "engine/Label.h"
#include "engine/StringUtils.h"
#include "engine/Node.h"

int EndCardEntry::draw(ChatCanvas& canvas, int y) {
    const int top = y + 120;
    auto card = SmartButton::create("TL/end_frame.png", "TL/end_frame.png", std::string());
    const engine::Size cardSize = card->contentSize();
    card->setPosition(canvas.centerX, canvas.yAt(static_cast<float>(top)) - cardSize.height / 2.0f);
    card->setName("endCard");
    // The handler keeps its own copy of the callback, since it can run long after this build's
    // canvas is gone.
    auto onEnd = canvas.onEnd;
    card->setClickEventListener([onEnd](engine::Button*) {
        if (onEnd) onEnd();
    });
    canvas.parent->addChild(card);

    // Both texts wrap inside the card rather than run over its edges.
    auto main = ScreenStyle::label("", 23, engine::Color3::white(), engine::Size(cardSize.width - 40.0f, 0.0f));
    main->setHorizontalAlignment(engine::TextHAlign::Center);
    main->setLineSpacing(10.0f);
    main->setAnchor({0.5f, 1.0f});
    main->setPosition(card->position() + engine::Vec2(0.0f, cardSize.height / 4.0f));
    main->setName("endText");

    auto sub = ScreenStyle::label("", 20, engine::Color3::white(), engine::Size(cardSize.width - 60.0f, 0.0f));
    sub->setHorizontalAlignment(engine::TextHAlign::Right);
    sub->setAnchor({1.0f, 1.0f});
    // The right edge sits 30 points inside the card, and the label's width leaves the same margin
    // on the left.
    sub->setPosition(main->position() + engine::Vec2(cardSize.width / 2.0f - 30.0f, -100.0f));
    sub->setName("endSubText");

    LocaleManager* locale = LocaleManager::getInstance();
    GameDataManager* roster = GameDataManager::getInstance();
    if (roster->getMotion(canvas.character) < GOOD_END_MOTION) {
        main->setString("BAD END\n" + locale->getString(engine::format("BAD_END_%s_MSG", canvas.castCode.c_str()), ""));
        sub->setString(locale->getString(engine::format("RETRY_%s_MSG", canvas.castCode.c_str()), ""));
    } else {
        // The variant picks which GOOD_END_TXT goes into the main text, while the sub text uses
        // number 3 whatever the variant.
        const int variant = goodEndVariant(canvas.castCode, canvas.character);
        main->setString("Congratulations!\n" + locale->getString("MSG_NAME", {canvas.routeIndex, canvas.character}, "") +
                        locale->getString("GOOD_END_TXT", {variant}, ""));
        sub->setString(locale->getString("GOOD_END_TXT", {3}, ""));
    }
    // A main text of three lines would run into the sub text: it then goes below the main.
    const float mainBottom = main->position().y - main->contentSize().height;
    // The sub text starts 100 points below the main one's top. A main text 80 points high leaves
    // it there; one of 96 points pushes it down to 102, keeping the 6-point gap.
    if (sub->position().y > mainBottom - 6.0f) sub->setPositionY(mainBottom - 6.0f);
    canvas.parent->addChild(main);
    canvas.parent->addChild(sub);
    return below(y);
}
