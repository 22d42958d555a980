/*
 * Plays generated WAV files through the shared audio engine in real time and checks states,
 * positions, volumes and callbacks. The fixture writes one short and one long file into the
 * temporary folder. The tests start tracks by path, then address them by the returned id. Finish
 * and preload callbacks are awaited by draining the main-thread queue, so a test that expects
 * silence pumps for longer than the track would need to end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "MainThreadPump.h"
#include "TestEnvironment.h"
#include "engine/FileSystem.h"
#include "engine/MainThreadQueue.h"
#include "engine/audio/AudioEngine.h"

namespace {

using engine::AudioEngine;
using engine::AudioState;

using vntest::pumpFor;
using vntest::pumpUntil;
using vntest::wavBytes;

class AudioEngineTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        shortFile = writableDir() + "short.wav";
        longFile = writableDir() + "long.wav";
        // The 0.15 s file ends quickly enough to wait for; the 1 s file leaves room to tell a seek
        // from a start at the beginning.
        ASSERT_TRUE(engine::FileSystem::writeFile(shortFile, wavBytes(0.15)));
        ASSERT_TRUE(engine::FileSystem::writeFile(longFile, wavBytes(1.0)));
    }
    void TearDown() override {
        // The engine outlives the fixture, so its tracks are ended here, while their files and the
        // log sink still exist.
        audio.shutdown();
        EngineTest::TearDown();
    }

    AudioEngine& audio = AudioEngine::shared();
    std::string shortFile;
    std::string longFile;
};

TEST_F(AudioEngineTest, PlayOnceFinishesOnTheMainThreadWithIdAndPath) {
    const int id = audio.play(shortFile, false, 0.5f);
    ASSERT_NE(id, AudioEngine::kInvalidId);
    EXPECT_EQ(audio.state(id), AudioState::Playing);
    // wavBytes(0.15) makes about 6615 frames at 44100 per second, hence a duration of 0.15 s.
    EXPECT_NEAR(audio.duration(id), 0.15f, 0.001f);
    EXPECT_FLOAT_EQ(audio.volume(id), 0.5f);
    // -2 means the callback has not run yet; the wait below ends once the callback overwrites it.
    int finishedId = -2;
    std::string finishedPath;
    const auto mainThread = std::this_thread::get_id();
    audio.setFinishCallback(id, [&](int fid, const std::string& path) {
        // The thread that pumps must also be the one that runs the callback, so callbacks can
        // touch the test's locals without locking.
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        finishedId = fid;
        finishedPath = path;
    });
    ASSERT_TRUE(pumpUntil([&] { return finishedId != -2; }, 3.0));
    EXPECT_EQ(finishedId, id);
    EXPECT_EQ(finishedPath, shortFile);
    EXPECT_EQ(audio.state(id), AudioState::Stopped);
}

TEST_F(AudioEngineTest, PausedTrackHoldsItsPlaceUntilResumed) {
    const int id = audio.play(shortFile);
    bool finished = false;
    audio.setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    audio.pause(id);
    EXPECT_EQ(audio.state(id), AudioState::Paused);
    const float heldAt = audio.currentTime(id);
    // 0.4 s is more than twice the length of the file, so a track that had kept running would have
    // finished by now.
    pumpFor(0.4);
    EXPECT_FALSE(finished);
    EXPECT_EQ(audio.state(id), AudioState::Paused);
    EXPECT_FLOAT_EQ(audio.currentTime(id), heldAt);
    audio.resume(id);
    EXPECT_EQ(audio.state(id), AudioState::Playing);
    EXPECT_TRUE(pumpUntil([&] { return finished; }, 3.0));
}

TEST_F(AudioEngineTest, StopEndsAtOnceWithoutFinishCallback) {
    const int a = audio.play(shortFile);
    // Two plays of the same file get separate ids, and stopping one must leave the other running.
    // This one loops, so it cannot end by itself before stopAll.
    const int b = audio.play(shortFile, true);
    EXPECT_NE(a, b);
    bool finished = false;
    audio.setFinishCallback(a, [&](int, const std::string&) { finished = true; });
    audio.stop(a);
    EXPECT_EQ(audio.state(a), AudioState::Stopped);
    EXPECT_EQ(audio.state(b), AudioState::Playing);
    // Leaves time for a finish that was still on its way, or due at 0.15 s, to show up after the
    // stop.
    pumpFor(0.4);
    EXPECT_FALSE(finished);
    audio.stopAll();
    EXPECT_EQ(audio.state(b), AudioState::Stopped);
    // Unknown ids are ignored.
    audio.stop(12345);
    audio.pause(12345);
    // For an id that was never handed out, a seek reports false and the volume reads as 0.
    EXPECT_FALSE(audio.setCurrentTime(12345, 0.0f));
    EXPECT_EQ(audio.volume(12345), 0.0f);
}

TEST_F(AudioEngineTest, LoopedTrackNeverFinishes) {
    const int id = audio.play(shortFile, true);
    EXPECT_TRUE(audio.isLoop(id));
    bool finished = false;
    audio.setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    // Four times the length of the file, so the end is passed repeatedly without a finish being
    // reported.
    pumpFor(0.6);
    EXPECT_FALSE(finished);
    EXPECT_EQ(audio.state(id), AudioState::Playing);
}

TEST_F(AudioEngineTest, SeekMovesThePlayheadAndKeepsPause) {
    const int id = audio.play(longFile);
    audio.pause(id);
    // Seeking while paused must move the position without starting playback, which is why the
    // state is checked again.
    ASSERT_TRUE(audio.setCurrentTime(id, 0.9f));
    EXPECT_EQ(audio.state(id), AudioState::Paused);
    EXPECT_NEAR(audio.currentTime(id), 0.9f, 0.01f);
    bool finished = false;
    audio.setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    // Only about 0.1 s should remain. Had the seek been lost on resume, the whole second would
    // play and exceed the 700 ms limit.
    const auto started = std::chrono::steady_clock::now();
    audio.resume(id);
    ASSERT_TRUE(pumpUntil([&] { return finished; }, 3.0));
    // Only the last tenth of the second was left to play.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(700));
}

TEST_F(AudioEngineTest, SeekInALoopedTrackGoesOnLooping) {
    const int id = audio.play(shortFile, true);
    ASSERT_TRUE(audio.setCurrentTime(id, 0.1f));
    // Only a lower bound is checked, because the track plays on between the seek and this read.
    EXPECT_GE(audio.currentTime(id), 0.1f - 0.01f);
    bool finished = false;
    audio.setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    // Starting from 0.1 s, the end at 0.15 s comes after 0.05 s, so this wait covers the first
    // wrap after the seek and several more.
    pumpFor(0.5);
    EXPECT_FALSE(finished);
    EXPECT_EQ(audio.state(id), AudioState::Playing);
    EXPECT_TRUE(audio.setCurrentTime(id, 0.0f));
    EXPECT_LT(audio.currentTime(id), 0.05f);
}

TEST_F(AudioEngineTest, VolumeIsClampedToZeroToOne) {
    // The volume given to play is limited as well as the one given to setVolume: 2.0 becomes 1.0,
    // and -1.0 below becomes 0.0, while 0.25 passes unchanged.
    const int id = audio.play(longFile, true, 2.0f);
    EXPECT_FLOAT_EQ(audio.volume(id), 1.0f);
    audio.setVolume(id, -1.0f);
    EXPECT_FLOAT_EQ(audio.volume(id), 0.0f);
    audio.setVolume(id, 0.25f);
    EXPECT_FLOAT_EQ(audio.volume(id), 0.25f);
}

TEST_F(AudioEngineTest, PreloadReportsThroughTheQueueAndUncacheStopsPlays) {
    int reports = 0;
    // Both flags start at the opposite of the expected result, so a callback that reported nothing
    // useful would be noticed.
    bool good = false;
    bool bad = true;
    audio.preload(shortFile, [&](bool ok) { good = ok; ++reports; });
    audio.preload("sounds/missing.wav", [&](bool ok) { bad = ok; ++reports; });
    EXPECT_EQ(reports, 0) << "preload reported inside the call";
    // One drain has to deliver both reports, the success and the failure.
    engine::MainThreadQueue::drain();
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(good);
    EXPECT_FALSE(bad);
    EXPECT_TRUE(loggedContaining("sounds/missing.wav"));
    EXPECT_TRUE(audio.isCached(shortFile));

    const int a = audio.play(shortFile, true);
    const int b = audio.play(longFile, true);
    // Uncaching one file ends the tracks playing from it and leaves those of other files alone.
    // Both tracks loop, so a Stopped state here comes from the uncaching and not from reaching the
    // end.
    audio.uncache(shortFile);
    EXPECT_FALSE(audio.isCached(shortFile));
    EXPECT_EQ(audio.state(a), AudioState::Stopped);
    EXPECT_EQ(audio.state(b), AudioState::Playing);
    audio.uncacheAll();
    EXPECT_FALSE(audio.isCached(longFile));
    EXPECT_EQ(audio.state(b), AudioState::Stopped);
}

// Covers two ways to fail: a path with no file, and a file that exists but holds no sound. Both
// give the invalid id and a log line naming the path.
TEST_F(AudioEngineTest, UnreadableFilesGiveNoId) {
    EXPECT_EQ(audio.play("nothing/here.ogg"), AudioEngine::kInvalidId);
    EXPECT_TRUE(loggedContaining("nothing/here.ogg"));
    const std::string junk = writableDir() + "junk.wav";
    ASSERT_TRUE(engine::FileSystem::writeFile(junk, "not a sound file"));
    EXPECT_EQ(audio.play(junk), AudioEngine::kInvalidId);
    EXPECT_TRUE(loggedContaining("junk.wav"));
}

}  // namespace
