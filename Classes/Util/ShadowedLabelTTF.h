#pragma once
// A system-font label with a drop shadow: no fixed dimensions, centred
// horizontally, top-aligned, an opaque unblurred shadow at the offset.

#include <string>

#include "engine/render/LabelTTF.h"

namespace Util {

class ShadowedLabelTTF : public engine::LabelTTF {
public:
    static ShadowedLabelTTF* create(const char* text, const char* fontName, float fontSize,
                                    const engine::Point& shadowOffset);
    // Offset (d, -d).
    static ShadowedLabelTTF* create(const char* text, const char* fontName, float fontSize, int d);

protected:
    ShadowedLabelTTF() = default;
};

}  // namespace Util
