#pragma once
#include <string>
#include <utility>
#include <vector>

/// Background music and sound effects on top of the engine's audio engine. Keeps the
/// player's switches and volumes directly in the engine's key-value store ("KEY_AUDIO",
/// "KEY_AUDIO_BGM", "KEY_AUDIO_SFX", "KEY_AUDIO_VOLUME", "KEY_AUDIO_BGM_VOLUME",
/// "KEY_AUDIO_SFX_VOLUME"; not enciphered), remembers the one music track and the effects
/// that play, and pauses or resumes all of them at once.
///
/// A pause that is not resumable (an ad starting) is undone only by a forcing resume.
/// A lazily created singleton; main thread only.
class AudioManager {
public:
    static constexpr const char* kAudioKey = "KEY_AUDIO";
    static constexpr const char* kBgmKey = "KEY_AUDIO_BGM";
    static constexpr const char* kSfxKey = "KEY_AUDIO_SFX";
    static constexpr const char* kVolumeKey = "KEY_AUDIO_VOLUME";
    static constexpr const char* kBgmVolumeKey = "KEY_AUDIO_BGM_VOLUME";
    static constexpr const char* kSfxVolumeKey = "KEY_AUDIO_SFX_VOLUME";

    /// An audio id and the file it plays.
    using Track = std::pair<int, std::string>;

    static AudioManager* getInstance();
    /// Deletes the singleton; the next getInstance() reads the store again (tests).
    static void resetForTests();

    // --- switches (stored and flushed when they change) -----------------------------
    /// Off stops everything.
    void setAudio(bool on);
    bool getAudio() const { return audioOn_; }
    /// Off stops the music; on plays the current track again, looped.
    void setBgm(bool on);
    bool getBgm() const { return bgmOn_; }
    /// Off stops every effect.
    void setSfx(bool on);
    bool getSfx() const { return sfxOn_; }

    // --- volumes 0..1 (stored only when `save`) ---------------------------------------
    /// The master volume is only remembered; it also sets the music and effect volumes.
    void setVolume(float volume, bool save);
    void setBgmVolume(float volume, bool save);
    void setSfxVolume(float volume, bool save);
    float getVolume() const { return volume_; }
    float getBgmVolume() const { return bgmVolume_; }
    float getSfxVolume() const { return sfxVolume_; }

    // --- music (id -1 means the current track) ----------------------------------------
    /// Starts `path` as the music, replacing (and uncaching) another current track. The
    /// current track is not restarted while it plays, is rewound and resumed while paused,
    /// and played anew once stopped or finished. Returns the current id, or -1 while audio
    /// or music is off (or `path` is empty).
    int playBgm(const std::string& path, bool loop);
    /// Stops the track; it stays recorded as the current one.
    void stopBgm(int id = -1);
    void pauseBgm(int id, bool resumable);
    /// Resumes only while resumable; `force` makes it resumable first.
    void resumeBgm(int id, bool force);

    // --- effects (id -1 means every listed effect) ------------------------------------
    /// Returns the new id, or -1 while audio or effects are off.
    int playSfx(const std::string& path, bool loop);
    void stopSfx(int id = -1);
    void pauseSfx(int id, bool resumable);
    void resumeSfx(int id, bool force);

    // --- everything -----------------------------------------------------------------------
    void pauseAll(bool resumable);
    void resumeAll(bool force);
    /// Stops everything in the audio engine and forgets the music and the effects.
    void stopAll();

    // --- cache ------------------------------------------------------------------------------
    void preloadBgm(const std::string& path);
    void preloadSfx(const std::string& path);
    void unloadSfx(const std::string& path);
    void uncacheAll();

    /// The current music (-1 and "" when none) and the effects playing, oldest first.
    const Track& currentBgm() const { return bgm_; }
    const std::vector<Track>& playingSfx() const { return sfx_; }
    bool isBgmResumable() const { return bgmResumable_; }
    bool isSfxResumable() const { return sfxResumable_; }

private:
    AudioManager();
    static void storeBool(const char* key, bool value);
    static void storeFloat(const char* key, float value);
    void preload(const std::string& path);
    void startBgm(bool loop);
    void watchFinish(int id);
    void onFinish(int id, const std::string& path);
    std::vector<Track>::iterator findSfx(int id);

    bool audioOn_ = true;
    bool bgmOn_ = true;
    bool sfxOn_ = true;
    bool bgmResumable_ = true;
    bool sfxResumable_ = true;
    float volume_ = 1.0f;
    float bgmVolume_ = 1.0f;
    float sfxVolume_ = 1.0f;
    Track bgm_{-1, std::string()};
    std::vector<Track> sfx_;
};
