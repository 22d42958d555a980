/*
 * Builds the friend list once, from top to bottom: background, profile band, the player's own row,
 * the friend count and a scroll view with one row per unlocked character. create() stores the
 * setup and calls build(), which lays out the fixed part and hands each character to
 * addCharacterRow(). Positions are chained, each taken from the element above, so moving the band
 * moves what hangs below it. Rows are buttons, with icon and name added as separate nodes at the
 * same height.
 */
#include "Main/FriendListPane.h"

#include "GameEngine/DataManager.h"
#include "GameEngine/LocalizedString.h"
#include "GameEngine/ScreenMetrics.h"
#include "GameEngine/SmartButton.h"
#include "Screens/ScaleGuard.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr float kFooterHeight = 185.0f;
// Sizes the scrolled area only; the rows themselves are spaced by the button's own height, so this
// must match the row image or the list ends with a gap or a cut.
constexpr float kRowHeight = 90.0f;
// The same image as an unpressed row, stretched to the height of the screen.
constexpr const char* kBackground = "home/home_friend_off.png";
constexpr const char* kBand = "home/home_Border_profile.png";
constexpr const char* kRowOff = "home/home_friend_off.png";
constexpr const char* kRowOn = "home/home_friend_on.png";
constexpr const char* kSeparator = "home/list_Border.png";
const engine::Color3 kGray(128, 128, 128);
// Names stop before the right edge of the row.
constexpr float kNameRightMargin = 30.0f;

// A one-line black name at the right of `icon`, cut to end before the screen's edge.
std::shared_ptr<engine::Label> nameBeside(const engine::Sprite& icon, const std::string& name) {
    // The name starts half an icon width right of the icon's centre. An icon 100 wide centred at x
    // = 58 gives 108, and on a screen 640 wide the name may take 640 - 108 - 30 = 502.
    const engine::Vec2 at = icon.position() + engine::Vec2(icon.contentSize().width * 0.5f, 0.0f);
    auto label = ScreenStyle::label(name, 23, engine::Color3::black(),
                                    {ScreenMetrics::current().size.x - at.x - kNameRightMargin, 0.0f});
    label->setMaxLines(1);
    label->setAnchor({0.0f, 0.5f});
    label->setPosition(at);
    return label;
}

}  // namespace

std::shared_ptr<FriendListPane> FriendListPane::create(Setup setup) {
    auto pane = engine::makeNode<FriendListPane>();
    // Must come before build(), which reads the inset, the callback and the names from it.
    pane->setup_ = std::move(setup);
    pane->build();
    return pane;
}

