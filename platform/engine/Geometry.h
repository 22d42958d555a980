#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

/// A point or offset in design-space points (y grows upwards). Value type; any thread.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
};

/// A width and height in points. Value type; any thread.
struct Size {
    float width = 0.0f;
    float height = 0.0f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
    /// As a point (width, height).
    constexpr Vec2 asVec2() const { return {width, height}; }
};

/// An axis-aligned rectangle: origin is the lower-left corner in y-up spaces (the upper-left
/// corner in texture pixels). Value type; any thread.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    /// Whether `p` lies inside or on the edge.
    constexpr bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    /// The smallest rectangle holding this one and `o`.
    Rect united(const Rect& o) const {
        const float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        return Rect(x0, y0, std::max(maxX(), o.maxX()) - x0, std::max(maxY(), o.maxY()) - y0);
    }
};

/// An RGB colour, 0..255 per channel. Value type; any thread.
struct Color3 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr Color3() = default;
    constexpr Color3(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(Color3 o) const { return r == o.r && g == o.g && b == o.b; }
    static constexpr Color3 white() { return {255, 255, 255}; }
    static constexpr Color3 black() { return {0, 0, 0}; }
};

/// An RGBA colour, 0..255 per channel. Value type; any thread.
struct Color4 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr Color4() = default;
    constexpr Color4(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4(Color3 c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
};

/// A scale-and-translate transform (no rotation: the scene graph has none).
/// Maps (x, y) to (sx * x + tx, sy * y + ty). Value type; any thread.
struct Affine {
    float sx = 1.0f;
    float sy = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;
    /// Applies the transform to a point.
    constexpr Vec2 apply(Vec2 p) const { return {sx * p.x + tx, sy * p.y + ty}; }
    /// The rectangle `r` maps onto (a negative scale flips it; the result's size is positive).
    Rect apply(const Rect& r) const {
        const Vec2 a = apply(r.origin), b = apply(Vec2(r.maxX(), r.maxY()));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
    /// This transform after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine then(const Affine& inner) const {
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
    /// The inverse; a zero scale maps every point onto the translation.
    Affine inverse() const {
        const float ix = sx != 0.0f ? 1.0f / sx : 0.0f;
        const float iy = sy != 0.0f ? 1.0f / sy : 0.0f;
        return {ix, iy, -tx * ix, -ty * iy};
    }
};

}  // namespace engine
