#pragma once
// The rasteriser as first written: one pixel at a time, every step spelled
// out. The engine's rasteriser must draw exactly these pixels.

#include <cstdint>

namespace engine {
class CommandList;
}

namespace rendertest {

// Draws `list` over the pixels on the caller's thread, as engine::rasterize does.
void referenceRasterize(const engine::CommandList& list, uint8_t* rgba, uint8_t* stencil, int width, int height);

}  // namespace rendertest
