/*
 * Loads one JSON language document and answers text, array size and image lookups from it. Two
 * saved settings drive it: the language number picks the document at construction and in
 * setLanguage, while the selected code picks it in changeLanguage, which also saves a number for
 * the next start. Lookups start at a named member of the current document, may walk nested arrays
 * by index, and log and fall back when a step fails. Replacing the document destroys the old one,
 * so a value pointer taken from it must not be kept across a language change.
 */
#include "GameEngine/LocaleManager.h"

#include "GameEngine/DataManager.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/LanguageListener.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/StringUtils.h"

namespace {
constexpr const char* kKeyLanguage = "KEY_LANGUAGE";
constexpr const char* kKeySelectLanguage = "SelectLanguage";
constexpr const char* kJapaneseDocument = "localized_ja.json";

// The argument may be a cast of an arbitrary saved or device number, so values outside the
// enumerators do reach the final return.
bool isSupported(Language language) {
    switch (language) {
        case Language::English:
        case Language::TraditionalChinese:
        case Language::SimplifiedChinese:
        case Language::Japanese:
            return true;
    }
    return false;
}

// Any other value (a saved one kept as stored) is served by the English document.
const char* documentName(Language language) {
    switch (language) {
        case Language::TraditionalChinese: return "localized_zh.json";
        case Language::SimplifiedChinese: return "localized_sh.json";
        case Language::Japanese: return kJapaneseDocument;
        case Language::English: break;
    }
    return "localized_en.json";
}

// "KEY_LANGUAGE" holds the language's number.
int savedValue(Language language) { return static_cast<int>(language); }

// The one slot shared by getInstance, which fills it when empty, and resetForTests, which empties
// it. Pointers handed out earlier dangle after a reset.
std::unique_ptr<LocaleManager>& instanceSlot() {
    static std::unique_ptr<LocaleManager> instance;
    return instance;
}

// An empty default cannot ask for an empty result: key "TEXT_A" with default "" gives "TEXT_A".
// namedArrayElement bypasses this to get "" on failure.
std::string fallbackFor(const std::string& key, const std::string& defaultValue) {
    return defaultValue.empty() ? key : defaultValue;
}

// A language code names a document beside the others: letters, digits, '-' and '_' only,
// so a code read back from the saved data can never lead the file name elsewhere.
bool isPlainCode(const std::string& code) {
    // An empty code passes this loop, so changeLanguage handles "" before asking. A code such as
    // "../x" fails at its first character.
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// The value must already be known to be a string. Passing the length keeps text after an embedded
// null character.
std::string stringOf(const rapidjson::Value& value) { return std::string(value.GetString(), value.GetStringLength()); }
}  // namespace

LocaleManager* LocaleManager::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new LocaleManager());
    return slot.get();
}

void LocaleManager::resetForTests() { instanceSlot().reset(); }

LocaleManager::LocaleManager() {
    DataManager* data = DataManager::getInstance();
    // -1 is the default for a missing entry, so a stored -1 also counts as no saved language.
    const int saved = data->loadData(kKeyLanguage, -1, true);
    if (saved == -1) {
        specified_ = false;
        language_ = static_cast<Language>(engine::Device::language());
        // Only a device language is replaced by English here; an unknown saved number stays in
        // `language_`, and only its document is the English one.
        if (!isSupported(language_)) language_ = Language::English;
    } else {
        specified_ = true;
        language_ = static_cast<Language>(saved);
        // Kept as stored; the English document serves it, and the log says why.
        if (!isSupported(language_))
            engine::Log::warning("LocaleManager: saved language value [%d] is not a known language, use [%s].", saved,
                               documentName(language_));
    }
    // Read separately from `language_`, so the two can differ: with nothing saved on a device set
    // to English, the document is English while the chosen language is Japanese.
    chosen_ = languageOfCode(data->loadData(kKeySelectLanguage, std::string(), true));
    // Comes last because it depends on the `language_` settled above.
    document_ = loadDocument(language_);
}

std::unique_ptr<LocaleDocument> LocaleManager::loadDocument(Language language) const {
    std::string name = documentName(language);
    // Only a missing file leads to the Japanese document. A file that exists but does not parse is
    // not replaced, and lookups then give their fallbacks.
    if (!engine::FileSystem::exists(name)) {
        engine::Log::print("LocaleManager: file[%s] not exist, use [localized_ja.json] instead.", name.c_str());
        name = kJapaneseDocument;
    }
    return readDocument(name, "LocaleManager");
}

std::unique_ptr<LocaleDocument> LocaleManager::readDocument(const std::string& name, const char* subsystem) {
    auto document = std::make_unique<LocaleDocument>();
    // Tested again because the Japanese substitute may be missing too. The result is an empty
    // document, never null, so lookups simply find no object in it.
    if (!engine::FileSystem::exists(name)) {
        engine::Log::error("%s: file[%s] cannot be read, every lookup gives its fallback.", subsystem, name.c_str());
        return document;
    }
    // A text that parses but whose root is not an object logs nothing here; the lookups report it
    // later.
    const BoundedJsonParser::Result parsed = document->parse(engine::FileSystem::readString(name));
    if (!parsed.ok)
        engine::Log::error("%s: document parsing error. %s %s", subsystem, name.c_str(), parsed.where().c_str());
    return document;
}

