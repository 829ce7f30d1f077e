#pragma once
// Where the frame sits in the host's window: scaled to fit, its aspect kept,
// black bars on the other sides. Every size is allowed, down to 0x0 (a
// minimised window), without dividing by zero.

#include <string>

namespace host {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The frame's place in a window of `windowWidth` x `windowHeight`; empty
// when either side is not positive.
PixelRect fitFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

// The window's first size: the frame size, scaled down (aspect kept) to fit
// a display area of `areaWidth` x `areaHeight` (not positive: no limit);
// never below 1x1.
PixelRect initialWindowSize(int frameWidth, int frameHeight, int areaWidth, int areaHeight);

// A window point (top-left origin) as a frame pixel, clamped into the frame
// so a drag over the bars stays on its edge. False when nothing is shown.
bool windowToFrame(const PixelRect& shown, int frameWidth, int frameHeight, int windowX, int windowY, float& frameX,
                   float& frameY);

// Why no window could be opened on the displays the environment names
// (the values of DISPLAY and WAYLAND_DISPLAY, null when unset): each named
// display is given by its name, or none is named at all.
std::string displayFailure(const char* x11Display, const char* waylandDisplay);

}  // namespace host
