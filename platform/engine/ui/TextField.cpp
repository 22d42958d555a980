/*
 * Edits a single line of text that grows and shrinks at its end. text_ holds the committed UTF-8
 * and composition_ the part an input method is still working on; refresh() turns both, or the
 * placeholder, into the visible label and must follow a change to either. Focus is not stored here
 * but in TextInput, with one field at a time, and attachWithIME() and detachWithIME() move it.
 * draw() adds the composition underline and the caret, which update() blinks.
 */
#include "engine/ui/TextField.h"

#include <cmath>

#include "engine/Renderer.h"
#include "engine/StringUtils.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace {
// Seconds for a full blink; the caret shows during the first half.
constexpr float kBlinkPeriod = 1.0f;
constexpr float kCaretWidth = 2.0f;

// Length limits and deletion work on code points, so a multi-byte character is never cut in the
// middle.
std::u32string decode(const std::string& utf8) {
    std::u32string out;
    utf8ToUtf32(utf8, out);
    return out;
}

std::string encode(const std::u32string& chars) {
    std::string out;
    utf32ToUtf8(chars, out);
    return out;
}
}  // namespace

std::shared_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& fontFile,
                                             float fontSize) {
    auto field = makeNode<TextField>();
    if (!field) return nullptr;
    field->fontFile_ = fontFile;
    field->fontSize_ = fontSize;
    // The placeholder starts at the text's size; a later setFontSize() leaves it as it is.
    field->placeholderFontSize_ = fontSize;
    field->placeholder_ = placeholder;
    field->refresh();
    return field;
}

TextField::TextField() { setAnchor({0.5f, 0.5f}); }

TextField::~TextField() {
    // Clears the focus without an event: fire() relies on shared_from_this(), which cannot be used
    // once the last owner is gone.
    if (TextInput::focused() == this) TextInput::setFocused(nullptr);
}

bool TextField::init() {
    label_ = Label::create(LabelParams{});
    label_->setAnchor({0.0f, 0.5f});
    Node::addChild(label_, 0);
    // Never added to the tree; it only measures the committed text, so that draw() knows where the
    // composition begins.
    measure_ = Label::create(LabelParams{});
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    refresh();
    return true;
}

void TextField::setContentSize(Size size) {
    Widget::setContentSize(size);
    refresh();
}

void TextField::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextField::setPlaceholderColor(Color3 color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setPlaceholderFontSize(float size) {
    placeholderFontSize_ = size;
    refresh();
}

void TextField::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    refresh();
}

void TextField::setFontSize(float size) {
    fontSize_ = size;
    refresh();
}

void TextField::setTextColor(Color3 color) {
    textColor_ = color;
    refresh();
}

void TextField::setMaxLength(int characters) {
    // 0 means no limit, and negative values become 0.
    maxLength_ = characters < 0 ? 0 : characters;
    // Applies the new limit to the present text. Passing text_ itself works because setText()
    // decodes its argument before assigning the member.
    setText(text_);
}

int TextField::length() const { return static_cast<int>(utf8Length(text_)); }

void TextField::setText(const std::string& text) {
    std::u32string chars;
    // Line breaks are skipped and the rest is kept, unlike in insertText(): with a limit of 5,
    // "ab\ncdef" becomes "abcde". No event is sent.
    for (char32_t c : decode(text))
        if (c != U'\n' && c != U'\r') chars.push_back(c);
    if (maxLength_ > 0 && chars.size() > static_cast<size_t>(maxLength_)) chars.resize(static_cast<size_t>(maxLength_));
    text_ = encode(chars);
    refresh();
}

int TextField::insertText(const std::string& utf8) {
    std::u32string chars = decode(text_);
    int taken = 0;
    bool returned = false;
    for (char32_t c : decode(utf8)) {
        // A line break acts as Return and drops whatever follows it. It is tested before the
        // limit, so Return still works in a full field.
        if (c == U'\n' || c == U'\r') {
            returned = true;
            break;
        }
        // Stops reading altogether: with a limit of 4, adding "de\n" to "abc" takes "d" and never
        // reaches the line break, so Return is not pressed.
        if (maxLength_ > 0 && chars.size() >= static_cast<size_t>(maxLength_)) break;
        chars.push_back(c);
        ++taken;
    }
    if (taken > 0) {
        text_ = encode(chars);
        refresh();
        // Sent before pressReturn(), so a listener hears Inserted, then Returned, then Detached.
        fire(Event::Inserted);
    }
    if (returned) pressReturn();
    return taken;
}

void TextField::setComposition(const std::string& utf8) {
    // Display only: the composition counts neither in length() nor against the limit, and no event
    // is sent.
    composition_ = utf8;
    refresh();
}

