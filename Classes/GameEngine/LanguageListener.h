#pragma once
#include "GameEngine/Language.h"

/// Hears that the player chose another language (LocaleManager::chooseLanguage), once the
/// new document is loaded; screens rebuild their texts and images then. Main thread only.
class LanguageListener {
public:
    virtual ~LanguageListener() = default;
    virtual void onLanguageChanged(Language language) = 0;
};
