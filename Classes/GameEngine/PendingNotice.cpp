#include "GameEngine/PendingNotice.h"

#include <utility>

#include "GameEngine/HostDialogs.h"
#include "GameEngine/LocalizedString.h"
#include "engine/Director.h"

PendingNotice::PendingNotice(std::string titleKey, std::string messageKey)
    : titleKey_(std::move(titleKey)), messageKey_(std::move(messageKey)) {}

void PendingNotice::raise() { raised_ = true; }

bool PendingNotice::showIfPending() {
    // Asking without a scene would only log the notice and lose it.
    if (!pending() || !engine::Director::instance().runningScene()) return false;
    shown_ = HostDialogs::current().showNotice(LocalizedString(messageKey_), LocalizedString(titleKey_));
    return shown_;
}

bool PendingNotice::take(std::string& message, std::string& title) {
    if (!pending()) return false;
    shown_ = true;
    message = LocalizedString(messageKey_);
    title = LocalizedString(titleKey_);
    return true;
}
