#pragma once
#include <string>

#include "engine/Geometry.h"

union SDL_Event;

namespace engine {

class TextField;

/// Routes keyboard and input-method text to the focused text field. The desktop event loop
/// passes every SDL event to handleEvent(); committed text (SDL_TEXTINPUT, which is how an
/// input method delivers a finished Japanese or Chinese word), the text being composed
/// (SDL_TEXTEDITING), backspace, return and escape reach the field. Main thread only.
class TextInput {
public:
    /// Handles `event` when it is text input for the focused field; returns whether it was.
    static bool handleEvent(const SDL_Event& event);

    /// The field with the focus, or nullptr.
    static TextField* focused();

    /// Gives the focus to `field` (nullptr: to nobody) and starts or stops the desktop's
    /// text input (and its input method) to match. Used by TextField.
    static void setFocused(TextField* field);

    /// Tells the desktop again where the focused field is shown, so the input method's
    /// candidates stay under it; the event loop calls it when the window was resized.
    static void placeCandidates();
    /// The field's box in units of a window `windowSize` units large: the rectangle the
    /// input method places its candidates by (see View::designToWindow). The field's box
    /// itself when there is no view.
    static Rect candidateBox(const TextField& field, Size windowSize);
};

}  // namespace engine
