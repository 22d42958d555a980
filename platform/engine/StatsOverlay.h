#pragma once
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Label;

/// The statistics overlay the director draws over the scene when asked: frame time, node
/// count and draw calls as text over a dark box, with a bar of the frame time against the
/// frame budget. Main thread only.
class StatsOverlay : public Node {
public:
    /// Makes the overlay. Main thread.
    static std::shared_ptr<StatsOverlay> create();
    bool init() override;

    /// Updates the figures shown.
    void setFigures(float frameMs, size_t nodes, int drawCalls);
    /// The text currently shown.
    const std::string& text() const { return text_; }

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

private:
    float frameMs_ = 0.0f;
    std::string text_;
    std::shared_ptr<Label> label_;
};

}  // namespace engine
