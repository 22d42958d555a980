#pragma once
#include "GameEngine/HostAds.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/HostDialogs.h"
#include "GameEngine/HostNotifications.h"
#include "GameEngine/HostSharing.h"

/// The application hosting the game, by concern: device facts, dialogs, notifications, ads,
/// sharing. Game code asks for the one concern it needs (HostDialogs::current()); one host
/// object provides them all.
///
/// A plain Host is the neutral host, what the game meets when nothing answers (a library
/// loaded outside its host, unit tests): queries give their neutral values, requests do
/// nothing, and callbacks are kept and run by the fire...() members. The host's native code
/// installs the real one when the library is loaded; tests install hosts of their own
/// (subclasses overriding what they need). Main thread.
class Host : public HostDevice, public HostDialogs, public HostNotifications, public HostAds, public HostSharing {
public:
    /// The host in use: the one installed by setInstance(), else the platform's, else the
    /// neutral host.
    static Host& getInstance();
    /// Installs `host` (not owned) over the platform's; nullptr removes it. Tests only.
    static void setInstance(Host* host);
    /// The platform's host (not owned, alive for the process), installed by the host's
    /// native code when the library is loaded; nullptr leaves the neutral host.
    static void setPlatformHost(Host* host);
    /// Back to a fresh process: no installed host, and the platform's and the neutral host
    /// without any of the game's callbacks. Tests only.
    static void resetForTests();

    Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// Empties every callback slot.
    void clearCallbacks();
};
