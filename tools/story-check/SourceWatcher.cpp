/*
 * Collects the paths of changed .json files from a non-blocking inotify descriptor. The
 * constructor watches the source folder and the folders directly inside it, and keeps which watch
 * descriptor stands for which folder. SourceWatcher::waitForChange sleeps in poll and calls
 * SourceWatcher::drain to empty the queue, first until a .json name turns up and then until the
 * events pause.
 */
#include "SourceWatcher.h"

#include <algorithm>
#include <filesystem>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace storycheck {
namespace {

// Long enough for an editor's write, rename and touch of one save to arrive together.
constexpr int kSettleMs = 40;
constexpr uint32_t kEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM;

}  // namespace

SourceWatcher::SourceWatcher(const std::string& sourceFolder) {
    fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd_ < 0) return;
    std::vector<std::string> folders = {sourceFolder};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sourceFolder, error))
        if (entry.is_directory()) folders.push_back(entry.path().string());
    for (const std::string& folder : folders) {
        const int wd = inotify_add_watch(fd_, folder.c_str(), kEvents);
        if (wd >= 0) folders_.push_back({wd, folder});
    }
}

SourceWatcher::~SourceWatcher() {
    if (fd_ >= 0) close(fd_);
}

void SourceWatcher::drain(std::vector<std::string>& changed) {
    alignas(inotify_event) char buffer[8192];
    while (true) {
        // The descriptor is non-blocking, so an empty queue makes read return -1 and ends the loop
        // instead of hanging.
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) return;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events vary in size, as the name follows the header and `len` counts its padding.
            // The step must include it to land on the next header.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0) continue;
            const std::string name = event->name;
            if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;  // editors' swap files
            std::string folder;
            for (const auto& [wd, path] : folders_)
                if (wd == event->wd) folder = path;
            const std::string path = folder + "/" + name;
            // One save can raise several events for a file, so its path is added only once.
            if (std::find(changed.begin(), changed.end(), path) == changed.end()) changed.push_back(path);
        }
    }
}

std::vector<std::string> SourceWatcher::waitForChange(int timeoutMs) {
    std::vector<std::string> changed;
    if (fd_ < 0) return changed;
    while (changed.empty()) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return changed;
        drain(changed);
        // With a finite timeout, an event for some other file ends the wait with an empty result.
        // Only an endless wait goes back to poll.
        if (changed.empty() && timeoutMs >= 0) return changed;
    }
    pollfd p{fd_, POLLIN, 0};
    while (poll(&p, 1, kSettleMs) > 0) drain(changed);
    return changed;
}

}  // namespace storycheck
