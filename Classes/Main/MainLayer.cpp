/*
 * Builds the header, the footer and the four panes of the main screen, and replaces single panes
 * as the session reports changes. Session events come in through the on... methods; taps go out
 * through the button callbacks to LayerManager, the session or the language choice. A rebuild of
 * the talk or friend list can be put off with a flag while the player is busy with the list, and
 * process() tries again each frame. The set-up methods read the names and image prefix cached by
 * setText, so that has to run first.
 */
#include "Main/MainLayer.h"

#include "Gallery/GiftAlbumPane.h"
#include "Gallery/ProfileLayer.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/LocalizedString.h"
#include "GameEngine/ScreenMetrics.h"
#include "GameEngine/SmartButton.h"
#include "GameSession.h"
#include "Main/FriendListPane.h"
#include "Main/LayerManager.h"
#include "Main/SettingsPane.h"
#include "Main/TalkListPane.h"
#include "Screens/ScaleGuard.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "Story/StoryConstants.h"
#include "engine/Actions.h"
#include "engine/Key.h"
#include "engine/Label.h"
#include "engine/LabelAtlas.h"
#include "engine/ListenerSlot.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/MessageBox.h"

namespace {

constexpr int kPaneZ = 5;
constexpr int kFrameZ = 10;
constexpr int kBottomStripZ = 11;
constexpr int kBackButtonZ = 20000;
// The other-apps page: over the panes (5), under the header and footer frame (10).
constexpr int kOtherAppsZ = 7;
constexpr float kRewardAnimationDelay = 0.5f;
constexpr const char* kDoubleSpeedMarker = "(2倍)";
constexpr const char* kTitleKeys[MainLayer::kTabCount] = {"FRIEND_TAG", "TALK_TAG", "GIFT_TAG", "OTHER_TAG"};
constexpr const char* kTabImages[MainLayer::kTabCount] = {"friend", "talk", "present", "other"};
constexpr const char* kPaneNames[MainLayer::kTabCount] = {"friendPane", "talkPane", "giftPane", "otherPane"};

}  // namespace

// --- set-up -------------------------------------------------------------------------------

bool MainLayer::init() {
    if (!engine::Layer::init()) return false;
    auto strip = engine::Sprite::create("Ads/none.png");
    strip->setName("bottomStrip");
    strip->setScale(ScreenMetrics::current().size.x, 100.0f);
    strip->setPosition(ScreenMetrics::current().center.x, 50.0f);
    addChild(strip, kBottomStripZ);

    statusBarInset_ = HostDevice::current().getStatusBar();
    // No pane has index -1, so addPane hides each pane while it is built and the closing
    // changeNodeBtnCallback does not take its early return.
    currentTab_ = -1;
    // Fetched before the panes are built, because the talk pane asks it whether a video is
    // offered. Without an active session the video offer and double speed both count as off.
    session_ = GameSession::active();

    setText();
    // The footer comes before the panes: building the talk and gift panes writes counts into the
    // badges, which are attached here.
    setupFooterNode();
    setupTalkSelectNode(false);
    setupFriendNode(false);
    setupGiftNode(false);
    setupOtherNode();
    changeNodeBtnCallback(this, FriendsTab);

    // The session holds the layer weakly: once it is gone the session tells nobody.
    if (auto session = session_.lock()) session->setListener(engine::listenerOf<GameSessionListener>(*this));
    // Both listeners are registered after the screen is built, so a notice finds the panes and the
    // title in place.
    LocaleManager::getInstance()->addLanguageListener(engine::listenerOf<LanguageListener>(*this));

    // Escape (or a phone's back key) closes the other-apps view. Anything else is left to
    // the overlays in front and then to the application.
    setKeyHandler([this](engine::Key key) {
        if ((key != engine::Key::Escape && key != engine::Key::Back) || !isOtherAppsOpen()) return false;
        closeBtnCallback();
        return true;
    });
    return true;
}

