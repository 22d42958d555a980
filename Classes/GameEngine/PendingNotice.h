#pragma once
#include <string>

/// A notice for the player that may be raised before anything can show it (saving fails
/// from the first save at launch, long before the first scene). Raised any number of times,
/// it is shown once: by the first showIfPending() that finds a running scene to show it over.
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

    bool pending() const { return raised_ && !shown_; }

private:
    std::string titleKey_;
    std::string messageKey_;
    bool raised_ = false;
    bool shown_ = false;
};
