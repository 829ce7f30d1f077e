#pragma once
// The CPU rasteriser: draws a CommandList into RGBA8 pixels the way the GPU
// would have, so a headless run can be looked at.
//
// - Triangles and quads (two triangles), filled at pixel centres with the
//   top-left rule, so the two halves of a quad never both cover a pixel;
//   colours and uv interpolate linearly.
// - Lines become quads lineWidth pixels wide; points squares pointSize wide.
// - Fragments come from the program's FragmentFunction; without one,
//   texel x vertex colour (see ShaderProgram.h). Textures sample with their
//   own filter (bilinear unless set to nearest).
// - Blending with the GL factors (ZERO, ONE, SRC/DST_COLOR, SRC/DST_ALPHA,
//   their ONE_MINUS forms, SRC_ALPHA_SATURATE), in floats, the fragment
//   clamped to [0, 1] first, stored rounded to bytes.
// - Clipping: the list's viewport (as GL's viewport clips), the scissor and
//   the stencil state of each command.
//
// Speed: rows go in runs of eight pixels computed side by side, with the
// very float operations of one pixel at a time (so the picture is the same
// on every path); the pixel stage itself runs in the runs when the program
// says what it computes (FragmentKind), built per kind and for the common
// blend pairs, a triangle's rows in one call (the two halves of an unturned
// quad row by row together, a row's runs going across both); otherwise it is
// called per pixel. The frame is drawn in bands of rows that stay in the cache;
// the commands are set up and the quads sorted to the bands they reach once a
// frame, and threads sharing a frame take bands cut by what their rows cost.

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

class CommandList;

// Pixels with rows top first, and an 8-bit stencil value per pixel.
class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height, Color4B clearColor = Color4B(0, 0, 0, 255));

    void resize(int width, int height, Color4B clearColor = Color4B(0, 0, 0, 255));
    void clear(Color4B color);
    void clearStencil(uint8_t value = 0);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // (0, 0) is the top-left pixel; transparent black outside.
    Color4B getPixel(int x, int y) const;
    uint8_t getStencil(int x, int y) const;
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    std::vector<uint8_t>& stencil() { return stencil_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<uint8_t> stencil_;
};

// Draws `list` over what the pixels hold. `rgba` and `stencil` hold
// width * height * 4 and width * height bytes. `threads` caps the threads
// drawing bands side by side, four at most, kept for the life of the process
// (0: as the target's size and the cores allow); the pixels are the same for
// any number.
void rasterize(const CommandList& list, uint8_t* rgba, uint8_t* stencil, int width, int height, int threads = 0);
void rasterize(const CommandList& list, Framebuffer& target, int threads = 0);
// The same over `target` cleared to `clearColor` and a stencil of 0: each
// band is cleared by the thread drawing it, just before (in the cache).
void rasterizeCleared(const CommandList& list, Framebuffer& target, Color4B clearColor, int threads = 0);

}  // namespace engine
