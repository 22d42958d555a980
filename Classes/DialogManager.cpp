/*
 * Hands the host's yes/no answer to at most one listener; the registered callbacks are static, so
 * each looks up the singleton and its current listener when the answer arrives.
 */
#include "DialogManager.h"

#include "DialogListener.h"
#include "GameEngine/HostDialogs.h"

DialogManager* DialogManager::getInstance() {
    static DialogManager* instance = new DialogManager();
    return instance;
}

void DialogManager::setDialogListener(const std::shared_ptr<DialogListener>& listener) {
    listener_.set(listener);
    HostDialogs::current().setDialogCallback(&DialogManager::onClickYes, &DialogManager::onClickNo);
}

void DialogManager::resetForTests() { getInstance()->listener_.clear(); }

void DialogManager::onClickYes() {
    // The shared pointer keeps the listener alive until its handler returns, even if the handler
    // drops the last other reference.
    if (auto listener = getInstance()->listener_.get()) listener->onClickYes();
}

void DialogManager::onClickNo() {
    if (auto listener = getInstance()->listener_.get()) listener->onClickNo();
}
