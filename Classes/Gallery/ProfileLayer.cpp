/*
 * Builds a profile card as one node tree and tears it down again. showProfile lays the card out
 * from the frame outward, has one of the two row builders fill in the texts, and hangs the
 * finished root on the caller's parent. From then on control comes through button listeners and
 * the root's key handler, which call back into this object. The node tree owns what is shown,
 * while this object keeps weak references and two flags. The full picture hangs below the root, so
 * removing the root takes both away.
 */
#include "Gallery/ProfileLayer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "DialogSubject.h"
#include "Gallery/ShareTapGuard.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/SaturatingMath.h"
#include "GameEngine/ScreenMetrics.h"
#include "GameEngine/SmartButton.h"
#include "ScreenDialogs.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "Story/StoryConstants.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Key.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/Button.h"

namespace {

// Layers count among siblings: the root's within the caller's parent, name, bar and full picture
// within the root, and kDetailTextZ within the full picture, whose text and close button must stay
// above the tappable picture.
constexpr int kRootZ = 20;
constexpr int kNameZ = 5;
constexpr int kBarZ = 5;
constexpr int kDetailZ = 20;
constexpr int kDetailTextZ = 3009;
constexpr float kRowTextSize = 20.0f;
constexpr float kDetailMoveSeconds = 0.25f;
// An absolute height for the panel and the text, while kDetailShareRise is a distance: the share
// button starts 70 below the top edge, so a rise of 185 puts its centre 115 above it.
constexpr float kDetailAway = -370.0f;
constexpr float kDetailShareRise = 185.0f;
constexpr float kValueMargin = 8.0f;
constexpr int kValueMaxLines = 2;

std::string text(const char* member, int k) {
    return LocaleManager::getInstance()->getString(member, {k}, "");
}

// The route comes first in the lookup, then the zero-based character, so a caller holding a
// one-based number has to subtract 1.
std::string characterText(const char* member, int i) {
    return LocaleManager::getInstance()->getString(member, {GameDataManager::getInstance()->routeIndex(), i}, "");
}

std::shared_ptr<engine::Label> blackLabel(const std::string& value, float size) {
    return ScreenStyle::label(value, size, engine::Color3::black());
}

void addRowLabel(engine::Node& root, const std::string& value, float size, engine::Vec2 anchor, engine::Vec2 at,
                 const std::string& name) {
    auto label = blackLabel(value, size);
    label->setName(name);
    label->setAnchor(anchor);
    label->setPosition(at);
    root.addChild(label);
}

// Good endings over both routes: a gift state above 2 means the second illustration was earned.
int goodEndingsOfBothRoutes() {
    DataManager* data = DataManager::getInstance();
    int count = 0;
    for (const char* cast : {"F", "M"}) {
        for (int i = 0; i < CAST_SIZE; ++i) {
            if (data->loadData(engine::format("giftSee_%s_%d", cast, i), 0, true) > 2) ++count;
        }
    }
    return count;
}

}  // namespace

ProfileLayer::ProfileLayer() = default;

// A card left on screen holds callbacks into this object; take it down with it.
ProfileLayer::~ProfileLayer() { closeProfile(); }

engine::Node* ProfileLayer::profileRoot() const { return profileRoot_.lock().get(); }
engine::Node* ProfileLayer::detailNode() const { return detailNode_.lock().get(); }

// Leftover seconds are dropped and hours do not wrap at a day: 3725 gives "01:02" and 360000 gives
// "100:00".
std::string ProfileLayer::playTimeText(long long seconds) {
    if (seconds < 0) seconds = 0;
    return engine::format("%02lld:%02lld", seconds / 3600, (seconds % 3600) / 60);
}

