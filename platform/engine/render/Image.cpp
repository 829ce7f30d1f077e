/*
 * Holds one picture as four bytes per pixel, filled from a PNG file, PNG bytes or raw pixels, and
 * writes it out as PNG. Loading a file reads its bytes and hands them to the in-memory loader. A
 * successful load replaces size, flags and pixels together, so they keep describing the same
 * picture.
 */
#include "engine/render/Image.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PngCodec.h"

namespace engine {

Image* Image::create() {
    auto* image = new Image();
    image->autorelease();
    return image;
}

bool Image::initWithImageFile(const std::string& path) {
    auto bytes = FileUtils::getInstance()->getDataFromFile(path);
    if (!bytes) {
        error_ = "cannot read the file";
        log("Image: cannot read '%s'", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes->data(), bytes->size())) {
        log("Image: '%s': %s", path.c_str(), error_.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const uint8_t* data, std::size_t size) {
    // Decoding goes into a local, so a failed decode leaves the previous picture and its flags in
    // place.
    DecodedPng png;
    if (!decodePng(data, size, png, error_)) return false;
    width_ = png.width;
    height_ = png.height;
    hasAlpha_ = png.hasAlpha;
    premultiplied_ = false;
    pixels_ = std::move(png.pixels);
    error_.clear();
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool hasAlpha, bool premultiplied) {
    // Signs are tested before the casts, since a negative size would turn huge in size_t.
    if (!rgba || width <= 0 || height <= 0 ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > kMaxPngPixels) {
        error_ = "no pixels";
        return false;
    }
    width_ = width;
    height_ = height;
    hasAlpha_ = hasAlpha;
    premultiplied_ = premultiplied;
    pixels_.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    error_.clear();
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    // With a width of 10, pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

bool Image::saveToFile(const std::string& path, bool withAlpha) const {
    std::vector<uint8_t> png;
    // The method is const, so the message goes to the log and getLastError() keeps its value.
    std::string error;
    if (!encodePng(pixels_.data(), width_, height_, withAlpha, png, error)) {
        log("Image::saveToFile: '%s': %s", path.c_str(), error.c_str());
        return false;
    }
    if (!FileUtils::getInstance()->writeDataToFile(png, path)) {
        log("Image::saveToFile: cannot write '%s'", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
