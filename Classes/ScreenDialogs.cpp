/*
 * A single slot shared by the whole program holds the subject of the last question: ask()
 * overwrites it, asked() copies it and takeAnswered() copies and empties it.
 */
#include "ScreenDialogs.h"

#include "Game.h"

namespace {
DialogSubject& lastAsked() {
    static DialogSubject subject;
    return subject;
}
}  // namespace

void ScreenDialogs::ask(const DialogSubject& subject, const std::string& title, const std::string& message,
                        const std::string& yes, const std::string& no) {
    // Recorded first: a host that answers inside showYNDialog must find the subject.
    lastAsked() = subject;
    Game::getInstance()->showYNDialog(title, message, yes, no);
}

DialogSubject ScreenDialogs::asked() { return lastAsked(); }

DialogSubject ScreenDialogs::takeAnswered() {
    // Copied before the slot is emptied, since lastAsked() returns a reference to the slot itself.
    const DialogSubject subject = lastAsked();
    lastAsked() = DialogSubject();
    return subject;
}

void ScreenDialogs::resetForTests() { lastAsked() = DialogSubject(); }
