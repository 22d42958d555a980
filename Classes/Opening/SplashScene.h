#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"

/// The first scene: the splash picture, the request for notification permission, the
/// sprite sheets the screens take their frames from (of the mail-header sheets only the chosen
/// language's: MailHeaderSheet), and after three seconds the way on:
/// the first-run scene while "isFirstTime" is still true, else the main scene. The picture
/// is drawn first; the sheets are decoded behind it, one per frame from the frame after the
/// first, so the window shows the splash without waiting for them. Main thread only.
class SplashScene : public engine::Scene {
public:
    /// The sprite sheets, in loading order; the splash decodes those of sheetsToLoad().
    static constexpr const char* kSpriteSheets[] = {"plist/icon.plist", "plist/wall.plist",
                                                    "plist/mail_header_jp.plist", "plist/mail_header_sh.plist",
                                                    "plist/mail_header_zh.plist"};
    /// Seconds the splash stays before the scene changes.
    static constexpr float kShowSeconds = 3.0f;

    /// Makes the scene, set up; nullptr when the set-up fails.
    static std::shared_ptr<SplashScene> create();

    /// Set-up: asks the host for notification permission and adds the splash picture at the
    /// screen centre.
    bool init() override;
    /// When shown: reads "isFirstTime", starts loading the sprite sheets and the wait.
    void didEnter() override;
    /// Each frame after the first drawn one: loads the next sprite sheet.
    void update(float dt) override;
    /// Leaving: loads whatever sheets are still missing, so later screens always find them.
    void willExit() override;

    /// kSpriteSheets without the mail-header sheets of the languages not chosen, in order.
    static std::vector<std::string> sheetsToLoad();
    /// How many of sheetsToLoad() are loaded so far.
    int sheetsLoaded() const { return sheetsLoaded_; }

    /// Goes to the first-run scene through a 0.3-second fade.
    void gotoOpening();
    /// Goes to the main scene through a 0.3-second fade.
    void gotoMain();

private:
    void loadNextSheet();

    bool firstFrameShown_ = false;
    std::vector<std::string> sheets_;
    int sheetsLoaded_ = 0;
};
