/*
 * Runs the first-launch flow in two stages, language panel and then form, and ends by saving the
 * player's choices and switching to the main scene. init() shows the panel; languageBtnCallback()
 * removes it and builds the form, whose buttons call genderCallback() and confirmBtnCallback().
 * The node tree owns the widgets, while the raw pointer members let the callbacks reach them and
 * also tell which stage has been built. The form must come after the language choice, since its
 * texts and images are looked up as it is built.
 */
#include "Opening/OpeningScene.h"

#include <ctime>
#include <utility>

#include "GameEngine/AdsManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/SavedAction.h"
#include "GameEngine/LocalizedString.h"
#include "GameEngine/ScreenMetrics.h"
#include "GameEngine/SmartButton.h"
#include "Main/MainScene.h"
#include "Opening/NameEntry.h"
#include "Screens/LayerScene.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LocalTimeText.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/TextField.h"

namespace {

constexpr int kFormZ = 5;
constexpr int kNameFieldZ = 5;
constexpr float kSlideSeconds = 0.15f;
const engine::Size kNameFieldSize(456, 65);
// The text field draws its line from its left edge; the typed text keeps this far off the
// background's rounded border on each side, while taps count over the whole entry.
constexpr float kNameTextInset = 16.0f;
// Inside the field's visible box the text and the placeholder start this far in.
constexpr float kNamePadding = 12.0f;
// The help text keeps inside the frame's gold inner border, and clear of the captions above.
constexpr float kHelpSideMargin = 45.0f;
constexpr float kHelpGapBelowCaptions = 16.0f;
constexpr float kHelpLineHeight = 25.0f;
const engine::Color3 kPlaceholderGrey(128, 128, 128);
// Nothing fixes the warning's colour; red reads as a warning on the light form frame.
const engine::Color3 kWarningRed(214, 40, 64);

std::string localizedImage(const std::string& name) { return ScreenStyle::localizedImage(name); }

std::shared_ptr<engine::Label> blackLabel(const std::string& text, float size, engine::Size box = engine::Size()) {
    return ScreenStyle::label(text, size, engine::Color3::black(), box);
}

// Positions are mostly centre points, so the layout uses these halves to get from a node's centre
// to its edge.
float halfHeight(const engine::Node& node) { return node.contentSize().height * 0.5f; }
float halfWidth(const engine::Node& node) { return node.contentSize().width * 0.5f; }

}  // namespace

std::shared_ptr<engine::Scene> OpeningScene::scene() { return sceneHolding(create()); }

std::shared_ptr<OpeningScene> OpeningScene::create() { return engine::makeNode<OpeningScene>(); }

bool OpeningScene::init() {
    if (!engine::Layer::init()) return false;
    ads_ = AdsManager::getInstance();
    gender_.clear();
    name_.clear();
    setupLanguagePanel();
    // Without this the engine would not call update(), and neither ads nor pending notices would
    // be handled on this screen.
    scheduleUpdate();
    return true;
}

void OpeningScene::update(float dt) {
    ads_->update(dt, this);
    // Polled each frame, so a notice raised by a save or load also appears while the player is
    // still on this screen.
    DataManager::getInstance()->showPendingNotice();
}

void OpeningScene::setupLanguagePanel() {
    auto panel = engine::Node::create();
    auto background = engine::Sprite::create("start/bg_language.png");
    background->setPosition(ScreenMetrics::current().center);
    panel->addChild(background);
    const engine::Vec2 origin = background->position();
    for (int k = 1; k <= 3; ++k) {
        auto button = SmartButton::create(engine::format("start/btn_language%d_off.png", k),
                                          engine::format("start/btn_language%d_on.png", k), std::string());
        // A button that could not be made is skipped. The others keep their places, because the
        // offset depends on k and not on how many were added.
        if (!button) continue;
        // Spaces the buttons by their height plus 20 points, measured down from the panel's
        // centre: for a height of 80 the offsets are 98, 198 and 298.
        const float below = (button->contentSize().height + 20.0f) * static_cast<float>(k) - 2.0f;
        button->setPosition(origin.x, origin.y - below);
        // Button actions and listeners die with this layer's subtree, so `this` stays valid.
        button->setClickEventListener([this, k](engine::Button* sender) { languageBtnCallback(sender, k - 1); });
        panel->addChild(button);
    }
    languagePanel_ = panel.get();
    addChild(panel);
}

