/*
 * Builds the settings page as one scroll view and carries out the taps on it. build() first
 * measures the images, since the height of the scrolled area is the sum of theirs, then lets
 * addGrid() place the buttons from the top and record their positions. The band and the panels are
 * stacked downwards from those positions, each from the one above. The two switches keep no state
 * of their own: a tap reads the saved setting, stores the new one and swaps the picture. Language
 * and other-apps taps go out through the callbacks in Setup.
 */
#include "Main/SettingsPane.h"

#include "GameEngine/AdsManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/HostSharing.h"
#include "GameEngine/LocalizedString.h"
#include "GameEngine/NotificationManager.h"
#include "GameEngine/ScreenMetrics.h"
#include "GameEngine/SmartButton.h"
#include "QuietHours.h"
#include "Screens/ScaleGuard.h"
#include "Screens/ScreenStyle.h"
#include "Screens/SupportMail.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr float kFooterHeight = 185.0f;
constexpr float kHeaderHeight = 85.0f;
constexpr const char* kKeyPushOn = "isPushUpOn";
constexpr const char* kPushOn = "other/btn_push_on.png";
constexpr const char* kPushOff = "other/btn_push_off.png";
constexpr float kLanguageButtonScale = 0.6f;

// The action is copied into the listener, so it must not rely on anything that dies before the
// button.
std::shared_ptr<SmartButton> gridButton(const std::string& image, const char* name, std::function<void()> action) {
    auto button = SmartButton::create(ScreenStyle::localizedImage(image), "", "");
    button->setName(name);
    button->setClickEventListener([action](engine::Button*) { action(); });
    return button;
}

std::shared_ptr<engine::Sprite> gridLine(const char* name) {
    auto line = engine::Sprite::create("other/line.jpg");
    line->setName(name);
    return line;
}

}  // namespace

// The set-up is stored before build() reads it. Building can't move into a constructor, because
// addSwitch() calls shared_from_this(), which needs the pane to be owned by a shared_ptr already.
std::shared_ptr<SettingsPane> SettingsPane::create(Setup setup) {
    auto pane = engine::makeNode<SettingsPane>();
    pane->setup_ = std::move(setup);
    pane->build();
    return pane;
}

void SettingsPane::build() {
    const float w = ScreenMetrics::current().size.x;
    const float h = ScreenMetrics::current().size.y;
    const engine::Vec2 centre = ScreenMetrics::current().center;
    const bool china = HostDevice::current().isChinaRelease();

    addChild(ScreenStyle::pageBacking());

    // The share button's size is the grid's cell size.
    auto probe = SmartButton::create(ScreenStyle::localizedImage("other/btn_other_twitter.png"), "", "");
    const float cellWidth = probe->contentSize().width;
    const float cellHeight = probe->contentSize().height;

    auto notification = engine::Sprite::create(ScreenStyle::localizedImage("other/frame_push.png"));
    notification->setName("pushPanel");
    const float notificationScale = ScaleGuard::ratio(w, notification->contentSize().width, "notification panel");
    notification->setScale(notificationScale);
    auto band = engine::Sprite::create(ScreenStyle::localizedImage("other/list_border_other.png"));
    band->setName("settingsBand");
    // Kept in a member because addSwitch() sizes both switch pictures with the band's scale; it
    // has to be set before they are added.
    switchScale_ = ScaleGuard::ratio(w, band->contentSize().width, "settings band");
    band->setScale(switchScale_);
    auto language = engine::Sprite::create("other/frame_other_language.png");
    language->setName("languagePanel");
    auto quiet = engine::Sprite::create(ScreenStyle::localizedImage("other/frame_quiet.png"));
    quiet->setName("quietPanel");
    // Shares the notification panel's scale instead of working out its own.
    quiet->setScale(notificationScale);

    // Must agree with bandY and with columnHeight in addGrid(), which also count one row in the
    // China release and three elsewhere.
    const int rows = china ? 1 : 3;
    const float bandHeight = band->contentSize().height * switchScale_;
    const float notificationHeight = notification->contentSize().height * notificationScale;
    const float languageHeight = language->contentSize().height;
    const float quietHeight = quiet->contentSize().height * notificationScale;
    const float innerHeight =
        rows * cellHeight + bandHeight + notificationHeight + quietHeight + languageHeight + 50.0f + 60.0f;

    auto view = engine::ScrollView::create();
    view->setName("settingsScroll");
    // What is left between header and footer. The bottom-centre anchor then rests the view on the
    // footer's top edge.
    view->setContentSize({w, h - kHeaderHeight - setup_.statusBarInset - kFooterHeight});
    view->setInnerContainerSize({w, innerHeight});
    view->setAnchor({0.5f, 0.0f});
    view->setPosition(centre.x, kFooterHeight);
    view->setBounceEnabled(false);
    view->setSwallowTouches(false);
    addChild(view);

    // Read back from the view, so the grid hangs from the top of the container the view really
    // has.
    const float inner = view->innerContainerSize().height;
    addGrid(*view, inner, cellWidth, cellHeight, china);

    // Puts the band's top edge on the bottom edge of the last grid row. With an inner height of
    // 1000, cells 100 high and a band of 40, share_.y is 950; three rows end at 700 and the band's
    // centre is 680. With one row, the row ends at 900 and the centre is 880.
    const float bandY = china ? share_.y - cellHeight * 0.5f - bandHeight * 0.5f
                              : (share_.y - 2.0f * cellHeight) - cellHeight * 0.5f - bandHeight * 0.5f;
    band->setPosition(centre.x, bandY);
    view->addChild(band);
    language->setPosition(centre.x, bandY - bandHeight * 0.5f - languageHeight * 0.5f);
    view->addChild(language);
    // Going down a full panel height, not half, leaves a gap of half a panel under the language
    // panel: 50 units for a panel 100 high. The gap uses up part of the 110 units added to
    // innerHeight, so a change here affects the room left at the bottom.
    notification->setPosition(centre.x, language->position().y - languageHeight * 0.5f - notificationHeight);
    view->addChild(notification);
    // Quiet hours sit right under the switch they temper.
    quiet->setPosition(centre.x, notification->position().y - notificationHeight * 0.5f - quietHeight * 0.5f);
    view->addChild(quiet);
    addLanguageButtons(*language);

    DataManager* data = DataManager::getInstance();
    // Reads the setting with the same arguments as pushBtnCallback(), so the first tap starts from
    // the state shown.
    pushSwitch_ = addSwitch(*view, *notification, data->loadData(kKeyPushOn, true, true), "push",
                            &SettingsPane::pushBtnCallback);
    quietSwitch_ = addSwitch(*view, *quiet, QuietHours::isOn(), "quiet", &SettingsPane::quietBtnCallback);
}

