// A font file and a label's text: the first two bytes give the length of the
// font part (little-endian; 0: the default font), the next two the font size
// and the style (alignment, stroke, shadow, a fixed box), the rest is the
// text. The text is measured, laid out and drawn; nothing may crash, and a
// drawn bitmap fits its own size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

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

// The renderer keeps the faces it opened by path, so each input's font goes
// to a file of its own, opened fresh: no input meets another's face (but for
// libFuzzer's second run of the same input, which looks for a leak).
// Resetting the engine after each, as before, reopened the system's fallback
// fonts every time, which took most of an input: the state is reset, and
// the files removed, once this many were written.
constexpr int kFontsBetweenResets = 32;

// `input` is the whole input: only the same input again finds the last file.
std::string fontFileFor(const std::string& input, const uint8_t* font, size_t length) {
    static int written = 0;
    static std::string lastInput;
    static std::string lastPath;
    if (!lastPath.empty() && input == lastInput) return lastPath;
    const std::string folder(fuzzScratchFolder());
    auto pathOf = [&folder](int n) { return folder + "/fuzz" + std::to_string(n) + ".ttf"; };
    if (written == kFontsBetweenResets) {
        engine::resetAllState();
        for (int n = 0; n < written; ++n) ::unlink(pathOf(n).c_str());
        written = 0;
    }
    lastPath = pathOf(written++);
    lastInput = input;
    const int fd = ::open(lastPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        for (size_t done = 0; done < length;) {
            const ssize_t n = ::write(fd, font + done, length - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::close(fd);
    }
    return lastPath;
}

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
        def.fontName = "fuzz";
        const std::string input(reinterpret_cast<const char*>(data), size);
        engine::FontTable::getInstance()->setFontFile(def.fontName, fontFileFor(input, font, fontLength));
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
    engine::setLogSink(nullptr);
    return 0;
}
