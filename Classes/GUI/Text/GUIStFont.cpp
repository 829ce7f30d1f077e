/*
 * Shows system-font text as one or two labels inside a layout widget, the second being an offset
 * shadow copy. The labels are made at double size, and the fit step scales them down again. Text,
 * alignment, anchor and fit are applied to both labels, since the shadow matches the text just as
 * long as the two are treated alike. setText, setTextHorizontalAlignment and onSizeChanged end in
 * labelScaleChangedWithSize. Either label may be null, and the shadow is made only after the main
 * label exists.
 */
#include "GUI/Text/GUIStFont.h"

#include "engine/render/LabelTTF.h"

namespace {
// Handed out by reference from getContentSize when there is no label, so it has to live as long as
// the program.
const engine::Size kNoSize;
}

GUIStFont* GUIStFont::create(const char* text, int fontSize, const engine::Color3B& colour, bool shadow,
                             const engine::Color3B& colour2, float value) {
    auto* widget = new GUIStFont();
    // The fields are set before init because initRenderer takes the text, size, colour and shadow
    // flag from them.
    widget->m_text = text ? text : "";
    widget->m_fontSize = fontSize;
    widget->m_colour = colour;
    widget->m_shadow = shadow;
    widget->m_colour2 = colour2;
    widget->m_value = value;
    if (!widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

GUIStFont::~GUIStFont() = default;

bool GUIStFont::init() { return Widget::init(); }

void GUIStFont::initRenderer() {
    // A font size of 20 makes labels of size 40, which the fit shows at scale 0.5.
    const float size = static_cast<float>(m_fontSize * 2);
    m_renderer = engine::LabelTTF::create(m_text, kFontName, size);
    if (!m_renderer) return;
    // Order 1 puts the text in front of the shadow copy, which is added at 0.
    addRenderer(m_renderer, 1);
    m_renderer->setAnchorPoint(engine::Point(1.f, 0.f));
    m_renderer->setColor(m_colour);
    if (!m_shadow) return;
    m_shadowRenderer = engine::LabelTTF::create(m_text, kFontName, size);
    if (!m_shadowRenderer) return;
    // A plain child, so the widget's colour never reaches the black copy.
    Node::addChild(m_shadowRenderer, 0);
    // The same anchor as the text label. With different anchors the gap between text and shadow
    // would change with the length of the text.
    m_shadowRenderer->setAnchorPoint(engine::Point(1.f, 0.f));
    m_shadowRenderer->setColor(engine::Color3B::black());
    m_shadowRenderer->setPosition(engine::Point(2.f, -2.f));
}

void GUIStFont::setText(const std::string& text) {
    if (text.empty() || !m_renderer) return;
    // m_text keeps the text given to create; the current text lives in the label, where
    // getStringValue reads it.
    m_renderer->setString(text);
    if (m_shadowRenderer) m_shadowRenderer->setString(text);
    labelScaleChangedWithSize();
}

const char* GUIStFont::getStringValue() const { return m_renderer ? m_renderer->getString().c_str() : ""; }

int GUIStFont::getStringLength() const {
    return m_renderer ? static_cast<int>(m_renderer->getString().size()) : 0;
}

void GUIStFont::setTextHorizontalAlignment(engine::TextHAlignment alignment) {
    if (!m_renderer) return;
    m_renderer->setHorizontalAlignment(alignment);
    if (m_shadowRenderer) m_shadowRenderer->setHorizontalAlignment(alignment);
    labelScaleChangedWithSize();
}

// --- press effect ------------------------------------------------------------------------------

void GUIStFont::setTouchScaleChangeEnabled(bool enabled) {
    m_touchScaleChangeEnabled = enabled;
    // Records the scale of this moment, which a release without an earlier press would restore.
    m_normalScaleX = getScaleX();
    m_normalScaleY = getScaleY();
}

void GUIStFont::clickScale(float scaleX, float scaleY) {
    Widget::setScaleX(scaleX);
    Widget::setScaleY(scaleY);
}

void GUIStFont::onPressStateChangedToNormal() {
    if (!m_touchScaleChangeEnabled) return;
    clickScale(m_normalScaleX, m_normalScaleY);
}

void GUIStFont::onPressStateChangedToPressed() {
    if (!m_touchScaleChangeEnabled) return;
    // Read again at each press, because setScaleX and setScaleY leave the stored values untouched.
    // From 1 the widget grows to 1.5, and the release sets 1 again.
    m_normalScaleX = getScaleX();
    m_normalScaleY = getScaleY();
    clickScale(m_normalScaleX + m_onSelectedScaleOffset, m_normalScaleY + m_onSelectedScaleOffset);
}

void GUIStFont::onPressStateChangedToDisabled() {}

// --- size and place ------------------------------------------------------------------------------

void GUIStFont::setScale(float scale) {
    Widget::setScale(scale);
    m_normalScaleX = m_normalScaleY = scale;
}

void GUIStFont::setScaleX(float scaleX) { Widget::setScaleX(scaleX); }
void GUIStFont::setScaleY(float scaleY) { Widget::setScaleY(scaleY); }

void GUIStFont::setAnchorPoint(const engine::Point& anchor) {
    Widget::setAnchorPoint(anchor);
    if (m_renderer) m_renderer->setAnchorPoint(anchor);
    if (m_shadowRenderer) m_shadowRenderer->setAnchorPoint(anchor);
}

const engine::Size& GUIStFont::getContentSize() const {
    return m_renderer ? m_renderer->getContentSize() : kNoSize;
}

engine::Node* GUIStFont::getVirtualRenderer() { return m_renderer; }

engine::Size GUIStFont::getVirtualRendererSize() const {
    // What the widget takes when it ignores its size: the label at half scale.
    const engine::Size& full = getContentSize();
    // A label of 200 x 48 makes a widget of 100 x 24, matching the scale of 0.5 that the fit gives
    // the labels.
    return engine::Size(full.width / 2.f, full.height / 2.f);
}

std::string GUIStFont::getDescription() const { return "GUIStFont"; }

void GUIStFont::onSizeChanged() {
    Widget::onSizeChanged();
    labelScaleChangedWithSize();
}

void GUIStFont::labelScaleChangedWithSize() {
    if (!m_renderer) return;
    engine::LabelTTF* labels[2] = {m_renderer, m_shadowRenderer};
    if (isIgnoreContentAdaptWithSize()) {
        for (engine::LabelTTF* label : labels) {
            if (!label) continue;
            // An empty size removes the layout box of an earlier fixed-size fit, so the label's
            // size comes from its text again. This has to precede the size reading below.
            label->setDimensions(engine::Size());
            label->setScale(0.5f);
        }
        m_normalScaleX = m_normalScaleY = 1.f;
        const engine::Size half = getVirtualRendererSize();
        // Calls on only when the sizes differ. If rendererSizeChanged leads back here through
        // onSizeChanged, the sizes agree by then and the exchange ends.
        if (half.width != getSize().width || half.height != getSize().height) rendererSizeChanged();
        return;
    }
    // The box is doubled like the font, so lines break as they would at normal size. A widget of
    // 120 x 30 lays its text out in 240 x 60.
    const engine::Size box(getSize().width * 2.f, getSize().height * 2.f);
    for (engine::LabelTTF* label : labels) {
        if (label) label->setDimensions(box);
    }
    const engine::Size& text = m_renderer->getContentSize();
    if (text.width > 0.f && text.height > 0.f) {
        // Measured after setDimensions, as the new box can change the label's size. A label of 240
        // x 60 in a widget of 120 x 30 gives 0.5 both ways; at 240 x 80 the y scale would be
        // 0.375. The shadow takes the main label's factors instead of its own, so the two stay
        // aligned.
        const float sx = getSize().width / text.width;
        const float sy = getSize().height / text.height;
        for (engine::LabelTTF* label : labels) {
            if (!label) continue;
            label->setScaleX(sx);
            label->setScaleY(sy);
        }
        m_normalScaleX = sx;
        m_normalScaleY = sy;
    } else {
        // A label without an area cannot be divided by, so it falls back to the plain half scale.
        for (engine::LabelTTF* label : labels) {
            if (label) label->setScale(0.5f);
        }
    }
}

// --- clones ----------------------------------------------------------------------------------------

engine::ui::Widget* GUIStFont::createCloneInstance() {
    // Uses the creation values; the text shown at the time of cloning follows in
    // copySpecialProperties.
    return GUIStFont::create(m_text.c_str(), m_fontSize, m_colour, m_shadow, m_colour2, m_value);
}

void GUIStFont::copySpecialProperties(engine::ui::Widget* model) {
    auto* font = dynamic_cast<GUIStFont*>(model);
    if (!font) return;
    setText(font->getStringValue());
    setTouchScaleChangeEnabled(font->isTouchScaleChangeEnabled());
}