void LocaleManager::changeLanguage() {
    // The old document is released before the new one is read, and an empty one stands in so
    // `document_` is not null meanwhile.
    document_ = std::make_unique<LocaleDocument>();
    DataManager* data = DataManager::getInstance();
    const std::string code = data->loadData(kKeySelectLanguage, std::string(), true);
    // Code "zh" gives "localized_zh.json". The name built from an empty or rejected code is
    // overwritten below before any file is opened.
    std::string name = engine::format("localized_%s.json", code.c_str());
    // Stays Japanese on each path that falls back to the Japanese document, so the chosen language
    // and the saved number match what is loaded.
    Language language = Language::Japanese;
    if (code.empty()) {
        // "" is Japanese, whose document has no code in its name.
        name = kJapaneseDocument;
    } else if (!isPlainCode(code)) {
        // A damaged or tampered saved value, not a missing document: say so.
        engine::Log::warning("LocalizationManager: saved language code [%s] is not a language code, use "
                           "[localized_ja.json] instead.",
                           code.c_str());
        name = kJapaneseDocument;
    } else if (engine::FileSystem::exists(name)) {
        language = languageOfCode(code);
    } else {
        engine::Log::print("LocalizationManager: file[%s] not exist, use [localized_ja.json] instead.", name.c_str());
        name = kJapaneseDocument;
    }
    document_ = readDocument(name, "LocalizationManager");
    chosen_ = language;
    // Saved once the new document is in place, so a notice that saving failed is shown in it.
    data->saveData(kKeyLanguage, savedValue(language), true);
}

bool LocaleManager::setLanguage(Language language) {
    // The current language is refused only if it was specified. When it merely came from the
    // device, choosing it still goes through: a device value of Japanese is then saved as 10.
    if (specified_ && language == language_) return false;
    // Checked before anything is assigned or saved, so a refusal leaves the state untouched.
    if (!isSupported(language)) return false;
    language_ = language;
    DataManager::getInstance()->saveData(kKeyLanguage, savedValue(language), true);
    // The chosen language is not touched and the language listeners are not told on this path.
    document_ = loadDocument(language);
    return true;
}

bool LocaleManager::chooseLanguage(Language language) {
    bool offered = false;
    for (Language choosable : kChoosableLanguages) offered = offered || choosable == language;
    if (!offered) return false;
    // Must precede changeLanguage, which takes no argument and reads the code back from the saved
    // data.
    DataManager::getInstance()->saveData(kKeySelectLanguage, std::string(languageCode(language)), true);
    changeLanguage();
    // Taken first: a listener may add another while it rebuilds.
    std::vector<std::weak_ptr<LanguageListener>> listeners;
    // The loop below appends to the member list, which could reallocate it under a running
    // iteration. A listener added during the round lands in the member list only, so it is first
    // called on the next change.
    listeners.swap(languageListeners_);
    for (const auto& weak : listeners) {
        // The locked pointer keeps the listener alive through its own callback; expired entries
        // are not put back and so drop out.
        auto listener = weak.lock();
        if (!listener) continue;
        // Put back before the call, so a listener keeps its place ahead of those it adds.
        languageListeners_.push_back(listener);
        listener->onLanguageChanged(chosen_);
    }
    return true;
}

void LocaleManager::addLanguageListener(const std::shared_ptr<LanguageListener>& listener) {
    // Duplicates are not filtered: a listener added twice is called twice per change.
    if (listener) languageListeners_.push_back(listener);
}

// The returned pointer belongs to `document_` and is valid only until that is replaced.
const rapidjson::Value* LocaleManager::member(const std::string& key, const char* operation) const {
    if (!document_ || !document_->isObject()) {
        engine::Log::print("LocaleManager: %s error, the document is not an object.", operation);
        return nullptr;
    }
    const rapidjson::Value* found = document_->find(key);
    if (!found) engine::Log::print("LocaleManager: %s error, the document has no member [%s].", operation, key.c_str());
    return found;
}

const rapidjson::Value* LocaleManager::stringMember(const std::string& key, const char* operation) const {
    const rapidjson::Value* member = this->member(key, operation);
    if (!member) return nullptr;
    if (!member->IsString()) {
        engine::Log::print("LocaleManager: %s error, the member [%s] is not a string.", operation, key.c_str());
        return nullptr;
    }
    return member;
}

std::string LocaleManager::getString(const std::string& key, const std::string& defaultValue) const {
    const rapidjson::Value* member = stringMember(key, "getString");
    return member ? stringOf(*member) : fallbackFor(key, defaultValue);
}

std::string LocaleManager::getString(const std::string& key, const std::vector<int>& indices,
                                     const std::string& defaultValue) const {
    const std::string fallback = fallbackFor(key, defaultValue);
    const rapidjson::Value* member = this->member(key, "getString");
    if (!member) return fallback;
    // With an empty path an array member goes on to the string test and gives the fallback. With
    // [["a"],["b","c"]], indices {1, 0} pick "b".
    if (member->IsArray() && !indices.empty())
        return getStringFromArray(*member, indices.data(), indices.size(), fallback);
    if (!member->IsString()) {
        engine::Log::print("LocaleManager: getString error, the member [%s] is not a string.", key.c_str());
        return fallback;
    }
    return stringOf(*member);
}

