/*
 * Maps a language to one of three sheet paths and brings the shared frame cache in line with it.
 * sheetFor() makes the choice for load() and useLanguage(); isHeaderSheet() picks these sheets out
 * of a longer list.
 */
#include "Screens/MailHeaderSheet.h"

#include "engine/SpriteFrameCache.h"

namespace {
// sheetFor() picks by position, so the order must stay Japanese, Simplified Chinese, Traditional
// Chinese.
constexpr const char* kSheets[] = {"plist/mail_header_jp.plist", "plist/mail_header_sh.plist",
                                   "plist/mail_header_zh.plist"};
}

std::string MailHeaderSheet::sheetFor(Language language) {
    switch (language) {
        case Language::SimplifiedChinese: return kSheets[1];
        case Language::TraditionalChinese: return kSheets[2];
        case Language::Japanese:
        case Language::English: break;
    }
    return kSheets[0];
}

bool MailHeaderSheet::isHeaderSheet(const std::string& sheet) {
    for (const char* known : kSheets)
        if (sheet == known) return true;
    return false;
}

void MailHeaderSheet::load(Language language) {
    engine::SpriteFrameCache::shared().addSpriteFramesFromFile(sheetFor(language));
}

void MailHeaderSheet::useLanguage(Language language) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    const std::string wanted = sheetFor(language);
    // The others are removed first, so the cache does not hold the old and the new language's
    // sheets together.
    for (const char* sheet : kSheets)
        if (sheet != wanted) cache.removeSheet(sheet);
    cache.addSpriteFramesFromFile(wanted);
}
