#pragma once
// Value types shared by everything that draws: GL enum values (there is no GL
// here, but blend factors and filters keep their GL numbers so game code and
// tests can speak GL), vertices, quads and blend functions.

#include <cstdint>

#include "engine/base/Color.h"

namespace engine {

using GLenum = unsigned int;
using GLint = int;
using GLuint = unsigned int;
using GLfloat = float;

// Blend factors.
inline constexpr GLenum GL_ZERO = 0;
inline constexpr GLenum GL_ONE = 1;
inline constexpr GLenum GL_SRC_COLOR = 0x0300;
inline constexpr GLenum GL_ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr GLenum GL_SRC_ALPHA = 0x0302;
inline constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr GLenum GL_DST_ALPHA = 0x0304;
inline constexpr GLenum GL_ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr GLenum GL_DST_COLOR = 0x0306;
inline constexpr GLenum GL_ONE_MINUS_DST_COLOR = 0x0307;
inline constexpr GLenum GL_SRC_ALPHA_SATURATE = 0x0308;
// Texture filters.
inline constexpr GLenum GL_NEAREST = 0x2600;
inline constexpr GLenum GL_LINEAR = 0x2601;

struct Vertex2F {
    float x = 0.f, y = 0.f;
    constexpr bool operator==(const Vertex2F& o) const { return x == o.x && y == o.y; }
};

struct Vertex3F {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr bool operator==(const Vertex3F& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vertex3F& o) const { return !(*this == o); }
};

struct Tex2F {
    float u = 0.f, v = 0.f;
    constexpr bool operator==(const Tex2F& o) const { return u == o.u && v == o.v; }
    constexpr bool operator!=(const Tex2F& o) const { return !(*this == o); }
};

// One vertex as the GPU would read it: 24 bytes (3 floats, 4 bytes, 2 floats).
struct V3F_C4B_T2F {
    Vertex3F vertices;
    Color4B colors;
    Tex2F texCoords;
    constexpr bool operator==(const V3F_C4B_T2F& o) const {
        return vertices == o.vertices && colors == o.colors && texCoords == o.texCoords;
    }
};
static_assert(sizeof(V3F_C4B_T2F) == 24, "vertex layout is 24 bytes");

// A textured quad. Corner order tl, bl, tr, br is a triangle strip.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
    constexpr bool operator==(const V3F_C4B_T2F_Quad& o) const {
        return tl == o.tl && bl == o.bl && tr == o.tr && br == o.br;
    }
};
static_assert(sizeof(V3F_C4B_T2F_Quad) == 96, "quad layout is 4 vertices");

struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Colours already multiplied by alpha (our PNG textures, render textures).
    static constexpr BlendFunc alphaPremultiplied() { return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}; }
    // Straight alpha (ETC textures, vertex colours).
    static constexpr BlendFunc alphaNonPremultiplied() { return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {GL_SRC_ALPHA, GL_ONE}; }
    // Overwrites the destination.
    static constexpr BlendFunc disable() { return {GL_ONE, GL_ZERO}; }
};

}  // namespace engine
