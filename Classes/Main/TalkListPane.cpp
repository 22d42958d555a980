/*
 * Builds the talk list: a scroll view with one row per slot, and a video box at the top when a
 * video is offered. build() collects newest message times and unlock flags for the whole cast,
 * asks TalkSlots which character goes in which slot, and turns each slot into a row. The rows
 * share two helpers, one for the button and separator and one for icon, name and preview. The
 * builders reach the scroll view through scroll_, so it must be set before any of them runs. Taps
 * leave through the callbacks in Setup.
 */
#include "Main/TalkListPane.h"

#include <cstdlib>

#include "GameEngine/LocalizedString.h"
#include "GameEngine/SaturatingMath.h"
#include "GameEngine/ScreenMetrics.h"
#include "GameEngine/SmartButton.h"
#include "Main/TalkSlots.h"
#include "Screens/ScaleGuard.h"
#include "Screens/ScreenStyle.h"
#include "Screens/UnreadBadge.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace {

// Sizes the scrolled area, while addRowFrame() steps by the height of the button image. The two
// must agree, or the last rows miss the bottom of the area.
constexpr float kSlotHeight = 118.0f;
constexpr float kFooterHeight = 185.0f;
constexpr float kHeaderHeight = 85.0f;
constexpr const char* kBackground = "home/home_friend_off.png";
constexpr const char* kRowOff = "talk/talk_friend_off.png";
constexpr const char* kRowOn = "talk/talk_friend_on.png";
constexpr const char* kSeparator = "home/list_Border.png";
constexpr const char* kVideoMark = "talk/btn_movie.png";
constexpr const char* kUnreadMark = "talk/talk_batch.png";
const engine::Color3 kGray(128, 128, 128);
// A name keeps to one line; a preview to the two lines that fit below it in the row.
constexpr int kNameLines = 1;
constexpr int kPreviewLines = 2;
constexpr float kNameWidthMargin = 250.0f;

float screenWidth() { return ScreenMetrics::current().size.x; }

}  // namespace

// build() reads setup_, so the set-up has to be in place first.
std::shared_ptr<TalkListPane> TalkListPane::create(Setup setup) {
    auto pane = engine::makeNode<TalkListPane>();
    pane->setup_ = std::move(setup);
    pane->build();
    return pane;
}

void TalkListPane::build() {
    GameDataManager* roster = GameDataManager::getInstance();
    const int n = roster->unlockedCount();
    const float w = screenWidth();
    const float h = ScreenMetrics::current().size.y;
    const engine::Vec2 centre = ScreenMetrics::current().center;

    // The background shows even before the first character arrives, so the tab is never
    // a bare hole between header and footer.
    auto background = engine::Sprite::create(kBackground);
    background->setPosition(centre);
    background->setScale(1.0f, ScaleGuard::ratio(h, background->contentSize().height, "talk list background"));
    addChild(background);
    // With nobody unlocked there is no scroll view at all, even if a video is offered, and
    // hasRows_ is not set.
    if (n <= 0) return;
    hasRows_ = true;

    // The slot count and the layout below must get the same n and video flag, or the height would
    // not fit the rows.
    const int slots = TalkSlots::slotCount(n, setup_.videoOffered);
    // The casts cut the height down to whole units.
    const float viewHeight = static_cast<float>(static_cast<int>(h - kHeaderHeight - kFooterHeight - setup_.statusBarInset));
    // Never shorter than the view, so a short list hangs from the top. In a view 866 high, 3 slots
    // need 354 and get 866, while 10 slots need 1180 and scroll.
    const float innerHeight = std::max(slots * kSlotHeight, viewHeight);

    auto view = engine::ScrollView::create();
    view->setName("talkScroll");
    view->setContentSize({w, viewHeight});
    view->setInnerContainerSize({w, innerHeight});
    view->setAnchor({0.5f, 0.0f});
    view->setPosition(centre.x, kFooterHeight);
    view->setBounceEnabled(false);
    view->setSwallowTouches(false);
    addChild(view);
    scroll_.setView(view);

    std::array<int64_t, CAST_SIZE> newest{};
    std::array<bool, CAST_SIZE> unlocked{};
    for (int i = 0; i < CAST_SIZE; ++i) {
        // Text that doesn't start with a number counts as 0, which strtoll returns when it finds
        // no digits.
        newest[i] = std::strtoll(roster->getNewestTime(i).c_str(), nullptr, 10);
        unlocked[i] = roster->isUnlock(i);
    }
    if (setup_.videoOffered) addVideoBox(innerHeight);
    for (const TalkSlots::Slot& slot : TalkSlots::layout(n, setup_.videoOffered, newest, unlocked)) {
        // A negative character marks a slot without a character to show; it gets the bare frame.
        if (slot.character < 0)
            addReservedRow(slot.position, innerHeight);
        else
            addCharacterRow(slot.character, slot.position, innerHeight);
    }
    view->setEventListener([](engine::ScrollView*, engine::ScrollView::Event event) {
        if (event == engine::ScrollView::Event::AutoScrollEnded)
            engine::Log::write("StageSelectSence::scrollViewCallBeck: AUTOSCROLL_ENDED");
    });
}

