#pragma once
#include <termios.h>

/// Reads the player's keys from standard input, one at a time. On a terminal it switches
/// off line buffering and echo for its lifetime, so a key counts without Enter; with input
/// piped in it reads the next character that is not white space.
class KeyInput {
public:
    KeyInput();
    ~KeyInput();
    KeyInput(const KeyInput&) = delete;
    KeyInput& operator=(const KeyInput&) = delete;

    /// The next key, or -1 at the end of the input or on an interruption (Ctrl-C).
    int next();
    bool terminal() const { return terminal_; }

private:
    bool terminal_ = false;
    bool raw_ = false;
    termios saved_{};
};
