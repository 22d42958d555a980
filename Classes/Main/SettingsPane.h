#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/Node.h"

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine
class SmartButton;

/// The Other tab's pane: one scroll view with the button grid (share, review, support
/// mail, other apps, social page; one row of share, mail and review in the China
/// release), the band, the language panel and the notification switch. Share, mail,
/// review, social page and the switch are carried out here; a language choice and the
/// other-apps view belong to the main layer and go to it. Main thread only.
class SettingsPane : public engine::Node {
public:
    struct Setup {
        float statusBarInset = 0.0f;
        std::function<void(int language)> chooseLanguage;  ///< 0 Japanese, 1 "sh", 2 "zh"
        std::function<void()> openOtherApps;
    };

    static std::shared_ptr<SettingsPane> create(Setup setup);

    /// Shares the game through the host's share sheet.
    static void tweetBtnCallback();
    /// Composes the support mail.
    static void emailBtnCallback();
    /// The review and social-page buttons: an interstitial at most, nothing else.
    static void reviewBtnCallback();
    static void fbBtnCallback();
    /// Turns local notifications off, or on; the switch shows and "isPushUpOn" keeps what
    /// the system actually gave (turning on fails when the host refuses registration).
    void pushBtnCallback();

private:
    void build();
    void addGrid(engine::ScrollView& view, float innerHeight, float cellWidth, float cellHeight, bool china);
    void addLanguageButtons(engine::Sprite& panel);

    Setup setup_;
    std::shared_ptr<engine::Sprite> pushSwitch_;  // a child of the pane's scroll view
    float switchScale_ = 1.0f;
    // Grid positions the lines, band and panels are placed from.
    engine::Vec2 share_, review_, mail_, social_;
};
