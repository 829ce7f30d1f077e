#pragma once
// A decoded picture in memory: RGBA8, rows top first. Reads PNG files and
// writes them back (screenshots, render textures).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
public:
    static Image* create();

    // Through FileUtils (search paths). False, with a log line, when the file
    // is missing or is not a readable PNG.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const uint8_t* data, std::size_t size);
    // `rgba` holds width * height * 4 bytes.
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool hasAlpha, bool premultiplied);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return pixels_.data(); }
    uint8_t* getData() { return pixels_.data(); }
    std::size_t getDataLen() const { return pixels_.size(); }
    bool hasAlpha() const { return hasAlpha_; }
    bool isPremultipliedAlpha() const { return premultiplied_; }
    // (0, 0) is the top-left pixel; transparent black outside.
    Color4B getPixel(int x, int y) const;

    // PNG; without `withAlpha` an RGB file. False with a log line on failure.
    bool saveToFile(const std::string& path, bool withAlpha = true) const;

    const std::string& getLastError() const { return error_; }

private:
    Image() = default;

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    bool premultiplied_ = false;
    std::vector<uint8_t> pixels_;
    std::string error_;
};

}  // namespace engine
