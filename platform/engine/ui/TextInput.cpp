/*
 * Keeps one process-wide pointer to the focused field and turns SDL text and key events into calls
 * on it. Changing the focus also starts or stops SDL's text input, but only when the current view
 * is a window. Without one only the pointer changes, and events handed in directly still reach the
 * field.
 */
#include "engine/ui/TextInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/View.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {
// Not owned, and dereferenced on later events and resizes, so it must be cleared before the field
// is destroyed.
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
    // Reads the pointer assigned above; the rectangle is set first so that text input starts with
    // its candidates already at this field.
    placeCandidates();
    SDL_StartTextInput();
}

void TextInput::placeCandidates() {
    if (!gFocused || !desktopWindow()) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(Director::instance().view()->window(), &width, &height);
    const Rect box = candidateBox(*gFocused, Size(static_cast<float>(width), static_cast<float>(height)));
    SDL_Rect rect{static_cast<int>(box.origin.x), static_cast<int>(box.origin.y), static_cast<int>(box.size.width),
                  static_cast<int>(box.size.height)};
    SDL_SetTextInputRect(&rect);
}

Rect TextInput::candidateBox(const TextField& field, Size windowSize) {
    const Size size = field.contentSize();
    const Vec2 a = field.convertToWorldSpace({0, 0});
    const Vec2 b = field.convertToWorldSpace({size.width, size.height});
    // Conversion may swap the corners, so both are sorted: (10, 50) and (110, 20) give origin (10,
    // 20) and size 100 x 30.
    const Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    const View* view = Director::instance().view();
    return view ? view->designToWindow(box, windowSize) : box;
}

bool TextInput::handleEvent(const SDL_Event& event) {
    TextField* field = gFocused;
    if (!field) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            // The composed text is dropped first, or the finished word would stand beside its own
            // draft.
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
                default: return false;
            }
        default:
            return false;
    }
}

}  // namespace engine
