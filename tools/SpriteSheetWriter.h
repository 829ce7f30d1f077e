/*
 * Places the caller's frames in a first pass, which also settles the sheet's height, then copies
 * their pixels into one buffer, encodes it and writes the image before the property list. The
 * positions are stored back into the caller's frames, and both the pixel copy and the list read
 * them from there. When the list cannot be written, the image is already on disk.
 */
#pragma once
// The sample sprite sheets' writer shared by the sheet generators: frames
// packed left to right in rows (2-pixel gaps) into a sheet of a fixed width
// and the next power-of-two height, written as BASE.png and the property
// list BASE.plist that the frame cache reads.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"

namespace tools {

struct SheetFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    // Must hold w * h * 4 bytes, top row first: the writer copies by w and h, not by the vector's
    // size.
    std::vector<uint8_t> pixels;  // w x h RGBA, straight alpha
};

inline bool writeSpriteSheet(const std::string& dir, const std::string& base, std::vector<SheetFrame>& frames,
                             int sheetWidth, std::string& error) {
    constexpr int kPadding = 2;
    int x = 0, y = 0, rowHeight = 0;
    for (SheetFrame& f : frames) {
        // The gap after a frame does not count against the edge, so a frame may end exactly at
        // sheetWidth. With a width of 256, frames 100 wide go to x 0 and 102; the third would end
        // at 304 and starts a new row.
        if (x + f.w > sheetWidth) {
            x = 0;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        f.x = x;
        f.y = y;
        x += f.w + kPadding;
        rowHeight = std::max(rowHeight, f.h);
    }
    // Rows 60 and 40 high put the second at y 62 and end at 102, giving 128. Without frames the
    // height stays 1.
    int height = 1;
    while (height < y + rowHeight) height *= 2;
    // Zero filling leaves the gaps and unused space fully transparent.
    std::vector<uint8_t> sheet(static_cast<std::size_t>(sheetWidth) * height * 4, 0);
    for (const SheetFrame& f : frames) {
        for (int row = 0; row < f.h; ++row) {
            // Copied row by row, as a sheet row is sheetWidth pixels long and a frame row only
            // f.w.
            std::memcpy(&sheet[(static_cast<std::size_t>(f.y + row) * sheetWidth + f.x) * 4],
                        &f.pixels[static_cast<std::size_t>(row) * f.w * 4], static_cast<std::size_t>(f.w) * 4);
        }
    }
    std::vector<uint8_t> png;
    if (!engine::encodePng(sheet.data(), sheetWidth, height, true, png, error)) return false;
    const std::string pngPath = dir + "/" + base + ".png";
    std::ofstream pngFile(pngPath, std::ios::binary);
    pngFile.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open also leaves the stream failed, so this one test covers both opening and
    // writing.
    if (!pngFile) {
        error = "cannot write " + pngPath;
        return false;
    }
    const std::string plistPath = dir + "/" + base + ".plist";
    std::ofstream plist(plistPath);
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const SheetFrame& f : frames) {
        // Frames are packed untrimmed and unrotated, so one size serves all three entries and the
        // offset is zero.
        const std::string size = "{" + std::to_string(f.w) + "," + std::to_string(f.h) + "}";
        plist << "        <key>" << f.name << "</key>\n        <dict>\n"
              << "            <key>frame</key><string>{{" << f.x << "," << f.y << "}," << size << "}</string>\n"
              << "            <key>offset</key><string>{0,0}</string>\n"
              << "            <key>rotated</key><false/>\n"
              << "            <key>sourceColorRect</key><string>{{0,0}," << size << "}</string>\n"
              << "            <key>sourceSize</key><string>" << size << "</string>\n"
              << "        </dict>\n";
    }
    plist << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
          << "        <key>format</key><integer>2</integer>\n"
          << "        <key>textureFileName</key><string>" << base << ".png</string>\n"
          << "        <key>size</key><string>{" << sheetWidth << "," << height << "}</string>\n"
          << "    </dict>\n</dict>\n</plist>\n";
    if (!plist) {
        error = "cannot write " + plistPath;
        return false;
    }
    std::printf("%s: %zu frames, %dx%d\n", plistPath.c_str(), frames.size(), sheetWidth, height);
    return true;
}

}  // namespace tools
