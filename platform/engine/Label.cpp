/*
 * Lays UTF-8 text out into lines with a TrueType font and draws it as one picture per line or as
 * one sprite per character. Changes to the text, font, box or spacing go through relayout(), which
 * measures at once, sets the content size and discards what was drawn. draw() makes line pictures
 * when they are needed and then trims the process-wide total to a byte budget, using a shared set
 * of labels that hold pictures. Calling letter() moves the label over to child sprites, and draw()
 * then does nothing until the next relayout() removes them.
 */
#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/FontCache.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/StringUtils.h"

namespace engine {
namespace {
// Rounds to the nearest whole pixel and never goes below 1: 23.5 gives 24, 0.3 gives 1. Layout and
// drawing both size the font through here, so measured widths match the pictures.
int pixelSizeOf(float size) { return std::max(1, static_cast<int>(std::lround(size))); }
uint64_t gPicturesMade = 0;
constexpr uint64_t kIdleFramesBeforeDrop = 60;
size_t gPictureBudget = 48u * 1024u * 1024u;
size_t gPictureBytes = 0;
// Labels holding pictures, so the budget can find the ones drawn longest ago.
std::unordered_set<Label*>& labelsWithPictures() {
    // The set holds raw pointers, so a label must leave it before it dies; the destructor does
    // that through dropPictures().
    static std::unordered_set<Label*> labels;
    return labels;
}
}  // namespace

void Label::setPictureBudget(size_t bytes) { gPictureBudget = bytes; }
size_t Label::pictureBudget() { return gPictureBudget; }
size_t Label::pictureBytes() { return gPictureBytes; }

Label::~Label() { dropPictures(); }

void Label::dropPictures() {
    lineTextures_.clear();
    texturesReady_ = false;
    // Clamping keeps the unsigned total from wrapping below zero. This label's own count is reset
    // next, so calling this twice subtracts nothing the second time.
    gPictureBytes -= std::min(gPictureBytes, pictureBytes_);
    pictureBytes_ = 0;
    labelsWithPictures().erase(this);
}

// Frees pictures of idle labels until the total fits. The total may stay above the budget, because
// labels drawn within the last sixty frames, and the one being drawn, keep theirs. A label last
// drawn in frame 100 first qualifies in frame 161.
void Label::keepWithinBudget(const Label* drawing, uint64_t frame) {
    if (gPictureBytes <= gPictureBudget) return;
    // Candidates are collected first because dropPictures() erases from the set, which would
    // invalidate the iterator of a loop running over it.
    std::vector<Label*> idle;
    for (Label* label : labelsWithPictures())
        if (label != drawing && label->lastDrawnFrame_ + kIdleFramesBeforeDrop < frame) idle.push_back(label);
    std::sort(idle.begin(), idle.end(), [](const Label* a, const Label* b) { return a->lastDrawnFrame_ < b->lastDrawnFrame_; });
    for (Label* label : idle) {
        if (gPictureBytes <= gPictureBudget) break;
        label->dropPictures();
    }
}

uint64_t Label::picturesMade() { return gPicturesMade; }

Label::Label() { setAnchor(Vec2(0.5f, 0.5f)); }

std::shared_ptr<Label> Label::create(const LabelParams& params) {
    // Fields are written directly rather than through the setters, so the text is laid out once at
    // the end instead of once per property.
    auto label = makeNode<Label>();
    label->text_ = params.text;
    label->fontFile_ = params.fontFile;
    label->fontSize_ = params.fontSize > 0.0f ? params.fontSize : 1.0f;
    label->box_ = params.box;
    label->hAlign_ = params.hAlign;
    label->vAlign_ = params.vAlign;
    label->lineSpacing_ = params.lineSpacing;
    label->Node::setColor(params.color);
    label->relayout();
    return label;
}

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                            Size box, TextHAlign hAlign, TextVAlign vAlign) {
    LabelParams params;
    params.text = text;
    params.fontFile = fontFile;
    params.fontSize = fontSize;
    params.box = box;
    params.hAlign = hAlign;
    params.vAlign = vAlign;
    return create(params);
}

void Label::setString(const std::string& text) {
    // Setting the same text again keeps the pictures and any letter nodes; the font, box and
    // alignment setters have no such check and lay out again each time.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    relayout();
}

void Label::setFontSize(float size) {
    fontSize_ = size > 0.0f ? size : 1.0f;
    relayout();
}

