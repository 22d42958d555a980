#pragma once
#include <locale.h>

namespace engine {

/// While an instance lives, the calling thread formats and parses numbers in the C locale's
/// form (a point before the decimals), whatever locale the process runs in. A host may
/// switch LC_NUMERIC to the player's (a JVM adopts it when it starts), where the separator
/// can be a comma; texts that are saved or read from assets must not change with it.
/// Any thread; scoped to the thread that made it.
class CNumericLocale {
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t previous_;
};

}  // namespace engine
