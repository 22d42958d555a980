/*
 * Hands out the installed kit, or else a function-local desktop kit, built on the first shared()
 * call and kept.
 */
#include "GameEngine/ServicesKit.h"

#include "GameEngine/DesktopServicesKit.h"

namespace {
ServicesKit*& installed() {
    static ServicesKit* kit = nullptr;
    return kit;
}
}  // namespace

ServicesKit& ServicesKit::shared() {
    static DesktopServicesKit desktop;
    ServicesKit* kit = installed();
    return kit ? *kit : desktop;
}

void ServicesKit::setShared(ServicesKit* kit) { installed() = kit; }
