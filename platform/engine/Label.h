#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "engine/Texture.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

/// How a TrueType label is made. `box` of zero width lays the text out without wrapping;
/// zero height makes the label as tall as its lines.
struct LabelParams {
    std::string text;
    /// Font asset name ("fonts/HiraPro W3.otf"); a missing file falls back to the free CJK font.
    std::string fontFile;
    /// Size in points (one point is one pixel of the font at design scale).
    float fontSize = 24.0f;
    Size box;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    Color3 color = Color3::white();
    /// Extra points between lines.
    float lineSpacing = 0.0f;
};

/// A TrueType text node laid out with the font's real metrics (see TextLayout for the line
/// breaking). Its content size is the box when one is set (setContentSize sets the box),
/// otherwise the size of the text; anchor (0.5, 0.5). Layout happens at once on every
/// change, so contentSize() and lineCount() are always current; glyph pictures are drawn on
/// first display. Per-letter nodes (letter()) can be faded or moved one by one; once asked
/// for, they replace the label's own drawing. Main thread only.
class Label : public Node {
public:
    /// Makes a label from `params`.
    static std::shared_ptr<Label> create(const LabelParams& params);
    /// Makes a label with the given text, font, size, box and alignment.
    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                                Size box = Size(), TextHAlign hAlign = TextHAlign::Left,
                                                TextVAlign vAlign = TextVAlign::Top);
    Label();

    /// Changes the text (UTF-8; malformed bytes are dropped).
    void setString(const std::string& text);
    const std::string& string() const { return text_; }

    /// Changes font or size.
    void setFontFile(const std::string& fontFile);
    const std::string& fontFile() const { return fontFile_; }
    /// The font file actually used (after the fallback).
    const std::string& fontPath() const { return fontPath_; }
    void setFontSize(float size);
    float fontSize() const { return fontSize_; }

    /// Sets the box the text is laid out in (see LabelParams::box).
    void setDimensions(Size box);
    Size dimensions() const { return box_; }
    /// For a label, the content size is its box.
    void setContentSize(Size size) override { setDimensions(size); }

    void setHorizontalAlignment(TextHAlign align);
    TextHAlign horizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlign align);
    TextVAlign verticalAlignment() const { return vAlign_; }

    /// Extra points between lines.
    void setLineSpacing(float spacing);
    float lineSpacing() const { return lineSpacing_; }
    /// Height of one line, in points: the font's own line height unless set.
    float lineHeight() const { return lineHeight_; }
    /// Sets the line height in points (0 goes back to the font's own); lines are laid out
    /// that far apart, plus the line spacing.
    void setLineHeight(float height);

    /// Lines the label may show (0, the default: as many as the text needs). A text needing
    /// more lines in the box's width is cut to `lines`, the last ending in "…"; a single word
    /// wider than the box is broken where it overflows, so it is cut the same way.
    void setMaxLines(int lines);
    int maxLines() const { return maxLines_; }
    /// Whether the text was cut to fit maxLines.
    bool isTruncated() const { return truncated_; }

    /// The text colour (the node's colour).
    void setTextColor(Color3 color) { setColor(color); }
    void setColor(Color3 color) override;

    /// The lines a label of `text` in `fontFile` at `fontSize` takes in a box `width` wide
    /// (no wrapping when 0), as lineCount() of such a label, without making one: lists lay
    /// out their rows' heights with it before they build them.
    static int measureLines(const std::string& text, const std::string& fontFile, float fontSize, float width);

    /// Draws the text a second time behind itself, `width` points out in eight directions,
    /// multiplied by `tint`, so it reads over light and dark backgrounds alike (0: none).
    /// Main thread only.
    void setOutline(float width, Color3 tint);
    float outlineWidth() const { return outlineWidth_; }

    /// Lines the text is laid out in (0 for empty text).
    int lineCount() const { return static_cast<int>(layout_.lines.size()); }
    /// Characters (code points) of the text.
    int stringLength() const { return static_cast<int>(chars_.size()); }
    /// The text of line `index` as UTF-8 ("" out of range).
    std::string lineText(int index) const;

    /// The node of character `index` (code points of the text, line breaks included),
    /// or nullptr for a line break, a space dropped at a wrap, or an index out of range.
    /// The first call makes nodes for every character; the label then draws through them.
    Sprite* letter(int index);

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

    /// Line pictures the labels of this process have made so far (statistics and tests: a
    /// label makes them when it is first drawn on screen, never while it lies outside).
    static uint64_t picturesMade();
    /// Whether the label holds the pictures of its lines now.
    bool hasPictures() const { return texturesReady_; }
    /// The pictures of all labels are kept within this many bytes where they can be: when a
    /// label's new pictures pass it, the pictures of labels not drawn for a while (sixty drawn
    /// frames: a still screen ages nothing) go, those drawn longest ago first; their layout stays, and they are made again
    /// when drawn. 48 MB by default.
    static void setPictureBudget(size_t bytes);
    static size_t pictureBudget();
    /// Bytes of line pictures the labels hold now.
    static size_t pictureBytes();
    ~Label() override;

protected:
    /// The content box and the lines' pictures, which may run past a box cut shorter than
    /// the text.
    Rect drawnBounds() const override;

private:
    void relayout();
    void cutToMaxLines(const TextLayout::AdvanceFn& advance);
    void renderLines();
    void makeLetters();
    Vec2 lineOrigin(int line) const;  // lower-left corner of a line in the content box

    std::string text_;
    std::u32string chars_;
    std::string fontFile_;
    std::string fontPath_;
    float fontSize_ = 24.0f;
    Size box_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    float lineSpacing_ = 0.0f;
    float lineHeight_ = 0.0f;
    float lineHeightOverride_ = 0.0f;
    int maxLines_ = 0;
    bool truncated_ = false;
    TextLayout::Result layout_;
    std::vector<TexturePtr> lineTextures_;
    bool texturesReady_ = false;
    size_t pictureBytes_ = 0;
    uint64_t lastDrawnFrame_ = 0;
    void dropPictures();
    static void keepWithinBudget(const Label* drawing, uint64_t frame);
    std::vector<std::shared_ptr<Sprite>> letters_;
    bool lettersMade_ = false;
    float outlineWidth_ = 0.0f;
    Color3 outlineTint_ = Color3::black();
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace engine
