#pragma once
#include <string>

#include "DialogSubject.h"

/// The one way screens ask the player a yes/no question: it records what the dialog is about
/// and then shows the host's dialog (Game::showYNDialog). The dialog listener (the main
/// layer) takes the subject when the answer arrives. Main thread only.
class ScreenDialogs {
public:
    /// Records `subject`, then asks the host with the four texts in the bridge's order.
    static void ask(const DialogSubject& subject, const std::string& title, const std::string& message,
                    const std::string& yes, const std::string& no);
    /// The subject of the dialog asked last and not yet answered (Kind::None when none).
    static DialogSubject asked();
    /// Returns the subject of the dialog just answered and forgets it, so a second answer
    /// to the same dialog finds none.
    static DialogSubject takeAnswered();
    /// Forgets any subject (tests).
    static void resetForTests();
};