// Both refusals come before closeProfile, so a bad call leaves a card already on screen untouched.
// `i` is checked only for a character card, since the player's card does not use it.
void ProfileLayer::showProfile(engine::Node* parent, bool player, int i) {
    if (!parent) {
        engine::Log::print("ProfileLayer: no node to show the card on");
        return;
    }
    if (!player && (i < 0 || i >= CAST_SIZE)) {
        engine::Log::print("ProfileLayer: no character %d to show", i);
        return;
    }
    closeProfile();
    showing_ = true;
    detailOpen_ = false;
    // Image names and the button callbacks count characters from 1, texts and the roster from 0:
    // with `i` at 5 the pictures end in "_06".
    const int n = i + 1;

    GameDataManager* roster = GameDataManager::getInstance();
    const std::string& playerGender = roster->playerGender();
    const std::string& cast = roster->castCode();
    const engine::Vec2 size = ScreenMetrics::current().size;
    const engine::Vec2 centre = ScreenMetrics::current().center;

    auto root = engine::Node::create();
    root->setName("profileRoot");
    profileRoot_ = root;

    auto blocker = engine::Button::create("profile/bg_blackout.png");
    blocker->setName("profileBlocker");
    blocker->setPressedActionEnabled(false);
    blocker->setScale(size.x, size.y);
    blocker->setPosition(centre);
    root->addChild(blocker);

    auto frame = engine::Sprite::create("profile/profile_frame_01.png");
    const engine::Size frameSize = frame->contentSize();
    if (HostDevice::current().isTablet()) {
        // With its centre at half its height plus 185, the frame's lower edge stands 185 above the
        // bottom of the screen, whatever the image's height.
        frame->setPosition(centre.x, frameSize.height / 2.0f + 185.0f);
    } else {
        frame->setPosition(centre.x, centre.y + 50.0f);
    }
    root->addChild(frame);
    // Positions chain from here: wall from frame, close button and icon from wall, name from icon,
    // rows from name. Moving the frame moves the whole card, and changing one image's size shifts
    // what follows it.
    const engine::Vec2 frameAt = frame->position();

    auto wall = player ? engine::Sprite::create(
                             engine::format("profile/profile_wall_player_%s.png", playerGender.c_str()))
                       : engine::Sprite::createWithFrameName(
                             engine::format("profile_wall_%s_%02d.png", cast.c_str(), n));
    const engine::Size wallSize = wall->contentSize();
    wall->setPosition(frameAt.x, frameAt.y + wallSize.height / 2.0f + 56.0f);
    root->addChild(wall);
    const engine::Vec2 wallAt = wall->position();

    auto close = engine::Button::create("profile/profile_close.png");
    close->setName("profileClose");
    const engine::Size closeSize = close->contentSize();
    close->setPosition(wallAt.x + wallSize.width / 2.0f - closeSize.width / 2.0f,
                       wallAt.y - wallSize.height / 2.0f - closeSize.height / 2.0f);
    close->setClickEventListener([this](engine::Button* sender) { closebtnCallback(sender, 0); });
    root->addChild(close);

    auto icon = player ? engine::Sprite::create(
                             engine::format("profile/profile_icon_%s_player.png", playerGender.c_str()))
                       : engine::Sprite::createWithFrameName(
                             engine::format("profile_icon_%s_%02d.png", cast.c_str(), n));
    icon->setPosition(wallAt.x, wallAt.y - wallSize.height / 2.0f);
    root->addChild(icon);

    const std::string name = player ? DataManager::getInstance()->loadData("myname", std::string(), true)
                                    : roster->getName(i, false);
    auto nameLabel = blackLabel(name, 25.0f);
    nameLabel->setName("profileName");
    nameLabel->setPosition(icon->position().x, icon->position().y - icon->contentSize().height / 2.0f - 30.0f);
    root->addChild(nameLabel, kNameZ);
    const engine::Vec2 p = nameLabel->position();

    if (player) {
        setupPlayerRows(*root, p.x, p.y);
    } else {
        setupCharacterRows(*root, i, p.x, p.y, frameSize.width);
    }

    auto bar = engine::Sprite::create("profile/wall/profile_frame_02.png");
    const engine::Size barSize = bar->contentSize();
    bar->setPosition(frameAt.x, frameAt.y - (frameSize.height / 2.0f - barSize.height / 2.0f));
    root->addChild(bar, kBarZ);

    const char* firstImage = player ? "profile/btn_switch2_%s.png" : "profile/btn_profile_%s.png";
    const char* images[] = {firstImage, "profile/btn_twitter_%s.png", "profile/btn_retry_%s.png"};
    float firstWidth = 0.0f;
    for (int place = 0; place < 3; ++place) {
        auto button = SmartButton::create(ScreenStyle::localizedImage(engine::format(images[place], "off")),
                                          ScreenStyle::localizedImage(engine::format(images[place], "on")),
                                          std::string());
        if (!button) continue;
        button->setName(engine::format("profileButton%d", place));
        if (place == 0) firstWidth = button->contentSize().width;
        // Slots are as wide as the first button, each button centred in its own: a width of 100
        // gives x 50, 150 and 250.
        button->setPosition(firstWidth / 2.0f + firstWidth * static_cast<float>(place), barSize.height / 2.0f);
        if (place == 0 && player) {
            button->setClickEventListener([this](engine::Button* sender) { switchBtnCallback(sender); });
        } else if (place == 0) {
            button->setClickEventListener([this, n](engine::Button* sender) { seeProfileBtnCallback(sender, n); });
        } else if (place == 1) {
            button->setClickEventListener([this](engine::Button* sender) { tweetBtnCallback(sender); });
        } else {
            const int target = player ? 0 : n;
            button->setClickEventListener([this, target](engine::Button* sender) { retryBtnCallback(sender, target); });
        }
        bar->addChild(button);
    }

    // Escape and Back step back out of the card; the card covers the screen, so it takes
    // every key while it shows. The root is removed before this object goes.
    root->setKeyHandler([this](engine::Key key) {
        if (key == engine::Key::Escape || key == engine::Key::Back) goBack();
        return true;
    });
    parent->addChild(root, kRootZ);
}

