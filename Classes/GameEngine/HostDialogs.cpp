/*
 * Shows a notice as the engine's message box, whose null result becomes false.
 */
#include "GameEngine/HostDialogs.h"

#include "engine/ui/MessageBox.h"

bool HostDialogs::showNotice(const std::string& message, const std::string& title) {
    return engine::MessageBox::show(message, title) != nullptr;
}
