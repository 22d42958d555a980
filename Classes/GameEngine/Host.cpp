/*
 * Picks the host afresh on each call from two unowned pointers and a lazily built fallback, so
 * every current() follows an install or removal at once.
 */
#include "GameEngine/Host.h"

namespace {

Host* g_installed = nullptr;
Host* g_platform = nullptr;

Host& neutralHost() {
    // Never deleted, so references to it stay valid even during static destruction at exit.
    static Host* neutral = new Host();
    return *neutral;
}

}  // namespace

Host& Host::getInstance() {
    if (g_installed) return *g_installed;
    if (g_platform) return *g_platform;
    return neutralHost();
}

void Host::setInstance(Host* host) { g_installed = host; }

void Host::setPlatformHost(Host* host) { g_platform = host; }

void Host::resetForTests() {
    // The removed host is neither deleted nor cleared; g_platform stays set, so getInstance()
    // falls back to it.
    g_installed = nullptr;
    neutralHost().clearCallbacks();
    if (g_platform) g_platform->clearCallbacks();
}

void Host::clearCallbacks() {
    clearDeviceCallbacks();
    clearDialogCallbacks();
    clearAdsCallbacks();
}

HostDevice& HostDevice::current() { return Host::getInstance(); }
HostDialogs& HostDialogs::current() { return Host::getInstance(); }
HostNotifications& HostNotifications::current() { return Host::getInstance(); }
HostAds& HostAds::current() { return Host::getInstance(); }
HostSharing& HostSharing::current() { return Host::getInstance(); }
