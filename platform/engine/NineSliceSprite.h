#pragma once
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

/// A picture cut into nine parts by a centre rectangle: corners keep their size, edges
/// stretch along one side, the centre in both, so the picture fills any content size
/// without distorting its border. Anchor (0.5, 0.5); the content size starts as the
/// picture's. Main thread only.
class NineSliceSprite : public Node {
public:
    /// From image file `file`; `centre` is the stretchable rectangle in picture points
    /// (origin top-left). An empty centre takes the middle third each way.
    static std::shared_ptr<NineSliceSprite> create(const std::string& file, Rect centre = Rect());
    /// From sheet frame `frameName`.
    static std::shared_ptr<NineSliceSprite> createWithFrameName(const std::string& frameName, Rect centre = Rect());
    /// From `frame` (empty for nullptr).
    static std::shared_ptr<NineSliceSprite> createWithFrame(const SpriteFramePtr& frame, Rect centre = Rect());

    NineSliceSprite();

    /// Changes the stretchable centre (origin top-left, picture points).
    void setCentre(Rect centre);
    Rect centre() const { return centre_; }
    const SpriteFramePtr& spriteFrame() const { return frame_; }
    /// The image file or frame name shown.
    const std::string& imageName() const;

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

private:
    SpriteFramePtr frame_;
    Rect centre_;
};

}  // namespace engine
