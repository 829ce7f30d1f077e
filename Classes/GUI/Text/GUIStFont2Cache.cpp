/*
 * Puts a decorated-text label into a layout widget, with the shared part in a template over the
 * label type and the text handling in GUIStFont2Cache. The label is built from a text definition
 * that the widget retains. A new text passes through the label, then the texture filter, then the
 * fit. Without a definition there is no label, and the methods then do nothing or return empty
 * values.
 */
#include "GUI/Text/GUIStFont2Cache.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using liblabelttfdecoration::LabelTTFDecorationCache;
using liblabelttfdecoration::LabelTTFDecorationTextDefinition;

namespace {

const engine::Size kNoSize;

// Has to run again after a text change, because the filter setting belongs to the texture and the
// sprite may have a new one. A missing cache, sprite or texture is passed over.
void smoothPicture(LabelTTFDecorationCache* cache) {
    engine::Sprite* sprite = cache ? cache->getSprite() : nullptr;
    if (sprite && sprite->getTexture()) sprite->getTexture()->setAntiAliasTexParameters();
}

}  // namespace

// --- the template ----------------------------------------------------------------------------------

template <class TLabel>
GUIStFont2Templ<TLabel>::GUIStFont2Templ(LabelTTFDecorationTextDefinition* def) : m_definition(def) {
    // This reference is balanced by the release in the destructor. It keeps the definition valid
    // for createCloneInstance even after the creator has let go of its own.
    if (m_definition) m_definition->retain();
}

template <class TLabel>
GUIStFont2Templ<TLabel>::~GUIStFont2Templ() {
    if (m_definition) m_definition->release();
}

template <class TLabel>
bool GUIStFont2Templ<TLabel>::init() {
    return Widget::init();
}

template <class TLabel>
void GUIStFont2Templ<TLabel>::initRenderer() {
    // Without a definition m_renderer stays null, and that is the state the other methods test
    // for.
    if (m_definition) m_renderer = TLabel::create(m_definition);
    if (!m_renderer) return;
    this->addRenderer(m_renderer, 0);
    m_renderer->setAnchorPoint(engine::Point(0.5f, 0.5f));
}

template <class TLabel>
void GUIStFont2Templ<TLabel>::setScale(float scale) {
    Widget::setScale(scale);
    m_normalScaleX = m_normalScaleY = scale;
}

template <class TLabel>
void GUIStFont2Templ<TLabel>::setScaleX(float scaleX) {
    Widget::setScaleX(scaleX);
}

template <class TLabel>
void GUIStFont2Templ<TLabel>::setScaleY(float scaleY) {
    Widget::setScaleY(scaleY);
}

template <class TLabel>
void GUIStFont2Templ<TLabel>::setAnchorPoint(const engine::Point& anchor) {
    Widget::setAnchorPoint(anchor);
    if (m_renderer) m_renderer->setAnchorPoint(anchor);
}

template <class TLabel>
const engine::Size& GUIStFont2Templ<TLabel>::getContentSize() const {
    return m_renderer ? m_renderer->getContentSize() : kNoSize;
}

template <class TLabel>
engine::Node* GUIStFont2Templ<TLabel>::getVirtualRenderer() {
    return m_renderer;
}

template <class TLabel>
engine::Size GUIStFont2Templ<TLabel>::getVirtualRendererSize() const {
    return getContentSize();
}

template <class TLabel>
std::string GUIStFont2Templ<TLabel>::getDescription() const {
    return "GUIStFont2Templ";
}

template <class TLabel>
void GUIStFont2Templ<TLabel>::setCounterScale(float counterScale, bool update) {
    // Passes the factor on without a refit, so the widget's size is not recomputed here.
    if (m_renderer) m_renderer->setCounterScale(counterScale, update);
}

template <class TLabel>
void GUIStFont2Templ<TLabel>::onSizeChanged() {
    Widget::onSizeChanged();
    labelScaleChangedWithSize();
}

template <class TLabel>
void GUIStFont2Templ<TLabel>::labelScaleChangedWithSize() {
    if (!m_renderer) return;
    if (this->isIgnoreContentAdaptWithSize()) {
        m_renderer->setScale(1.f);
        const engine::Size& natural = m_renderer->getContentSize();
        // Tells the widget about a size only when it differs, which keeps onSizeChanged and this
        // method from calling each other endlessly.
        if (natural.width != this->getSize().width || natural.height != this->getSize().height) {
            this->rendererSizeChanged();
        }
        return;
    }
    const engine::Size& text = m_renderer->getContentSize();
    // The scales are quotients by the label's size, so a label reporting 0 x 0 must take the other
    // branch and stay at 1.
    if (text.width > 0.f && text.height > 0.f) {
        m_renderer->setScaleX(this->getSize().width / text.width);
        m_renderer->setScaleY(this->getSize().height / text.height);
    } else {
        m_renderer->setScale(1.f);
    }
}

template <class TLabel>
void GUIStFont2Templ<TLabel>::copySpecialProperties(engine::ui::Widget* model) {
    // Matches on the label type, so a model built over another TLabel is ignored. An empty text in
    // the model leaves this label's text as it is.
    auto* other = dynamic_cast<GUIStFont2Templ<TLabel>*>(model);
    if (!other || !other->m_renderer || !m_renderer) return;
    const std::string text = other->m_renderer->getString();
    if (text.empty()) return;
    m_renderer->setString(text.c_str());
    labelScaleChangedWithSize();
}

// The member bodies are in this source, and the header declares this instance extern. Using the
// template with another label type needs a further instantiation line here, or linking fails.
template class GUIStFont2Templ<LabelTTFDecorationCache>;

// --- GUIStFont2Cache ---------------------------------------------------------------------------------

GUIStFont2Cache* GUIStFont2Cache::create(LabelTTFDecorationTextDefinition* def) {
    // init runs after the constructor has finished, so virtual calls made from it reach the
    // overrides of GUIStFont2Cache; during base construction they would not.
    auto* widget = new GUIStFont2Cache(def);
    if (!widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

void GUIStFont2Cache::initRenderer() {
    // The base call comes first because it creates the label whose picture is then filtered.
    GUIStFont2Templ::initRenderer();
    smoothPicture(m_renderer);
}

void GUIStFont2Cache::setText(const std::string& text) {
    if (text.empty() || !m_renderer) return;
    // The order matters: setString may replace the picture, so filtering it earlier would be lost,
    // and the fit needs the size after the change.
    m_renderer->setString(text.c_str());
    smoothPicture(m_renderer);
    labelScaleChangedWithSize();
}

const char* GUIStFont2Cache::getStringValue() const { return m_renderer ? m_renderer->getString() : ""; }

void GUIStFont2Cache::setColor(const engine::Color3B& color) {
    // Colours the cache's sprite rather than the cache node. Without a label or a sprite the call
    // has no effect.
    engine::Sprite* sprite = m_renderer ? m_renderer->getSprite() : nullptr;
    if (sprite) sprite->setColor(color);
}

// The clone shares this widget's definition and takes its own reference to it in the constructor.
engine::ui::Widget* GUIStFont2Cache::createCloneInstance() { return GUIStFont2Cache::create(m_definition); }
