/*
 * Holds plain value types for points, sizes, rectangles, colours and 2D transforms, compared field
 * by field. Rect derives its edges from `origin` and `size`, and its tests rely on sizes not being
 * negative.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Size {
    float width = 0, height = 0;
    friend bool operator==(Size a, Size b) = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    float min_x() const { return origin.x; }
    float min_y() const { return origin.y; }
    float max_x() const { return origin.x + size.width; }
    float max_y() const { return origin.y + size.height; }
    bool contains(Vec2 p) const { return p.x >= min_x() && p.x <= max_x() && p.y >= min_y() && p.y <= max_y(); }
    // Edges count on both sides: rectangles [0,10] and [10,20] on x intersect if their y ranges
    // meet.
    bool intersects(const Rect& o) const {
        return !(o.min_x() > max_x() || o.max_x() < min_x() || o.min_y() > max_y() || o.max_y() < min_y());
    }
    // The smallest rectangle covering both: {0,0,10,10} with {20,5,10,10} gives {0,0,30,15}. A
    // zero-sized rectangle still pulls the result out to its origin.
    Rect united(const Rect& o) const {
        float x0 = std::min(min_x(), o.min_x()), y0 = std::min(min_y(), o.min_y());
        float x1 = std::max(max_x(), o.max_x()), y1 = std::max(max_y(), o.max_y());
        return {{x0, y0}, {x1 - x0, y1 - y0}};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(Color3B, Color3B) = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color4B, Color4B) = default;
};

/// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend bool operator==(const Affine&, const Affine&) = default;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this ∘ o: applies o first, then this.
    Affine operator*(const Affine& o) const {
        // Order matters: a move by 10 on x times a scale by 2 gives a = 2, tx = 10, so x = 1 maps
        // to 12.
        return {a * o.a + c * o.b,
                b * o.a + d * o.b,
                a * o.c + c * o.d,
                b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    Affine inverted() const {
        float det = a * d - b * c;
        // A near-zero determinant would blow up the divisions below, so such a transform yields
        // the identity. For scale 2 and tx 10, det is 4 and the result has a = 0.5, tx = -5,
        // taking 12 back to 1.
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

} // namespace engine
