/*
 * Puts a question over the main node and leads the player from it to the store review or to the
 * support mail. setupReview() builds a whole page afresh under one root node, and each button
 * reports its tag to reviewNodeCallback(), which removes that page before it acts. A yes or no
 * leads back into setupReview() for the next page. Both nodes are held weakly, so the prompt keeps
 * neither of them alive.
 */
#include "Main/ReviewPrompt.h"

#include "Game.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/ScreenMetrics.h"
#include "GameEngine/SmartButton.h"
#include "Screens/ScreenStyle.h"
#include "Screens/SupportMail.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"

namespace {
constexpr const char* kKeyReviewSee = "reviewSee";
constexpr int kTextZOrder = 3009;

// Callers pass the `_on` image as the normal state and the `_off` image as the pressed one.
std::shared_ptr<SmartButton> pageButton(const std::string& normal, const std::string& pressed) {
    return SmartButton::create(ScreenStyle::localizedImage(normal), ScreenStyle::localizedImage(pressed),
                               std::string());
}
}  // namespace

void ReviewPrompt::setupReview(engine::Node* mainNode, int page) {
    if (!mainNode) return;
    // Written before the page is built, so a player who closes page 0 at once already counts as
    // asked.
    DataManager::getInstance()->saveData(kKeyReviewSee, 2, true);
    // A page that is still up goes first; reviewNode_ can track a single root.
    close();
    page_ = page;
    // shared_from_this() needs a node that a shared_ptr already owns.
    mainNode_ = mainNode->shared_from_this();

    const engine::Vec2 size = ScreenMetrics::current().size;
    const engine::Vec2 centre = ScreenMetrics::current().center;
    auto root = engine::Node::create();
    root->setName("reviewPrompt");
    mainNode->addChild(root, 10);
    reviewNode_ = root;
    // Escape and Back close the prompt, as its close button does.
    root->setKeyHandler([this](engine::Key key) {
        if (key != engine::Key::Escape && key != engine::Key::Back) return false;
        reviewNodeCallback(Close);
        return true;
    });

    // The cover only swallows taps; it does not zoom when pressed.
    auto cover = SmartButton::create("profile/bg_blackout.png", "profile/bg_blackout.png", std::string());
    cover->setPressedActionEnabled(false);
    // The scale is the screen size itself, not a ratio to the image, so each unit of the image
    // stretches to a full screen.
    cover->setScale(size.x, size.y);
    cover->setOpacity(127);
    cover->setPosition(centre);
    cover->setName("reviewCover");
    root->addChild(cover);

    auto frame = engine::Sprite::create("valuation/frame_evaluation.png");
    const engine::Size frameSize = frame->contentSize();
    frame->setPosition(centre + engine::Vec2(0.0f, 100.0f));
    root->addChild(frame);

    auto bind = [this](const std::shared_ptr<SmartButton>& button, int tag, const char* name) {
        button->setName(name);
        // The handler holds a plain `this`, so the prompt must outlive its buttons. The tag
        // travels by value and stays usable after close() has dropped the button that was tapped.
        button->setClickEventListener([this, tag](engine::Button*) { reviewNodeCallback(tag); });
    };

    auto closeButton =
        SmartButton::create("valuation/evaluation_close.png", "valuation/evaluation_close.png", std::string());
    closeButton->setPosition(frame->position() +
                             engine::Vec2(frameSize.width / 2.0f - 20.0f, frameSize.height / 2.0f - 20.0f));
    bind(closeButton, Close, "reviewClose");
    root->addChild(closeButton);

    if (page == 0) {
        auto yes = pageButton("valuation/btn_valuation_yes_on.png", "valuation/btn_valuation_yes_off.png");
        const engine::Size yesSize = yes->contentSize();
        // Half a button left of the frame's centre and flush under its bottom edge. With both
        // buttons 200 wide, Yes lands at -100 and No at +100, meeting on the centre line.
        yes->setPosition(frame->position() -
                         engine::Vec2(yesSize.width / 2.0f, frameSize.height / 2.0f + yesSize.height / 2.0f));
        bind(yes, Yes, "reviewYes");
        root->addChild(yes);
        auto no = pageButton("valuation/btn_valuation_no_on.png", "valuation/btn_valuation_no_off.png");
        no->setPosition(yes->position() + engine::Vec2(no->contentSize().width, 0.0f));
        bind(no, No, "reviewNo");
        root->addChild(no);
    } else {
        // Any page other than 0 and 1 ends up here as the mail page.
        auto button = page == 1 ? pageButton("valuation/btn_valuation_on.png", "valuation/btn_valuation_off.png")
                                : pageButton("valuation/btn_valuation_info_on.png", "valuation/btn_valuation_info_off.png");
        button->setPosition(frame->position() -
                            engine::Vec2(0.0f, frameSize.height / 2.0f + button->contentSize().height / 2.0f));
        bind(button, page == 1 ? Review : Mail, page == 1 ? "reviewStore" : "reviewMail");
        root->addChild(button);
    }

    // The text wraps inside the frame, clear of its edges.
    auto text = ScreenStyle::label(LocaleManager::getInstance()->getString("REVIEW_TXT", {page}, ""), 23,
                                   engine::Color3::black(), engine::Size(frameSize.width - 60.0f, 0.0f));
    text->setHorizontalAlignment(engine::TextHAlign::Center);
    text->setAnchor({0.5f, 0.0f});
    // Anchored by its bottom edge 30 units above the frame's, so longer text grows upwards, away
    // from the buttons.
    text->setPosition(frame->position() - engine::Vec2(0.0f, frameSize.height / 2.0f - 30.0f));
    text->setName("reviewText");
    root->addChild(text, kTextZOrder);
}

// Leaves mainNode_ and page_ as they are: reviewNodeCallback() still needs the main node
// afterwards, and page() checks isShowing() first.
bool ReviewPrompt::close() {
    auto root = reviewNode_.lock();
    if (!root) return false;
    root->removeAllChildren(true);
    root->removeFromParent(true);
    reviewNode_.reset();
    return true;
}

void ReviewPrompt::reviewNodeCallback(int tag) {
    close();
    switch (tag) {
        case Yes:
        case No:
            if (auto mainNode = mainNode_.lock()) setupReview(mainNode.get(), tag == Yes ? 1 : 2);
            break;
        case Review:
            Game::getInstance()->review();
            break;
        case Mail:
            SupportMail::compose();
            break;
        default:
            break;
    }
}
