/*
 * Prepares the view, the controller and the first scene at launch, then winds services down and up
 * as the player leaves and returns. In launch the view gets its design resolution before Game is
 * created, because Game's constructor copies the screen metrics. The two transitions form a pair:
 * enterBackground schedules reminders and saves a time mark, and enterForeground credits the time
 * since that mark and withdraws the reminders.
 */
#include "GameApplication.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "Game.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/CommonFunction.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/NotificationManager.h"
#include "GameEngine/TimeManager.h"
#include "GameEngine/Trillion.h"
#include "NotificationScheduler.h"
#include "SplashScene.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

engine::ResolutionPolicy GameApplication::policyFor(engine::Size frame) {
    // A 1536 x 2048 frame gives 1.33 and fixed height; 1080 x 1920 gives 1.78 and fixed width, as
    // does exactly 1.5. A zero width counts as ratio 0 and so takes fixed height, without a
    // division by zero.
    const float ratio = frame.width > 0 ? frame.height / frame.width : 0.0f;
    return ratio < kTabletThreshold ? engine::ResolutionPolicy::FixedHeight : engine::ResolutionPolicy::FixedWidth;
}

engine::ContextAttributes GameApplication::contextAttributes() const {
    engine::ContextAttributes attributes;
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    return attributes;
}

bool GameApplication::launch() {
    engine::Director& director = engine::Director::instance();
    engine::Log::print("%s", engine::Director::versionString());

    // A view that is already installed is kept; only its design resolution is set below.
    if (!director.view()) {
        const engine::Size size = engine::View::preferredWindowSize();
        auto view = engine::View::createWindow(kWindowTitle, static_cast<int>(size.width), static_cast<int>(size.height));
        // Without a display the game still runs, drawing offscreen.
        if (!view) view = engine::View::createOffscreen(static_cast<int>(size.width), static_cast<int>(size.height));
        director.setView(std::move(view));
    }
    engine::View* view = director.view();
    if (view) {
        const engine::Size frame = view->frameSize();
        const engine::ResolutionPolicy policy = policyFor(frame);
        view->setDesignResolution(engine::Size(kDesignWidth, kDesignHeight), policy);
        if (policy == engine::ResolutionPolicy::FixedHeight)
            engine::Log::write("GameApplication: tablet frame, design resolution 640x960 with the fixed-height policy");
        else
            engine::Log::write("GameApplication: phone frame, design resolution 640x960 with the fixed-width policy");
    }

    const std::string stars(71, '*');
    engine::Log::write(stars);
    engine::Log::write("******************** REMEMBER TO SET THE GAME MODE ********************");
    engine::Log::write(stars);

    Game* game = Game::getInstance();
    // Set before isDebugMode is asked on the next line, since that answer decides whether the
    // statistics are drawn.
    game->setMode(GameMode::Release);
    director.setDisplayStats(game->isDebugMode());
    director.setAnimationInterval(1.0 / 60.0);
    // Added before the splash scene is created, so that assets it loads from this folder can be
    // found.
    engine::FileSystem::addSearchPath("artworks");

    // If the scene cannot be created, no scene is run, yet launch still reports success.
    if (auto splash = SplashScene::create()) director.runWithScene(splash);
    return true;
}

void GameApplication::enterBackground() {
    TimeManager::getInstance()->pause();
    engine::Director::instance().stopAnimation();
    AudioManager::getInstance()->pauseAll(true);
    AdsManager::getInstance()->pause();

    const int64_t now = engine::Clock::now();
    const std::tm local = engine::Clock::localTime(now);
    const int dailyMinutes = NotificationScheduler::minutesUntilDailyReminder(local.tm_hour, local.tm_min);

    NotificationManager& notifications = *NotificationManager::getInstance();
    // The set left at the previous departure goes first, so identifiers never pile up.
    notifications.cancelAllNotifications();
    // The cancel above runs whatever the switch says, so a player who turned reminders off has
    // none left from an earlier departure.
    if (DataManager::getInstance()->loadData(NotificationScheduler::kPushSwitchKey, true, true))
        NotificationScheduler::scheduleAll(now, dailyMinutes);
    engine::Log::print("check noti %s", notifications.getScheduledNotifications().c_str());

    // calcTrillionAfterSleep measures the absence from this mark, on the next return or at the
    // next start of the process.
    if (Trillion* trillion = Game::getInstance()->getTrillion()) trillion->saveLocalTime();
}

void GameApplication::enterForeground() {
    TimeManager::getInstance()->resume();
    CommonFunction::getInstance()->setAppSession(true);
    engine::Director::instance().startAnimation();
    // An ad that holds the screen resumes the audio itself when it closes.
    if (!AdsManager::getInstance()->isInterrupting()) AudioManager::getInstance()->resumeAll(true);
    AdsManager::getInstance()->resume();

    Game* game = Game::getInstance();
    game->calcTrillionAfterSleep();
    game->showSocialMediaPromotion();

    // What was scheduled on leaving is withdrawn once the player is back.
    NotificationManager::getInstance()->cancelAllNotifications();
}