// The callbacks sit in nodes this layer owns, so a strong pointer in them would keep the layer
// alive for good. shared_from_this needs an existing shared owner, which is why the set-up methods
// cannot run from a constructor.
std::weak_ptr<MainLayer> MainLayer::weakSelf() {
    return std::static_pointer_cast<MainLayer>(shared_from_this());
}

// Panes get copies of these names when they are built, so a change shows only after the panes are
// rebuilt; onStoryReset and onLanguageChanged both do that next.
void MainLayer::setText() {
    imagePrefix_ = ScreenStyle::imagePrefix();
    GameDataManager* roster = GameDataManager::getInstance();
    for (int i = 0; i < CAST_SIZE; ++i) {
        fullNames_[i] = roster->getName(i, false);
        talkNames_[i] = roster->getName(i, true);
    }
}

std::string MainLayer::tabImage(int tab, bool on) const {
    // With an empty prefix, tab 1 switched on gives "footer/btn_footer_talk_on.png".
    return engine::format("%sfooter/btn_footer_%s_%s.png", imagePrefix_.c_str(), kTabImages[tab], on ? "on" : "off");
}

void MainLayer::setupFooterNode() {
    if (frame_) frame_->removeFromParent(true);
    frame_ = engine::Node::create();
    frame_->setName("frame");
    addChild(frame_, kFrameZ);

    const float w = ScreenMetrics::current().size.x;
    const float h = ScreenMetrics::current().size.y;
    const float cx = ScreenMetrics::current().center.x;
    auto footer = engine::Sprite::create("footer/footer_bg.png");
    footer->setName("footerBar");
    const float footerHeight = footer->contentSize().height;
    footer->setPosition(cx, footerHeight * 0.5f);
    frame_->addChild(footer);

    const bool tablet = HostDevice::current().isTablet();
    float tabScale = 1.0f;
    for (int i = 0; i < kTabCount; ++i) {
        auto tab = SmartButton::create(tabImage(i, false), tabImage(i, true), "");
        tab->setName(engine::format("tab%d", i));
        const engine::Size size = tab->contentSize();
        // Worked out from the first button and kept for the other three, so all four share one
        // scale. The target is a quarter of the screen width; other devices keep scale 1.
        if (i == 0 && tablet) tabScale = ScaleGuard::ratio(w * 0.25f, size.width, "footer tab button");
        tab->setScale(tabScale);
        // Lays the buttons edge to edge from the left with their tops level with the footer's top.
        // At scale 1 a button 160 wide has its centre for tab 2 at 160 * 2.5 = 400.
        tab->setPosition(size.width * tabScale * (i + 0.5f), footerHeight - size.height * tabScale * 0.5f);
        std::weak_ptr<MainLayer> self = weakSelf();
        tab->setClickEventListener([self, i](engine::Button* sender) {
            if (auto layer = self.lock()) layer->changeNodeBtnCallback(sender, i);
        });
        frame_->addChild(tab);
        tabs_[i] = tab;
    }

    for (int tab : {TalkTab, GiftTab}) {
        UnreadBadge& badge = tab == TalkTab ? talkBadge_ : giftBadge_;
        const char* name = tab == TalkTab ? "talkBadge" : "giftBadge";
        badge.attach(*frame_, "footer/footer_batch.png", 0.8f, name);
        const engine::Size markSize = badge.mark()->contentSize();
        // Offset from the tab's centre by the mark's own size: a 40 by 40 mark lands 40 to the
        // right and 32 up.
        badge.placeAt(tabs_[tab]->position() + engine::Vec2(markSize.width, 0.8f * markSize.height));
    }

    auto backing = engine::Sprite::create("home/header_bg.png");
    const float headerHeight = backing->contentSize().height;
    // The backing is centred one inset below the screen's top and meant to be two insets high, so
    // it fills the status bar strip and reaches as far again behind the header: an inset of 20
    // takes the top 40 points.
    backing->setScale(1.0f, ScaleGuard::ratio(2.0f * statusBarInset_, headerHeight, "header backing"));
    backing->setPosition(cx, h - statusBarInset_);
    frame_->addChild(backing);
    auto header = engine::Sprite::create("home/header_bg.png");
    header->setName("header");
    header_ = header;
    header->setPosition(cx, h - headerHeight * 0.5f - statusBarInset_);
    frame_->addChild(header);

    title_ = ScreenStyle::label("", 30);
    title_->setName("title");
    title_->setAnchor({0.5f, 0.5f});
    title_->setPosition(header->position() - engine::Vec2(0.0f, 8.0f));
    frame_->addChild(title_);
}

