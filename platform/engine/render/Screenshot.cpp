/*
 * Replays the command list recorded for the last frame into pixels and turns them into an image or
 * a file. The calls nest: captureScreenshot asks renderLastFrame for an image, which has
 * rasterizeLastFrame fill a local framebuffer. Failure comes back as false or null.
 */
#include "engine/render/Screenshot.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Director.h"

namespace engine {

bool rasterizeLastFrame(Framebuffer& target, int threads) {
    const CommandList& frame = DrawRecorder::getInstance().getLastFrame();
    Size size = frame.targetSizeInPixels;
    // Nothing drawn yet: an empty screen of the current frame size.
    if (size.width <= 0 || size.height <= 0) size = Director::getInstance()->getFrameSize();
    const int w = static_cast<int>(std::lround(size.width));
    const int h = static_cast<int>(std::lround(size.height));
    // A size that rounds to zero, such as 0.4, ends here before the target is touched.
    if (w <= 0 || h <= 0) return false;
    // A target that already fits keeps its buffer; its old pixels still go, since rasterizeCleared
    // clears as it draws.
    if (target.getWidth() != w || target.getHeight() != h) target.resize(w, h, Color4B(0, 0, 0, 255));
    // Each band cleared just before it is drawn, by its thread.
    rasterizeCleared(frame, target, Color4B(0, 0, 0, 255), threads);
    return true;
}

Image* renderLastFrame() {
    Framebuffer target;
    if (!rasterizeLastFrame(target)) {
        log("Screenshot: no frame size");
        return nullptr;
    }
    const int w = target.getWidth(), h = target.getHeight();
    Image* image = Image::create();
    if (!image->initWithRawData(target.pixels().data(), w, h, false, false)) {
        log("Screenshot: %dx%d is too large", w, h);
        return nullptr;
    }
    return image;
}

bool captureScreenshot(const std::string& path) {
    Image* image = renderLastFrame();
    if (!image) return false;
    if (!image->saveToFile(path, false)) {
        log("Screenshot: cannot write '%s'", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
