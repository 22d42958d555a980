#pragma once
#include <string>

/// A notice for the player that may be raised before anything can show it (saving fails
/// from the first save at launch, long before the first scene). Raised any number of times,
/// it is shown once: by the first showIfPending() that finds a running scene to show it over,
/// or by whoever take() hands it to.
/// Main thread only.
class PendingNotice {
public:
    /// The notice's texts, as keys of the language documents.
    PendingNotice(std::string titleKey, std::string messageKey);

    /// Marks the notice as due (again); nothing shows yet.
    void raise();
    /// Shows the notice when it is due, has not been shown and a scene is running; whether it
    /// was shown by this call.
    bool showIfPending();

    /// Hands the notice to whatever shows the game's notices (the game session): true once,
    /// when it is due and was neither shown nor handed over before; `message` and `title`
    /// then hold its texts in the player's language.
    bool take(std::string& message, std::string& title);

    bool pending() const { return raised_ && !shown_; }

private:
    std::string titleKey_;
    std::string messageKey_;
    bool raised_ = false;
    bool shown_ = false;
};
