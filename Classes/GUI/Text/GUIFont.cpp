/*
 * Wraps a sprite-letter label in a layout widget and keeps the two in step. create stores the
 * settings, and initRenderer builds the letters from them. Changes of text, number or size end in
 * labelScaleChangedWithSize, which either gives the widget the letters' size or stretches the
 * letters to the widget. The press handlers work on the widget's own scale, apart from the fit
 * scale held by the letters. m_renderer may stay null, so the methods that use the letters check
 * it first.
 */
#include "GUI/Text/GUIFont.h"

#include <cstring>

namespace {

enum class StretchSide { None, Left, Right, Centre };

// Compares the first three characters, case-sensitively. "NR_price" gives Right, a bare "NR_"
// still counts, and "NR" or "nr_price" gives None.
StretchSide sideOf(const std::string& name) {
    if (name.size() <= 2) return StretchSide::None;
    const std::string prefix = name.substr(0, 3);
    if (prefix == "NR_" || prefix == "SR_") return StretchSide::Right;
    if (prefix == "NL_" || prefix == "SL_") return StretchSide::Left;
    if (prefix == "NC_" || prefix == "SC_") return StretchSide::Centre;
    return StretchSide::None;
}

// getContentSize returns a reference, so the size handed out without letters must outlive the
// call; a local one would dangle.
const engine::Size kNoSize;

}  // namespace

