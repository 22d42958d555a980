#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// What an audio id is doing.
enum class AudioState {
    Stopped,  ///< unknown id, stopped, or played to its end
    Playing,
    Paused,
};

/// Plays sound files (WAV, OGG, MP3, ...) on mixer channels; every play gets its own id.
///
/// Files are decoded once into a cache keyed by path (resolved through engine::FileSystem)
/// and shared by all plays of that file. The sound device opens on first use; when no device
/// can be opened, the silent "dummy" driver is used, so everything keeps working (and
/// finishing at real-time pace) on machines without sound.
///
/// Every function is main-thread only. Callbacks (finish, preload) are posted to
/// engine::MainThreadQueue and run when the frame loop drains it.
class AudioEngine {
public:
    static constexpr int kInvalidId = -1;

    using FinishCallback = std::function<void(int id, const std::string& path)>;
    using PreloadCallback = std::function<void(bool loaded)>;

    /// The engine's single audio engine.
    static AudioEngine& shared();

    /// Starts `path` once (or forever when `loop`) at `volume` 0..1. Returns the new id, or
    /// kInvalidId when the file cannot be loaded or no channel is free (one log line).
    int play(const std::string& path, bool loop = false, float volume = 1.0f);

    /// Stops `id` at once; its finish callback does not run. Unknown ids are ignored.
    void stop(int id);
    /// Stops every id.
    void stopAll();
    void pause(int id);
    void resume(int id);
    void pauseAll();
    void resumeAll();

    /// Volume 0..1 of `id` (clamped); 0 for unknown ids.
    void setVolume(int id, float volume);
    float volume(int id) const;

    /// Moves `id` to `seconds` from the start (clamped to the file's length), keeping its
    /// paused or playing state. False for unknown ids.
    bool setCurrentTime(int id, float seconds);
    /// Seconds played from the start of the file (within the current round when looping).
    float currentTime(int id) const;
    /// Length of the file `id` plays, seconds; 0 for unknown ids.
    float duration(int id) const;
    AudioState state(int id) const;
    bool isLoop(int id) const;

    /// `callback` runs (on the main thread) when `id` plays to its end; a stopped or looping
    /// id never finishes. Replaces an earlier callback of that id.
    void setFinishCallback(int id, FinishCallback callback);

    /// Decodes `path` into the cache; `callback` (may be empty) runs later on the main thread
    /// with whether the file could be loaded.
    void preload(const std::string& path, PreloadCallback callback = {});
    /// Stops the plays of `path` and drops it from the cache.
    void uncache(const std::string& path);
    /// Stops everything and empties the cache.
    void uncacheAll();
    /// Whether `path` is decoded in the cache.
    bool isCached(const std::string& path) const;

    /// Stops everything, empties the cache and closes the device; the next call reopens it.
    void shutdown();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine();
    ~AudioEngine();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
