#pragma once
#include <functional>

namespace engine {

/// Hands work from other threads (HTTP completions, host callbacks) to the main thread.
/// The director drains it once per frame, before the scene's update.
class MainThreadQueue {
public:
    /// Queues `task` to run on the main thread at the next drain. Any thread.
    static void post(std::function<void()> task);

    /// Runs every task queued so far, in order; tasks queued while draining wait for the
    /// next drain. Main thread only. Returns how many ran.
    static size_t drain();

    /// Drops every queued task without running it (tests). Main thread only.
    static void clear();
};

}  // namespace engine
