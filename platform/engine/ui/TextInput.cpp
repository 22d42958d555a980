/*
 * Holds the one focused text field and turns SDL text and key events into calls on it. TextField
 * sets the focus through setFocused, which also switches SDL's text input on or off when there is
 * a desktop window. Without a window the focus still changes, but SDL is left alone.
 */
#include "engine/ui/TextInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/View.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {
// Not an owner: the field clears it when it leaves the scene or is destroyed.
TextField* gFocused = nullptr;

bool desktopWindow() {
    const View* view = Director::instance().view();
    return view && view->isWindow();
}
}  // namespace

TextField* TextInput::focused() { return gFocused; }

void TextInput::setFocused(TextField* field) {
    gFocused = field;
    if (!desktopWindow()) return;
    if (!field) {
        SDL_StopTextInput();
        return;
    }
    // Put the input method's candidate window under the field.
    const View* view = Director::instance().view();
    const Size size = field->contentSize();
    const Vec2 a = view->designToFrame(field->convertToWorldSpace({0, 0}));
    const Vec2 b = view->designToFrame(field->convertToWorldSpace({size.width, size.height}));
    // The mapping may flip the y axis, so the corners are put in order: (100, 400) and (300, 360)
    // give x 100, y 360, width 200, height 40.
    SDL_Rect rect{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                  static_cast<int>(std::abs(b.x - a.x)), static_cast<int>(std::abs(b.y - a.y))};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

bool TextInput::handleEvent(const SDL_Event& event) {
    TextField* field = gFocused;
    if (!field) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            // Cleared first, or the finished word would appear both as committed text and as
            // composition.
            field->setComposition("");
            field->insertText(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            field->setComposition(event.edit.text);
            return true;
        case SDL_KEYDOWN:
            // While the input method composes, it owns these keys.
            if (!field->composition().empty()) return false;
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE: field->deleteBackward(); return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: field->pressReturn(); return true;
                case SDLK_ESCAPE: field->detachWithIME(); return true;
                // Ordinary characters arrive as SDL_TEXTINPUT, so their key presses are left
                // unhandled here.
                default: return false;
            }
        default:
            return false;
    }
}

}  // namespace engine
