/*
 * Delivers each answer of the host's dialog to whichever listener is set when the answer arrives,
 * and drops it when there is none.
 */
#include "DialogManager.h"

#include "DialogListener.h"
#include "GameEngine/CommonFunction.h"

DialogManager* DialogManager::getInstance() {
    static DialogManager* instance = new DialogManager();
    return instance;
}

void DialogManager::setDialogListener(DialogListener* listener) {
    listener_ = listener;
    // Registered on every call, also for nullptr; the static functions look the listener up only
    // when the host calls them.
    CommonFunction::getInstance()->setDialogCallback(&DialogManager::onClickYes, &DialogManager::onClickNo);
}

void DialogManager::onClickYes() {
    if (DialogListener* listener = getInstance()->listener_) listener->onClickYes();
}

void DialogManager::onClickNo() {
    if (DialogListener* listener = getInstance()->listener_) listener->onClickNo();
}
