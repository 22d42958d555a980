#pragma once

class DialogListener;

/// Routes the answer of the host's yes/no dialog to one listener. setDialogListener installs
/// the two static answer functions as the host bridge's dialog callbacks; the host calls
/// them on the main thread. A lazily created singleton alive for the whole process.
/// Main thread only.
class DialogManager {
public:
    static DialogManager* getInstance();

    /// Keeps `listener` (not owned; nullptr for none) and registers onClickYes / onClickNo
    /// with the host bridge. A listener that goes away must clear itself first.
    void setDialogListener(DialogListener* listener);
    DialogListener* dialogListener() const { return listener_; }

    /// The bridge's dialog callbacks: forward to the listener, if any.
    static void onClickYes();
    static void onClickNo();

private:
    DialogManager() = default;

    DialogListener* listener_ = nullptr;
};
