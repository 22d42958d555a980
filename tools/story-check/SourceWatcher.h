#pragma once
#include <string>
#include <vector>

namespace storycheck {

/// Waits for a change to the story sources: a file written, created, moved in or removed in
/// the source folder or one of its language folders (inotify). Editors that save by
/// renaming a new file over the old one are seen too.
class SourceWatcher {
public:
    explicit SourceWatcher(const std::string& sourceFolder);
    ~SourceWatcher();
    SourceWatcher(const SourceWatcher&) = delete;
    SourceWatcher& operator=(const SourceWatcher&) = delete;

    bool ready() const { return fd_ >= 0; }

    /// Blocks until something changed (or `timeoutMs` passed; -1 waits for ever), then lets
    /// a burst of events settle for a moment. The names of the changed .json files, empty on
    /// a timeout or an interruption.
    std::vector<std::string> waitForChange(int timeoutMs = -1);

private:
    void drain(std::vector<std::string>& changed);

    int fd_ = -1;
    std::vector<std::pair<int, std::string>> folders_;  // watch descriptor, folder
};

}  // namespace storycheck