void Label::setDimensions(Size box) {
    box_ = box;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlign align) {
    hAlign_ = align;
    relayout();
}

void Label::setVerticalAlignment(TextVAlign align) {
    vAlign_ = align;
    relayout();
}

void Label::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    relayout();
}

void Label::setLineHeight(float height) {
    lineHeightOverride_ = height > 0.0f ? height : 0.0f;
    relayout();
}

void Label::setMaxLines(int lines) {
    // Negative limits become 0, meaning no limit, before the comparison, so -1 on an unlimited
    // label changes nothing.
    lines = std::max(0, lines);
    if (lines == maxLines_) return;
    maxLines_ = lines;
    relayout();
}

void Label::setColor(Color3 color) {
    if (color == this->color()) return;
    Node::setColor(color);
    // Lines are drawn in the text colour itself: a tinted copy costs the software renderer
    // far more than drawing the text again.
    dropPictures();
    markChanged();
    // Letter sprites hold white glyphs, so tinting them is enough; slots without a node are null.
    for (auto& l : letters_)
        if (l) l->setColor(color);
}

std::string Label::lineText(int index) const {
    if (index < 0 || index >= lineCount()) return {};
    std::string out;
    utf32ToUtf8(layout_.lines[static_cast<size_t>(index)].text, out);
    return out;
}

// Rebuilds everything derived from the text and settings. Without a font the layout is empty, so
// lineCount() is 0 and the line height falls back to the font size.
void Label::relayout() {
    chars_.clear();
    utf8ToUtf32(text_, chars_);
    TTF_Font* font = FontCache::shared().font(fontFile_, pixelSizeOf(fontSize_));
    fontPath_ = FontCache::shared().resolve(fontFile_);
    if (font) {
        lineHeight_ = lineHeightOverride_ > 0.0f ? lineHeightOverride_ : static_cast<float>(TTF_FontLineSkip(font));
        const TextLayout::AdvanceFn advance = [font](char32_t c) { return FontCache::shared().advance(font, c); };
        layout_ = TextLayout::layout(chars_, box_.width, advance);
        // Must come before the content size is set below, since cutting changes both the line
        // count and the widest line.
        cutToMaxLines(advance);
    } else {
        lineHeight_ = fontSize_;
        layout_ = TextLayout::Result{};
    }
    const int n = lineCount();
    // Spacing goes between lines only: three lines of 20 with spacing 4 make 68. Without the
    // check, no lines would give minus one spacing.
    const float textHeight = n > 0 ? n * lineHeight_ + (n - 1) * lineSpacing_ : 0.0f;
    // The call names Node because Label::setContentSize() sets the box and would come back into
    // relayout() without end.
    Node::setContentSize(Size(box_.width > 0 ? box_.width : layout_.widest, box_.height > 0 ? box_.height : textHeight));
    dropPictures();
    invalidateBounds();
    markChanged();
    // Letter nodes belong to the old layout, so they go and the label draws whole lines again
    // until letter() is next called. Pointers obtained from letter() should not be kept across a
    // relayout.
    if (lettersMade_) {
        for (auto& l : letters_)
            if (l) removeChild(l.get(), true);
        letters_.clear();
        lettersMade_ = false;
    }
}

// Uses the same size clamp, pixel rounding and advances as relayout(), so the count agrees with a
// label that has no line limit. Returns 0 when the font cannot be had.
int Label::measureLines(const std::string& text, const std::string& fontFile, float fontSize, float width) {
    TTF_Font* font = FontCache::shared().font(fontFile, pixelSizeOf(fontSize > 0.0f ? fontSize : 1.0f));
    if (!font) return 0;
    std::u32string chars;
    utf8ToUtf32(text, chars);
    const TextLayout::AdvanceFn advance = [font](char32_t c) { return FontCache::shared().advance(font, c); };
    return static_cast<int>(TextLayout::layout(chars, width, advance).lines.size());
}