// A pane rebuilt while another tab is shown comes back hidden, so a story change never brings up
// the wrong pane. A null pane is skipped.
void MainLayer::addPane(const std::shared_ptr<engine::Node>& pane, int tab) {
    if (!pane) return;
    pane->setName(kPaneNames[tab]);
    pane->setVisible(currentTab_ == tab);
    addChild(pane, kPaneZ);
}

void MainLayer::setupFriendNode(bool /*refresh*/) {
    // The old pane always goes first, so a pane can never be shown twice.
    if (friendPane_) friendPane_->removeFromParent(true);
    std::weak_ptr<MainLayer> self = weakSelf();
    FriendListPane::Setup setup;
    setup.talkNames = talkNames_;
    setup.statusBarInset = statusBarInset_;
    setup.openProfile = [self](bool player, int i) {
        if (auto layer = self.lock()) layer->profileBtnCallback(player, i);
    };
    friendPane_ = FriendListPane::create(std::move(setup));
    addPane(friendPane_, FriendsTab);
    // This rebuild already covers any refresh that was put off; a flag left set would make
    // process() build the pane a second time.
    friendRefreshDeferred_ = false;
}

void MainLayer::setupTalkSelectNode(bool /*refresh*/) {
    if (talkPane_) talkPane_->removeFromParent(true);
    std::weak_ptr<MainLayer> self = weakSelf();
    TalkListPane::Setup setup;
    setup.talkNames = talkNames_;
    auto session = session_.lock();
    setup.videoOffered = session && session->isVideoOffered();
    setup.statusBarInset = statusBarInset_;
    setup.openTalk = [self](int i) {
        if (auto layer = self.lock()) layer->talkBtnCallback(i);
    };
    setup.offerVideo = [self] {
        if (auto layer = self.lock()) layer->videoBtnCallback();
    };
    talkPane_ = TalkListPane::create(std::move(setup));
    addPane(talkPane_, TalkTab);
    // With nobody listed the badge keeps what it showed.
    if (talkPane_->hasRows()) talkBadge_.show(talkPane_->unreadTotal());
    talkRefreshDeferred_ = false;
}

void MainLayer::setupGiftNode(bool /*refresh*/) {
    if (giftPane_) giftPane_->removeFromParent(true);
    std::weak_ptr<MainLayer> self = weakSelf();
    giftPane_ = GiftAlbumPane::create([self](int i) {
        if (auto layer = self.lock()) layer->presentBtnCallback(i);
    });
    addPane(giftPane_, GiftTab);
    if (giftPane_) giftBadge_.show(giftPane_->newGiftCount());
}

void MainLayer::setupOtherNode() {
    if (settingsPane_) settingsPane_->removeFromParent(true);
    std::weak_ptr<MainLayer> self = weakSelf();
    SettingsPane::Setup setup;
    setup.statusBarInset = statusBarInset_;
    setup.chooseLanguage = [self](int k) {
        if (auto layer = self.lock()) layer->languageBtnCallback(k);
    };
    setup.openOtherApps = [self] {
        if (auto layer = self.lock()) layer->appBtnCallback();
    };
    settingsPane_ = SettingsPane::create(std::move(setup));
    addPane(settingsPane_, OtherTab);
}

