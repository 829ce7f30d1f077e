#pragma once
// Sprite sheets: the ".plist" files a texture packer writes (formats 0 to 3).
// Frame rects are in texture pixels with a top-left origin; a rotated frame
// gives its size as shown. Frames with malformed values are skipped and
// counted, so one bad entry does not lose the sheet.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct PlistValue;

struct SheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Point offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

struct SpriteSheet {
    int format = 0;
    // metadata.textureFileName; "" when the sheet does not say.
    std::string textureFileName;
    std::vector<SheetFrame> frames;
    std::size_t skippedFrames = 0;
};

bool parseSpriteSheet(const char* data, std::size_t size, SpriteSheet& out, std::string& error);
bool readSpriteSheet(const PlistValue& root, SpriteSheet& out, std::string& error);

// "{x,y}" / "{w,h}" and "{{x,y},{w,h}}"; false unless exactly the expected
// count of finite numbers is there.
bool parsePointString(const std::string& text, Point& out);
bool parseSizeString(const std::string& text, Size& out);
bool parseRectString(const std::string& text, Rect& out);

}  // namespace engine
