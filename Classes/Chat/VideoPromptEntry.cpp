/*
 * Draws the video offer into the chat canvas: the character's icon, a framed button to its right
 * and a caption sprite over the button's lower part. Both taps are passed on through callbacks the
 * canvas carries.
 */
#include "Chat/VideoPromptEntry.h"

#include "Chat/ChatCanvas.h"
#include "GameEngine/SmartButton.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/Node.h"

int VideoPromptEntry::draw(ChatCanvas& canvas, int y) {
    const int top = y + 120;
    const std::string iconFrame =
        engine::format("talk_icon_%s_%02d.png", canvas.castCode.c_str(), canvas.character + 1);
    auto icon = SmartButton::create(iconFrame, iconFrame, iconFrame, engine::ImageSource::SpriteFrame);
    // The icon lets its touches through, so a drag that starts on it still swipes the chat
    // closed or scrolls the history; a plain tap still opens the profile.
    icon->setSwallowTouches(false);
    const float iconWidth = icon->contentSize().width;
    icon->setPosition(iconWidth / 2.0f + 10.0f, canvas.yAt(static_cast<float>(top)));
    // Copied because a tap comes after draw has returned, when the canvas reference may no longer
    // be valid.
    auto onIcon = canvas.onIcon;
    icon->setClickEventListener([onIcon](engine::Button*) {
        if (onIcon) onIcon();
    });
    canvas.parent->addChild(icon);

    auto offer = SmartButton::create("movie/TL/frame_tl_movie.png", "movie/TL/frame_tl_movie.png", std::string());
    const engine::Size offerSize = offer->contentSize();
    // Leaves a gap of 10 between the two: an icon 80 wide is centred at 50 and ends at 90; an
    // offer 300 wide is centred at 250 and starts at 100.
    offer->setPosition(icon->position() + engine::Vec2(offerSize.width / 2.0f + 10.0f + iconWidth / 2.0f, -35.0f));
    offer->setName("videoPrompt");
    auto onVideo = canvas.onVideo;
    offer->setClickEventListener([onVideo](engine::Button*) {
        if (onVideo) onVideo();
    });
    canvas.parent->addChild(offer);

    auto caption = engine::Sprite::create(canvas.imagePrefix + "TL/btn_tl_movie.png");
    caption->setPosition(offer->position() - engine::Vec2(0.0f, offerSize.height / 2.0f - 40.0f));
    canvas.parent->addChild(caption);
    return below(y);
}
