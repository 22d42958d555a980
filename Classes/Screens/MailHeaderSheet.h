#pragma once
#include <string>

#include "GameEngine/Language.h"

/// The sprite sheet of the mail viewer's header pictures. Each language has its own (about
/// 10 MB of pixels once decoded); only the chosen language's is kept decoded: the splash
/// decodes it with the other sheets, a language change swaps it for the new language's, and
/// the mail viewer decodes it if it is missing. Main thread only.
class MailHeaderSheet {
public:
    /// The sheet of `language` (English, which has no headers of its own, gets the Japanese).
    static std::string sheetFor(Language language);
    /// Whether `sheet` is one of the languages' header sheets.
    static bool isHeaderSheet(const std::string& sheet);
    /// Decodes the sheet of `language` when it is not loaded.
    static void load(Language language);
    /// Decodes the sheet of `language` when it is not loaded and forgets the other
    /// languages' sheets.
    static void useLanguage(Language language);
};