void TextField::deleteBackward() {
    std::u32string chars = decode(text_);
    if (chars.empty()) return;
    // Removes one code point, so a character built from several loses just its last part.
    chars.pop_back();
    text_ = encode(chars);
    refresh();
    fire(Event::Deleted);
}

void TextField::pressReturn() {
    fire(Event::Returned);
    detachWithIME();
}

void TextField::attachWithIME() {
    if (isAttached()) return;
    // The other field lets go first: its detachWithIME() sets the focus to null, which would undo
    // ours if it ran later.
    if (TextField* other = TextInput::focused()) other->detachWithIME();
    TextInput::setFocused(this);
    // Restarts the blink, so the caret is visible straight away.
    blink_ = 0.0f;
    markChanged();
    fire(Event::Attached);
}

void TextField::detachWithIME() {
    if (!isAttached()) return;
    // An unfinished composition is discarded, not committed.
    composition_.clear();
    // The focus is given up before the event, so a Detached listener can focus another field
    // without having that undone here.
    TextInput::setFocused(nullptr);
    markChanged();
    refresh();
    fire(Event::Detached);
}

bool TextField::isAttached() const { return TextInput::focused() == this; }

void TextField::fire(Event event) {
    if (!onEvent_) return;
    auto keepAlive = shared_from_this();
    EventListener listener = onEvent_;
    listener(this, event);
}

void TextField::setTextInset(float inset) {
    textInset_ = inset < 0.0f ? 0.0f : inset;
    refresh();
}

void TextField::refresh() {
    // Setters may run before init() has made the label.
    if (!label_) return;
    const bool empty = text_.empty() && composition_.empty();
    label_->setFontFile(fontFile_);
    label_->setFontSize(empty ? placeholderFontSize_ : fontSize_);
    label_->setColor(empty ? placeholderColor_ : textColor_);
    label_->setString(empty ? placeholder_ : text_ + composition_);
    const Size size = contentSize();
    // Keep the end of a long line (where typing happens) in view.
    const float overflow = label_->contentSize().width - (size.width - 2.0f * textInset_);
    // In a field 200 wide with inset 10, a label of 250 overflows the 180 available by 70 and is
    // placed at -60, so its end lies at 190, the right inset. A long placeholder is not shifted
    // and shows its beginning.
    label_->setPosition((overflow > 0.0f && !empty ? -overflow : 0.0f) + textInset_, size.height * 0.5f);
    // draw() reads measure_ only during a composition, so it is kept up to date only then.
    if (!composition_.empty()) {
        measure_->setFontFile(fontFile_);
        measure_->setFontSize(fontSize_);
        measure_->setString(text_);
    }
}

void TextField::update(float dt) {
    const bool caretShown = blink_ < kBlinkPeriod * 0.5f;
    blink_ = std::fmod(blink_ + dt, kBlinkPeriod);
    // The caret blinks only in a focused field; only its turning on or off changes the picture.
    if (isAttached() && caretShown != (blink_ < kBlinkPeriod * 0.5f)) markChanged();
}

void TextField::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    Widget::draw(renderer, transform, opacity);
    if (!isAttached()) return;
    const Size box = contentSize();
    if (!composition_.empty()) {
        // Text still being composed is underlined, as input methods show it.
        const float start = label_->position().x + (text_.empty() ? 0.0f : measure_->contentSize().width);
        const float end = label_->position().x + label_->contentSize().width;
        // The line lies 3 points below the font-size box: in a field 40 high with size 24, at y =
        // 5. It is drawn before the blink test, so it does not flash with the caret.
        renderer.fillRect(Rect(start, (box.height - fontSize_) * 0.5f - 3.0f, end - start, 1.5f), transform,
                          Color4(textColor_, opacity));
    }
    if (blink_ >= kBlinkPeriod * 0.5f) return;
    // The caret after the committed text and the composition.
    const bool empty = text_.empty() && composition_.empty();
    // In an empty field the caret stands at the start, not behind the placeholder.
    const float x = empty ? textInset_ : label_->position().x + label_->contentSize().width;
    const float h = fontSize_;
    renderer.fillRect(Rect(x + 1.0f, (box.height - h) * 0.5f, kCaretWidth, h), transform,
                      Color4(textColor_, opacity));
}

// Goes through detachWithIME(), so the listener hears Detached, which the destructor does not
// send.
void TextField::willExit() { detachWithIME(); }

bool TextField::onTouchBegan(const Touch& touch) {
    const bool inside = isEnabled() && hitTest(touch.location);
    // A touch elsewhere ends the editing; returning false leaves that touch unclaimed.
    if (!inside) detachWithIME();
    return inside;
}

void TextField::onTouchEnded(const Touch& touch) {
    // Focus comes on lifting the finger, and only if it is still over the field.
    if (isEnabled() && hitTest(touch.location)) attachWithIME();
}

}  // namespace engine