void OpeningScene::languageBtnCallback(engine::Button*, int k) {
    // A refused index leaves the panel in place, so the player can choose again.
    if (!ScreenStyle::chooseLanguage(k)) {
        engine::Log::print("OpeningScene: no language button %d", k);
        return;
    }
    if (languagePanel_) {
        // The click that got here runs inside the panel's button; touch dispatch holds it
        // while its listener runs, so removing the subtree now is safe.
        languagePanel_->removeFromParent();
        // The panel may be destroyed once it leaves the tree, so the raw pointer must not outlive
        // it.
        languagePanel_ = nullptr;
    }
    // form_ is set at the end of setupOpeningForm(), which keeps a second language click from
    // stacking another form on top.
    if (!form_) setupOpeningForm();
}

// Lays the form out as a chain: the frame sits at the screen centre, the logo on the frame's top
// edge, the name field below the logo, the gender buttons below the field, then captions and help
// text. Moving or resizing one element shifts those that come after it.
void OpeningScene::setupOpeningForm() {
    const engine::Vec2 centre = ScreenMetrics::current().center;
    auto root = engine::Node::create();

    auto background = engine::Sprite::create("start/start_bg.png");
    background->setPosition(centre);
    root->addChild(background);
    auto frame = engine::Sprite::create("start/frame_top2.png");
    frame->setPosition(centre);
    root->addChild(frame);
    const engine::Size frameSize = frame->contentSize();

    auto logo = engine::Sprite::create(localizedImage("start/4rogo.png"));
    logo->setPosition(frame->position().x, frame->position().y + frameSize.height * 0.5f);
    root->addChild(logo);

    auto confirm = SmartButton::create(localizedImage("start/btn_top_on.png"), localizedImage("start/btn_top_off.png"),
                                       std::string());
    if (confirm) {
        // Puts the button's top edge 20 points below the frame's bottom edge.
        confirm->setPosition(frame->position().x,
                             frame->position().y - frameSize.height * 0.5f - 20.0f - halfHeight(*confirm));
        confirm->setClickEventListener([this](engine::Button* sender) { confirmBtnCallback(sender); });
        root->addChild(confirm);
    }

    auto field = NameEntry::create(LocalizedString("OPENING_NAME_MSG"), ScreenStyle::bodyFont(), 25.0f,
                                   kNameFieldSize, kNameTextInset);
    field->setTextColor(engine::Color3::black());
    field->setPlaceholderColor(kPlaceholderGrey);
    field->setPlaceholderFontSize(20.0f);
    field->setMaxLength(kNameMaxLength);
    field->setTextInset(kNamePadding);
    field->setReturnKeyLabel("done");
    // Leaves 50 points between the logo's bottom edge and the field's top edge.
    field->setPosition(logo->position().x,
                       logo->position().y - halfHeight(*logo) - 50.0f - kNameFieldSize.height * 0.5f);
    // Kept for confirmBtnCallback(), which reads the typed name; the form owns the node.
    nameField_ = field.get();
    root->addChild(field, kNameFieldZ);
    const engine::Vec2 fieldAt = field->position();

    auto female = SmartButton::create("start/start_icon_F_off.png", std::string(), std::string());
    auto male = SmartButton::create("start/start_icon_M_off.png", std::string(), std::string());
    // The captions and the help text are placed relative to both buttons, so this whole block
    // needs the pair.
    if (female && male) {
        // Leaves a 60-point gap centred under the field when both icons are equally wide: at 100
        // points each, the centres fall 80 left and 80 right of the field's centre.
        female->setPosition(fieldAt.x - (halfWidth(*female) + 30.0f),
                            fieldAt.y - kNameFieldSize.height * 0.5f - 50.0f - halfHeight(*female));
        male->setPosition(female->position().x + female->contentSize().width + 60.0f, female->position().y);
        female->setClickEventListener([this](engine::Button* sender) { genderCallback(sender, 0); });
        male->setClickEventListener([this](engine::Button* sender) { genderCallback(sender, 1); });
        femaleButton_ = female.get();
        maleButton_ = male.get();
        root->addChild(female);
        root->addChild(male);

        float captionBottom = 0.0f;
        const std::pair<SmartButton*, const char*> captions[] = {{femaleButton_, "女性"}, {maleButton_, "男性"}};
        for (const auto& [button, text] : captions) {
            auto caption = blackLabel(text, 20.0f);
            // Anchored at the top centre, so the y below is the caption's upper edge, 10 points
            // under its button.
            caption->setAnchor({0.5f, 1.0f});
            caption->setPosition(button->position().x, button->position().y - halfHeight(*button) - 10.0f);
            // Ends up holding the lower edge of the last caption, from which the help text is
            // hung. The buttons share one y, so this suits both captions when the icons and
            // captions are equally high.
            captionBottom = caption->position().y - caption->contentSize().height;
            root->addChild(caption);
        }

        auto instruction = blackLabel(LocalizedString("OPENING_MSG"), 20.0f,
                                      engine::Size(frameSize.width - 2.0f * kHelpSideMargin, 0.0f));
        instruction->setName("openingHelp");
        // Three lines fit between the captions and the frame's bottom border.
        instruction->setLineHeight(kHelpLineHeight);
        instruction->setAnchor({0.0f, 1.0f});
        // Anchored at its top left corner, so the text starts at the side margin and grows
        // downwards as it wraps.
        instruction->setPosition(frame->position().x - frameSize.width * 0.5f + kHelpSideMargin,
                                 captionBottom - kHelpGapBelowCaptions);
        root->addChild(instruction);
    }

    // Starts empty and is filled by confirmBtnCallback(). The bottom anchor set below keeps it 10
    // points above the field whatever its height.
    auto warning = engine::Label::createWithTTF(std::string(), ScreenStyle::bodyFont(), 20.0f);
    warning->setTextColor(kWarningRed);
    warning->setAnchor({0.5f, 0.0f});
    warning->setPosition(fieldAt.x, fieldAt.y + kNameFieldSize.height * 0.5f + 10.0f);
    warning_ = warning.get();
    root->addChild(warning);

    form_ = root.get();
    addChild(root, kFormZ);
}