// --- tabs ---------------------------------------------------------------------------------

std::string MainLayer::talkTitle() const {
    const std::string text = LocalizedString(kTitleKeys[TalkTab]);
    auto session = session_.lock();
    return session && session->isDoubleSpeed() ? text + kDoubleSpeedMarker : text;
}

std::string MainLayer::titleText() const { return title_ ? title_->string() : std::string(); }

void MainLayer::changeNodeBtnCallback(engine::Node* /*sender*/, int tab) {
    // Also stops a forced redraw of the same tab, so code that needs one sets currentTab_ to -1
    // first, as onLanguageChanged does.
    if (tab == currentTab_) return;
    if (tab < 0 || tab >= kTabCount) {
        engine::Log::print("MainLayer: no tab %d to switch to", tab);
        return;
    }
    // The other-apps view belongs to the Other tab; it must not outlive it.
    if (isOtherAppsOpen()) closeBtnCallback();
    // The order must follow the Tab values, since the tab number is the index here as well as in
    // tabs_ and the name tables.
    const std::shared_ptr<engine::Node> panes[kTabCount] = {friendPane_, talkPane_, giftPane_, settingsPane_};
    // Hiding all the panes also covers the settings pane, which closeBtnCallback shows again while
    // currentTab_ is still the Other tab.
    for (int i = 0; i < kTabCount; ++i) {
        if (panes[i]) panes[i]->setVisible(false);
        if (tabs_[i]) tabs_[i]->loadNormalImage(tabImage(i, false));
    }
    currentTab_ = tab;
    if (panes[tab]) panes[tab]->setVisible(true);
    // Has to come after closeBtnCallback, which writes the Other tab's title.
    if (title_) title_->setString(tab == TalkTab ? talkTitle() : LocalizedString(kTitleKeys[tab]));
    if (tabs_[tab]) tabs_[tab]->loadNormalImage(tabImage(tab, true));
}

// --- rebuilds -----------------------------------------------------------------------------

void MainLayer::refreshTalkList() {
    // The order holds still under the player's pointer; the rebuild waits and is applied by
    // process() once the list is left alone.
    if (talkPane_ && talkPane_->scroll().shouldHoldStill()) {
        talkRefreshDeferred_ = true;
        return;
    }
    rebuildTalkList();
}

void MainLayer::refreshFriendList() {
    // Only a drag, a glide or a held row delays this list. A pointer merely resting over it does
    // not, unlike for the talk list.
    if (friendPane_ && friendPane_->scroll().isTouchInProgress()) {
        friendRefreshDeferred_ = true;
        return;
    }
    // Read before the rebuild, because setupFriendNode replaces the pane that knows it. If the new
    // list is shorter, scrollToOffset clamps the value.
    const float offset = friendPane_ ? friendPane_->scroll().offsetFromTop() : 0.0f;
    setupFriendNode(true);
    friendPane_->scroll().scrollToOffset(offset);
}

void MainLayer::finishDeferredRefreshes() {
    if (talkRefreshDeferred_) {
        // Cleared before the attempt, since refreshTalkList sets it again if the list must still
        // hold still. The friend flag needs no such step: setupFriendNode clears it once the
        // rebuild has happened.
        talkRefreshDeferred_ = false;
        refreshTalkList();
    }
    if (friendRefreshDeferred_) refreshFriendList();
}

void MainLayer::rebuildTalkList() {
    // Carries the distance from the top end over to the new pane. The wait is decided by
    // refreshTalkList, so a direct call here rebuilds even under a finger.
    const float offset = talkPane_ ? talkPane_->scroll().offsetFromTop() : 0.0f;
    setupTalkSelectNode(true);
    talkPane_->scroll().scrollToOffset(offset);
}

void MainLayer::process() { finishDeferredRefreshes(); }

// --- what the session tells ---------------------------------------------------------------

