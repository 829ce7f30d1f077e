// A font file and a label's text: the first two bytes give the length of the
// font part (little-endian; 0: the default font), the next two the font size
// and the style (alignment, stroke, shadow, a fixed box), the rest is the
// text. The text is measured, laid out and drawn; nothing may crash, and a
// drawn bitmap fits its own size.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../FuzzScratch.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/FontRenderer.h"
#include "engine/render/FontTable.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Labels are short; a longer text only repeats the work.
constexpr size_t kMaxTextBytes = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    if (size < 4) return 0;
    size_t fontLength = static_cast<size_t>(data[0]) | (static_cast<size_t>(data[1]) << 8);
    if (fontLength > size - 4) fontLength = size - 4;
    const uint8_t sizeByte = data[2];
    const uint8_t style = data[3];
    const uint8_t* font = data + 4;
    std::string text(reinterpret_cast<const char*>(font + fontLength), size - 4 - fontLength);
    if (text.size() > kMaxTextBytes) text.resize(kMaxTextBytes);

    engine::FontDefinition def;
    if (fontLength > 0) {
        // A font of its own name each run: the renderer keeps the faces it opened by path.
        engine::resetAllState();
        const std::string path = std::string(fuzzScratchFolder()) + "/fuzz.ttf";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(font), static_cast<std::streamsize>(fontLength));
        }
        engine::FontTable::getInstance()->setFontFile("fuzz", path);
        def.fontName = "fuzz";
    }
    def.fontSize = 1.f + static_cast<float>(sizeByte % 48);
    def.alignment = static_cast<engine::TextHAlignment>(style % 3);
    def.vertAlignment = static_cast<engine::TextVAlignment>((style / 3) % 3);
    if (style & 0x10) {
        def.stroke.strokeEnabled = true;
        def.stroke.strokeSize = 2.f;
    }
    if (style & 0x20) {
        def.shadow.shadowEnabled = true;
        def.shadow.shadowOffset = engine::Size(2.f, -2.f);
    }
    if (style & 0x40) def.dimensions = engine::Size(60.f, 30.f);

    engine::FontRenderer* renderer = engine::FontRenderer::getInstance();
    renderer->measureWidth(text, def.fontName, def.fontSize);
    engine::TextBitmap bitmap;
    if (renderer->renderText(text, def, bitmap)) {
        check(bitmap.width >= 0 && bitmap.height >= 0);
        check(bitmap.width <= engine::FontRenderer::kMaxBitmapSide &&
              bitmap.height <= engine::FontRenderer::kMaxBitmapSide);
        check(bitmap.pixels.size() == static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4);
    }
    if (fontLength > 0) engine::resetAllState();
    engine::setLogSink(nullptr);
    return 0;
}
