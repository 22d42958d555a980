#include "SingleInstanceLock.h"

#include <SDL.h>
#include <fcntl.h>
#include <jni.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace host {

SingleInstanceLock::~SingleInstanceLock() { release(); }

SingleInstanceLock& SingleInstanceLock::process() {
    static SingleInstanceLock instance;
    return instance;
}

SingleInstanceLock::Outcome SingleInstanceLock::acquire(const std::string& folder) {
    if (isHeld()) return Outcome::Held;
    const std::string path = folder + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::Log::print("DesktopHost: cannot make the lock file %s (%s); a second game would not be noticed.",
                           path.c_str(), std::strerror(errno));
        return Outcome::Unavailable;
    }
    // flock belongs to this open file, so no other descriptor of the process can drop it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
        engine::Log::print("DesktopHost: cannot lock %s (%s); a second game would not be noticed.", path.c_str(),
                           std::strerror(error));
        return Outcome::Unavailable;
    }
    fd_ = fd;
    return Outcome::Held;
}

void SingleInstanceLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

std::string SingleInstanceLock::alreadyRunningLine(const std::string& folder) {
    return "Velvetnote is already running on the saved game in " + folder +
           "; switch to its window. This second copy closes without starting.";
}

void SingleInstanceLock::reportAlreadyRunning(const std::string& folder, bool showDialog) {
    const std::string line = alreadyRunningLine(folder);
    engine::Log::write("DesktopHost: " + line);
    // Without a display SDL says no; the log line is then the whole message.
    if (showDialog) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Velvetnote", line.c_str(), nullptr);
}

}  // namespace host

// The Java launcher asks before it opens the window: false means another game holds the
// saved game and this one has said so and must exit.
extern "C" JNIEXPORT jboolean JNICALL Java_com_lanternfish_gameengine_DesktopEngine_holdSingleInstance(JNIEnv*, jclass,
                                                                                                      jboolean dialog) {
    const std::string& folder = engine::FileSystem::writableDir();
    if (host::SingleInstanceLock::process().acquire(folder) != host::SingleInstanceLock::Outcome::HeldElsewhere)
        return JNI_TRUE;
    host::SingleInstanceLock::reportAlreadyRunning(folder, dialog == JNI_TRUE);
    return JNI_FALSE;
}
