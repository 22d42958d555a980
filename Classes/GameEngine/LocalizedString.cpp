/*
 * Looks text up through the LocaleManager singleton, which the first call may build.
 */
#include "GameEngine/LocalizedString.h"

#include "GameEngine/LocaleManager.h"

std::string LocalizedString(const std::string& key, const std::string& defaultValue) {
    return LocaleManager::getInstance()->getString(key, defaultValue);
}
