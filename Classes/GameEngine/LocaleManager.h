#pragma once
#include <memory>
#include <string>
#include <vector>

#include "GameEngine/Language.h"
#include "GameEngine/LocaleDocument.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine
class LanguageListener;

/// Chooses the language document, keeps it parsed in memory and answers lookups by member
/// name, optionally walking nested arrays by a path of indices. Lookups never fail
/// outward: they log one line and give the fallback (the default, or the key itself when
/// the default is empty). Lazily created singleton, loaded on first use; main thread.
///
/// It also owns the language the player chose (the saved "SelectLanguage"), read once when
/// it is made and again on each change, so the screens ask it instead of the saved data;
/// a player's choice (chooseLanguage) is told to the language listeners.
class LocaleManager {
public:
    static LocaleManager* getInstance();

    /// The member's string, or the fallback.
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    /// The string at key[i0][i1]...; a member that is a plain string is returned whatever
    /// the indices.
    std::string getString(const std::string& key, const std::vector<int>& indices,
                          const std::string& defaultValue) const;
    /// Number of elements of the array member, 0 (and a log line) otherwise.
    int getStringArraySize(const std::string& key) const;
    /// Number of elements of the nested array key[i0][i1]..., 0 (and a log line) when the
    /// member is missing, the path leaves the arrays or ends on something that is not an
    /// array. Asking the size is how a caller learns whether there is another element
    /// without a lookup past the end, which logs.
    int getStringArraySize(const std::string& key, const std::vector<int>& indices) const;

    /// A new sprite showing the image the member names: a sprite-sheet frame of that name
    /// when fromSpriteSheet, else the image file. nullptr when there is none.
    std::shared_ptr<engine::Sprite> getSprite(const std::string& key, bool fromSpriteSheet) const;
    /// The frame getSprite() would show, or nullptr.
    std::shared_ptr<engine::SpriteFrame> getSpriteFrame(const std::string& key, bool fromSpriteSheet) const;

    /// The host's region number: 0 JP, 1 CN, 2 anything else (from the host bridge).
    int getRegion() const;
    /// The localized name of that region ("TEXT_REGIONS").
    std::string getRegionString() const;
    /// The language of the document loaded at start (or by setLanguage); a later
    /// changeLanguage takes effect on it at the next start, through "KEY_LANGUAGE".
    Language getLanguage() const { return language_; }
    /// The localized name of the language value ("TEXT_LANGUAGES").
    std::string getLanguageString() const;
    /// Whether a language value was found in the saved data at construction.
    bool isSpecified() const { return specified_; }

    /// Switches to a supported language, saves it under "KEY_LANGUAGE" and loads its
    /// document. False (nothing changes) for an unsupported value, or for the current one
    /// once a language was specified.
    bool setLanguage(Language language);
    /// Reloads the document named by the saved "SelectLanguage" code, takes that code as the
    /// chosen language and saves the matching "KEY_LANGUAGE" for the next start; the language
    /// value itself is not changed.
    void changeLanguage();
    /// Parses the document of a language value (the Japanese one when its file is missing).
    std::unique_ptr<LocaleDocument> loadDocument(Language language) const;

    /// The language the player chose: what the screens show (the folder of the localized
    /// images, the fonts). Japanese until one was chosen, and for a saved code that names
    /// no language.
    Language chosenLanguage() const { return chosen_; }
    /// The player's choice from a language panel: saves its code as "SelectLanguage",
    /// reloads (changeLanguage) and tells the language listeners. False, and nothing
    /// changed, for a language no panel offers.
    bool chooseLanguage(Language language);
    /// Keeps `listener` weakly; a listener that is gone is dropped.
    void addLanguageListener(const std::shared_ptr<LanguageListener>& listener);

    /// Destroys the singleton so the next getInstance() builds a fresh one (tests).
    static void resetForTests();

private:
    LocaleManager();

    /// Reads and parses the asset `name`; a missing file or a parse error is logged under
    /// `subsystem` with the file (and the offset) and gives an empty document.
    static std::unique_ptr<LocaleDocument> readDocument(const std::string& name, const char* subsystem);

    std::string getStringFromArray(const rapidjson::Value& value, const int* indices, size_t count,
                                   const std::string& fallback) const;
    std::string namedArrayElement(const std::string& key, int index) const;
    /// The member `key` of the document, or nullptr after logging why not (`operation` names
    /// the caller in the line).
    const rapidjson::Value* member(const std::string& key, const char* operation) const;
    /// The same, and the member must be a string.
    const rapidjson::Value* stringMember(const std::string& key, const char* operation) const;

    bool specified_ = false;
    Language language_ = Language::English;
    Language chosen_ = Language::Japanese;
    std::vector<std::weak_ptr<LanguageListener>> languageListeners_;
    std::unique_ptr<LocaleDocument> document_;
};
