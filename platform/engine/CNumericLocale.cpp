/*
 * Switches the calling thread's locale and restores the earlier one on destruction, so nested
 * instances must end in reverse order.
 */
#include "engine/CNumericLocale.h"

namespace engine {
namespace {
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}
}  // namespace

CNumericLocale::CNumericLocale() : previous_(cLocale() ? uselocale(cLocale()) : static_cast<locale_t>(0)) {}

CNumericLocale::~CNumericLocale() {
    // Zero when the switch was not made, so there is nothing to restore.
    if (previous_) uselocale(previous_);
}

}  // namespace engine
