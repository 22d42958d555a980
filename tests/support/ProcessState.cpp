/*
 * Puts process-wide state back in two tiers. The inner tier drops only the game's singletons; the
 * outer one first resets the director, runs the inner tier, then undoes what was installed from
 * outside (host, handlers, log sink) and empties the engine's caches, queue and store. The order
 * matters, because objects being torn down may still use what is reset after them.
 */
#include "ProcessState.h"

#include "App/GameApplication.h"
#include "CommonFunction.h"
#include "DialogManager.h"
#include "Game.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/Host.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/NotificationManager.h"
#include "GameEngine/PLUME.h"
#include "GameEngine/ServicesKit.h"
#include "GameEngine/TimeManager.h"
#include "Main/LayerManager.h"
#include "ScreenDialogs.h"
#include "Story/GameDataManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/FontCache.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/net/UrlOpener.h"

namespace vntest {

// Also called on its own by ScreenTest::saveFinishedFirstRun, where the store must survive so the
// rebuilt singletons can read what was just saved.
void resetGameSingletons() {
    // Screens' helpers first, then the services they call, the saved data last: the others
    // read it while they go.
    LayerManager::resetForTests();
    DialogManager::resetForTests();
    ScreenDialogs::resetForTests();
    Game::resetForTests();
    GameDataManager::resetForTests();
    LocaleManager::resetForTests();
    AdsManager::resetForTests();
    NotificationManager::resetForTests();
    AudioManager::resetForTests();
    PLUME::resetForTests();
    TimeManager::resetForTests();
    DataManager::resetForTests();
}

void resetProcessState() {
    // The scene first: nodes going away may still reach the singletons and the caches.
    engine::Director::instance().resetForTests();
    resetGameSingletons();
    GameApplication::setLeaveAction({});
    PLUME::setEndpointForTests("");
    ServicesKit::setShared(nullptr);
    // A fixture such as ScreenTest owns its host as a member, so the installed pointer must be
    // gone before the fixture is destroyed.
    Host::resetForTests();
    CommonFunction::resetForTests();

    engine::AudioEngine::shared().stopAll();
    engine::AudioEngine::shared().uncacheAll();
    engine::UrlOpener::setHandler({});
    engine::MainThreadQueue::clear();
    engine::SpriteFrameCache::shared().resetForTests();
    engine::FontCache::shared().resetForTests();
    engine::TextureCache::shared().resetForTests();
    engine::FileSystem::clearSearchPaths();
    engine::KeyValueStore::closeShared();
    // Undoes the fixed time that EngineTest::SetUp sets with setNow.
    engine::Clock::useSystemTime();
    engine::Clock::useSystemRate();
    engine::Clock::setSystemSourceForTests(nullptr);
    // The sink EngineTest installs captures the fixture's `this`; left in place, it would write
    // into a destroyed object.
    engine::Log::clearSink();
    engine::Log::setEchoToStderr(true);
    engine::Log::setEchoLevel(engine::Log::Level::Info);
}

}  // namespace vntest