std::shared_ptr<engine::Sprite> SettingsPane::addSwitch(engine::ScrollView& view, const engine::Sprite& panel,
                                                        bool on, const char* name, void (SettingsPane::*toggle)()) {
    auto image = engine::Sprite::create(on ? kPushOn : kPushOff);
    image->setName(std::string(name) + "Switch");
    image->setScale(switchScale_);
    // The centre lies one full switch width in from the panel's right end, which leaves half a
    // width free. On a screen 640 wide with a switch 80 wide, the centre is at 560 and the right
    // edge at 600.
    image->setPosition(panel.position() +
                       engine::Vec2(ScreenMetrics::current().size.x * 0.5f - image->contentSize().width * switchScale_, 0.0f));
    view.addChild(image);
    auto button = SmartButton::create(kPushOn, "", "");
    button->setName(std::string(name) + "Button");
    button->setOpacity(0);
    button->setPosition(image->position());
    // The button is a descendant of the pane, so a strong reference in its listener would form a
    // cycle and keep the pane alive for good.
    std::weak_ptr<SettingsPane> weakSelf = std::static_pointer_cast<SettingsPane>(shared_from_this());
    button->setClickEventListener([weakSelf, toggle](engine::Button*) {
        if (auto self = weakSelf.lock()) ((*self).*toggle)();
    });
    view.addChild(button);
    return image;
}

