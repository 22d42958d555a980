#pragma once
#include <string>

namespace host {

/// Keeps one desktop game per saved game: an exclusive lock on kFileName in the folder that
/// holds the store, taken before the game starts and held until the process ends (the
/// kernel drops it when the process dies, however it dies, so no stale lock is left). A
/// second game on the same folder finds it taken and stops instead of playing on a copy
/// that could not be saved. Main thread only.
class SingleInstanceLock {
public:
    static constexpr const char* kFileName = "velvetnote-desktop.lock";

    enum class Outcome {
        Held,           // this process now holds the lock
        HeldElsewhere,  // another process holds it: the game is already running
        Unavailable     // the lock file cannot be made (the game plays on; logged)
    };

    SingleInstanceLock() = default;
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
    ~SingleInstanceLock();

    /// The lock of this process's game (the hosts use this one).
    static SingleInstanceLock& process();

    /// Takes the lock in `folder` (ending in '/'); taking it again while held is Held.
    Outcome acquire(const std::string& folder);
    /// Lets the lock go (the process's end does the same).
    void release();
    bool isHeld() const { return fd_ >= 0; }

    /// The line a second game writes before it exits.
    static std::string alreadyRunningLine(const std::string& folder);
    /// Writes that line to the log and shows it in a message box where there is a display.
    static void reportAlreadyRunning(const std::string& folder, bool showDialog);

private:
    int fd_ = -1;
};

}  // namespace host
