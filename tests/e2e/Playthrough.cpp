/*
 * Launches the whole game in the test process, moves its frames and clock together, and gives the
 * scenarios ways to find buttons, read expected texts and keep captures. A scenario sets its name,
 * loads a document and calls launchProcess(), then alternates touches with play() or
 * waitOnClock(). Calling launchProcess() again acts as a restart over the same saved game.
 * Captures from shot() gather under one root, from which writeContactSheet() draws its sheet at
 * the end.
 */
#include "Playthrough.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "App/GameApplication.h"
#include "CaptureReference.h"
#include "ContactSheet.h"
#include "IdleSample.h"
#include "Game.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/PLUME.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StringUtils.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"

namespace vntest {
namespace {

// Of the time play() ran, the part of a second not yet passed on the clock; each scenario
// starts from none, so its clock does not depend on the cases run before it.
float carriedSeconds = 0.0f;

// Ends in a slash because shot() appends the scenario's name directly.
const std::string kCaptureRoot = std::string(VN_E2E_BUILD_DIR) + "/captures/e2e/";

// A hidden node cuts off its whole subtree, so a button that is itself visible under a hidden
// parent is not found. A button with another image is still searched for matching children.
engine::Button* buttonUnder(engine::Node* node, const std::string& image) {
    if (!node->isVisible()) return nullptr;
    if (auto* b = dynamic_cast<engine::Button*>(node))
        if (b->normalImageName() == image) return b;
    for (const auto& child : node->children())
        if (engine::Button* found = buttonUnder(child.get(), image)) return found;
    return nullptr;
}

}  // namespace

void Playthrough::SetUp() {
    ScreenTest::SetUp();
    carriedSeconds = 0.0f;
    // Launching registers the device; keep that request on this machine (a closed port).
    PLUME::setEndpointForTests("http://127.0.0.1:9/plume");
    GameApplication::setLeaveAction([this] { ++leaves; });
}

void Playthrough::TearDown() {
    // The action set in SetUp() captures this fixture, so it must be gone before the fixture is
    // destroyed.
    GameApplication::setLeaveAction(nullptr);
    app_.reset();
    Game::resetForTests();
    PLUME::setEndpointForTests("");
    ScreenTest::TearDown();
}

void Playthrough::launchProcess() {
    engine::Director& director = engine::Director::instance();
    director.resetForTests();
    Game::resetForTests();
    resetGameSingletons();
    engine::KeyValueStore::closeShared();
    engine::SpriteFrameCache::shared().clear();
    engine::FileSystem::clearSearchPaths();
    ASSERT_TRUE(director.useOffscreenView(640, 960));
    app_ = std::make_unique<GameApplication>();
    // A failed ASSERT leaves only this method; the calling test runs on, so it has to check for
    // the screen it expects.
    ASSERT_TRUE(app_->launch());
    engine::testing::runFrames(1);
}

void Playthrough::play(float seconds) {
    // The clock is fixed in tests; the time the frames take passes on it too, second by second.
    while (seconds > 0.0f) {
        // Chunks end on whole seconds of the clock. With 0.6 s carried, play(0.5) runs 0.4 s,
        // advances the clock by one second, then runs 0.1 s and carries that.
        const float chunk = std::min(seconds, 1.0f - carriedSeconds);
        engine::testing::runFor(chunk, 1.0f / 20.0f);
        seconds -= chunk;
        carriedSeconds += chunk;
        // The threshold lies just under 1 because summed float chunks may fall slightly short of
        // it.
        if (carriedSeconds >= 0.999f) {
            engine::Clock::advance(1);
            carriedSeconds = 0.0f;
        }
    }
}

// Waiting 1500 s takes steps of 600, 600 and 300, with two frames after each, so the game gets to
// react at the times between. The frame time of these frames is not added to the seconds play()
// carries.
void Playthrough::waitOnClock(long long seconds) {
    while (seconds > 0) {
        const long long step = std::min(seconds, 600LL);
        engine::Clock::advance(step);
        seconds -= step;
        engine::testing::runFrames(2, 1.0f / 20.0f);
    }
}

unsigned long Playthrough::framesPresentedWhileIdle(float settle, float seconds) {
    play(settle);
    // Read after settling, so the frames of the entrance do not count.
    const uint64_t before = engine::Director::instance().framesPresented();
    play(seconds);
    return static_cast<unsigned long>(engine::Director::instance().framesPresented() - before);
}

void Playthrough::idleReport(const std::string& screen) {
    if (!std::getenv("VN_IDLE_REPORT")) return;
    const IdleSample idle = measureIdle(std::chrono::seconds(3));
    std::printf("idle %-28s %5.1f %% of a core, %3lu frames presented in %.1f s\n", screen.c_str(), idle.cpuPercent,
                static_cast<unsigned long>(idle.frames), idle.wallSeconds);
    std::fflush(stdout);
}

void Playthrough::shot(const std::string& label) {
    const std::string dir = kCaptureRoot + scenario + "/";
    std::filesystem::create_directories(dir);
    // The count belongs to the fixture, which GoogleTest builds anew for each test, so the folder
    // is emptied once per test. The scenario's name must therefore be final before the first shot.
    if (shots_ == 0) {
        // A scenario's captures are its own run's: drop those of an earlier run.
        for (const auto& file : std::filesystem::directory_iterator(dir)) std::filesystem::remove(file.path());
    }
    ++shots_;
    // The number is part of the reference's name too: a shot inserted in the middle of a scenario
    // renames all later ones, and their references must follow.
    const std::string path = dir + engine::format("%02d-", shots_) + label + ".png";
    const std::string name = engine::format("%02d-", shots_) + label;
    const bool captured = engine::testing::capture(path);
    EXPECT_TRUE(captured) << path;
    if (captured) vntest::expectMatchesReference("e2e/" + scenario + "/" + name, path);
}

std::string Playthrough::writeContactSheet() {
    const std::string out = std::string(VN_E2E_BUILD_DIR) + "/contact-sheet.png";
    // Takes in every scenario folder under the root, including those that other runs left there.
    return ContactSheet::write(ContactSheet::collect(kCaptureRoot), out) ? out : std::string();
}

engine::Button* Playthrough::button(const std::string& image) {
    engine::Node* scene = engine::Director::instance().runningScene();
    return scene ? buttonUnder(scene, image) : nullptr;
}

engine::Node* Playthrough::named(const std::string& name) {
    return engine::testing::findByName(name, nullptr, true);
}

void Playthrough::useDocument(const std::string& file) {
    const std::string text = engine::FileSystem::readString(std::string(VN_RESOURCE_DIR) + "/" + file);
    // This form of Parse copies the strings into the document, so the text may go out of scope
    // afterwards.
    document_.Parse(text.c_str(), text.size());
    ASSERT_FALSE(document_.HasParseError()) << file;
}

// Follows the indices one array level at a time, so path {0, 2} reads the third entry of the first
// array. Whatever is missing yields a marker text instead of a failure, which lets a test probe
// slots that may not exist and simply find no match on the screen.
std::string Playthrough::doc(const std::string& key, std::initializer_list<int> path) const {
    if (!document_.IsObject() || !document_.HasMember(key.c_str())) return "<no " + key + ">";
    const rapidjson::Value* value = &document_[key.c_str()];
    for (int index : path) {
        // Checked before the access because RapidJSON asserts on an index out of range.
        if (!value->IsArray() || index < 0 || static_cast<rapidjson::SizeType>(index) >= value->Size())
            return "<no " + key + " entry>";
        value = &(*value)[static_cast<rapidjson::SizeType>(index)];
    }
    return value->IsString() ? value->GetString() : "<" + key + " is not text>";
}

std::string Playthrough::saved(const std::string& key) {
    // The default tells a key that was never saved from one saved as empty text.
    return DataManager::getInstance()->loadData(key, std::string("<missing>"), true);
}

}  // namespace vntest