void SettingsPane::addGrid(engine::ScrollView& view, float inner, float cw, float ch, bool china) {
    const float cx = ScreenMetrics::current().center.x;
    // Three columns around the centre: with cx 320 and cells 200 wide they lie at 120, 320 and
    // 520. Mail opens the second row, or takes the middle of the first in the China release.
    share_ = {cx - cw, inner - ch * 0.5f};
    review_ = share_ + engine::Vec2(2.0f * cw, 0.0f);
    mail_ = china ? share_ + engine::Vec2(cw, 0.0f) : share_ - engine::Vec2(0.0f, ch);
    const engine::Vec2 otherApps = mail_ + engine::Vec2(cw, 0.0f);
    social_ = otherApps + engine::Vec2(cw, 0.0f);

    auto share = gridButton("other/btn_other_twitter.png", "shareButton", [] { tweetBtnCallback(); });
    share->setPosition(share_);
    view.addChild(share);
    auto review = gridButton("other/btn_other_review.png", "reviewButton", [] { reviewBtnCallback(); });
    review->setPosition(review_);
    view.addChild(review);
    auto mail = gridButton("other/btn_other_mail.png", "mailButton", [] { emailBtnCallback(); });
    mail->setPosition(mail_);
    view.addChild(mail);
    // A copy of the callback, so the listener doesn't depend on the pane. It may be empty, and
    // calling an empty std::function throws.
    auto open = setup_.openOtherApps;
    auto apps = gridButton("other/btn_other_moreApp.png", "otherAppsButton", [open] {
        if (open) open();
    });
    apps->setPosition(otherApps);
    // In the China release otherApps works out to the same cell as review_, so the button has to
    // stay hidden there.
    apps->setVisible(!china);
    view.addChild(apps);
    if (!china) {
        auto social = gridButton("other/btn_other_FB.png", "socialButton", [] { fbBtnCallback(); });
        social->setPosition(social_);
        view.addChild(social);
    }

    // China: the two row lines have no row to separate and are left out.
    if (!china) {
        // The lower edges of the first and second rows.
        for (float y : {share_.y - ch * 0.5f, mail_.y - ch * 0.5f}) {
            auto line = gridLine("gridRowLine");
            line->setScale(ScreenMetrics::current().size.x, 1.0f);
            line->setPosition(cx, y);
            view.addChild(line);
        }
    }
    // social_ is in the second row, so a line three cells high centred on it spans all three rows.
    const float columnY = china ? share_.y : social_.y;
    const float columnHeight = china ? ch : 3.0f * ch;
    for (float x : {share_.x + cw * 0.5f, review_.x - cw * 0.5f}) {
        auto line = gridLine("gridColumnLine");
        line->setScale(1.0f, columnHeight);
        line->setPosition(x, columnY);
        view.addChild(line);
    }
}

void SettingsPane::addLanguageButtons(engine::Sprite& panel) {
    const int selected = ScreenStyle::selectedLanguageIndex();
    const bool tablet = HostDevice::current().isTablet();
    const engine::Size panelSize = panel.contentSize();
    for (int k = 0; k < 3; ++k) {
        const std::string off = engine::format("other/btn_other_language%d_off.png", k + 1);
        const std::string on = engine::format("other/btn_other_language%d_on.png", k + 1);
        auto button = SmartButton::create(off, on, "");
        button->setName(engine::format("languageButton%d", k));
        button->setScale(kLanguageButtonScale);
        const float step = button->contentSize().width * kLanguageButtonScale + 20.0f;
        // Counted from the panel's right end, in the panel's own coordinates. Buttons 200 wide
        // shrink to 120, so the step is 140 and the centres lie 420, 280 and 140 units left of the
        // margin.
        button->setPosition(panelSize.width - (tablet ? 0.0f : 30.0f) - step * (3 - k), panelSize.height * 0.5f);
        auto choose = setup_.chooseLanguage;
        button->setClickEventListener([choose, k](engine::Button*) {
            if (choose) choose(k);
        });
        // The current language shows its `_on` image and takes no taps, so it can't be chosen
        // again.
        if (k == selected) {
            button->setTouchEnabled(false);
            button->loadNormalImage(on);
        }
        panel.addChild(button);
    }
}

void SettingsPane::tweetBtnCallback() {
    const std::string url = LocalizedString("SHARE_URL_AND");
    const std::string appName = LocalizedString("TEXT_APP_NAME");
    const std::string text = LocalizedString(engine::format("SHARE_DESC_%d", engine::Random::intInRange(1, 4))) +
                             "\n" + LocalizedString("SHARE_APP") + appName + "\n" + LocalizedString("SHARE_DESC_END");
    HostSharing& sharing = HostSharing::current();
    // The details go first, as showGameShare() takes no arguments.
    sharing.setGameShareInfo(appName, text, url, "share_ja.png");
    sharing.showGameShare();
}

void SettingsPane::emailBtnCallback() { SupportMail::compose(); }

void SettingsPane::reviewBtnCallback() { AdsManager::getInstance()->showInterstitial(false, false); }

void SettingsPane::fbBtnCallback() { AdsManager::getInstance()->showInterstitial(false, false); }

void SettingsPane::pushBtnCallback() {
    DataManager* data = DataManager::getInstance();
    NotificationManager* notifications = NotificationManager::getInstance();
    bool on = false;
    // Turning off stores false whatever the call returns. Turning on stores the result, so a
    // refusal saves false and keeps the off picture, and the next tap tries again.
    if (data->loadData(kKeyPushOn, true, true))
        notifications->setNotifications(false);
    else
        on = notifications->setNotifications(true);
    data->saveData(kKeyPushOn, on, true);
    if (pushSwitch_) pushSwitch_->setTexture(on ? kPushOn : kPushOff);
}

void SettingsPane::quietBtnCallback() {
    // The new state comes from QuietHours, not from the picture, and is worked out before the
    // save.
    const bool on = !QuietHours::isOn();
    DataManager::getInstance()->saveData(QuietHours::kSwitchKey, on, true);
    if (quietSwitch_) quietSwitch_->setTexture(on ? kPushOn : kPushOff);
}
