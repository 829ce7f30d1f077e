/*
 * Works out where a frame sits inside a window, turns window points back into frame pixels, and
 * words the error for a display that cannot be opened. fitFrame is the base: initialWindowSize
 * calls it to shrink a first size that is too large, and windowToFrame expects a rectangle of the
 * kind it returns. The functions keep no state, so results depend on the arguments alone.
 */
#include "app/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace host {

PixelRect fitFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
    PixelRect r;
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return r;
    // The smaller ratio fits both ways: a 640x480 frame in a 1000x600 window takes min(1.5625,
    // 1.25) = 1.25, giving 800x600 with bars 100 wide at left and right.
    const double scale = std::min(static_cast<double>(windowWidth) / frameWidth,
                                  static_cast<double>(windowHeight) / frameHeight);
    // A very flat frame can round to nothing (1000x1 in 100x100 scales to a height of 0.1), so
    // each side is held between 1 and the window's own.
    r.width = std::clamp(static_cast<int>(std::lround(frameWidth * scale)), 1, windowWidth);
    r.height = std::clamp(static_cast<int>(std::lround(frameHeight * scale)), 1, windowHeight);
    r.x = (windowWidth - r.width) / 2;
    r.y = (windowHeight - r.height) / 2;
    return r;
}

PixelRect initialWindowSize(int frameWidth, int frameHeight, int areaWidth, int areaHeight) {
    PixelRect r;
    r.width = std::max(1, frameWidth);
    r.height = std::max(1, frameHeight);
    if (areaWidth > 0 && areaHeight > 0 && (r.width > areaWidth || r.height > areaHeight)) {
        const PixelRect fit = fitFrame(r.width, r.height, areaWidth, areaHeight);
        r.width = std::max(1, fit.width);
        r.height = std::max(1, fit.height);
    }
    return r;
}

bool windowToFrame(const PixelRect& shown, int frameWidth, int frameHeight, int windowX, int windowY, float& frameX,
                   float& frameY) {
    if (shown.width <= 0 || shown.height <= 0 || frameWidth <= 0 || frameHeight <= 0) return false;
    // The centre of the window pixel, scaled, then kept inside the frame.
    const double x = (windowX - shown.x + 0.5) * frameWidth / shown.width;
    const double y = (windowY - shown.y + 0.5) * frameHeight / shown.height;
    frameX = static_cast<float>(std::clamp(std::floor(x), 0.0, frameWidth - 1.0));
    frameY = static_cast<float>(std::clamp(std::floor(y), 0.0, frameHeight - 1.0));
    return true;
}

std::string displayFailure(const char* x11Display, const char* waylandDisplay) {
    // A variable that is set but empty counts as unset.
    const bool x11 = x11Display && *x11Display;
    const bool wayland = waylandDisplay && *waylandDisplay;
    if (!x11 && !wayland) return "no display to open a window on (DISPLAY is not set, no Wayland session)";
    std::string named;
    if (x11) named = std::string("the X display \"") + x11Display + "\" (DISPLAY)";
    if (wayland) {
        named += std::string(x11 ? " or " : "") + "the Wayland display \"" + waylandDisplay + "\" (WAYLAND_DISPLAY)";
    }
    return "cannot open " + named;
}

}  // namespace host