namespace {

// A row's layout in the scroll view with its button at the centre and the separator under
// it; returns the button. `position` counts slots from the top.
std::shared_ptr<SmartButton> addRowFrame(engine::ScrollView& view, int position, float innerHeight) {
    auto button = SmartButton::create(kRowOff, kRowOn, "");
    const engine::Size size = button->contentSize();
    const float w = screenWidth();
    auto row = engine::Layout::create({w, size.height});
    row->setAnchor({0.5f, 0.5f});
    // The centre of the slot, measured down from the top. With an inner height of 1180 and rows
    // 118 high, position 2 lies 295 below the top, at 885.
    row->setPosition(ScreenMetrics::current().center.x, innerHeight - size.height * (position + 0.5f));
    button->setPosition(w * 0.5f, size.height * 0.5f);
    row->addChild(button);
    view.addChild(row);

    auto separator = engine::Sprite::create(kSeparator);
    const float across = ScaleGuard::ratio(w, separator->contentSize().width, "talk row separator");
    // Cut down to a whole number: a ratio of 2.7 becomes 2.
    separator->setScale(static_cast<float>(static_cast<int>(across)), 1.0f);
    // Five units above the row's lower edge, so the line lies inside its own row.
    separator->setPosition(row->position() - engine::Vec2(0.0f, size.height * 0.5f - 5.0f));
    view.addChild(separator);
    return button;
}

// Icon, name and preview of a row at height `y` of the scroll view; returns the preview.
std::shared_ptr<engine::Label> addRowTexts(engine::ScrollView& view, const std::string& iconFrame,
                                           const std::string& name, const std::string& preview, float y) {
    const float w = screenWidth();
    auto icon = engine::Sprite::createWithFrameName(iconFrame);
    // Leaves 10 units between the screen's left edge and the icon.
    icon->setPosition(icon->contentSize().width * 0.5f + 10.0f, y);
    view.addChild(icon);

    auto nameLabel = ScreenStyle::label(name, 23, engine::Color3::black(), {w - kNameWidthMargin, 0.0f});
    nameLabel->setMaxLines(kNameLines);
    nameLabel->setAnchor({0.0f, 0.0f});
    // Anchored by its lower left corner, 10 units above the row's centre line and 10 to the right
    // of the icon.
    nameLabel->setPosition(icon->position() + engine::Vec2(icon->contentSize().width * 0.5f + 10.0f, 10.0f));
    view.addChild(nameLabel);

    auto previewLabel = ScreenStyle::label(preview, 20, kGray, {w - 250.0f, 50.0f});
    previewLabel->setMaxLines(kPreviewLines);
    previewLabel->setAnchor({0.0f, 1.0f});
    // Takes back the name's 10 units, so the preview's top edge is on the row's centre line. In a
    // row at 885 the name stands on 895 and the preview box runs from 885 down to 835.
    previewLabel->setPosition(nameLabel->position() - engine::Vec2(0.0f, 10.0f));
    view.addChild(previewLabel);
    return previewLabel;
}

}  // namespace

