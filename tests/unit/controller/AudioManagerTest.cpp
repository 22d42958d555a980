/*
 * Plays short generated WAV files through the music and effects controller and compares its own
 * record of tracks with the state the shared audio engine reports for the same ids. An id of -1
 * from a play call means that nothing was started. Tests that depend on the playing position or on
 * a sound ending pump the main thread until it has happened. A restart of the game is imitated by
 * resetting the manager and closing the key-value store, after which the next call builds a
 * manager from what was flushed.
 */
#include <gtest/gtest.h>

#include "GameEngine/AudioManager.h"
#include "MainThreadPump.h"
#include "TestEnvironment.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/audio/AudioEngine.h"

namespace {

using engine::AudioEngine;
using engine::AudioState;

class AudioManagerTest : public vntest::EngineTest {
protected:
    // The two three-second files outlast the short checks made on them, while the 0.15-second one
    // ends soon enough to bring on the finish callback.
    void SetUp() override {
        EngineTest::SetUp();
        music = writableDir() + "music.wav";
        other = writableDir() + "other.wav";
        blip = writableDir() + "blip.wav";
        ASSERT_TRUE(engine::FileSystem::writeFile(music, vntest::wavBytes(3.0)));
        ASSERT_TRUE(engine::FileSystem::writeFile(other, vntest::wavBytes(3.0)));
        ASSERT_TRUE(engine::FileSystem::writeFile(blip, vntest::wavBytes(0.15)));
    }
    static AudioManager& audio() { return *AudioManager::getInstance(); }
    static AudioState state(int id) { return AudioEngine::shared().state(id); }