void ProfileLayer::setupPlayerRows(engine::Node& root, float nameX, float nameY) {
    GameDataManager* roster = GameDataManager::getInstance();
    DataManager* data = DataManager::getInstance();
    const int reached = roster->allContect();
    const long long now = static_cast<long long>(engine::Clock::now());
    // The stored start is decimal text kept per player gender, with the present moment as the
    // default, so without a stored start the row shows "00:00".
    const std::string firstPlay =
        data->loadData("FirstPlayTime_" + roster->playerGender(), engine::format("%lld", now), true);
    // Text that is no number parses as 0. The saturating subtraction keeps an extreme stored value
    // from overflowing, and playTimeText turns a negative result into zero.
    const long long elapsed = saturatingSub(now, std::strtoll(firstPlay.c_str(), nullptr, 10));
    // The order has to match the captions. With `reached` at 20 and 7 good endings the second and
    // third rows read "20/26" and "27/52".
    const std::string values[] = {
        data->loadData("startDate", std::string("00"), true),
        engine::format("%02d/26", reached),
        engine::format("%02d/52", reached + goodEndingsOfBothRoutes()),
        playTimeText(elapsed),
    };
    for (int k = 0; k < 4; ++k) {
        const float y = nameY - 50.0f - 35.0f * static_cast<float>(k);
        addRowLabel(root, text("PLAYER_PROFILE_TXT", k), kRowTextSize, {0.0f, 0.5f}, {nameX - 200.0f, y},
                    engine::format("profileCaption%d", k));
        addRowLabel(root, values[k], kRowTextSize, {1.0f, 0.5f}, {nameX + 200.0f, y},
                    engine::format("profileValue%d", k));
    }
}