// The button gets no listener and is not passed to scroll_, unlike those of character rows.
void TalkListPane::addReservedRow(int position, float innerHeight) {
    auto button = addRowFrame(*scroll_.view(), position, innerHeight);
    button->setName(engine::format("talkRow%d", position));
}

void TalkListPane::addCharacterRow(int character, int position, float innerHeight) {
    engine::ScrollView& view = *scroll_.view();
    auto button = addRowFrame(view, position, innerHeight);
    button->setName(engine::format("talkRow%d", position));
    scroll_.addRow(button);
    auto open = setup_.openTalk;
    // Captures copies of the callback and the index, not the pane.
    button->setClickEventListener([open, character](engine::Button*) {
        if (open) open(character);
    });

    GameDataManager* roster = GameDataManager::getInstance();
    // The button's own position is relative to its row; the texts are children of the scroll view
    // and need the row's position.
    const float y = button->parent()->position().y;
    // Frames are numbered from 01 and characters from 0, so character 0 uses the frame ending in
    // `_01`.
    const std::string frame = engine::format("talk_icon_%s_%02d.png", roster->castCode().c_str(), character + 1);
    auto preview = addRowTexts(view, frame, setup_.talkNames[character], roster->getLastMessage(character), y);
    preview->setName(engine::format("talkPreview%d", character));

    const int unread = roster->readed(character, false, false, 0);
    // Rows without unread messages get no badge and add nothing to the total.
    if (unread <= 0) return;
    // Saved counts may hold anything up to the int limit.
    unreadTotal_ = saturatingAddInt(unreadTotal_, unread);
    UnreadBadge badge;
    badge.attach(view, kUnreadMark, 1.0f, engine::format("talkUnreadBadge%d", character),
                 engine::format("talkUnread%d", character));
    // The mark exists once attach() has run, so its width is read after that. The badge's right
    // edge then ends 30 units from the screen's.
    const float markWidth = badge.mark()->contentSize().width;
    badge.placeAt({screenWidth() - 30.0f - markWidth * 0.5f, preview->position().y});
    badge.show(unread);
}

void TalkListPane::addVideoBox(float innerHeight) {
    engine::ScrollView& view = *scroll_.view();
    auto button = SmartButton::create(kRowOff, kRowOn, "");
    button->setName("videoBox");
    const float rowHeight = button->contentSize().height;
    // The same height as position 0 in addRowFrame(). The button is a direct child of the view
    // here, so its position serves the texts, the mark and the separator as it is.
    button->setPosition(ScreenMetrics::current().center.x, innerHeight - rowHeight * 0.5f);
    auto offer = setup_.offerVideo;
    button->setClickEventListener([offer](engine::Button*) {
        if (offer) offer();
    });
    view.addChild(button);
    scroll_.addRow(button);

    // The fixed 13 is the frame that addCharacterRow() would use for character 12; the name comes
    // from the last entry of the cast.
    const std::string frame = engine::format("talk_icon_%s_13.png", GameDataManager::getInstance()->castCode().c_str());
    addRowTexts(view, frame, setup_.talkNames[CAST_SIZE - 1], LocalizedString("2XSPEED_MSG"), button->position().y);

    auto mark = engine::Sprite::create(kVideoMark);
    mark->setPosition(screenWidth() - 30.0f - mark->contentSize().width * 0.5f, button->position().y);
    view.addChild(mark);

    auto separator = engine::Sprite::create(kSeparator);
    const float across = ScaleGuard::ratio(screenWidth(), separator->contentSize().width, "video box separator");
    separator->setScale(static_cast<float>(static_cast<int>(across)), 1.0f);
    separator->setPosition(button->position() - engine::Vec2(0.0f, rowHeight * 0.5f - 5.0f));
    view.addChild(separator);
}
