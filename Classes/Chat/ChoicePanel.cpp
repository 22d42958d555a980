/*
 * Builds the choice panel as a detached node whose origin lies at the panel's bottom edge, leaving
 * the caller to attach and move it. The backing goes in first, then each button followed by its
 * text, so that later nodes are drawn over earlier ones.
 */
#include "Chat/ChoicePanel.h"

#include "GameEngine/SmartButton.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/StringUtils.h"

namespace {
// The first choice starts 11 points below the panel's top, the next ones 8 and then 6 apart.
constexpr float kTopInset = 11.0f;
// These gaps are running totals, not single steps: 14 is the first 8 plus another 6.
constexpr float kGaps[3] = {0.0f, 8.0f, 14.0f};
}  // namespace

std::shared_ptr<engine::Node> ChoicePanel::build(int character, float centerX, const std::string& imagePrefix,
                                                 std::function<void(int place)> onChoice) {
    auto root = engine::Node::create();
    root->setName("choicePanel");

    const std::string backingImage = imagePrefix + "TL/TL_massage_footer.png";
    auto backing = SmartButton::create(backingImage, backingImage, std::string());
    backing->setPressedActionEnabled(false);
    const engine::Size panelSize = backing->contentSize();
    backing->setPosition(centerX, panelSize.height / 2.0f);
    root->addChild(backing);

    GameDataManager* roster = GameDataManager::getInstance();
    float firstWidth = 0.0f;
    for (int place = 0; place < 3; ++place) {
        auto button = SmartButton::create("TL/TL_massage_ques.jpg", "TL/TL_massage_anser.png", std::string());
        const engine::Size size = button->contentSize();
        if (place == 0) firstWidth = size.width;
        // Measured down from the backing's top edge: with buttons 100 points high, the centres lie
        // 61, 169 and 275 points below it.
        button->setPosition(backing->position() +
                            engine::Vec2(0.0f, panelSize.height / 2.0f - kTopInset - kGaps[place] -
                                                   size.height * (static_cast<float>(place) + 0.5f)));
        button->setName(engine::format("choice%d", place));
        // The callback and the place are captured by value, so the handler still works after build
        // has returned; an empty callback makes a tap do nothing.
        button->setClickEventListener([onChoice, place](engine::Button*) {
            if (onChoice) onChoice(place);
        });
        root->addChild(button);

        auto text = ScreenStyle::label(roster->getChoice(character, place), 20, engine::Color3::black(),
                                       engine::Size(firstWidth - 50.0f, 70.0f));
        text->setVerticalAlignment(engine::TextVAlign::Center);
        // Two lines fill the 70-point box; a longer choice ends in an ellipsis on its button.
        text->setMaxLines(2);
        text->setAnchor({0.0f, 0.5f});
        // The text starts 30 points inside the button's left edge; its box, 50 points narrower
        // than the first button, leaves 20 on the right.
        text->setPosition(button->position().x - size.width / 2.0f + 30.0f, button->position().y);
        root->addChild(text);
    }
    return root;
}
