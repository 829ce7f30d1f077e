/*
 * Keeps the decoration settings of a label, asks for a redraw when one really changes, and moves
 * them to and from a plain definition object. A setter passes its arguments through store(), which
 * writes a field and reports whether it differed; a difference together with the caller's update
 * flag leads to renderDecoration(), which the subclass supplies. The two copy functions carry the
 * same fields between the settings and a definition without comparing or drawing, so whoever calls
 * them decides when to render.
 */
#include "GUI/Text/LabelTTFDecorationTextDefinition.h"

namespace liblabelttfdecoration {

namespace {

// Exact float comparison with no tolerance: 0.2 against 0.2001 counts as a change and can cost a
// render.
bool sameSize(const engine::Size& a, const engine::Size& b) { return a.width == b.width && a.height == b.height; }

// Stores `value` in `field`; true when it differed.
template <class T>
bool store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Sizes take this overload instead of the template, so they are compared through sameSize and need
// no operator== of their own.
bool store(engine::Size& field, const engine::Size& value) {
    if (sameSize(field, value)) return false;
    field = value;
    return true;
}

}  // namespace

// The new object is handed to the autorelease pool, so a caller that wants to keep it must retain
// it.
LabelTTFDecorationTextDefinition* LabelTTFDecorationTextDefinition::create() {
    auto* def = new LabelTTFDecorationTextDefinition();
    def->autorelease();
    return def;
}

// Starts from create() and then overwrites the in-class defaults one by one. A field added to the
// definition needs a line here too, or it keeps its default instead of being zero.
LabelTTFDecorationTextDefinition* LabelTTFDecorationTextDefinition::_create() {
    LabelTTFDecorationTextDefinition* def = create();
    const engine::Color4F zero(0, 0, 0, 0);
    def->m_hAlignment = 0;
    def->m_vAlignment = 0;
    def->m_dimensions = engine::Size();
    def->m_fontName.clear();
    def->m_fontSize = 0.f;
    def->m_text.clear();
    def->m_forcePadding = engine::Size();
    def->m_gradationEnabled = false;
    def->m_gradationVertical = false;
    def->m_textColor = def->m_textColor2 = zero;
    def->m_shadowEnabled = false;
    def->m_shadowOffset = engine::Size();
    def->m_shadowBlur = 0.f;
    def->m_shadowColor = def->m_shadowColor2 = zero;
    def->m_shadow2Enabled = false;
    def->m_shadow2Offset = engine::Size();
    def->m_shadow2Blur = 0.f;
    def->m_shadow2Color = def->m_shadow2Color2 = zero;
    def->m_strokeEnabled = false;
    def->m_strokeSize = 0.f;
    def->m_strokeStep = 0.f;
    def->m_strokeRotateStep = 0.f;
    def->m_strokeColor = def->m_strokeColor2 = zero;
    return def;
}

// --- setters ---------------------------------------------------------------------------

void LabelTTFDecorationSettings::enableShadow(const engine::Size& offset, float opacity, float blur, bool update) {
    bool changed = store(m_shadowEnabled, true);
    // The |= matters: it evaluates store() every time, whereas || would stop at the first
    // difference and leave the later fields unwritten.
    changed |= store(m_shadowOffset, offset);
    // Only a new opacity replaces the colour, so one set through the colour
    // form survives a repeat of the same opacity.
    if (m_shadowOpacity != opacity) {
        // Example: after a call with opacity 0.5 and then the colour form with red, another call
        // with 0.5 keeps red, while 0.3 gives black at alpha 0.3.
        m_shadowOpacity = opacity;
        m_shadowColor = engine::Color4F(0, 0, 0, opacity);
        changed = true;
    }
    changed |= store(m_shadowBlur, blur);
    // With update false the values are stored silently. Repeating the same call with update true
    // then finds no difference and draws nothing, so in a batch of setters the last real change
    // has to carry the flag.
    if (changed && update) renderDecoration();
}

// Leaves m_shadowOpacity alone, so getShadowOpacity() keeps reporting the value of the last
// opacity call, not the alpha of this colour.
void LabelTTFDecorationSettings::enableShadow(const engine::Size& offset, const engine::Color4F& color, float blur,
                                              bool update) {
    bool changed = store(m_shadowEnabled, true);
    changed |= store(m_shadowOffset, offset);
    changed |= store(m_shadowColor, color);
    changed |= store(m_shadowBlur, blur);
    if (changed && update) renderDecoration();
}

void LabelTTFDecorationSettings::disableShadow(bool update) {
    // store() has to stand on the left of &&: the other way round, update false would skip the
    // write and the shadow would stay on.
    if (store(m_shadowEnabled, false) && update) renderDecoration();
}

void LabelTTFDecorationSettings::enableShadow2(const engine::Size& offset, const engine::Color4F& color, float blur,
                                               bool update) {
    bool changed = store(m_shadow2Enabled, true);
    changed |= store(m_shadow2Offset, offset);
    changed |= store(m_shadow2Color, color);
    changed |= store(m_shadow2Blur, blur);
    if (changed && update) renderDecoration();
}

void LabelTTFDecorationSettings::disableShadow2(bool update) {
    if (store(m_shadow2Enabled, false) && update) renderDecoration();
}

void LabelTTFDecorationSettings::enableStroke(const engine::Color3B& color, float size, bool update) {
    bool changed = store(m_strokeEnabled, true);
    // The comparison is made on the converted float colour, so this form and the Color4F form see
    // each other's changes.
    changed |= store(m_strokeColor, engine::Color4F(color));
    // Stored outside the change test; it feeds getStrokeColor3B(), and the Color4F form does not
    // touch it.
    m_strokeColor3B = color;
    changed |= store(m_strokeSize, size);
    if (changed && update) renderDecoration();
}

void LabelTTFDecorationSettings::enableStroke(const engine::Color4F& color, float size, bool update) {
    bool changed = store(m_strokeEnabled, true);
    changed |= store(m_strokeColor, color);
    changed |= store(m_strokeSize, size);
    if (changed && update) renderDecoration();
}

void LabelTTFDecorationSettings::disableStroke(bool update) {
    if (store(m_strokeEnabled, false) && update) renderDecoration();
}

void LabelTTFDecorationSettings::setFontFillColor(const engine::Color3B& color, bool update) {
    if (m_fillColor3B == color) return;
    m_fillColor3B = color;
    // Bytes become floats here: (255, 51, 0) turns into (1, 0.2, 0, 1), always opaque.
    m_textColor = engine::Color4F(color);
    if (update) renderDecoration();
}

void LabelTTFDecorationSettings::setFontFillColor(const engine::Color4F& color, bool update) {
    if (store(m_textColor, color) && update) renderDecoration();
}

// The start colour lives in the same field as the plain fill colour, so a later setFontFillColor
// that changes it also changes the start of the gradient. Setting the colours does not switch the
// gradient on; enableGradation does.
void LabelTTFDecorationSettings::setTextGradationColor(const engine::Color4F& from, const engine::Color4F& to,
                                                       bool update) {
    bool changed = store(m_textColor, from);
    changed |= store(m_textColor2, to);
    if (changed && update) renderDecoration();
}

void LabelTTFDecorationSettings::setStrokeGradationColor(const engine::Color4F& from, const engine::Color4F& to,
                                                         bool update) {
    // Shares m_strokeColor with enableStroke, which therefore replaces the start colour and leaves
    // the end colour as it was.
    bool changed = store(m_strokeColor, from);
    changed |= store(m_strokeColor2, to);
    if (changed && update) renderDecoration();
}

void LabelTTFDecorationSettings::setShadowGradationColor(const engine::Color4F& from, const engine::Color4F& to,
                                                         bool update) {
    // Shares m_shadowColor with both enableShadow forms; a new opacity there resets this start
    // colour to black.
    bool changed = store(m_shadowColor, from);
    changed |= store(m_shadowColor2, to);
    if (changed && update) renderDecoration();
}

void LabelTTFDecorationSettings::setShadow2GradationColor(const engine::Color4F& from, const engine::Color4F& to,
                                                          bool update) {
    bool changed = store(m_shadow2Color, from);
    changed |= store(m_shadow2Color2, to);
    if (changed && update) renderDecoration();
}

void LabelTTFDecorationSettings::enableGradation(bool update) {
    if (store(m_gradationEnabled, true) && update) renderDecoration();
}

// Takes no update flag: the picture keeps its gradient until something else triggers a render.
void LabelTTFDecorationSettings::disableGradation() { m_gradationEnabled = false; }

// The direction is kept apart from the on/off flag, so a change of direction renders even while
// the gradient is off.
void LabelTTFDecorationSettings::gradationVertical(bool update) {
    if (store(m_gradationVertical, true) && update) renderDecoration();
}

void LabelTTFDecorationSettings::gradationHorizon(bool update) {
    if (store(m_gradationVertical, false) && update) renderDecoration();
}

void LabelTTFDecorationSettings::setForcePadding(const engine::Size& padding, bool update) {
    if (store(m_forcePadding, padding) && update) renderDecoration();
}

// --- copies ------------------------------------------------------------------------------

void LabelTTFDecorationSettings::copyDecorationFrom(const LabelTTFDecorationTextDefinition& def) {
    // Plain value copies: `def` is not kept, and later changes to it have no effect here.
    m_forcePadding = def.m_forcePadding;
    m_gradationEnabled = def.m_gradationEnabled;
    m_gradationVertical = def.m_gradationVertical;
    m_textColor = def.m_textColor;
    m_textColor2 = def.m_textColor2;
    m_shadowEnabled = def.m_shadowEnabled;
    m_shadowOffset = def.m_shadowOffset;
    m_shadowBlur = def.m_shadowBlur;
    m_shadowColor = def.m_shadowColor;
    m_shadowColor2 = def.m_shadowColor2;
    m_shadow2Enabled = def.m_shadow2Enabled;
    m_shadow2Offset = def.m_shadow2Offset;
    m_shadow2Blur = def.m_shadow2Blur;
    m_shadow2Color = def.m_shadow2Color;
    m_shadow2Color2 = def.m_shadow2Color2;
    m_strokeEnabled = def.m_strokeEnabled;
    m_strokeSize = def.m_strokeSize;
    m_strokeStep = def.m_strokeStep;
    m_strokeRotateStep = def.m_strokeRotateStep;
    m_strokeColor = def.m_strokeColor;
    m_strokeColor2 = def.m_strokeColor2;
}

// Leaves text, font, alignment and dimensions of `def` as they are; the caller fills those in.
void LabelTTFDecorationSettings::copyDecorationTo(LabelTTFDecorationTextDefinition& def, float scale) const {
    def.m_forcePadding = m_forcePadding;
    def.m_gradationEnabled = m_gradationEnabled;
    def.m_gradationVertical = m_gradationVertical;
    def.m_textColor = m_textColor;
    def.m_textColor2 = m_textColor2;
    def.m_shadowEnabled = m_shadowEnabled;
    // At scale 2 an offset of (2, -1) becomes (4, -2). The force padding and the blurs are passed
    // on unscaled.
    def.m_shadowOffset = engine::Size(m_shadowOffset.width * scale, m_shadowOffset.height * scale);
    def.m_shadowBlur = m_shadowBlur;
    def.m_shadowColor = m_shadowColor;
    def.m_shadowColor2 = m_shadowColor2;
    def.m_shadow2Enabled = m_shadow2Enabled;
    def.m_shadow2Offset = engine::Size(m_shadow2Offset.width * scale, m_shadow2Offset.height * scale);
    def.m_shadow2Blur = m_shadow2Blur;
    def.m_shadow2Color = m_shadow2Color;
    def.m_shadow2Color2 = m_shadow2Color2;
    def.m_strokeEnabled = m_strokeEnabled;
    // A stroke of 3 at scale 2 becomes 6, while its step and rotate step stay the same.
    def.m_strokeSize = m_strokeSize * scale;
    def.m_strokeStep = m_strokeStep;
    def.m_strokeRotateStep = m_strokeRotateStep;
    def.m_strokeColor = m_strokeColor;
    def.m_strokeColor2 = m_strokeColor2;
}

}  // namespace liblabelttfdecoration
