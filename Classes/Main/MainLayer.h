#pragma once
#include <array>
#include <memory>
#include <string>

#include "DialogListener.h"
#include "GameEngine/AdsVideoListener.h"
#include "Screens/DialogSubject.h"
#include "Story/StoryConstants.h"
#include "engine/Layer.h"

namespace engine {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine
class SmartButton;
class FriendListPane;
class TalkListPane;
class GiftAlbumPane;
class SettingsPane;

/// The main screen: a header with the shown tab's title, four panes (friends, talk list,
/// gift album, settings) and a footer with four tab buttons, two of them with badges. Its
/// per-frame tick drives the story (the cast roster), rebuilds the lists when a
/// conversation changes, ends double speed after 300 s and offers the rewarded video 420 s
/// after the last payout. It is the game's listener for yes/no answers and video events;
/// an answer is carried out half a second later by what the dialog was about (recorded when
/// it was asked), never by what happens to be on screen then. Main thread only.
class MainLayer : public engine::Layer, public DialogListener, public AdsVideoListener {
public:
    static constexpr int kTabCount = 4;
    enum Tab { FriendsTab = 0, TalkTab = 1, GiftTab = 2, OtherTab = 3 };
    /// pendingAction values.
    enum PendingAction { NoAction = 0, AnsweredYes = 1, VideoClosed = 2 };

    bool init() override;

    /// Reloads the image prefix and the character names of the route.
    void setText();
    /// Builds the frame: footer bar, tab buttons, badges, header and title.
    void setupFooterNode();
    void setupFriendNode(bool refresh);
    void setupTalkSelectNode(bool refresh);
    void setupGiftNode(bool refresh);
    void setupOtherNode();
    /// Switches to `tab`; the shown tab again changes nothing.
    void changeNodeBtnCallback(engine::Node* sender, int tab);
    /// The per-frame tick, `dt` seconds elapsed.
    void process(float dt);

    /// The talk list's video box: offers the rewarded video (ignored while a rebuild is due).
    void videoBtnCallback();
    /// A gift tile: opens the viewer; an unseen gift's mark goes, so the album is rebuilt.
    void presentBtnCallback(int i);
    /// Opens a profile card.
    void profileBtnCallback(bool player, int i);
    /// A talk row: opens the chat of `i` unless a chat is showing.
    void talkBtnCallback(int i);
    /// The language panel: saves the language, rebuilds everything and shows the Other tab.
    void languageBtnCallback(int k);
    /// The other-apps view and its back button (one at most).
    void appBtnCallback();
    void closeBtnCallback();

    /// A yes carried out half a second after it came, by its dialog's subject.
    void onYes(const DialogSubject& subject);
    /// The end of a rewarded video, half a second after it closed.
    void videoEnd();

    void onClickYes() override;
    void onClickNo() override;
    void onAdsVideoReady() override;
    void onAdsVideoStarted() override;
    void onAdsVideoReward() override;
    void onAdsVideoClosed() override;
    void onAdsVideoFailed() override;

    int currentTab() const { return currentTab_; }
    bool isDoubleSpeed() const { return doubleSpeed_; }
    bool isVideoOffered() const { return videoOffered_; }
    float refreshTimer() const { return refreshTimer_; }
    int pendingAction() const { return pendingAction_; }
    const std::string& imagePrefix() const { return imagePrefix_; }
    /// The header title's text.
    std::string titleText() const;
    bool isOtherAppsOpen() const { return !backButton_.expired(); }
    FriendListPane* friendPane() const { return friendPane_.get(); }
    TalkListPane* talkPane() const { return talkPane_.get(); }
    GiftAlbumPane* giftPane() const { return giftPane_.get(); }
    SettingsPane* settingsPane() const { return settingsPane_.get(); }

private:
    struct Badge {
        std::shared_ptr<engine::Sprite> mark;
        std::shared_ptr<engine::LabelAtlas> count;
    };

    std::string tabImage(int tab, bool on) const;
    std::string talkTitle() const;
    void showBadge(Badge& badge, int count);
    void addPane(const std::shared_ptr<engine::Node>& pane, int tab);
    /// Tick rebuilds: they keep the list's scroll position, and wait while a finger is on
    /// the list so the row under it is not pulled away.
    void refreshTalkList();
    void refreshFriendList();
    void finishDeferredRefreshes();
    /// The payout of a video offered on the talk list: 300 s of double speed.
    void startDoubleSpeed();
    /// A weak handle on this layer for callbacks held by the panes.
    std::weak_ptr<MainLayer> weakSelf();

    int currentTab_ = -1;
    float statusBarInset_ = 0.0f;
    std::string imagePrefix_;
    std::array<std::string, CAST_SIZE> fullNames_;
    std::array<std::string, CAST_SIZE> talkNames_;

    std::shared_ptr<engine::Node> frame_;
    std::shared_ptr<engine::Label> title_;
    std::array<std::shared_ptr<SmartButton>, kTabCount> tabs_;
    Badge talkBadge_;
    Badge giftBadge_;
    std::shared_ptr<FriendListPane> friendPane_;
    std::shared_ptr<TalkListPane> talkPane_;
    std::shared_ptr<GiftAlbumPane> giftPane_;
    std::shared_ptr<SettingsPane> settingsPane_;
    std::weak_ptr<engine::Node> backButton_;

    bool videoOffered_ = false;
    bool doubleSpeed_ = false;
    float refreshTimer_ = -1.0f;
    float dialogTimer_ = 0.0f;
    int pendingAction_ = NoAction;
    bool talkRefreshDeferred_ = false;
    bool friendRefreshDeferred_ = false;
    /// The subject of the yes waiting in pendingAction.
    DialogSubject pendingSubject_;
    /// The offer the running video was started from, and the one whose reward was paid.
    DialogSubject videoOrigin_;
    DialogSubject paidOrigin_;
};
