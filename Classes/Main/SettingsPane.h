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
/// release), the band, the language panel, the notification switch and, under it, the
/// quiet-hours switch. Share, mail,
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
    /// Turns quiet hours for notifications off, or on (QuietHours).
    void quietBtnCallback();

private:
    void build();
    void addGrid(engine::ScrollView& view, float innerHeight, float cellWidth, float cellHeight, bool china);
    void addLanguageButtons(engine::Sprite& panel);
    /// A switch at the right end of `panel`: the sprite showing its state, with a
    /// transparent button over it whose tap calls `toggle` on this pane.
    std::shared_ptr<engine::Sprite> addSwitch(engine::ScrollView& view, const engine::Sprite& panel, bool on,
                                              const char* name, void (SettingsPane::*toggle)());

    Setup setup_;
    std::shared_ptr<engine::Sprite> pushSwitch_;   // children of the pane's scroll view
    std::shared_ptr<engine::Sprite> quietSwitch_;
    float switchScale_ = 1.0f;
    // Grid positions the lines, band and panels are placed from.
    engine::Vec2 share_, review_, mail_, social_;
};
