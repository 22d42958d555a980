/*
 * Creates a text field narrower than its drawn background and widens its touch handling to match
 * that background. inset_ links the two: create() takes it off the content size on both sides, and
 * tapArea() adds it back.
 */
#include "Opening/NameEntry.h"

#include "engine/NineSliceSprite.h"

namespace {
constexpr const char* kBackground = "start/frame_top_name.png";
}

std::shared_ptr<NameEntry> NameEntry::create(const std::string& placeholder, const std::string& fontFile,
                                             float fontSize, engine::Size size, float inset) {
    auto entry = engine::makeNode<NameEntry>();
    if (!entry) return nullptr;
    entry->inset_ = inset;
    entry->setFontFile(fontFile);
    entry->setFontSize(fontSize);
    entry->setPlaceholder(placeholder);
    entry->setContentSize(engine::Size(size.width - 2.0f * inset, size.height));
    auto background = engine::NineSliceSprite::create(kBackground);
    background->setContentSize(size);
    // Centred on the narrowed box, so the background overhangs equally on both sides. A 456-point
    // entry with inset 16 has a 424-point box and a background from -16 to 440.
    background->setPosition(entry->contentSize().width * 0.5f, size.height * 0.5f);
    entry->addChild(background, -1);
    return entry;
}

engine::Rect NameEntry::tapArea() const {
    const engine::Size box = contentSize();
    return engine::Rect(-inset_, 0.0f, box.width + 2.0f * inset_, box.height);
}

bool NameEntry::inTapArea(engine::Vec2 world) const {
    return isEnabled() && isVisible() && tapArea().contains(convertToNodeSpace(world));
}

// The field's own handlers test its text box; these test the whole entry instead.
bool NameEntry::onTouchBegan(const engine::Touch& touch) {
    const bool inside = inTapArea(touch.location);
    // A touch elsewhere closes the keyboard and is not claimed by the entry.
    if (!inside) detachWithIME();
    return inside;
}

void NameEntry::onTouchEnded(const engine::Touch& touch) {
    // Focus comes on release, and only if the finger is still over the entry.
    if (inTapArea(touch.location)) attachWithIME();
}
