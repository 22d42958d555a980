/*
 * Reads single keys from standard input, without waiting for Enter when it is a terminal. The
 * constructor changes the terminal mode and the destructor restores it, so the object must live as
 * long as keys are read.
 */
#include "KeyInput.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t interrupted = 0;
void onInterrupt(int) { interrupted = 1; }

}  // namespace

KeyInput::KeyInput() : terminal_(isatty(STDIN_FILENO) != 0) {
    // Ctrl-C ends the read, so the caller can quit cleanly and leave no temporary files.
    struct sigaction action {};
    // sa_flags stays 0, without SA_RESTART, so a signal makes a blocked read fail with EINTR.
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    if (!terminal_) return;
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // read blocks until one byte is there, with no timeout.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
}

KeyInput::~KeyInput() {
    if (raw_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    signal(SIGINT, SIG_DFL);
}

// Returns -1 at end of input, on an error and after Ctrl-C.
int KeyInput::next() {
    while (!interrupted) {
        unsigned char c = 0;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 0) return -1;
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        return c;
    }
    return -1;
}