void ProfileLayer::setupCharacterRows(engine::Node& root, int i, float nameX, float nameY, float frameWidth) {
    const bool malePlayer = GameDataManager::getInstance()->playerGender() == "M";
    const int n = i + 1;
    // The position in this list also selects the caption and drives the special cases below, 2 for
    // the job and 3 for the blood type, so reordering it means changing those too.
    const char* members[] = {"AGE", "HEIGHT", "JOB", "BLOOD", "STAR"};
    const float rightColumnX = nameX + 10.0f;
    const float cardRight = nameX + frameWidth / 2.0f;
    for (int r = 0; r < 5; ++r) {
        const float step = 40.0f * static_cast<float>(r);
        // Age and height fill a left column, job, blood type and star sign a right one; the
        // left rows stand level with the right column's first two.
        const bool leftColumn = r < 2;
        // The right column's step already includes the two left rows, hence its start of +40: rows
        // 2, 3 and 4 land at -40, -80 and -120 from the name, the first two level with rows 0 and
        // 1.
        const engine::Vec2 captionAt = leftColumn ? engine::Vec2(nameX - (frameWidth / 2.0f - 60.0f), nameY - 40.0f - step)
                                                  : engine::Vec2(rightColumnX, nameY + 40.0f - step);
        const bool blood = r == 3;
        const std::string caption = (blood && malePlayer && n == 12) ? LocaleManager::getInstance()->getString(
                                                                           "FRIEND_PROFILE_SP_TXT", "")
                                                                     : text("FRIEND_PROFILE_TXT", r);
        addRowLabel(root, caption, kRowTextSize, {0.0f, 0.5f}, captionAt, engine::format("profileCaption%d", r));
        // One job of that route is too long for the column at the row size.
        const float valueSize = (r == 2 && malePlayer && n == 6) ? 14.0f : kRowTextSize;
        const engine::Vec2 valueAt(captionAt.x + (blood ? 80.0f : 60.0f), captionAt.y);
        // A value longer than the room up to the other column or the card's edge wraps once
        // and is then cut, rather than running past it; one that fits stays on its line.
        const float room = std::max((leftColumn ? rightColumnX - kValueMargin : cardRight - kValueMargin) - valueAt.x,
                                    1.0f);
        auto value = ScreenStyle::label(characterText(members[r], i), valueSize, engine::Color3::black());
        if (value->contentSize().width > room) {
            value->setDimensions(engine::Size(room, 0.0f));
            value->setHorizontalAlignment(engine::TextHAlign::Left);
            value->setMaxLines(kValueMaxLines);
        }
        value->setName(engine::format("profileValue%d", r));
        value->setAnchor({0.0f, 0.5f});
        value->setPosition(valueAt);
        root.addChild(value);
    }
}

// May also run with no card up, from showProfile or the destructor; then the lock fails and only
// the state is reset. The detail parts need no reset of their own, since their weak references
// expire with the nodes.
void ProfileLayer::closeProfile() {
    if (auto root = profileRoot_.lock()) root->removeFromParent(true);
    profileRoot_.reset();
    detailNode_.reset();
    showing_ = false;
}

void ProfileLayer::closebtnCallback(engine::Button*, int tag) {
    if (tag == 0) {
        // The button that sent the tap goes away with the card, so nothing after this may use the
        // sender.
        closeProfile();
        return;
    }
    auto detail = detailNode_.lock();
    if (!detail) return;
    // detailOpen_ does not mean that the picture is open but that its introduction has been
    // cleared away. A second tap therefore removes the picture, even while the parts are still
    // moving.
    if (!detailOpen_) {
        detailOpen_ = true;
        const float cx = ScreenMetrics::current().center.x;
        if (auto panel = detailPanel_.lock()) panel->runAction(engine::MoveTo::create(kDetailMoveSeconds, {cx, kDetailAway}));
        if (auto label = detailText_.lock())
            label->runAction(engine::MoveTo::create(kDetailMoveSeconds, {30.0f, kDetailAway}));
        if (auto share = detailShare_.lock())
            share->runAction(engine::MoveBy::create(kDetailMoveSeconds, {0.0f, kDetailShareRise}));
        return;
    }
    detail->removeFromParent(true);
    detailNode_.reset();
}

// Three questions share profileQuestion: -1 asks for the route switch, 0 for a full restart, 1 and
// up for one character.
void ProfileLayer::switchBtnCallback(engine::Button*) {
    ScreenDialogs::ask(DialogSubject::profileQuestion(-1), text("SWITCH_TXT", 0), text("SWITCH_TXT", 1),
                       text("SWITCH_TXT", 2), text("SWITCH_TXT", 3));
}

void ProfileLayer::retryBtnCallback(engine::Button*, int target) {
    ScreenDialogs::ask(DialogSubject::profileQuestion(target), std::string(), text("RETRY_TXT", 0),
                       text("RETRY_TXT", 1), text("RETRY_TXT", 2));
}