GUIFont* GUIFont::create(const char* text, Util::LabelASFont::FontType type, float letterSize, int rendererZ,
                         const engine::Color3B& colour) {
    auto* widget = new GUIFont();
    // A null text becomes an empty string here, since building a std::string from null is
    // undefined. All the fields are filled before init, so they are in place when initRenderer
    // reads them.
    widget->m_text = text ? text : "";
    widget->m_fontType = type;
    widget->m_letterSize = letterSize;
    widget->m_rendererZ = rendererZ;
    widget->m_colour = colour;
    if (!widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

GUIFont::~GUIFont() = default;

bool GUIFont::init() {
    if (!Widget::init()) return false;
    // A plain widget starts with no size of its own; stretched to that the
    // letters would draw at scale 0, so the widget follows its letters until
    // a caller sizes it.
    ignoreContentAdaptWithSize(true);
    return true;
}

void GUIFont::initRenderer() {
    // m_renderer is a plain pointer that this class neither retains nor releases, so its lifetime
    // rests on addRenderer.
    m_renderer = Util::LabelASFont::create(m_text.c_str(), m_fontType, m_letterSize);
    if (!m_renderer) return;
    addRenderer(m_renderer, m_rendererZ);
    m_renderer->setTag(-1);
    m_renderer->setAnchorPoint(engine::Point(1.f, 0.f));
    m_renderer->setColor(m_colour);
    m_renderer->setIndentOfNumberLetters(3);
}

void GUIFont::setString(const char* text) {
    if (!m_renderer) return;
    m_renderer->setString(text);
    labelScaleChangedWithSize();
}

void GUIFont::setText(const std::string& text) {
    if (text.empty()) return;
    setString(text.c_str());
}

void GUIFont::setNumber(int number) {
    if (!m_renderer) return;
    m_renderer->setNumber(number);
    labelScaleChangedWithSize();
}

const char* GUIFont::getStringValue() const { return m_renderer ? m_renderer->getString().c_str() : ""; }

int GUIFont::getStringLength() const {
    return m_renderer ? static_cast<int>(m_renderer->getString().size()) : 0;
}

void GUIFont::setColor(const engine::Color3B& color) {
    if (m_renderer) m_renderer->setColor(color);
}

// --- press effect ------------------------------------------------------------------------------

void GUIFont::setTouchScaleChangeEnabled(bool enabled) {
    m_touchScaleChangeEnabled = enabled;
    // Takes the current scale as the normal one, so a release that arrives before any press has a
    // sensible scale to restore.
    m_normalScaleX = getScaleX();
    m_normalScaleY = getScaleY();
}

// Calls the base setters directly and leaves m_normalScaleX and m_normalScaleY alone, so the
// release can still find the unpressed scale.
void GUIFont::clickScale(float scaleX, float scaleY) {
    Widget::setScaleX(scaleX);
    Widget::setScaleY(scaleY);
}

void GUIFont::onPressStateChangedToNormal() {
    if (!m_touchScaleChangeEnabled) return;
    clickScale(m_normalScaleX, m_normalScaleY);
}

void GUIFont::onPressStateChangedToPressed() {
    if (!m_touchScaleChangeEnabled) return;
    // The scale is read at the press because setScaleX and setScaleY do not record it. A widget at
    // 1 by 0.8 grows to 1.5 by 1.3 and returns to 1 by 0.8 on release.
    m_normalScaleX = getScaleX();
    m_normalScaleY = getScaleY();
    clickScale(m_normalScaleX + m_onSelectedScaleOffset, m_normalScaleY + m_onSelectedScaleOffset);
}

void GUIFont::onPressStateChangedToDisabled() {}

// --- size and place ------------------------------------------------------------------------------

void GUIFont::setScale(float scale) {
    Widget::setScale(scale);
    // Also moves the scale that a release restores, so a setScale made during a press is not
    // undone when the finger lifts.
    m_normalScaleX = m_normalScaleY = scale;
}

void GUIFont::setScaleX(float scaleX) { Widget::setScaleX(scaleX); }
void GUIFont::setScaleY(float scaleY) { Widget::setScaleY(scaleY); }

void GUIFont::setAnchorPoint(const engine::Point& anchor) {
    Widget::setAnchorPoint(anchor);
    if (m_renderer) m_renderer->setAnchorPoint(anchor);
}

const engine::Size& GUIFont::getContentSize() const { return m_renderer ? m_renderer->getContentSize() : kNoSize; }

engine::Node* GUIFont::getVirtualRenderer() { return m_renderer; }

engine::Size GUIFont::getVirtualRendererSize() const { return getContentSize(); }

std::string GUIFont::getDescription() const { return "GUIFont"; }

void GUIFont::onSizeChanged() {
    Widget::onSizeChanged();
    labelScaleChangedWithSize();
}

void GUIFont::labelScaleChangedWithSize() {
    if (!m_renderer) return;
    if (isIgnoreContentAdaptWithSize()) {
        // Drops any stretch left from a time when the widget had a fixed size.
        m_renderer->setScale(1.f);
        // The widget takes the letters' size (rendererSizeChanged comes back here).
        const engine::Size& natural = m_renderer->getContentSize();
        // The comparison ends the recursion: on the way back the sizes agree and nothing more is
        // sent. Calling rendererSizeChanged without it would loop.
        if (natural.width != getSize().width || natural.height != getSize().height) rendererSizeChanged();
        return;
    }
    const engine::Size& text = m_renderer->getContentSize();
    // Both sides must be positive because they are divisors. Letters of 80 x 20 in a widget of 120
    // x 40 get the scales 1.5 and 2, so the proportions are not kept.
    if (text.width > 0.f && text.height > 0.f) {
        m_renderer->setScaleX(getSize().width / text.width);
        m_renderer->setScaleY(getSize().height / text.height);
    } else {
        m_renderer->setScale(1.f);
    }
}

void GUIFont::setPosAndScaleForStretchH() {
    if (!m_renderer) return;
    // The placeholder is the direct parent, and it must be a widget for its size and name to be
    // read. With any other parent, or none, nothing is moved or scaled.
    auto* parent = dynamic_cast<engine::ui::Widget*>(getParent());
    if (!parent) return;
    const float W = parent->getSize().width;
    const float H = parent->getSize().height;
    const float w = m_renderer->getContentSize().width;
    const StretchSide side = sideOf(parent->getName());
    float s = 1.f;
    if (w > 0.f && w > W) {
        // Text 160 wide in a placeholder 100 wide gets 100 / 160 = 0.625. Both widths are
        // unscaled, so calling this again gives the same factor.
        s = W / w;
        const float y = m_renderer->getPosition().y;
        const float widgetY = getPosition().y;
        switch (side) {
            case StretchSide::Right:
                // Here the widget carries the side offset and the letters sit at x 0. An offset
                // inside the widget would be multiplied by its x scale: at 0.625, 50 would come
                // out as 31.25 and miss the edge. The y values are kept.
                m_renderer->setPosition(engine::Point(0.f, y));
                setPosition(engine::Point(W / 2.f, widgetY));
                setAnchorPoint(engine::Point(1.f, 0.f));
                break;
            case StretchSide::Left:
                m_renderer->setPosition(engine::Point(0.f, y));
                setPosition(engine::Point(-W / 2.f, widgetY));
                setAnchorPoint(engine::Point(0.f, 0.f));
                break;
            case StretchSide::Centre:
                m_renderer->setPosition(engine::Point(0.f, y));
                setPosition(engine::Point(0.f, widgetY));
                setAnchorPoint(engine::Point(0.5f, 0.f));
                break;
            case StretchSide::None: break;
        }
    } else {
        switch (side) {
            case StretchSide::Right:
                // Text that fits keeps scale 1, so the offset can sit on the letters while the
                // widget goes to the origin. A placeholder of 100 x 40 puts right-hand letters at
                // (50, -20).
                m_renderer->setPosition(engine::Point(W / 2.f, -H / 2.f));
                setPosition(engine::Point(0.f, 0.f));
                setAnchorPoint(engine::Point(1.f, 0.f));
                break;
            case StretchSide::Left:
                m_renderer->setPosition(engine::Point(-W / 2.f, -H / 2.f));
                setPosition(engine::Point(0.f, 0.f));
                setAnchorPoint(engine::Point(0.f, 0.f));
                break;
            case StretchSide::Centre:
                m_renderer->setPosition(engine::Point(0.f, -H / 2.f));
                setPosition(engine::Point(0.f, 0.f));
                setAnchorPoint(engine::Point(0.5f, 0.f));
                break;
            case StretchSide::None: break;
        }
    }
    // Runs for every side, None included, and also with 1, which takes back the shrink of an
    // earlier, longer text. The y scale and the stored normal scale stay as they were.
    setScaleX(s);
}

// --- clones ----------------------------------------------------------------------------------------

engine::ui::Widget* GUIFont::createCloneInstance() {
    // Starts the clone from the values create was given; m_text does not follow later text
    // changes. copySpecialProperties brings over the current text and the press flag.
    return GUIFont::create(m_text.c_str(), m_fontType, m_letterSize, m_rendererZ, m_colour);
}

void GUIFont::copySpecialProperties(engine::ui::Widget* model) {
    auto* font = dynamic_cast<GUIFont*>(model);
    if (!font) return;
    setText(font->getStringValue());
    setTouchScaleChangeEnabled(font->isTouchScaleChangeEnabled());
}
