#pragma once
// Screenshots of the headless build: the last frame the director drew,
// rasterised at the frame size (the design area placed by the resolution
// policy, black borders around it) over opaque black, and written as an RGB
// PNG.

#include <string>

namespace engine {

class Framebuffer;
class Image;

// Rasterises the last frame into `target` (resized to the frame, cleared to
// opaque black first); false when the frame has no pixels. The window of the
// desktop host shows these pixels, so screen and screenshot agree. `threads`
// as rasterize takes it (0: as the frame's size and the cores allow).
bool rasterizeLastFrame(Framebuffer& target, int threads = 0);

// Null when the frame has no pixels (a zero frame size). Autoreleased.
Image* renderLastFrame();
// False, with a log line, when the picture cannot be made or written.
// Relative paths go through FileUtils (into the writable folder).
bool captureScreenshot(const std::string& path);

}  // namespace engine
