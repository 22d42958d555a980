/*
 * Sets the game up at launch and steers its services when the host sends it to the background or
 * brings it back. Launch settles the clock rate first, then makes sure a view exists, sets the
 * game mode, key handler and asset path, starts the session and runs the splash scene. The
 * lifecycle calls reach the session through one accessor that starts it on first use, so a call
 * arriving before launch still finds one. The action for a back key nobody took belongs to the
 * whole process, not to the application object.
 */
#include "App/GameApplication.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <SDL.h>

#include "Game.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/SaturatingMath.h"
#include "GameEngine/TimeManager.h"
#include "GameEngine/Trillion.h"
#include "GameSession.h"
#include "Opening/SplashScene.h"
#include "engine/CNumericLocale.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/StringUtils.h"

// A frame of no width counts as ratio 0 and gets the fixed height, which also avoids dividing by
// zero. A 768 x 1024 frame gives 1.33 and the fixed height, a 640 x 1136 frame gives 1.775 and the
// fixed width; exactly 1.5 already falls on the fixed-width side.
engine::ResolutionPolicy GameApplication::policyFor(engine::Size frame) {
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

namespace {
// The local static is built on first use, so an action can be set before launch. Returning a
// reference lets the setter and the key handler work on the same object.
std::function<void()>& leaveAction() {
    static std::function<void()> action;
    return action;
}

// Does nothing when there is no view or when the view is not a window, as with the offscreen one
// launch may fall back to.
void minimiseWindow() {
    engine::View* view = engine::Director::instance().view();
    if (view && view->isWindow()) SDL_MinimizeWindow(view->window());
}
}  // namespace

void GameApplication::setLeaveAction(std::function<void()> action) { leaveAction() = std::move(action); }

void GameApplication::onUnhandledKey(engine::Key key) {
    if (key != engine::Key::Escape && key != engine::Key::Back) return;
    engine::Log::write("GameApplication: back with nothing left to close; the game steps aside.");
    // An empty function tests false, which is how setting one brings the minimising back.
    if (leaveAction())
        leaveAction()();
    else
        minimiseWindow();
}

// Both rejections come before the store is touched, so a bad value leaves the saved anchor as it
// was. An unset or empty variable counts as success and leaves it alone too.
bool GameApplication::applyTimeScaleFromEnvironment() {
    const char* text = std::getenv(kTimeScaleVariable);
    if (!text || !*text) return true;
    const double factor = engine::Clock::parseTimeScale(text);
    if (factor <= 0.0) {
        engine::Log::print("GameApplication: %s=%s is not a positive number; the clock keeps its rate.",
                           kTimeScaleVariable, text);
        return false;
    }
    if (factor > engine::Clock::kMaxTimeScale) {
        engine::Log::print("GameApplication: %s=%s is above the largest time scale, %g; the clock keeps its rate.",
                           kTimeScaleVariable, text, engine::Clock::kMaxTimeScale);
        return false;
    }
    // The game's saved times lie on the faster timeline of the tester's earlier runs; a clock
    // starting again from the wall clock would move the story back in time. So the timeline
    // is kept in the store (directly, unenciphered, like the other settings of the desktop)
    // as its last anchor: the wall time and the game's time then, in milliseconds, and the
    // rate since. The game's time never starts behind the wall clock.
    const int64_t wall = engine::Clock::systemMilliseconds();
    int64_t shown = wall;
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    {
        // sscanf and the %g conversions follow the numeric locale: with a decimal comma in force,
        // a saved rate of 1.5 would be read as 1. The scope therefore spans both the reading and
        // the writing of the anchor.
        engine::CNumericLocale cLocale;
        long long anchorWall = 0, anchorShown = 0;
        double anchorRate = 0.0;
        const std::string saved = store.getString(kTesterClockKey);
        // Unless all three fields can be read and the rate is positive, the saved anchor is
        // ignored and the game's time starts at the wall clock.
        if (std::sscanf(saved.c_str(), "%lld %lld %lf", &anchorWall, &anchorShown, &anchorRate) == 3 &&
            anchorRate > 0.0) {
            // With a saved anchor of 1000000 2000000 60 and a wall time of 1010000, the 10000 ms
            // since then count as 600000, so the game's time carries on at 2600000. The saturating
            // steps keep extreme saved values from overflowing, and the max keeps the result from
            // falling behind the wall clock even if that was set back.
            const double since = static_cast<double>(saturatingSub(wall, anchorWall)) * anchorRate;
            shown = std::max(wall, saturatingAdd(anchorShown, clampToInt64(since)));
        }
        // Moving the anchor to the present charges the time already passed at the old rate and the
        // time from here on at the new one. Seventeen significant digits bring a double back
        // exactly.
        store.setString(kTesterClockKey, engine::format("%lld %lld %.17g", static_cast<long long>(wall),
                                                        static_cast<long long>(shown), factor));
    }
    if (!store.flush()) engine::Log::print("GameApplication: the tester's clock could not be saved; a restart starts it anew.");
    engine::Clock::setTimeScaleFrom(factor, shown);
    engine::Log::print("GameApplication: the game's clock runs %g times as fast as the wall clock, %lld s ahead of it.",
                       factor, static_cast<long long>((shown - wall) / 1000));
    return true;
}

bool GameApplication::launch() {
    engine::Director& director = engine::Director::instance();
    engine::Log::print("%s", engine::Director::versionString());
    // Done before the session and the splash scene are made below, so that they start on the
    // adjusted clock. A rejected value does not stop the launch.
    applyTimeScaleFromEnvironment();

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
    // The mode has to be set before isDebugMode is asked, because the stats display follows its
    // answer.
    game->setMode(GameMode::Release);
    director.setDisplayStats(game->isDebugMode());
    director.setAnimationInterval(1.0 / 60.0);
    director.setUnhandledKeyHandler(&GameApplication::onUnhandledKey);
    engine::FileSystem::addSearchPath("artworks");
    // Called for its effect: the session is started here, ahead of the splash scene.
    session();

    if (auto splash = SplashScene::create()) director.runWithScene(splash);
    return true;
}

void GameApplication::enterBackground() {
    TimeManager::getInstance()->pause();
    engine::Director::instance().stopAnimation();
    AudioManager::getInstance()->pauseAll(true);
    AdsManager::getInstance()->pause();
    session().enterBackground();

    if (Trillion* trillion = Game::getInstance()->getTrillion()) trillion->saveLocalTime();
}

void GameApplication::enterForeground() {
    TimeManager::getInstance()->resume();
    HostDevice::current().setAppSession(true);
    engine::Director::instance().startAnimation();
    // An ad that holds the screen resumes the audio itself when it closes.
    if (!AdsManager::getInstance()->isInterrupting()) AudioManager::getInstance()->resumeAll(true);
    AdsManager::getInstance()->resume();

    Game* game = Game::getInstance();
    game->calcTrillionAfterSleep();
    game->showSocialMediaPromotion();
    session().enterForeground();
}

// Once set, session_ is not replaced, so later calls return the same session and the reference
// holds as long as this object does.
GameSession& GameApplication::session() {
    if (!session_) session_ = GameSession::start();
    return *session_;
}
