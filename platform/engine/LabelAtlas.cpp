/*
 * Draws text by copying fixed-size cells out of one image, a cell per byte of the string. create()
 * stores the cell size and first character before setString(), which needs them for the content
 * size, and draw() maps bytes to cells on each call.
 */
#include "engine/LabelAtlas.h"

#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine {

LabelAtlas::LabelAtlas() { setAnchor(Vec2(0.5f, 0.5f)); }

std::shared_ptr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& mapFile, int cellWidth,
                                               int cellHeight, char firstChar) {
    auto label = makeNode<LabelAtlas>();
    label->mapFile_ = mapFile;
    label->texture_ = TextureCache::shared().texture(mapFile);
    // At least 1, because draw() divides by the cell size.
    label->cellWidth_ = cellWidth > 0 ? cellWidth : 1;
    label->cellHeight_ = cellHeight > 0 ? cellHeight : 1;
    label->first_ = static_cast<unsigned char>(firstChar);
    label->setString(text);
    return label;
}

void LabelAtlas::setString(const std::string& text) {
    if (text_ != text) markChanged();
    text_ = text;
    // Set even when the text is unchanged, so a label created with empty text still gets its cell
    // height.
    Node::setContentSize(Size(static_cast<float>(text_.size() * static_cast<size_t>(cellWidth_)),
                              static_cast<float>(cellHeight_)));
}

void LabelAtlas::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    if (!texture_) return;
    const int columns = texture_->pixelWidth() / cellWidth_;
    const int rows = texture_->pixelHeight() / cellHeight_;
    if (columns <= 0 || rows <= 0) return;
    for (size_t i = 0; i < text_.size(); ++i) {
        // The unsigned cast keeps bytes above 127 from turning negative where char is signed.
        const int cell = static_cast<int>(static_cast<unsigned char>(text_[i])) - static_cast<int>(first_);
        if (cell < 0 || cell >= columns * rows) continue;
        // With four columns of 16 x 20 cells starting at '0', '6' is cell 6: column 2, row 1,
        // source corner (32, 20).
        const Rect source(static_cast<float>((cell % columns) * cellWidth_), static_cast<float>((cell / columns) * cellHeight_),
                          static_cast<float>(cellWidth_), static_cast<float>(cellHeight_));
        const Rect target(static_cast<float>(i * static_cast<size_t>(cellWidth_)), 0, static_cast<float>(cellWidth_),
                          static_cast<float>(cellHeight_));
        renderer.drawTexture(*texture_, source, target, transform, color(), opacity);
    }
}

}  // namespace engine
