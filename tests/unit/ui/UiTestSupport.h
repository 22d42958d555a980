#pragma once
#include <memory>
#include <ostream>
#include <string>

#include "TestEnvironment.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"

namespace engine {
inline void PrintTo(const Color3& c, std::ostream* os) { *os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << "," << v.y << ")"; }
}  // namespace engine

namespace vntest {

/// A running headless scene of 640 x 960 design points drawn 1:1 into an offscreen frame.
class UiTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes a solid PNG of `width` x `height` pixels to the writable folder; returns its path.
    std::string makeImage(const std::string& name, int width, int height, engine::Color3 color);
    /// Draws the scene and returns the colour at design point `at`.
    engine::Color3 pixelAt(engine::Vec2 at);
    /// Draws the scene and keeps the frame; colourAt() then reads it.
    void grabFrame();
    engine::Color3 colourAt(engine::Vec2 at) const;
    /// Whether some pixel of the grabbed frame inside `area` (design points) is not black.
    bool anyLit(const engine::Rect& area) const;

    std::shared_ptr<engine::Scene> scene;

private:
    std::shared_ptr<void> frame_;
};

}  // namespace vntest