std::string LocaleManager::getStringFromArray(const rapidjson::Value& value, const int* indices, size_t count,
                                              const std::string& fallback) const {
    const rapidjson::Value* current = &value;
    // Each index goes one level deeper. A path that is too long meets a non-array here, and one
    // that is too short ends on an array, which the string test after the loop rejects.
    for (size_t at = 0; at < count; ++at) {
        if (!current->IsArray()) {
            engine::Log::write("LocaleManager: getStringFromArray error, value is not an array.");
            return fallback;
        }
        const int index = indices[at];
        const int size = static_cast<int>(current->Size());
        // The negative test must come before the cast to the unsigned index type below, where -1
        // would become a huge position.
        if (index < 0 || index >= size) {
            engine::Log::print("LocaleManager: getStringFromArray error, the value size [%d] has no index [%d].", size,
                               index);
            return fallback;
        }
        current = &(*current)[static_cast<rapidjson::SizeType>(index)];
    }
    if (!current->IsString()) {
        engine::Log::write("LocaleManager: getStringFromArray error, the element is not a string.");
        return fallback;
    }
    return stringOf(*current);
}

// The empty path makes the other overload measure the member itself.
int LocaleManager::getStringArraySize(const std::string& key) const { return getStringArraySize(key, {}); }

int LocaleManager::getStringArraySize(const std::string& key, const std::vector<int>& indices) const {
    const rapidjson::Value* current = this->member(key, "getStringSize");
    if (!current) return 0;
    for (const int index : indices) {
        // Leaves the loop rather than returning, so the array test below logs the failure and
        // gives 0 for this case too. An index out of range has its own log line and returns at
        // once.
        if (!current->IsArray()) break;
        const int size = static_cast<int>(current->Size());
        if (index < 0 || index >= size) {
            engine::Log::print("LocaleManager: getStringSize error, the value size [%d] has no index [%d].", size, index);
            return 0;
        }
        current = &(*current)[static_cast<rapidjson::SizeType>(index)];
    }
    if (!current->IsArray()) {
        engine::Log::write("LocaleManager: getStringSize error, the object is not an array.");
        return 0;
    }
    return static_cast<int>(current->Size());
}

std::shared_ptr<engine::Sprite> LocaleManager::getSprite(const std::string& key, bool fromSpriteSheet) const {
    const rapidjson::Value* member = stringMember(key, "getSprite");
    // There is no fallback image: the key is not tried as a file or frame name.
    if (!member) return nullptr;
    // Each document names its own images, so a language brings its own pictures.
    const std::string image = stringOf(*member);
    return fromSpriteSheet ? engine::Sprite::createWithFrameName(image) : engine::Sprite::create(image);
}

std::shared_ptr<engine::SpriteFrame> LocaleManager::getSpriteFrame(const std::string& key, bool fromSpriteSheet) const {
    // The sprite is created only to be asked for its frame, and is let go on return.
    const std::shared_ptr<engine::Sprite> sprite = getSprite(key, fromSpriteSheet);
    return sprite ? sprite->spriteFrame() : nullptr;
}

std::string LocaleManager::namedArrayElement(const std::string& key, int index) const {
    // The names are read with an empty fallback, never the member name.
    if (!document_ || !document_->isObject()) {
        engine::Log::write("LocaleManager: getString error, the document is not an object.");
        return std::string();
    }
    const rapidjson::Value* member = document_->find(key);
    if (!member) {
        engine::Log::print("LocaleManager: getString error, the document has no member [%s].", key.c_str());
        return std::string();
    }
    // The single index is passed as a path of length one, so a missing element or one that is not
    // a string is logged and gives "".
    return getStringFromArray(*member, &index, 1, std::string());
}

int LocaleManager::getRegion() const { return HostDevice::current().getRegion(); }

std::string LocaleManager::getRegionString() const {
    const int region = getRegion();
    // Clamps whatever number the host answers to the three names of the array: 0 and 1 keep their
    // place, while 7 or -1 become 2.
    const int index = region == 0 ? 0 : region == 1 ? 1 : 2;
    return namedArrayElement("TEXT_REGIONS", index);
}

std::string LocaleManager::getLanguageString() const {
    // The names are not ordered by the language numbers, hence the mapping: Japanese is 10 but
    // sits at 1, and Simplified Chinese is 2 but sits at 3. English and unknown saved numbers keep
    // 0.
    int index = 0;
    // Follows `language_`, not the chosen language, though the name itself is read from whichever
    // document is loaded now.
    switch (language_) {
        case Language::TraditionalChinese: index = 2; break;
        case Language::SimplifiedChinese: index = 3; break;
        case Language::Japanese: index = 1; break;
        case Language::English: break;
    }
    return namedArrayElement("TEXT_LANGUAGES", index);
}