void FriendListPane::build() {
    GameDataManager* roster = GameDataManager::getInstance();
    const int n = roster->unlockedCount();
    const float w = ScreenMetrics::current().size.x;
    const float h = ScreenMetrics::current().size.y;
    const engine::Vec2 centre = ScreenMetrics::current().center;
    const float inset = setup_.statusBarInset;

    auto background = engine::Sprite::create(kBackground);
    background->setPosition(centre);
    background->setScale(1.0f, ScaleGuard::ratio(h, background->contentSize().height, "friend list background"));
    addChild(background);

    auto band = engine::Sprite::create(kBand);
    band->setName("profileBand");
    // The inset enters only here; the player's row, the count and the top of the scroll view
    // follow from the band's position.
    band->setPosition(centre.x, h - 110.0f - inset);
    band->setScale(ScaleGuard::ratio(w, band->contentSize().width, "profile band"), 50.0f);
    addChild(band);

    auto profileTitle = ScreenStyle::label(LocalizedString("PROFILE_TAG"), 23);
    profileTitle->setAnchor({0.0f, 1.0f});
    profileTitle->setPosition(30.0f, band->position().y + 12.0f);
    addChild(profileTitle);

    auto playerRow = SmartButton::create(kRowOff, kRowOn, "");
    playerRow->setName("playerRow");
    const float rowHeight = playerRow->contentSize().height;
    // For a row 90 high the centre lies 45 + 25 = 70 below the band's centre.
    playerRow->setPosition(band->position() - engine::Vec2(0.0f, rowHeight * 0.5f + 25.0f));
    // The handler captures a copy of the callback rather than the pane, so it does not depend on
    // the pane's lifetime. The player's own profile is asked for with true and no character, -1.
    auto open = setup_.openProfile;
    playerRow->setClickEventListener([open](engine::Button*) {
        if (open) open(true, -1);
    });
    addChild(playerRow);
    // This row lies outside the scroll view but is registered with scroll_ like the character
    // rows.
    scroll_.addRow(playerRow);

    auto playerIcon =
        engine::Sprite::create(engine::format("profile/profile_icon_%s_player.png", roster->playerGender().c_str()));
    playerIcon->setScale(0.6f);
    playerIcon->setPosition(playerIcon->contentSize().width * 0.5f + 8.0f, playerRow->position().y);
    addChild(playerIcon);
    auto playerName = nameBeside(*playerIcon, DataManager::getInstance()->loadData("myname", std::string(), true));
    playerName->setName("playerName");
    addChild(playerName);

    auto separatorA = engine::Sprite::create(kSeparator);
    const float across = ScaleGuard::ratio(w, separatorA->contentSize().width, "friend list separator");
    separatorA->setScale(across, 1.0f);
    separatorA->setPosition(playerRow->position() - engine::Vec2(0.0f, rowHeight * 0.5f));
    addChild(separatorA);

    // The number is padded to three digits: 7 friends are shown as "(007)" after the tag.
    auto count = ScreenStyle::label(
        engine::format("%s%s%03d%s", LocalizedString("FRIEND_TAG").c_str(), "(", n, ")"), 25, kGray);
    count->setName("friendCount");
    count->setAnchor({0.0f, 0.5f});
    count->setPosition(30.0f, separatorA->position().y - 30.0f);
    addChild(count);

    auto separatorB = engine::Sprite::create(kSeparator);
    separatorB->setScale(across, 1.0f);
    separatorB->setPosition(separatorA->position() - engine::Vec2(0.0f, 50.0f));
    addChild(separatorB);

    auto view = engine::ScrollView::create();
    view->setName("friendScroll");
    // Fills the space between the footer and the second separator: with that separator at y = 785
    // the height is 785 - 2.5 - 185 = 597.5.
    view->setContentSize({w, separatorB->position().y - 2.5f - kFooterHeight});
    // Five friends give 450; a count of zero or less gives an empty area instead of a negative
    // height.
    const float innerHeight = std::max(0, n) * kRowHeight;
    view->setInnerContainerSize({w, innerHeight});
    // Anchored at the bottom centre, so the y below is the view's lower edge, right on top of the
    // footer.
    view->setAnchor({0.5f, 0.0f});
    view->setPosition(centre.x, kFooterHeight);
    view->setBounceEnabled(false);
    view->setSwallowTouches(false);
    addChild(view);
    // Needed before the loop below, because addCharacterRow() gets the view from scroll_ and
    // dereferences it.
    scroll_.setView(view);

    // Rows in character order; the search stops at the last character even when fewer
    // are unlocked than counted.
    const float listHeight = view->innerContainerSize().height;
    int character = 0;
    // The row counts places in the list and the character is an index into the cast: with 0, 2 and
    // 5 unlocked, rows 0, 1 and 2 show those three without gaps.
    for (int row = 0; row < n; ++row) {
        while (character < CAST_SIZE && !roster->isUnlock(character)) ++character;
        if (character >= CAST_SIZE) break;
        addCharacterRow(character++, row, listHeight);
    }
}

void FriendListPane::addCharacterRow(int character, int row, float innerHeight) {
    engine::ScrollView& view = *scroll_.view();
    auto button = SmartButton::create(kRowOff, kRowOn, "");
    button->setName(engine::format("friendRow%d", character));
    const float rowHeight = button->contentSize().height;
    // Rows hang from the top, since y grows upwards: in an area 270 high with rows of 90, the
    // centres are at 225, 135 and 45.
    button->setPosition(ScreenMetrics::current().center.x, innerHeight - rowHeight * 0.5f - rowHeight * row);
    auto open = setup_.openProfile;
    // The character is captured by value, so each row keeps its own.
    button->setClickEventListener([open, character](engine::Button*) {
        if (open) open(false, character);
    });
    view.addChild(button);
    scroll_.addRow(button);
    // Counts the character rows really added, without the player's row, so it can end below the
    // unlocked count.
    ++rows_;

    // Image numbers start at 1, so character 0 uses the frame ending in "_01".
    auto icon = engine::Sprite::createWithFrameName(
        engine::format("profile_icon_%s_%02d.png", GameDataManager::getInstance()->castCode().c_str(), character + 1));
    icon->setScale(0.6f);
    icon->setPosition(icon->contentSize().width * 0.5f + 8.0f, button->position().y);
    view.addChild(icon);
    // The names are indexed by character, not by row, so the setup must hold one for each
    // character that can be unlocked.
    view.addChild(nameBeside(*icon, setup_.talkNames[character]));

    auto separator = engine::Sprite::create(kSeparator);
    separator->setScale(ScaleGuard::ratio(ScreenMetrics::current().size.x, separator->contentSize().width, "friend row separator"),
                        2.0f);
    // Centred on the row's lower edge and added after the button, so it is drawn over the seam to
    // the next row.
    separator->setPosition(button->position() - engine::Vec2(0.0f, rowHeight * 0.5f));
    view.addChild(separator);
}
