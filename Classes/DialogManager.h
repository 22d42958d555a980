#pragma once
#include <memory>

#include "engine/ListenerSlot.h"

class DialogListener;

/// Routes the answer of the host's yes/no dialog to one listener. setDialogListener installs
/// the two static answer functions as the host bridge's dialog callbacks; the host calls
/// them on the main thread. A lazily created singleton alive for the whole process.
/// Main thread only.
class DialogManager {
public:
    static DialogManager* getInstance();

    /// Keeps `listener` weakly (empty for none) and registers onClickYes / onClickNo with the
    /// host bridge. A listener that is destroyed reads as none.
    void setDialogListener(const std::shared_ptr<DialogListener>& listener);
    std::shared_ptr<DialogListener> dialogListener() const { return listener_.get(); }

    /// Drops the listener; for tests, like the other singletons' resets.
    static void resetForTests();

    /// The bridge's dialog callbacks: forward to the listener, if any.
    static void onClickYes();
    static void onClickNo();

private:
    DialogManager() = default;

    engine::ListenerSlot<DialogListener> listener_;
};