void MainLayer::onStoryChanged(RefreshLevel level) {
    // The levels build on each other and rely on the order Talk, TalkAndGift, All: TalkAndGift
    // rebuilds the talk list and the album, All the friend list as well.
    if (level >= RefreshLevel::Talk) refreshTalkList();
    if (level >= RefreshLevel::TalkAndGift) setupGiftNode(true);
    if (level >= RefreshLevel::All) refreshFriendList();
}

void MainLayer::onDoubleSpeedChanged(bool /*on*/) {
    // On another tab nothing needs doing, because changeNodeBtnCallback asks for the talk title
    // afresh on the next switch.
    if (currentTab_ == TalkTab && title_) title_->setString(talkTitle());
}

// If the rebuild is put off, it asks the session again when it runs, so an offer that has ended by
// then is not shown.
void MainLayer::onVideoOffered() { refreshTalkList(); }

// Not held back by a finger on the list: the box that paid must go now.
void MainLayer::onVideoBoxWithdrawn() { rebuildTalkList(); }

void MainLayer::onStoryReset() {
    // The names come first, as the panes built below copy them. These rebuilds neither wait for a
    // finger nor carry the scroll position over.
    setText();
    setupTalkSelectNode(true);
    setupFriendNode(true);
    setupGiftNode(true);
}

void MainLayer::onGiftEarned(int character) { LayerManager::getInstance()->showGiftLayer(character, true); }

void MainLayer::onProfileQuestionAnswered() { LayerManager::getInstance()->profileLayer()->closeProfile(); }

void MainLayer::onChatRewardPaid(int character) {
    // The delay gives the player time to leave the chat, so only the index is captured and
    // motionRewardAni checks again whether that character's chat is showing.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRewardAnimationDelay),
                                       engine::CallFunc::create([character] {
                                           LayerManager::getInstance()->motionRewardAni(character);
                                       })));
}

void MainLayer::showNotice(const std::string& message, const std::string& title) {
    engine::MessageBox::show(message, title);
}

int MainLayer::openChat() const {
    LayerManager* layers = LayerManager::getInstance();
    // currentCharacter keeps its value after a chat closes, so visibility decides; -1 means no
    // chat is open.
    return layers->isTalkLayer() ? layers->currentCharacter() : -1;
}

void MainLayer::videoBtnCallback() {
    if (auto session = session_.lock()) session->offerMainVideo();
}

// --- list taps ----------------------------------------------------------------------------

void MainLayer::profileBtnCallback(bool player, int i) { LayerManager::getInstance()->showProfileLayer(player, i); }

void MainLayer::talkBtnCallback(int i) {
    LayerManager* layers = LayerManager::getInstance();
    // showTalkLayer itself refuses only while an action runs on the view; this check keeps a chat
    // that has finished sliding in from being replaced.
    if (layers->isTalkLayer()) return;
    layers->showTalkLayer(i);
}

void MainLayer::presentBtnCallback(int i) {
    GameDataManager* roster = GameDataManager::getInstance();
    const std::string key = engine::format("giftSee_%s_%d", roster->castCode().c_str(), i);
    // Read before the viewer opens, because viewing the gift takes its unseen mark away and the
    // album would then not be rebuilt.
    const bool wasNew = GiftAlbumPane::isNewGift(giftSeeWithin(DataManager::getInstance()->loadData(key, 0, true)));
    LayerManager::getInstance()->showGiftLayer(i, false);
    if (!wasNew) return;
    // Rebuilt on the next frame, not inside the tap of a tile the rebuild would free.
    std::weak_ptr<MainLayer> self = weakSelf();
    scheduleOnce("rebuildGiftAlbum", 0.0f, [self](float) {
        if (auto layer = self.lock()) layer->setupGiftNode(true);
    });
}

// --- settings: the language and the other-apps view -------------------------------------

