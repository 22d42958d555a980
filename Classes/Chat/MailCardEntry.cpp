/*
 * Draws one tappable mail card and lays the sender's icon, the announcement and the tag over it.
 * These are placed from the card's position but added to the canvas's parent beside it, after the
 * card, so moving the card alone would leave them behind. The card's centre lies 180 below the
 * given offset.
 */
#include "Chat/MailCardEntry.h"

#include "Chat/ChatCanvas.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/SmartButton.h"
#include "Screens/ScreenStyle.h"
#include "Story/StoryEntry.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/Node.h"

namespace {
// The card's picture carries a faint envelope over its right 155 points.
constexpr float kEnvelopeWidth = 155.0f;
constexpr float kTagGap = 10.0f;
}  // namespace

int MailCardEntry::draw(ChatCanvas& canvas, int m, int y, const std::string& text) {
    const int centre = y + 180;
    StoryEntry entry;
    entry.rest = text;
    // Zero-based: sender 0 takes the icon ending in _01, while MSG_NAME gets the number unchanged.
    const int sender = entry.senderNumber();

    auto card = SmartButton::create("TL/mail/tl_mail_get_frame.png", "TL/mail/tl_mail_get_frame.png", std::string());
    const engine::Size cardSize = card->contentSize();
    card->setPosition(canvas.centerX, canvas.yAt(static_cast<float>(centre)));
    card->setName(engine::format("mailCard%d", m));
    // Copied, as is `m`, because the tap comes after draw has returned and must not reach back
    // through `canvas`.
    auto onMail = canvas.onMail;
    card->setClickEventListener([onMail, m](engine::Button*) {
        if (onMail) onMail(m);
    });
    canvas.parent->addChild(card);

    auto icon = engine::Sprite::createWithFrameName(
        engine::format("tl_mail_icon_%s_%02d.png", canvas.castCode.c_str(), sender + 1));
    const float iconWidth = icon->contentSize().width;
    // Leaves 20 points between the card's left edge and the icon: with a card 600 wide and an icon
    // 100 wide, the icon's centre is 230 left of the card's.
    icon->setPosition(card->position() - engine::Vec2(cardSize.width / 2.0f - 20.0f - iconWidth / 2.0f, 0.0f));
    canvas.parent->addChild(icon);

    LocaleManager* locale = LocaleManager::getInstance();
    // Kept between the icon and the card's right edge.
    auto announcement = ScreenStyle::label(
        locale->getString("MSG_NAME", {canvas.routeIndex, sender}, "") + locale->getString("RECEIVE_MSG", ""), 20,
        engine::Color3::white(), engine::Size(cardSize.width - iconWidth - 60.0f, 0.0f));
    announcement->setHorizontalAlignment(engine::TextHAlign::Center);
    announcement->setMaxLines(2);
    // Anchored at its bottom edge, so a second line grows upward from the card's middle and not
    // down towards the tag.
    announcement->setAnchor({0.5f, 0.0f});
    announcement->setPosition(card->position() + engine::Vec2(iconWidth / 2.0f, 0.0f));
    canvas.parent->addChild(announcement);

    // The "open" label ends left of the envelope drawn on the card's right, not over it.
    auto tag = ScreenStyle::label(locale->getString("CHECK_TAG", ""), 20);
    tag->setName(engine::format("mailCardTag%d", m));
    // Anchored at its right edge, so a longer translation grows to the left, away from the
    // envelope.
    tag->setAnchor({1.0f, 0.5f});
    tag->setPosition(card->position() + engine::Vec2(cardSize.width / 2.0f - kEnvelopeWidth - kTagGap,
                                                     30.0f - cardSize.height / 2.0f));
    canvas.parent->addChild(tag);
    return below(y);
}
