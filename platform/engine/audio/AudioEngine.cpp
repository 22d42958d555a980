/*
 * Decodes sound files whole, keeps them in a cache and plays each on one of 32 mixer channels,
 * deriving the position from a count of mixed bytes. A play goes through load(), a free channel
 * and startSegment(); a seek runs startSegment() again at another byte. The mixer's thread shares
 * only atomics with the rest and posts a channel's end to the main thread, where segmentEnded()
 * restarts a looping track, or drops the track and runs its callback. Tracks, cache and channel
 * owners have no lock and belong to the main thread.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <unordered_map>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// Read by the mixer's thread: which id a channel plays (-1: whatever ends there is no
// finish, e.g. a halt we asked for), which segment of it, and how many bytes it mixed.
std::array<std::atomic<int>, kChannels> gChannelId;
std::array<std::atomic<uint32_t>, kChannels> gChannelSegment;
std::array<std::atomic<int64_t>, kChannels> gChannelBytes;
// False until the device is open and again once closing begins, so channel ends outside that time
// post nothing.
std::atomic<bool> gReporting{false};

// Registered as a channel effect that leaves the samples untouched and only adds up their length,
// so the count stands still while the channel is paused.
void countMixedBytes(int channel, void*, int length, void*) {
    if (channel >= 0 && channel < kChannels) gChannelBytes[channel].fetch_add(length);
}

// A NaN comes out as 0, because std::max keeps its first argument when the comparison fails.
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Owns one decoded chunk. Copies are barred because two owners would free the same samples; the
// cache and the tracks share it through shared_ptr, and it lives until the last of them lets go.
struct Sound {
    Mix_Chunk* chunk = nullptr;
    explicit Sound(Mix_Chunk* c) : chunk(c) {}
    ~Sound() { Mix_FreeChunk(chunk); }
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
};

}  // namespace

struct AudioEngine::Impl {
    struct Track {
        std::string path;
        std::shared_ptr<Sound> sound;
        int channel = -1;
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
        // Goes up with each startSegment() call, which tells an end report of an earlier start
        // from one of the current start.
        uint32_t segment = 0;
        uint32_t segmentStart = 0;  // bytes into the file where the current segment began
        Mix_Chunk* segmentChunk = nullptr;  // a view into the sound's samples after a seek
        FinishCallback onFinish;
    };

    bool open = false;
    int frequency = 0;
    int bytesPerFrame = 4;
    // Keeps counting across close() and a later reopening, so an end posted before the shutdown
    // cannot match a newer track.
    int nextId = 0;
    std::unordered_map<std::string, std::shared_ptr<Sound>> cache;
    std::unordered_map<int, Track> tracks;
    // Track id per channel, -1 when free. It is held until dropTrack(), so a channel whose sound
    // has run out stays taken until the main thread has handled the end.
    std::array<int, kChannels> channelOwner{};

    Impl() { channelOwner.fill(-1); }

    // Runs on the mixer's thread, or inside Mix_HaltChannel(), where SDL_mixer functions must not
    // be called. The end is therefore only posted, with the id and segment read now, before the
    // channel can be given another sound.
    static void onChannelFinished(int channel) {
        if (channel < 0 || channel >= kChannels || !gReporting.load()) return;
        const int id = gChannelId[channel].load();
        if (id < 0) return;
        const uint32_t segment = gChannelSegment[channel].load();
        MainThreadQueue::post([channel, id, segment] { shared().impl_->segmentEnded(channel, id, segment); });
    }

    bool ensureOpen() {
        if (open) return true;
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        if (!ok) {
            Log::warning("AudioEngine: no sound device (%s); using the silent driver.", SDL_GetError());
            // SDL picks its audio driver when the subsystem starts, so the subsystem has to go
            // down before the hint can take effect.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            // Override: a driver named in SDL_AUDIODRIVER would otherwise win over the hint.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
            if (!ok) {
                Log::error("AudioEngine: cannot open audio: %s", SDL_GetError());
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                return false;
            }
        }
        // The mixer records a pause as the tick count at that moment, so a pause within the
        // first millisecond after SDL starts (tick 0) would be lost.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        Uint16 format = 0;
        int channels = 0;
        // The device may run at other values than were asked for, and chunks are decoded to its
        // format. For 16-bit stereo a frame is 2 * 16 / 8 = 4 bytes.
        Mix_QuerySpec(&frequency, &format, &channels);
        bytesPerFrame = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
        Mix_AllocateChannels(kChannels);
        for (int c = 0; c < kChannels; ++c) gChannelId[c].store(-1);
        Mix_ChannelFinished(&Impl::onChannelFinished);
        gReporting.store(true);
        open = true;
        return true;
    }

    void close() {
        if (!open) return;
        gReporting.store(false);
        while (!tracks.empty()) dropTrack(tracks.begin()->first);
        // The tracks held shares of these sounds, so the samples are freed here, with no track
        // left and the mixer still open.
        cache.clear();
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open = false;
    }

    std::shared_ptr<Sound> load(const std::string& path) {
        if (!ensureOpen()) return nullptr;
        auto found = cache.find(path);
        if (found != cache.end()) return found->second;
        std::string bytes;
        if (!FileSystem::readFile(path, bytes)) {
            Log::error("AudioEngine: cannot read %s", path.c_str());
            return nullptr;
        }
        // The chunk gets decoded samples of its own, so the file's bytes may go when this function
        // returns; the final 1 makes the call close the stream too. A failure is not cached, and
        // the next request tries the file again.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!chunk) {
            Log::error("AudioEngine: cannot decode %s: %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        auto sound = std::make_shared<Sound>(chunk);
        cache.emplace(path, sound);
        return sound;
    }

    Track* find(int id) {
        auto it = tracks.find(id);
        return it == tracks.end() ? nullptr : &it->second;
    }
    const Track* find(int id) const {
        auto it = tracks.find(id);
        return it == tracks.end() ? nullptr : &it->second;
    }

    void haltQuietly(int channel) {
        // The id is cleared first because halting reports the end through onChannelFinished(),
        // which ignores a channel whose id is -1.
        gChannelId[channel].store(-1);
        Mix_HaltChannel(channel);
    }

    void freeSegment(Track& t) {
        // For a view made by Mix_QuickLoad_RAW() this frees the chunk's header alone; the samples
        // stay with the Sound. Both callers halt the channel beforehand, so the mixer is no longer
        // reading the view.
        if (t.segmentChunk) Mix_FreeChunk(t.segmentChunk);
        t.segmentChunk = nullptr;
    }

    // Starts the track's channel at byte `start` of its file; a start past 0 plays a view of
    // the samples once (a looping track goes back to full loops when that view ends).
    bool startSegment(int id, Track& t, uint32_t start) {
        const int channel = t.channel;
        haltQuietly(channel);
        freeSegment(t);
        Mix_Chunk* chunk = t.sound->chunk;
        int loops = t.loop ? -1 : 0;
        if (start > 0) {
            t.segmentChunk = Mix_QuickLoad_RAW(chunk->abuf + start, chunk->alen - start);
            chunk = t.segmentChunk;
            loops = 0;
        }
        t.segmentStart = start;
        gChannelBytes[channel].store(0);
        gChannelSegment[channel].store(++t.segment);
        // Stored after the count and the segment, since an id of 0 or more is what makes
        // onChannelFinished() report the segment.
        gChannelId[channel].store(id);
        // Adding 0.5 rounds to the nearest of the mixer's steps from 0 to 128: 0.7 * 128 = 89.6
        // becomes 90.
        Mix_Volume(channel, static_cast<int>(t.volume * MIX_MAX_VOLUME + 0.5f));
        // SDL_mixer drops a channel's effects when the channel stops, so the counter is registered
        // anew for each segment, and before the start so that the first bytes count too.
        Mix_RegisterEffect(channel, countMixedBytes, nullptr, nullptr);
        if (!chunk || Mix_PlayChannel(channel, chunk, loops) < 0) {
            gChannelId[channel].store(-1);
            Log::error("AudioEngine: cannot play %s: %s", t.path.c_str(), Mix_GetError());
            return false;
        }
        // A freshly started channel is not paused, so a seek within a paused track has to pause it
        // again.
        if (t.paused) Mix_Pause(channel);
        return true;
    }

    void dropTrack(int id) {
        Track* t = find(id);
        if (!t) return;
        haltQuietly(t->channel);
        freeSegment(*t);
        channelOwner[t->channel] = -1;
        tracks.erase(id);
    }

    void segmentEnded(int channel, int id, uint32_t segment) {
        Track* t = find(id);
        // Ignores outdated reports. If segment 1 runs out and a seek starts segment 2 before the
        // queue is drained, the waiting report still says 1 and must not end the track.
        if (!t || t->channel != channel || t->segment != segment) return;
        if (t->loop) {
            startSegment(id, *t, 0);
            return;
        }
        // Taken out before dropTrack() destroys the track. The callback runs last, when the id is
        // gone and the channel is free, so it can start another sound at once.
        FinishCallback callback = std::move(t->onFinish);
        const std::string path = t->path;
        dropTrack(id);
        if (callback) callback(id, path);
    }

    int freeChannel() const {
        for (int c = 0; c < kChannels; ++c)
            if (channelOwner[c] < 0) return c;
        return -1;
    }

    int64_t fileBytes(const Track& t) const { return t.sound->chunk->alen; }
};

AudioEngine& AudioEngine::shared() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {}

AudioEngine::~AudioEngine() { impl_->close(); }

int AudioEngine::play(const std::string& path, bool loop, float volume) {
    auto sound = impl_->load(path);
    if (!sound) return kInvalidId;
    const int channel = impl_->freeChannel();
    if (channel < 0) {
        Log::warning("AudioEngine: no free channel for %s", path.c_str());
        return kInvalidId;
    }
    const int id = impl_->nextId++;
    Impl::Track& t = impl_->tracks[id];
    t.path = path;
    t.sound = std::move(sound);
    t.channel = channel;
    t.loop = loop;
    t.volume = clamp01(volume);
    impl_->channelOwner[channel] = id;
    if (!impl_->startSegment(id, t, 0)) {
        impl_->dropTrack(id);
        return kInvalidId;
    }
    return id;
}

void AudioEngine::stop(int id) { impl_->dropTrack(id); }

void AudioEngine::stopAll() {
    while (!impl_->tracks.empty()) impl_->dropTrack(impl_->tracks.begin()->first);
}

void AudioEngine::pause(int id) {
    if (Impl::Track* t = impl_->find(id)) {
        t->paused = true;
        Mix_Pause(t->channel);
    }
}

void AudioEngine::resume(int id) {
    if (Impl::Track* t = impl_->find(id)) {
        t->paused = false;
        Mix_Resume(t->channel);
    }
}

void AudioEngine::pauseAll() {
    for (auto& entry : impl_->tracks) pause(entry.first);
}

void AudioEngine::resumeAll() {
    for (auto& entry : impl_->tracks) resume(entry.first);
}

void AudioEngine::setVolume(int id, float volume) {
    if (Impl::Track* t = impl_->find(id)) {
        t->volume = clamp01(volume);
        Mix_Volume(t->channel, static_cast<int>(t->volume * MIX_MAX_VOLUME + 0.5f));
    }
}

float AudioEngine::volume(int id) const {
    const Impl::Track* t = impl_->find(id);
    return t ? t->volume : 0.0f;
}

bool AudioEngine::setCurrentTime(int id, float seconds) {
    Impl::Track* t = impl_->find(id);
    if (!t) return false;
    const int64_t frames = static_cast<int64_t>(std::max(0.0f, seconds) * static_cast<float>(impl_->frequency));
    // Whole frames are counted first so the start falls on a frame boundary: at 44100 Hz and 4
    // bytes per frame, 1.5 s is 66150 frames, or byte 264600. A start at or past the end moves
    // back to the last frame, so the segment still has something to play and ends in the usual
    // way.
    int64_t start = frames * impl_->bytesPerFrame;
    const int64_t length = impl_->fileBytes(*t);
    if (start >= length) start = std::max<int64_t>(0, length - impl_->bytesPerFrame);
    return impl_->startSegment(id, *t, static_cast<uint32_t>(start));
}

float AudioEngine::currentTime(int id) const {
    const Impl::Track* t = impl_->find(id);
    if (!t || impl_->frequency <= 0) return 0.0f;
    const int64_t length = impl_->fileBytes(*t);
    int64_t at = t->segmentStart + gChannelBytes[t->channel].load();
    // A loop started at byte 0 counts on through its rounds: with a length of 400000 bytes, a
    // count of 1000000 gives 200000, which is 50000 frames or about 1.13 s at 44100 Hz.
    at = t->loop && length > 0 ? at % length : std::min(at, length);
    return static_cast<float>(at / impl_->bytesPerFrame) / static_cast<float>(impl_->frequency);
}

float AudioEngine::duration(int id) const {
    const Impl::Track* t = impl_->find(id);
    if (!t || impl_->frequency <= 0) return 0.0f;
    return static_cast<float>(impl_->fileBytes(*t) / impl_->bytesPerFrame) / static_cast<float>(impl_->frequency);
}

// A sound that has run out still reads as Playing until its posted end has been handled and the
// track dropped.
AudioState AudioEngine::state(int id) const {
    const Impl::Track* t = impl_->find(id);
    if (!t) return AudioState::Stopped;
    return t->paused ? AudioState::Paused : AudioState::Playing;
}

bool AudioEngine::isLoop(int id) const {
    const Impl::Track* t = impl_->find(id);
    return t && t->loop;
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    if (Impl::Track* t = impl_->find(id)) t->onFinish = std::move(callback);
}

// Decoding happens inside this call and blocks it; only the answer comes later, even when the file
// was cached already.
void AudioEngine::preload(const std::string& path, PreloadCallback callback) {
    const bool loaded = impl_->load(path) != nullptr;
    if (callback) MainThreadQueue::post([callback = std::move(callback), loaded] { callback(loaded); });
}

void AudioEngine::uncache(const std::string& path) {
    // The ids are gathered first because dropTrack() erases from the map that this loop walks.
    std::vector<int> users;
    for (const auto& entry : impl_->tracks)
        if (entry.second.path == path) users.push_back(entry.first);
    for (int id : users) impl_->dropTrack(id);
    impl_->cache.erase(path);
}

void AudioEngine::uncacheAll() {
    stopAll();
    impl_->cache.clear();
}

bool AudioEngine::isCached(const std::string& path) const { return impl_->cache.count(path) != 0; }

void AudioEngine::shutdown() { impl_->close(); }

}  // namespace engine
