#pragma once
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

/// A character-map label: each character of the text is a cell cut from one image, cells
/// of `cellWidth` x `cellHeight` pixels read left to right and top to bottom, the first cell
/// being `firstChar` (digits from '0' for number labels). Characters without a cell show
/// nothing but keep their place. Content size is (characters x cell width, cell height);
/// anchor (0.5, 0.5). Main thread only.
class LabelAtlas : public Node {
public:
    /// Makes a label showing `text` with the map image `mapFile`. A missing image leaves an
    /// empty label (and one log line).
    static std::shared_ptr<LabelAtlas> create(const std::string& text, const std::string& mapFile, int cellWidth,
                                              int cellHeight, char firstChar);
    LabelAtlas();

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    /// The map image's name.
    const std::string& mapFile() const { return mapFile_; }

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

private:
    std::string text_;
    std::string mapFile_;
    TexturePtr texture_;
    int cellWidth_ = 1;
    int cellHeight_ = 1;
    unsigned char first_ = '0';
};

}  // namespace engine
