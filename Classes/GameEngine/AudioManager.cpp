/*
 * Plays one music track and a list of effects through the shared audio engine, under switches and
 * volumes read from the store at construction. A play request passes the switches, then preloads,
 * plays at the remembered volume and registers a finish callback. Through that callback a finished
 * effect leaves the list, while a finished music track stays recorded so that it can be played
 * again. Settings change in memory before they are stored, so a failed write costs only their
 * persistence.
 */
#include "GameEngine/AudioManager.h"

#include <algorithm>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"

namespace {
// The finish callback reads this pointer instead of calling getInstance(), so a late finish does
// not create a new manager.
AudioManager* g_instance = nullptr;

engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }
}  // namespace

AudioManager* AudioManager::getInstance() {
    if (!g_instance) g_instance = new AudioManager();
    return g_instance;
}

void AudioManager::resetForTests() {
    delete g_instance;
    g_instance = nullptr;
}

// The store is fetched on every use rather than kept: the shared store may be closed and
// reopened (a restart in tests), and a kept reference would dangle.
AudioManager::AudioManager() {
    const engine::KeyValueStore& store = engine::KeyValueStore::shared();
    audioOn_ = store.getBool(kAudioKey, true);
    bgmOn_ = store.getBool(kBgmKey, true);
    sfxOn_ = store.getBool(kSfxKey, true);
    volume_ = store.getFloat(kVolumeKey, 1.0f);
    bgmVolume_ = store.getFloat(kBgmVolumeKey, 1.0f);
    sfxVolume_ = store.getFloat(kSfxVolumeKey, 1.0f);
}

// Flushes at once, so the choice does not wait for a later save. A failed flush is only logged:
// the member has already changed and holds for this run.
void AudioManager::storeBool(const char* key, bool value) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setBool(key, value);
    if (!store.flush()) engine::Log::print("AudioManager: %s not saved: %s", key, store.lastError().c_str());
}

void AudioManager::storeFloat(const char* key, float value) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setFloat(key, value);
    if (!store.flush()) engine::Log::print("AudioManager: %s not saved: %s", key, store.lastError().c_str());
}

// --- switches ---------------------------------------------------------------------------

void AudioManager::setAudio(bool on) {
    if (on == audioOn_) return;
    audioOn_ = on;
    // stopAll() also forgets the current track, so turning audio on again starts nothing by
    // itself; the next playBgm() has to name the track.
    if (!on) stopAll();
    storeBool(kAudioKey, on);
}

void AudioManager::setBgm(bool on) {
    if (on == bgmOn_) return;
    bgmOn_ = on;
    // bgmOn_ must be set by now, because playBgm() checks it. Music switched off earlier is still
    // recorded in bgm_, so playBgm() finds the same path and, with the track stopped, starts it
    // anew.
    if (on)
        playBgm(bgm_.second, true);
    else
        stopBgm(-1);
    storeBool(kBgmKey, on);
}

void AudioManager::setSfx(bool on) {
    if (on == sfxOn_) return;
    sfxOn_ = on;
    if (!on) stopSfx(-1);
    storeBool(kSfxKey, on);
}

// --- volumes ----------------------------------------------------------------------------

void AudioManager::setVolume(float volume, bool save) {
    // Overwrites both separate volumes: with music at 0.3 and effects at 0.8, setVolume(0.5, true)
    // leaves 0.5 in the three members and their three keys.
    volume_ = volume;
    if (save) storeFloat(kVolumeKey, volume);
    setBgmVolume(volume, save);
    setSfxVolume(volume, save);
}

void AudioManager::setBgmVolume(float volume, bool save) {
    bgmVolume_ = volume;
    audio().setVolume(bgm_.first, volume);
    if (save) storeFloat(kBgmVolumeKey, volume);
}

void AudioManager::setSfxVolume(float volume, bool save) {
    sfxVolume_ = volume;
    for (const Track& effect : sfx_) audio().setVolume(effect.first, volume);
    if (save) storeFloat(kSfxVolumeKey, volume);
}

// --- music ------------------------------------------------------------------------------

int AudioManager::playBgm(const std::string& path, bool loop) {
    if (!audioOn_ || !bgmOn_ || path.empty()) return -1;
    // bgm_.second must hold the old path until that is uncached, and the new one before
    // startBgm(), which reads it from there.
    if (path != bgm_.second) {
        if (bgm_.first != -1) {
            audio().stop(bgm_.first);
            audio().uncache(bgm_.second);
        }
        bgm_.second = path;
        startBgm(loop);
        return bgm_.first;
    }
    // For the same track `loop` counts only in the Stopped case; a playing or paused track keeps
    // the looping it was started with.
    switch (audio().state(bgm_.first)) {
        case engine::AudioState::Playing:
            break;
        case engine::AudioState::Paused:
            audio().setCurrentTime(bgm_.first, 0.0f);
            audio().resume(bgm_.first);
            break;
        case engine::AudioState::Stopped:
            // A stopped or finished play is gone from the audio engine and cannot be
            // rewound; playing the track anew is what turning the music back on means.
            startBgm(loop);
            break;
    }
    return bgm_.first;
}