void MainLayer::languageBtnCallback(int k) {
    // An index outside the list, such as -1, falls back to language 0. The screen is not rebuilt
    // here but in onLanguageChanged.
    ScreenStyle::chooseLanguage(k >= 0 && k < ScreenStyle::kLanguageCount ? k : 0);
}

void MainLayer::onLanguageChanged(Language /*language*/) {
    setText();
    // Closed while its nodes still exist. Removing the children alone would take the page away
    // without the hideMoreApp call.
    if (isOtherAppsOpen()) closeBtnCallback();

    removeAllChildren(true);
    // The members own their nodes as well, so these are let go only with the resets. After that
    // the set-up methods find nothing old to remove, as on the first build.
    frame_.reset();
    title_.reset();
    header_.reset();
    tabs_ = {};
    talkBadge_ = UnreadBadge();
    giftBadge_ = UnreadBadge();
    friendPane_.reset();
    talkPane_.reset();
    giftPane_.reset();
    settingsPane_.reset();

    setupFooterNode();
    setupFriendNode(false);
    setupTalkSelectNode(false);
    setupGiftNode(false);
    setupOtherNode();
    // Without this the call below would return at once when the Other tab is already current,
    // leaving the new title empty and the tab button in its off image.
    currentTab_ = -1;
    changeNodeBtnCallback(this, OtherTab);
}

void MainLayer::appBtnCallback() {
    if (isOtherAppsOpen()) return;
    AdsManager::getInstance()->showMoreApp(this);
    // The back button sits inside the header, its right end 6 points from the edge.
    auto back = SmartButton::create("Ads/btn_back_off.png", "Ads/btn_back_off.png", "");
    back->setName("backButton");
    back->setAnchor({1.0f, 0.5f});
    if (header_) back->setPosition(ScreenMetrics::current().size.x - 6.0f, header_->position().y);
    std::weak_ptr<MainLayer> self = weakSelf();
    back->setClickEventListener([self](engine::Button*) {
        if (auto layer = self.lock()) layer->closeBtnCallback();
    });
    addChild(back, kBackButtonZ);
    // This weak handle is also the open flag: isOtherAppsOpen tests nothing else, so the view
    // counts as open until it expires or is reset.
    backButton_ = back;
    // No other apps are offered on this system: the view is a plain page over the pane that
    // says so, under the header and the footer.
    auto page = ScreenStyle::pageBacking();
    page->setName("otherAppsPage");
    addChild(page, kOtherAppsZ);
    otherAppsPage_ = page;
    if (settingsPane_) settingsPane_->setVisible(false);
    // The text width leaves 40 points on each side of the centred note: 560 on a screen 640 wide.
    auto note = ScreenStyle::label(LocalizedString("OTHER_APPS_NONE"), 25, engine::Color3(90, 90, 90),
                                   engine::Size(ScreenMetrics::current().size.x - 80.0f, 0.0f));
    note->setHorizontalAlignment(engine::TextHAlign::Center);
    note->setAnchor({0.5f, 0.5f});
    note->setName("otherAppsNote");
    note->setPosition(ScreenMetrics::current().center);
    addChild(note, kOtherAppsZ);
    otherAppsNote_ = note;
    if (title_) title_->setString("");
}

void MainLayer::closeBtnCallback() {
    if (auto back = backButton_.lock()) back->removeFromParent(true);
    // Reset by hand because the button may still be alive during its own click; waiting for it to
    // expire would leave isOtherAppsOpen true.
    backButton_.reset();
    for (auto* part : {&otherAppsPage_, &otherAppsNote_}) {
        if (auto node = part->lock()) node->removeFromParent(true);
        part->reset();
    }
    // Shown only if the Other tab is current, so closing the view cannot lay the settings over
    // another pane.
    if (settingsPane_) settingsPane_->setVisible(currentTab_ == OtherTab);
    AdsManager::getInstance()->hideMoreApp();
    if (title_) title_->setString(LocalizedString(kTitleKeys[OtherTab]));
}