void Label::cutToMaxLines(const TextLayout::AdvanceFn& advance) {
    truncated_ = false;
    if (maxLines_ <= 0 || lineCount() <= maxLines_) return;
    truncated_ = true;
    const int last = maxLines_ - 1;
    layout_.lines.resize(static_cast<size_t>(maxLines_));
    TextLayout::Line& line = layout_.lines.back();
    static const char32_t kEllipsis = U'\u2026';
    const float ellipsis = advance(kEllipsis);
    // Drop characters from the end of the last line until the ellipsis fits after them;
    // spaces before the ellipsis go as well.
    const float room = box_.width > 0.0f ? box_.width : line.width + ellipsis;
    while (!line.text.empty() && (line.width + ellipsis > room || line.text.back() == U' ')) {
        line.width -= advance(line.text.back());
        line.text.pop_back();
    }
    line.width = std::max(0.0f, line.width);
    const float keptWidth = line.width;
    line.text.push_back(kEllipsis);
    line.width += ellipsis;
    // Characters cut away have no place any more (letter() returns nullptr for them).
    for (auto& place : layout_.places) {
        // Compares each character's right edge with the width kept before the ellipsis was added;
        // the 0.01 absorbs rounding from the repeated subtraction.
        if (place.line > last || (place.line == last && place.x + place.advance > keptWidth + 0.01f)) place.line = -1;
    }
    layout_.widest = 0.0f;
    for (const auto& l : layout_.lines) layout_.widest = std::max(layout_.widest, l.width);
}

// The y axis points up, so lines step down from the top of the text block. In a box 100 high, two
// centred lines of 20 with spacing 4 fill 44: top is 72, and the lines start at y 52 and 28. The
// caller must pass an existing line.
Vec2 Label::lineOrigin(int line) const {
    const Size size = contentSize();
    const int n = lineCount();
    const float textHeight = n * lineHeight_ + (n - 1) * lineSpacing_;
    float top = size.height;
    if (vAlign_ == TextVAlign::Center) top = size.height - (size.height - textHeight) * 0.5f;
    else if (vAlign_ == TextVAlign::Bottom) top = textHeight;
    const float width = layout_.lines[static_cast<size_t>(line)].width;
    float x = 0.0f;
    if (hAlign_ == TextHAlign::Center) x = (size.width - width) * 0.5f;
    else if (hAlign_ == TextHAlign::Right) x = size.width - width;
    return Vec2(std::floor(x), top - (line + 1) * lineHeight_ - line * lineSpacing_);
}

Rect Label::drawnBounds() const {
    const Rect box(Vec2(), contentSize());
    if (layout_.lines.empty()) return box;
    float left = box.minX(), right = box.maxX();
    for (int i = 0; i < lineCount(); ++i) {
        const Vec2 origin = lineOrigin(i);
        left = std::min(left, origin.x);
        right = std::max(right, origin.x + layout_.lines[static_cast<size_t>(i)].width);
    }
    // A line's picture is as tall as the font (under one and a half times its size), centred
    // on the line: with a line height set tighter it runs over above and below.
    const float over = std::max(0.0f, (fontSize_ * 1.5f - lineHeight_) * 0.5f);
    const float top = std::max(box.maxY(), lineOrigin(0).y + lineHeight_ + over);
    const float bottom = std::min(box.minY(), lineOrigin(lineCount() - 1).y - over);
    // The outline is the lines drawn again up to its width away on every side.
    const float o = std::max(0.0f, outlineWidth_);
    return Rect(left - o, bottom - o, right - left + 2 * o, top - bottom + 2 * o);
}

void Label::renderLines() {
    // Set before any drawing, so a missing font or failed line is not tried again on each frame,
    // only after dropPictures().
    texturesReady_ = true;
    labelsWithPictures().insert(this);
    lineTextures_.assign(layout_.lines.size(), nullptr);
    TTF_Font* font = FontCache::shared().font(fontFile_, pixelSizeOf(fontSize_));
    if (!font) return;
    const Color3 c = color();
    const SDL_Color ink{c.r, c.g, c.b, 255};
    for (size_t i = 0; i < layout_.lines.size(); ++i) {
        std::string utf8;
        utf32ToUtf8(layout_.lines[i].text, utf8);
        if (utf8.empty()) continue;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), ink);
        if (!surface) {
            Log::error("Label: cannot draw text with %s: %s", fontPath_.c_str(), TTF_GetError());
            continue;
        }
        // Once uploaded the line's pixels go; a new renderer gets the line drawn again.
        const std::string fontFile = fontFile_;
        const int pixelSize = pixelSizeOf(fontSize_);
        ++gPicturesMade;
        // Counts four bytes a pixel: a 200 x 30 picture adds 24000. Read before the surface is
        // handed to fromSurface().
        const size_t bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4u;
        pictureBytes_ += bytes;
        gPictureBytes += bytes;
        // The callback captures copies rather than the label, so it stays valid after the label
        // changes or is destroyed.
        lineTextures_[i] = Texture::fromSurface("label:" + utf8, surface, [fontFile, pixelSize, utf8, ink] {
            TTF_Font* again = FontCache::shared().font(fontFile, pixelSize);
            return again ? TTF_RenderUTF8_Blended(again, utf8.c_str(), ink) : nullptr;
        });
    }
}

