#pragma once

namespace vntest {

/// Drops every game singleton (controller, roster, language, saved data, ads, notifications,
/// audio switches, device registration, time, overlay and dialog managers, the dialog
/// subject) so the next use builds each afresh from the store. The store, the director and
/// the installed host stay: this is what a restart of the game over the same files drops.
void resetGameSingletons();

/// Returns everything the engine and the game keep for the whole process to its state at
/// process start: the director and its scene, the game singletons and the controller's screen
/// metrics, the back key's leave action, the host bridge and the services kit, the font,
/// texture and sprite-frame caches, sounds, the URL handler, the main-thread queue, the search
/// paths, the shared store (closed), the clock (system time at the system rate), the log sink
/// and the log's copy to standard error. The one list of such state:
/// EngineTest runs it before and after every test (and seeds the random generator).
void resetProcessState();

}  // namespace vntest
