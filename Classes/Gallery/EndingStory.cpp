/*
 * Plays an ending as a small state machine driven by taps. setupStory lays out the picture, panel,
 * tap button and label once; after that storyBtnCallback compares the reveal timer and pageIndex_
 * to decide whether to complete a page, turn it, show the end line or finish. The letters fade
 * through engine actions, while advance counts the same seconds separately. The owner must
 * therefore keep calling advance, or a page already fully shown would cost an extra tap.
 */
#include "Gallery/EndingStory.h"

#include <vector>

#include "Gallery/StoryText.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/ScreenMetrics.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kReviewSeeKey = "reviewSee";
constexpr float kTextSize = 23.0f;
constexpr uint8_t kPanelOpacity = 127;
constexpr float kTabletPictureScale = 0.9f;
constexpr float kPanelDropSeconds = 0.5f;

}  // namespace

std::shared_ptr<EndingStory> EndingStory::create(int i, std::function<void()> onClose) {
    auto story = engine::makeNode<EndingStory>();
    if (!story) return nullptr;
    story->onClose_ = std::move(onClose);
    story->setupStory(i);
    return story;
}

void EndingStory::setupStory(int i) {
    GameDataManager* roster = GameDataManager::getInstance();
    const std::string name = DataManager::getInstance()->loadData("myname", std::string(), true);
    const std::string text = LocaleManager::getInstance()->getString("ENDING", {roster->routeIndex(), i}, "");
    pages_ = StoryText::pages(text, name);

    const engine::Vec2 size = ScreenMetrics::current().size;
    const engine::Vec2 centre = ScreenMetrics::current().center;

    auto picture = engine::Sprite::create(
        engine::format("massage_profile2/massage_profile2_%s_%02d.png", roster->castCode().c_str(), i + 1));
    picture->setName("storyPicture");
    picture->setPosition(centre);
    if (HostDevice::current().isTablet()) picture->setScale(kTabletPictureScale);
    addChild(picture);

    auto panel = engine::Sprite::create("footer/footer_bg.png");
    panel->setName("storyPanel");
    const float panelHeight = panel->contentSize().height;
    // Stretched to twice its height h and centred at h, the panel reaches from the screen's bottom
    // edge up to 2h.
    panel->setScale(1.0f, 2.0f);
    panel->setOpacity(kPanelOpacity);
    panel->setPosition(centre.x, panelHeight);
    panel_ = panel.get();
    addChild(panel);

    auto button = engine::Button::create("profile/bg_blackout.png");
    button->setName("storyButton");
    button->setOpacity(0);
    button->setPressedActionEnabled(false);
    button->setScale(size.x, size.y);
    button->setPosition(centre);
    button->setClickEventListener([this](engine::Button* sender) { storyBtnCallback(sender); });
    addChild(button);
    pageIndex_ = 0;

    auto label = ScreenStyle::label(pages_.empty() ? std::string() : pages_.front(), kTextSize,
                                    engine::Color3::white(), engine::Size(size.x - 60.0f, 2.0f * panelHeight - 10.0f));
    label->setName("storyLabel");
    label->setHorizontalAlignment(engine::TextHAlign::Left);
    label->setVerticalAlignment(engine::TextVAlign::Top);
    label->setAnchor({0.0f, 1.0f});
    label->setPosition(30.0f, panel->position().y + panelHeight - 30.0f);
    label_ = label.get();
    addChild(label);

    revealElapsed_ = 0.0f;
    revealLetters();
}

// Letter k waits k steps and then fades for one, so the length ends up as the moment the last
// letter is opaque: 40 letters take 40 * 0.05 = 2 seconds.
void EndingStory::revealLetters() {
    revealLength_ = 0.0f;
    if (!label_) return;
    for (int k = 0; k < label_->stringLength(); ++k) {
        engine::Sprite* letter = label_->letter(k);
        if (!letter) continue;  // a line break or a space dropped at a wrap takes no time
        letter->setOpacity(0);
        letter->runAction(engine::Sequence::create(engine::DelayTime::create(revealLength_),
                                                   engine::FadeIn::create(kRevealStep)));
        revealLength_ += kRevealStep;
    }
}

void EndingStory::completeReveal() {
    if (label_) {
        for (int k = 0; k < label_->stringLength(); ++k) {
            engine::Sprite* letter = label_->letter(k);
            if (!letter) continue;
            letter->stopAllActions();
            letter->setOpacity(255);
        }
    }
    // Equal times mean the page is done, so the next tap goes on instead of completing it again.
    revealElapsed_ = revealLength_;
}

void EndingStory::advance(float dt) {
    if (revealElapsed_ < revealLength_) revealElapsed_ += dt;
}

// Without pages lastPage() is -1 and nothing is left to reveal, so the first tap already finishes.
// With two pages, taps after each full reveal move pageIndex_ through 0, 1 and 2, and the one
// after that finishes.
void EndingStory::storyBtnCallback(engine::Button*) {
    if (finished_) return;
    if (revealElapsed_ < revealLength_) {
        completeReveal();
    } else if (pageIndex_ < lastPage()) {
        ++pageIndex_;
        revealElapsed_ = 0.0f;
        // The new text must be set first, since revealLetters hides and times the letters the
        // label holds at that moment.
        if (label_) label_->setString(pages_[static_cast<size_t>(pageIndex_)]);
        revealLetters();
    } else if (pageIndex_ == lastPage()) {
        showHappyEnd();
    } else {
        finish();
    }
}

void EndingStory::showHappyEnd() {
    // One past the last page marks the ended state that hasEnded, skipToEnd and the next tap test
    // for.
    ++pageIndex_;
    if (label_) {
        for (int k = 0; k < label_->stringLength(); ++k) {
            if (engine::Sprite* letter = label_->letter(k)) letter->stopAllActions();
        }
        label_->setVisible(false);
    }
    revealElapsed_ = revealLength_;
    if (!panel_) return;
    auto end = ScreenStyle::label("-HAPPY END-", kTextSize);
    end->setName("storyHappyEnd");
    end->setAnchor({0.5f, 1.0f});
    // Placed before the panel moves: the line's top is at h - 30, and the drop by h brings the
    // panel's top edge from 2h to h, so the line ends up 30 inside it.
    end->setPosition(ScreenMetrics::current().center.x, panel_->position().y - 30.0f);
    addChild(end);
    panel_->runAction(engine::MoveBy::create(kPanelDropSeconds, {0.0f, -panel_->contentSize().height}));
}

void EndingStory::skipToEnd() {
    if (finished_) return;
    if (pageIndex_ <= lastPage()) {
        // Unread pages are passed over here, so that the increment in showHappyEnd lands exactly
        // one past the last.
        pageIndex_ = lastPage();
        showHappyEnd();
    } else {
        finish();
    }
}

void EndingStory::finish() {
    // Set first, so a tap or Escape arriving while onClose_ runs is ignored. Calling finish has to
    // stay the last step of its callers: `self` holds the story only until this method returns.
    finished_ = true;
    DataManager* data = DataManager::getInstance();
    // The first finished story asks for the review prompt, which the overlay manager shows.
    if (data->loadData(kReviewSeeKey, 0, true) == 0) data->saveData(kReviewSeeKey, 1, true);
    // Closing removes this story from the viewer; stay alive until this call returns.
    const std::shared_ptr<engine::Node> self = shared_from_this();
    if (onClose_) onClose_();
}
