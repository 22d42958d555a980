/*
 * Translates between SDL keycodes and engine keys, and decides which key presses reach the
 * director. routeKeyDown() translates the event first, because both of its filters work on the
 * engine key.
 */
#include "engine/ui/KeyRouter.h"

#include <SDL.h>

#include "engine/Director.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace {
// Other is included because keyFor() maps letters and the remaining unlisted keys to it.
bool types(Key key) { return key == Key::Num1 || key == Key::Num2 || key == Key::Num3 || key == Key::Other; }
bool leavesOrConfirms(Key key) { return key == Key::Escape || key == Key::Back || key == Key::Enter; }
}  // namespace

Key KeyRouter::keyFor(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_1:
        case SDLK_KP_1: return Key::Num1;
        case SDLK_2:
        case SDLK_KP_2: return Key::Num2;
        case SDLK_3:
        case SDLK_KP_3: return Key::Num3;
        default: return Key::Other;
    }
}

int KeyRouter::sdlKeycodeFor(Key key) {
    switch (key) {
        case Key::Escape: return SDLK_ESCAPE;
        case Key::Back: return SDLK_AC_BACK;
        case Key::Left: return SDLK_LEFT;
        case Key::Right: return SDLK_RIGHT;
        case Key::Up: return SDLK_UP;
        case Key::Down: return SDLK_DOWN;
        case Key::Enter: return SDLK_RETURN;
        case Key::Num1: return SDLK_1;
        case Key::Num2: return SDLK_2;
        case Key::Num3: return SDLK_3;
        case Key::Other: break;
    }
    // keyFor() has no case for x, so this keycode translates back to Key::Other.
    return SDLK_x;
}

bool KeyRouter::routeKeyDown(const SDL_KeyboardEvent& event) {
    const Key key = keyFor(event.keysym.sym);
    // Holding one of these keys acts once, while repeats of the arrows and other keys go on.
    if (event.repeat && leavesOrConfirms(key)) return false;
    // While a field has focus, digits do not also act as shortcuts; arrows, Escape, Back and Enter
    // still pass.
    if (TextInput::focused() && types(key)) return false;
    return Director::instance().keyPressed(key);
}

}  // namespace engine