void OpeningScene::genderCallback(engine::Button*, int g) {
    if (!femaleButton_ || !maleButton_) return;
    const bool male = g == 1;
    gender_ = male ? "M" : "F";
    // A gender picked answers the warning that asked for one.
    if (warning_ && warning_->string() == LocalizedString("SEX_WARNING")) warning_->setString(std::string());
    // Both images are set on every tap, so switching from one gender to the other also turns the
    // earlier icon off.
    femaleButton_->loadNormalImage(male ? "start/start_icon_F_off.png" : "start/start_icon_F_on.png");
    maleButton_->loadNormalImage(male ? "start/start_icon_M_on.png" : "start/start_icon_M_off.png");
}

// Checks the input first and saves only when both parts are present, so a refused confirmation
// leaves the saved data unchanged.
void OpeningScene::confirmBtnCallback(engine::Button*) {
    if (!nameField_) return;
    name_ = nameField_->text();
    if (gender_.empty() || name_.empty()) {
        // When both are missing, the gender warning comes first; the name warning shows on the
        // next attempt after a gender is picked.
        if (warning_) warning_->setString(LocalizedString(gender_.empty() ? "SEX_WARNING" : "NAME_WARNING"));
        return;
    }

    DataManager* data = DataManager::getInstance();
    // A named local, so it lives until the function returns and spans every save below.
    const SavedAction firstRun;
    data->saveData("isFirstTime", false, true);
    // Read once, so the saved start date and the first play time describe the same moment.
    const int64_t now = engine::Clock::now();
    data->saveData("startDate", engine::LocalTimeText::date(now), true);
    // Written as decimal text under the gender's own key, the form
    // NotificationScheduler::scheduleAll() reads back. Together with the cleared first-run switch
    // it enables the character notifications.
    data->saveData(engine::format("FirstPlayTime_%s", gender_.c_str()), std::to_string(now), true);
    data->saveData("myname", name_, true);
    data->saveData("gender", gender_, true);

    // Must precede the scene change, because the main layer's tick advances this roster and should
    // find it on the chosen route.
    GameDataManager::getInstance()->setPlayerGender(gender_);
    // If no scene could be made, this screen stays up with the choices already saved.
    if (auto next = MainScene::scene()) engine::Director::instance().replaceSceneWithSlideInFromLeft(next, kSlideSeconds);
}
