#pragma once
#include <pthread.h>

#include <functional>

namespace vntest {

/// Runs `work` to its end on a thread whose stack is `stackBytes` (1 MiB by default: the
/// main thread of the Java desktop host, where the game's native code runs). Returns false
/// when the thread could not be started.
inline bool runOnSmallStack(const std::function<void()>& work, size_t stackBytes = size_t{1} << 20) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    auto body = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    if (started) pthread_join(thread, nullptr);
    return started;
}

}  // namespace vntest
