#pragma once
#include <array>
#include <memory>
#include <string>

#include "GameEngine/LanguageListener.h"
#include "GameSessionListener.h"
#include "Screens/UnreadBadge.h"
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
class GameSession;

/// The main screen: a header with the shown tab's title, four panes (friends, talk list,
/// gift album, settings) and a footer with four tab buttons, two of them with badges. It
/// shows the active game session (GameSession::active) and listens to it: the lists are
/// rebuilt when the story moves on, the title follows double speed, the video box comes and
/// goes with the offer, and everything is rebuilt in another language once the player
/// chose one; its buttons send the session and the overlays their commands. Main thread only.
class MainLayer : public engine::Layer, public GameSessionListener, public LanguageListener {
public:
    static constexpr int kTabCount = 4;
    enum Tab { FriendsTab = 0, TalkTab = 1, GiftTab = 2, OtherTab = 3 };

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
    /// The per-frame tick after the session's: list rebuilds held back by a finger on the
    /// list are carried out once it is lifted.
    void process();

    /// The talk list's video box: the session offers the rewarded video.
    void videoBtnCallback();
    /// A gift tile: opens the viewer; an unseen gift's mark goes, so the album is rebuilt.
    void presentBtnCallback(int i);
    /// Opens a profile card.
    void profileBtnCallback(bool player, int i);
    /// A talk row: opens the chat of `i` unless a chat is showing.
    void talkBtnCallback(int i);
    /// The language panel: the player's choice goes to the locale manager, which tells the
    /// layer (onLanguageChanged).
    void languageBtnCallback(int k);
    /// Another language was chosen: rebuilds everything and shows the Other tab.
    void onLanguageChanged(Language language) override;
    /// The other-apps view and its back button (one at most).
    void appBtnCallback();
    void closeBtnCallback();

    // --- what the session tells the screen -------------------------------------------------
    void onStoryChanged(RefreshLevel level) override;
    void onDoubleSpeedChanged(bool on) override;
    void onVideoOffered() override;
    void onVideoBoxWithdrawn() override;
    void onStoryReset() override;
    void onGiftEarned(int character) override;
    void onProfileQuestionAnswered() override;
    void onChatRewardPaid(int character) override;
    void showNotice(const std::string& message, const std::string& title) override;
    int openChat() const override;

    int currentTab() const { return currentTab_; }
    const std::string& imagePrefix() const { return imagePrefix_; }
    /// The header title's text.
    std::string titleText() const;
    bool isOtherAppsOpen() const { return !backButton_.expired(); }
    FriendListPane* friendPane() const { return friendPane_.get(); }
    TalkListPane* talkPane() const { return talkPane_.get(); }
    GiftAlbumPane* giftPane() const { return giftPane_.get(); }
    SettingsPane* settingsPane() const { return settingsPane_.get(); }

private:
    std::string tabImage(int tab, bool on) const;
    std::string talkTitle() const;
    void addPane(const std::shared_ptr<engine::Node>& pane, int tab);
    /// Tick rebuilds: they keep the list's scroll position, and wait while a finger is on
    /// the list so the row under it is not pulled away.
    void refreshTalkList();
    void refreshFriendList();
    void finishDeferredRefreshes();
    /// The talk list rebuilt at once, keeping its scroll offset.
    void rebuildTalkList();
    /// A weak handle on this layer for callbacks held by the panes.
    std::weak_ptr<MainLayer> weakSelf();

    int currentTab_ = -1;
    float statusBarInset_ = 0.0f;
    std::string imagePrefix_;
    std::array<std::string, CAST_SIZE> fullNames_;
    std::array<std::string, CAST_SIZE> talkNames_;

    std::shared_ptr<engine::Node> frame_;
    std::shared_ptr<engine::Label> title_;
    std::shared_ptr<engine::Sprite> header_;
    std::array<std::shared_ptr<SmartButton>, kTabCount> tabs_;
    UnreadBadge talkBadge_;
    UnreadBadge giftBadge_;
    std::shared_ptr<FriendListPane> friendPane_;
    std::shared_ptr<TalkListPane> talkPane_;
    std::shared_ptr<GiftAlbumPane> giftPane_;
    std::shared_ptr<SettingsPane> settingsPane_;
    std::weak_ptr<engine::Node> backButton_;
    std::weak_ptr<engine::Node> otherAppsPage_;
    std::weak_ptr<engine::Node> otherAppsNote_;

    bool talkRefreshDeferred_ = false;
    bool friendRefreshDeferred_ = false;
    /// The session shown, held weakly: its owner is the application.
    std::weak_ptr<GameSession> session_;
};