void Label::makeLetters() {
    lettersMade_ = true;
    // One slot per code point keeps letter() indices equal to text positions; characters with no
    // place stay null.
    letters_.assign(chars_.size(), nullptr);
    TTF_Font* font = FontCache::shared().font(fontFile_, pixelSizeOf(fontSize_));
    if (!font) return;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < chars_.size(); ++i) {
        const TextLayout::Place& place = layout_.places[i];
        if (place.line < 0) continue;
        std::shared_ptr<Sprite> letter;
        SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(chars_[i]), white);
        std::u32string one(1, chars_[i]);
        std::string name;
        utf32ToUtf8(one, name);
        if (surface) letter = Sprite::createWithTexture(Texture::fromSurface("letter:" + name, surface), name);
        else letter = Sprite::create();
        // A sprite with no width, such as one whose glyph could not be drawn, takes the
        // character's advance and the line height as its size.
        if (letter->contentSize().width <= 0) letter->Node::setContentSize(Size(place.advance, lineHeight_));
        const Vec2 origin = lineOrigin(place.line);
        const Size size = letter->contentSize();
        letter->setAnchor(Vec2(0.5f, 0.5f));
        // The anchor is the centre, so half the width is added: origin 10, place 24 and width 12
        // give x 40.
        letter->setPosition(origin.x + place.x + size.width * 0.5f, origin.y + lineHeight_ * 0.5f);
        letter->setColor(color());
        letter->setName(name);
        addChild(letter);
        letters_[i] = letter;
    }
}

Sprite* Label::letter(int index) {
    // Runs before the index check, so even an index out of range switches the label to letter
    // nodes.
    if (!lettersMade_) makeLetters();
    if (index < 0 || static_cast<size_t>(index) >= letters_.size()) return nullptr;
    return letters_[static_cast<size_t>(index)].get();
}

// The line pictures are kept, because the outline is those same pictures tinted at draw time; only
// the bounds change.
void Label::setOutline(float width, Color3 tint) {
    if (width == outlineWidth_ && tint == outlineTint_) return;
    outlineWidth_ = width;
    outlineTint_ = tint;
    invalidateBounds();
    markChanged();
}

void Label::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    if (lettersMade_ || layout_.lines.empty()) return;
    // Recorded before the budget check, which ranks labels by this frame number.
    lastDrawnFrame_ = renderer.frameNumber();
    if (!texturesReady_) {
        renderLines();
        keepWithinBudget(this, lastDrawnFrame_);
    }
    for (size_t i = 0; i < lineTextures_.size(); ++i) {
        const TexturePtr& texture = lineTextures_[i];
        if (!texture) continue;
        const Vec2 origin = lineOrigin(static_cast<int>(i));
        const float w = static_cast<float>(texture->pixelWidth()), h = static_cast<float>(texture->pixelHeight());
        // The picture is as tall as the font; it is centred on the line, which matters when
        // the line height was set tighter than the font's.
        const float y = std::round(origin.y + (lineHeight_ - h) * 0.5f);
        if (outlineWidth_ > 0.0f) {
            // 0.7071 is about one over the square root of two, so diagonal copies lie as far out
            // as straight ones: width 2 gives about 1.41 on each axis.
            const float d = outlineWidth_, e = outlineWidth_ * 0.7071f;
            const Vec2 around[] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
            for (const Vec2& o : around)
                renderer.drawTexture(*texture, Rect(0, 0, w, h), Rect(origin.x + o.x, y + o.y, w, h), transform,
                                     outlineTint_, opacity);
        }
        // Drawn last to lie over the outline, and in white because the picture already carries the
        // text colour.
        renderer.drawTexture(*texture, Rect(0, 0, w, h), Rect(origin.x, y, w, h), transform,
                             Color3::white(), opacity);
    }
}

}  // namespace engine
