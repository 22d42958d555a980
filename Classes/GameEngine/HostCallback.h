#pragma once

/// A function the host runs back when an event it was asked about arrives (a dialog's
/// answer, an ad's progress). Plain function pointers: the host's natives reach them from
/// outside any object, on the engine's main thread.
using HostCallback = void (*)();

/// Runs `callback` when one is registered.
inline void fireHostCallback(HostCallback callback) {
    if (callback) callback();
}

/// What a host's callback registration reports when there is no host to register with
/// (a registration that took reports 0).
constexpr int kNoHostRegistration = -1;