// The lock-out sits on the root even for the full picture's share button, so closing and reopening
// the picture does not end it.
void ProfileLayer::tweetBtnCallback(engine::Button*) {
    if (auto root = profileRoot_.lock()) ShareTapGuard::share(*root);
}

// Replaces a picture that is already open and rewinds detailOpen_, so that the first tap on the
// new one clears the introduction again.
void ProfileLayer::seeProfileBtnCallback(engine::Button*, int n) {
    auto root = profileRoot_.lock();
    if (!root || n < 1 || n > CAST_SIZE) return;
    if (auto old = detailNode_.lock()) old->removeFromParent(true);
    detailOpen_ = false;
    const engine::Vec2 size = ScreenMetrics::current().size;
    const engine::Vec2 centre = ScreenMetrics::current().center;
    const std::string& cast = GameDataManager::getInstance()->castCode();

    auto detail = engine::Node::create();
    detail->setName("profileDetail");
    detailNode_ = detail;

    const std::string pictureImage = engine::format("massage_profile/massage_profile_%s_%02d.png", cast.c_str(), n);
    auto picture = engine::Button::create(pictureImage, pictureImage);
    picture->setName("profileDetailPicture");
    picture->setPressedActionEnabled(false);
    picture->setPosition(centre);
    if (HostDevice::current().isTablet()) picture->setScale(0.9f);
    picture->setClickEventListener([this](engine::Button* sender) { closebtnCallback(sender, 1); });
    detail->addChild(picture);

    auto panel = engine::Sprite::create("footer/footer_bg.png");
    panel->setName("profileDetailPanel");
    const float panelHeight = panel->contentSize().height;
    // Doubled in height and centred at its unscaled height, the panel stands exactly on the bottom
    // edge: 150 high, it covers 0 to 300. The text is a sibling, not a child, so the stretch does
    // not reach it and it has to be moved away separately.
    panel->setScale(1.0f, 2.0f);
    panel->setOpacity(127);
    panel->setPosition(centre.x, panelHeight);
    detailPanel_ = panel;
    detail->addChild(panel);

    // 30 stays free on each side. With a panel height of 150 the box is 290 high around y 140, so
    // its top lies at 285, 15 under the panel's top.
    auto intro = ScreenStyle::label(characterText("INTRO", n - 1), 23.0f, engine::Color3::white(),
                                    engine::Size(size.x - 60.0f, 2.0f * panelHeight - 10.0f));
    intro->setName("profileDetailText");
    intro->setHorizontalAlignment(engine::TextHAlign::Left);
    intro->setVerticalAlignment(engine::TextVAlign::Top);
    intro->setAnchor({0.0f, 0.5f});
    intro->setPosition(30.0f, panel->position().y - 10.0f);
    detailText_ = intro;
    detail->addChild(intro, kDetailTextZ);

    auto share = engine::Button::create("present/btn_twitter.png");
    share->setName("profileDetailShare");
    share->setPosition(size.x - 40.0f, size.y - 70.0f);
    share->setClickEventListener([this](engine::Button* sender) { tweetBtnCallback(sender); });
    detailShare_ = share;
    detail->addChild(share);

    // A visible way back besides the picture's own taps and Escape; it stays while the
    // panel and the share button move away.
    auto close = engine::Button::create("profile/profile_close.png");
    close->setName("profileDetailClose");
    close->setPosition(20.0f + close->contentSize().width / 2.0f, size.y - 70.0f);
    close->setClickEventListener([this](engine::Button*) { goBack(); });
    detail->addChild(close, kDetailTextZ);

    root->addChild(detail, kDetailZ);
}

// Steps back one level per call. Unlike a tap on the picture, it removes an open picture at once,
// whether or not the introduction was cleared; the card stays and needs another call.
bool ProfileLayer::goBack() {
    if (auto detail = detailNode_.lock()) {
        detail->removeFromParent(true);
        detailNode_.reset();
        return true;
    }
    if (!showing_) return false;
    closeProfile();
    return true;
}
