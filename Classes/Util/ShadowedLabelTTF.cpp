/*
 * Builds auto-released labels whose shadow is set up at creation; the overload with one distance
 * turns it into an offset and goes through the full one.
 */
#include "Util/ShadowedLabelTTF.h"

namespace Util {

ShadowedLabelTTF* ShadowedLabelTTF::create(const char* text, const char* fontName, float fontSize,
                                           const engine::Point& shadowOffset) {
    auto* label = new ShadowedLabelTTF();
    if (!label->initWithString(text ? text : "", fontName ? fontName : "", fontSize, engine::Size(),
                               engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP)) {
        // The label is not yet auto-released here, so this gives up the reference from new.
        label->release();
        return nullptr;
    }
    label->enableShadow(engine::Size(shadowOffset.x, shadowOffset.y), 1.f, 0.f);
    label->autorelease();
    return label;
}

ShadowedLabelTTF* ShadowedLabelTTF::create(const char* text, const char* fontName, float fontSize, int d) {
    return create(text, fontName, fontSize,
                  engine::Point(static_cast<float>(d), static_cast<float>(-d)));
}

}  // namespace Util
