#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A one-line text entry of a fixed box (its content size). Shows the typed text, or the
/// placeholder in its own colour and size while empty. A tap inside focuses it (it then
/// takes keyboard and input-method text, see TextInput); a tap elsewhere or the return key
/// ends the input. At most maxLength() characters (code points) are kept; what would go
/// past the limit is refused.
///
/// The input path works without a window: insertText() takes committed UTF-8 text,
/// setComposition() the input method's text still being composed, deleteBackward() the
/// backspace key, pressReturn() the return key. Main thread only.
class TextField : public Widget {
public:
    enum class Event { Attached, Detached, Inserted, Deleted, Returned };
    using EventListener = std::function<void(TextField* sender, Event event)>;

    /// A field showing `placeholder` in font `fontFile` at `fontSize` points.
    static std::shared_ptr<TextField> create(const std::string& placeholder, const std::string& fontFile,
                                             float fontSize);

    TextField();
    ~TextField() override;
    bool init() override;

    /// The box the line is shown in; text past its right edge is clipped.
    void setContentSize(Size size) override;

    /// Points kept clear at each end of the box before the text, the placeholder and the
    /// caret (0 by default). Main thread only.
    void setTextInset(float inset);
    float textInset() const { return textInset_; }

    void setPlaceholder(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholderColor(Color3 color);
    void setPlaceholderFontSize(float size);

    void setFontFile(const std::string& fontFile);
    void setFontSize(float size);
    void setTextColor(Color3 color);

    /// Characters kept at most; 0 means no limit. Text already longer is cut.
    void setMaxLength(int characters);
    int maxLength() const { return maxLength_; }

    /// The label of the on-screen keyboard's return key ("done"); the desktop shows none.
    void setReturnKeyLabel(const std::string& label) { returnKeyLabel_ = label; }
    const std::string& returnKeyLabel() const { return returnKeyLabel_; }

    /// Replaces the text (cut to the limit; line breaks dropped).
    void setText(const std::string& text);
    /// The committed text, UTF-8.
    const std::string& text() const { return text_; }
    /// Characters of the committed text.
    int length() const;

    /// Appends committed text; a line break acts as the return key. Returns how many
    /// characters were taken (fewer than offered when the limit was reached).
    int insertText(const std::string& utf8);
    /// Shows `utf8` as text being composed after the committed text (not counted, not part
    /// of text()); empty ends the composition.
    void setComposition(const std::string& utf8);
    const std::string& composition() const { return composition_; }
    /// Removes the last character.
    void deleteBackward();
    /// The return key: reports Returned and ends the input.
    void pressReturn();

    /// Takes the keyboard focus (the field that had it loses it).
    void attachWithIME();
    /// Gives the focus up.
    void detachWithIME();
    bool isAttached() const;

    /// The label the field draws its line with (tests read what it shows).
    const Label* displayLabel() const { return label_.get(); }

    /// Replaces the event listener (empty to remove it).
    void setEventListener(EventListener listener) { onEvent_ = std::move(listener); }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;
    void willExit() override;

protected:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void refresh();
    void fire(Event event);

    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> measure_;  // the committed text alone, to find where the composition starts
    std::string text_;
    std::string composition_;
    std::string placeholder_;
    std::string fontFile_;
    float fontSize_ = 24.0f;
    float placeholderFontSize_ = 24.0f;
    float textInset_ = 0.0f;
    Color3 textColor_ = Color3::white();
    Color3 placeholderColor_{128, 128, 128};
    int maxLength_ = 0;
    std::string returnKeyLabel_ = "done";
    EventListener onEvent_;
    float blink_ = 0.0f;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace engine
