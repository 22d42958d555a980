#pragma once
#include "engine/Key.h"

struct SDL_KeyboardEvent;

namespace engine {

/// Turns desktop key presses into the director's key input. The focused text field sees
/// every key event first (TextInput::handleEvent); a key it did not take comes here. While a
/// field has the focus, keys that type (digits and the rest) stay with it and reach no key
/// handler; navigation keys go on. Auto-repeat of Escape, Back and Enter is dropped, so a
/// held key leaves one screen, not several. Main thread only.
class KeyRouter {
public:
    /// The game key for an SDL key code.
    static Key keyFor(int sdlKeycode);
    /// An SDL key code that stands for `key` (the inverse of keyFor; tests synthesise
    /// presses with it).
    static int sdlKeycodeFor(Key key);
    /// Routes an SDL_KEYDOWN the text field did not take; returns whether a node consumed it.
    static bool routeKeyDown(const SDL_KeyboardEvent& event);
};

}  // namespace engine
