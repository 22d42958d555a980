/*
 * Collects tasks from any thread under a mutex and runs them in batches where drain() is called.
 */
#include "engine/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gTasks;
}  // namespace

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(gMutex);
    gTasks.push_back(std::move(task));
}

size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        // Taking the whole batch first lets tasks run unlocked, so they may call post()
        // themselves.
        ready.swap(gTasks);
    }
    for (auto& task : ready) task();
    return ready.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(gMutex);
    gTasks.clear();
}

}  // namespace engine
