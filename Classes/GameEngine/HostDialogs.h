#pragma once
#include <string>

#include "GameEngine/HostCallback.h"

/// The host's dialogs: the yes/no question whose answer comes back through the dialog
/// callbacks, the alert with a link, the loading indicator, and the notice the game shows
/// in its own window. Every host operation here does nothing as no host would; a host
/// overrides what it provides. Main thread.
class HostDialogs {
public:
    /// The host in use (see Host::getInstance).
    static HostDialogs& current();

    virtual ~HostDialogs() = default;

    /// Asks a yes/no question; the answer arrives through the dialog callbacks.
    virtual void showYNDialog(const std::string& /*title*/, const std::string& /*message*/,
                              const std::string& /*firstButton*/, const std::string& /*secondButton*/) {}
    /// The same as showAlert.
    virtual void showDialogAds(const std::string& title, const std::string& message, const std::string& cancelText,
                               const std::string& confirmText, const std::string& link) {
        showAlert(title, message, cancelText, confirmText, link);
    }
    virtual void showAlert(const std::string& /*title*/, const std::string& /*message*/,
                           const std::string& /*cancelText*/, const std::string& /*confirmText*/,
                           const std::string& /*link*/) {}

    virtual void initLoadingIndicator() {}
    virtual void showLoadingIndicator(const std::string& /*text*/) {}
    virtual void hideLoadingIndicator() {}

    /// A notice with an OK button over the running scene, drawn by the engine in the game's
    /// own window (hosts need not override it); false when no scene runs to show it on
    /// (the text is logged either way).
    virtual bool showNotice(const std::string& message, const std::string& title);

    /// Keeps the dialog's yes and no callbacks. Returns the status of their registration
    /// with the host (0 on success; -1 without one).
    virtual int setDialogCallback(HostCallback yes, HostCallback no) {
        yes_ = yes;
        no_ = no;
        return kNoHostRegistration;
    }
    /// Run the kept callbacks, as the host's natives do; nothing while a slot is empty.
    void fireDialogYes() const { fireHostCallback(yes_); }
    void fireDialogNo() const { fireHostCallback(no_); }

protected:
    void clearDialogCallbacks() { yes_ = no_ = nullptr; }

private:

    HostCallback yes_ = nullptr;
    HostCallback no_ = nullptr;
};
