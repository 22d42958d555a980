#pragma once
#include <string>

/// Shorthand for LocaleManager::getInstance()->getString(key, defaultValue): the member's
/// text, else the default, else the key itself.
std::string LocalizedString(const std::string& key, const std::string& defaultValue = std::string());