    std::string music, other, blip;
};

TEST_F(AudioManagerTest, StoredSwitchesDecideWhatMayPlay) {
    struct Case {
        const char* key;
        bool bgmPlays, sfxPlays;
    };
    // Each case stores false under one key and leaves the other two absent, so absent switches
    // must count as on. The audio switch silences both kinds, the other two just their own.
    const Case cases[] = {
        {AudioManager::kAudioKey, false, false},
        {AudioManager::kBgmKey, false, true},
        {AudioManager::kSfxKey, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        engine::KeyValueStore::resetForTests();
        engine::KeyValueStore::shared().setBool(c.key, false);
        // The reset comes after the switch is stored, so the manager built by the next audio()
        // call starts with it.
        AudioManager::resetForTests();
        EXPECT_EQ(audio().playBgm(music, true) != -1, c.bgmPlays);
        EXPECT_EQ(audio().playSfx(blip, false) != -1, c.sfxPlays);
        audio().stopAll();
    }
}

TEST_F(AudioManagerTest, CurrentTrackIsKeptWhilePlayingAndRewoundWhenPaused) {
    const int id = audio().playBgm(music, true);
    ASSERT_NE(id, -1);
    // Lets the position pass 0.1 seconds and serve as a mark: a track that was kept reads at least
    // this much afterwards, a rewound one less.
    vntest::pumpFor(0.3);
    const float played = AudioEngine::shared().currentTime(id);
    ASSERT_GT(played, 0.1f);

    EXPECT_EQ(audio().playBgm(music, true), id);
    EXPECT_GE(AudioEngine::shared().currentTime(id), played);  // not restarted

    // The id -1 addresses the current music track, as the state check on the next line confirms.
    audio().pauseBgm(-1, true);
    EXPECT_EQ(state(id), AudioState::Paused);
    EXPECT_EQ(audio().playBgm(music, true), id);
    EXPECT_EQ(state(id), AudioState::Playing);
    EXPECT_LT(AudioEngine::shared().currentTime(id), played);  // rewound to the start
}

TEST_F(AudioManagerTest, NewTrackStopsAndUncachesTheOldOne) {
    const int first = audio().playBgm(music, true);
    ASSERT_TRUE(AudioEngine::shared().isCached(music));
    const int second = audio().playBgm(other, true);
    EXPECT_NE(second, first);
    EXPECT_EQ(state(first), AudioState::Stopped);
    EXPECT_FALSE(AudioEngine::shared().isCached(music));
    EXPECT_EQ(state(second), AudioState::Playing);
    // A Track pairs the engine's id with the file path, and both halves must move on to the new
    // song.
    EXPECT_EQ(audio().currentBgm(), AudioManager::Track(second, other));
}

TEST_F(AudioManagerTest, PauseThatIsNotResumableNeedsAForcingResume) {
    const int bgm = audio().playBgm(music, true);
    // One file serves as music and as effect at once, so the pause and the resume have to reach
    // both kinds of playback.
    const int sfx = audio().playSfx(music, true);
    audio().pauseAll(false);
    audio().resumeAll(false);
    EXPECT_EQ(state(bgm), AudioState::Paused);
    EXPECT_EQ(state(sfx), AudioState::Paused);
    audio().resumeAll(true);
    EXPECT_EQ(state(bgm), AudioState::Playing);
    EXPECT_EQ(state(sfx), AudioState::Playing);

    // A resumable pause is undone by a plain resume.
    audio().pauseAll(true);
    audio().resumeAll(false);
    EXPECT_EQ(state(bgm), AudioState::Playing);
}

TEST_F(AudioManagerTest, FinishedEffectLeavesTheListFinishedMusicStays) {
    const int looping = audio().playSfx(music, true);
    const int once = audio().playSfx(blip, false);
    // Three sounds now play, yet the effects list holds two, because music is kept apart even when
    // it does not loop.
    const int bgm = audio().playBgm(blip, false);
    ASSERT_EQ(audio().playingSfx().size(), 2u);
    // The short effect ends after about 0.15 seconds and the looping one does not end, so the list
    // settles at one entry.
    ASSERT_TRUE(vntest::pumpUntil([&] { return audio().playingSfx().size() == 1u; }, 5.0));
    EXPECT_EQ(audio().playingSfx()[0], AudioManager::Track(looping, music));
    EXPECT_TRUE(logged("AudioManager: finishCallback ID[" + std::to_string(once) + "] file[" + blip + "]."));
    EXPECT_TRUE(logged("AudioManager: finishCallback found sfx[" + std::to_string(once) + "] to erase."));
    // The music's end may be reported after the effect's. Without this wait, the check that
    // nothing was erased for it could pass just because its callback had not run yet.
    ASSERT_TRUE(vntest::pumpUntil([&] { return loggedContaining("finishCallback ID[" + std::to_string(bgm) + "]"); }));
    EXPECT_EQ(audio().currentBgm(), AudioManager::Track(bgm, blip));
    EXPECT_FALSE(loggedContaining("found sfx[" + std::to_string(bgm) + "]"));
    EXPECT_TRUE(logged("AudioManager: preloadCallback success."));
}

TEST_F(AudioManagerTest, StopSfxOfOneIdOrAllAndUnknownIdsAreIgnored) {
    const int a = audio().playSfx(music, true);
    const int b = audio().playSfx(other, true);
    // An id that no effect in the list has; both effects must keep playing.
    audio().stopSfx(b + 100);
    EXPECT_EQ(audio().playingSfx().size(), 2u);
    audio().stopSfx(a);
    EXPECT_EQ(state(a), AudioState::Stopped);
    ASSERT_EQ(audio().playingSfx().size(), 1u);
    // Here -1 means every effect still in the list.
    audio().stopSfx(-1);
    EXPECT_EQ(state(b), AudioState::Stopped);
    EXPECT_TRUE(audio().playingSfx().empty());
}

TEST_F(AudioManagerTest, VolumesApplyToWhatPlaysAndAreStoredOnlyWhenAsked) {
    const int bgm = audio().playBgm(music, true);
    const int sfx = audio().playSfx(other, true);
    // The overall volume overwrites the music and effect volumes and reaches sounds that are
    // already playing. The false keeps it out of the store.
    audio().setVolume(0.5f, false);
    EXPECT_FLOAT_EQ(audio().getVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio().getBgmVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio().getSfxVolume(), 0.5f);
    EXPECT_NEAR(AudioEngine::shared().volume(bgm), 0.5f, 0.01f);
    EXPECT_NEAR(AudioEngine::shared().volume(sfx), 0.5f, 0.01f);
    EXPECT_FALSE(engine::KeyValueStore::shared().has(AudioManager::kVolumeKey));

    // Of the volumes set here only this one is stored, so after the restart it reads 0.25 while
    // the others fall from 0.5 back to the default of 1.0.
    audio().setSfxVolume(0.25f, true);
    AudioManager::resetForTests();
    engine::KeyValueStore::closeShared();  // a restart: only flushed values come back
    EXPECT_FLOAT_EQ(audio().getSfxVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio().getBgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().getVolume(), 1.0f);
}

TEST_F(AudioManagerTest, SwitchesStopWhatPlaysAndSurviveARestart) {
    const int bgm = audio().playBgm(music, true);
    const int sfx = audio().playSfx(other, true);
    audio().setSfx(false);
    EXPECT_EQ(state(sfx), AudioState::Stopped);
    EXPECT_EQ(state(bgm), AudioState::Playing);

    // Switching music off stops the sound but keeps the path, which is what setBgm(true) needs to
    // start the track again. The id is read anew afterwards, since the new playback may have a
    // different one.
    audio().setBgm(false);
    EXPECT_EQ(state(bgm), AudioState::Stopped);
    EXPECT_EQ(audio().currentBgm().second, music);  // still the current track
    audio().setBgm(true);                            // the same track plays again
    EXPECT_EQ(state(audio().currentBgm().first), AudioState::Playing);

    // Unlike the music switch, the audio switch also forgets the current track.
    audio().setAudio(false);
    EXPECT_EQ(audio().currentBgm(), AudioManager::Track(-1, ""));
    AudioManager::resetForTests();
    engine::KeyValueStore::closeShared();
    // The audio switch leaves the other two as they were: effects are off from setSfx(false)
    // above, and music is on because it was switched back.
    EXPECT_FALSE(audio().getAudio());
    EXPECT_FALSE(audio().getSfx());
    EXPECT_TRUE(audio().getBgm());
}

}  // namespace