void AudioManager::startBgm(bool loop) {
    preload(bgm_.second);
    bgm_.first = audio().play(bgm_.second, loop, bgmVolume_);
    watchFinish(bgm_.first);
}

void AudioManager::stopBgm(int id) { audio().stop(id == -1 ? bgm_.first : id); }

void AudioManager::pauseBgm(int id, bool resumable) {
    // One flag serves the music whatever the id, and the latest pause decides: after pauseBgm(-1,
    // false), a pauseBgm(-1, true) lets an unforced resume through again.
    bgmResumable_ = resumable;
    audio().pause(id == -1 ? bgm_.first : id);
}

void AudioManager::resumeBgm(int id, bool force) {
    if (force) bgmResumable_ = true;
    if (bgmResumable_) audio().resume(id == -1 ? bgm_.first : id);
}

// --- effects ----------------------------------------------------------------------------

std::vector<AudioManager::Track>::iterator AudioManager::findSfx(int id) {
    return std::find_if(sfx_.begin(), sfx_.end(), [id](const Track& t) { return t.first == id; });
}

int AudioManager::playSfx(const std::string& path, bool loop) {
    if (!audioOn_ || !sfxOn_) return -1;
    preload(path);
    const int id = audio().play(path, loop, sfxVolume_);
    sfx_.emplace_back(id, path);
    watchFinish(id);
    return id;
}

void AudioManager::stopSfx(int id) {
    if (id == -1) {
        for (const Track& effect : sfx_) audio().stop(effect.first);
        sfx_.clear();
        return;
    }
    const auto found = findSfx(id);
    if (found == sfx_.end()) return;
    audio().stop(found->first);
    sfx_.erase(found);
}

void AudioManager::pauseSfx(int id, bool resumable) {
    // The flag covers the whole list, not one effect: after pauseSfx(5, false), resumeSfx(7,
    // false) does nothing either.
    sfxResumable_ = resumable;
    if (id == -1) {
        for (const Track& effect : sfx_) audio().pause(effect.first);
    } else if (const auto found = findSfx(id); found != sfx_.end()) {
        audio().pause(found->first);
    }
}

void AudioManager::resumeSfx(int id, bool force) {
    if (force) sfxResumable_ = true;
    if (!sfxResumable_) return;
    if (id == -1) {
        for (const Track& effect : sfx_) audio().resume(effect.first);
    } else if (const auto found = findSfx(id); found != sfx_.end()) {
        audio().resume(found->first);
    }
}

// --- everything -------------------------------------------------------------------------

void AudioManager::pauseAll(bool resumable) {
    pauseBgm(-1, resumable);
    pauseSfx(-1, resumable);
}

void AudioManager::resumeAll(bool force) {
    resumeBgm(-1, force);
    resumeSfx(-1, force);
}

void AudioManager::stopAll() {
    audio().stopAll();
    bgm_ = Track(-1, std::string());
    sfx_.clear();
}

// --- finish and cache -------------------------------------------------------------------

void AudioManager::watchFinish(int id) {
    if (id == -1) return;
    // The engine runs the callback on the main thread; it goes to whichever manager exists
    // then, so it never reaches a destroyed one.
    audio().setFinishCallback(id, [](int finished, const std::string& path) {
        if (g_instance) g_instance->onFinish(finished, path);
    });
}

void AudioManager::onFinish(int id, const std::string& path) {
    engine::Log::print("AudioManager: finishCallback ID[%d] file[%s].", id, path.c_str());
    // Keeping the finished track lets a later playBgm() with the same path reach the Stopped case
    // and start it anew.
    if (id == bgm_.first) return;
    const auto found = findSfx(id);
    if (found == sfx_.end()) return;
    engine::Log::print("AudioManager: finishCallback found sfx[%d] to erase.", id);
    // A copy is needed: std::remove moves later elements over the matching one while it still
    // compares, so a reference into the vector would change midway.
    const Track effect = *found;
    sfx_.erase(std::remove(sfx_.begin(), sfx_.end(), effect), sfx_.end());
}

// The result is only logged; startBgm() and playSfx() call play() without waiting for it.
void AudioManager::preload(const std::string& path) {
    audio().preload(path, [](bool loaded) {
        engine::Log::print("AudioManager: preloadCallback %s.", loaded ? "success" : "failed");
    });
}

void AudioManager::preloadBgm(const std::string& path) { preload(path); }

void AudioManager::preloadSfx(const std::string& path) { preload(path); }

void AudioManager::unloadSfx(const std::string& path) { audio().uncache(path); }

void AudioManager::uncacheAll() { audio().uncacheAll(); }
