/*
 * Shows decorated text as a stored picture, so the costly decoration program runs when something
 * changes and not on every frame. Initialisation, the setters and a return to the foreground lead
 * to updateTexture, which gathers the node's fields into a definition and turns that into a lookup
 * key. If the shared store holds a picture of the right pixel size under that key, its bytes are
 * copied into the render texture; otherwise a temporary LabelTTFDecoration is drawn there and the
 * result is offered to the store. The render texture is a child of this node, which is how the
 * picture reaches the screen.
 */
#include "GUI/Text/LabelTTFDecorationCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "GUI/Text/LabelTTFDecoration.h"
#include "engine/base/ResetRegistry.h"
#include "engine/notifications/NotificationCenter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace liblabelttfdecoration {

// The node comes back autoreleased, so a caller that wants to keep it must add it to a parent or
// retain it.
LabelTTFDecorationCache* LabelTTFDecorationCache::create() {
    auto* cache = new LabelTTFDecorationCache();
    cache->init();
    cache->autorelease();
    return cache;
}

LabelTTFDecorationCache* LabelTTFDecorationCache::create(LabelTTFDecorationTextDefinition* def) {
    auto* cache = new LabelTTFDecorationCache();
    cache->initWithTextDefinition(def);
    cache->autorelease();
    return cache;
}

LabelTTFDecorationCache* LabelTTFDecorationCache::create(const char* text, const char* fontName, float fontSize) {
    return create(text, fontName, fontSize, engine::Size(), 1, 0);
}

LabelTTFDecorationCache* LabelTTFDecorationCache::create(const char* text, const char* fontName, float fontSize,
                                                         const engine::Size& dimensions, int hAlign) {
    return create(text, fontName, fontSize, dimensions, hAlign, 0);
}

LabelTTFDecorationCache* LabelTTFDecorationCache::create(const char* text, const char* fontName, float fontSize,
                                                         const engine::Size& dimensions, int hAlign, int vAlign) {
    auto* cache = new LabelTTFDecorationCache();
    cache->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign);
    cache->autorelease();
    return cache;
}

// m_observing holds what addObserver answered, so only a registration that succeeded is undone.
LabelTTFDecorationCache::~LabelTTFDecorationCache() {
    if (m_observing) {
        engine::NotificationCenter::getInstance().removeObserver(this, engine::kNotificationEnterForeground);
    }
}

// A second init call gets here again; the early return stops it from registering the node twice.
// When addObserver reports failure the flag stays false and a later init tries again.
void LabelTTFDecorationCache::observeForeground() {
    if (m_observing) return;
    m_observing = engine::NotificationCenter::getInstance().addObserver(
        this, static_cast<engine::SEL_CallFuncO>(&LabelTTFDecorationCache::listenToForeground),
        engine::kNotificationEnterForeground);
}

bool LabelTTFDecorationCache::init() { return initWithString("", "Helvetica", 12.f); }

// A null def still returns true: updateTextDefinition leaves at once, so the node exists with
// nothing rendered.
bool LabelTTFDecorationCache::initWithTextDefinition(LabelTTFDecorationTextDefinition* def) {
    Node::init();
    observeForeground();
    updateTextDefinition(def, true);
    return true;
}

bool LabelTTFDecorationCache::initWithString(const char* text, const char* fontName, float fontSize,
                                             const engine::Size& dimensions, int hAlign, int vAlign) {
    Node::init();
    observeForeground();
    // The fields are written directly and not through the setters, so a single render at the end
    // covers them all.
    m_dimensions = dimensions;
    m_hAlignment = hAlign;
    m_vAlignment = vAlign;
    // Null for the font name or the text counts as empty, since a std::string must not be assigned
    // a null pointer.
    m_fontName = fontName ? fontName : "";
    m_fontSize = fontSize;
    m_text = text ? text : "";
    updateTexture(false);
    return true;
}

void LabelTTFDecorationCache::updateTextDefinition(LabelTTFDecorationTextDefinition* def, bool update) {
    if (!def) return;
    m_hAlignment = def->m_hAlignment;
    m_vAlignment = def->m_vAlignment;
    m_dimensions = def->m_dimensions;
    m_fontName = def->m_fontName;
    m_fontSize = def->m_fontSize;
    m_text = def->m_text;
    copyDecorationFrom(*def);
    // With update false the new values wait for the next render, and the old picture stays up
    // until then.
    if (update) updateTexture(false);
}

// --- text settings ---------------------------------------------------------------------------

void LabelTTFDecorationCache::setString(const char* text) {
    const std::string next = text ? text : "";
    if (next == m_text) return;
    m_text = next;
    // Unlike the setters below, this renders for an empty text too; otherwise the old words would
    // stay on screen.
    updateTexture(false);
}

void LabelTTFDecorationCache::setHorizontalAlignment(int alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    // Without text the value is only stored, and the setString call that brings in text renders
    // with it. The four setters that follow work the same way.
    if (!m_text.empty()) updateTexture(false);
}

void LabelTTFDecorationCache::setVerticalAlignment(int alignment) {
    if (alignment == m_vAlignment) return;
    m_vAlignment = alignment;
    if (!m_text.empty()) updateTexture(false);
}

void LabelTTFDecorationCache::setDimensions(const engine::Size& dimensions) {
    if (dimensions.width == m_dimensions.width && dimensions.height == m_dimensions.height) return;
    m_dimensions = dimensions;
    if (!m_text.empty()) updateTexture(false);
}

void LabelTTFDecorationCache::setFontSize(float fontSize) {
    if (fontSize == m_fontSize) return;
    m_fontSize = fontSize;
    if (!m_text.empty()) updateTexture(false);
}

void LabelTTFDecorationCache::setFontName(const char* fontName) {
    const std::string next = fontName ? fontName : "";
    if (next == m_fontName) return;
    m_fontName = next;
    if (!m_text.empty()) updateTexture(false);
}

// --- scale ------------------------------------------------------------------------------------

void LabelTTFDecorationCache::setCounterScale(float counterScale, bool update) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives; the
    // scale setters divide by this value.
    if (!(counterScale > 0.f)) return;
    // Read before m_counterScale changes, because the getters multiply by it. Going from counter
    // scale 1 to 2 at an apparent scale of 1.5 stores 0.75 in the node, which reads back as 0.75 x
    // 2 = 1.5. Read afterwards, it would come out as 3.
    const float apparentX = getScaleX(), apparentY = getScaleY();
    m_counterScale = counterScale;
    setScaleX(apparentX);
    setScaleY(apparentY);
    // Without update the old picture is shown at the new node scale, so a change from 1 to 2
    // halves its visible size until the next render.
    if (update) updateTexture(false);
}

void LabelTTFDecorationCache::setScale(float scale) { Node::setScale(scale / m_counterScale); }
void LabelTTFDecorationCache::setScaleX(float scaleX) { Node::setScaleX(scaleX / m_counterScale); }
void LabelTTFDecorationCache::setScaleY(float scaleY) { Node::setScaleY(scaleY / m_counterScale); }
float LabelTTFDecorationCache::getScale() const { return Node::getScale() * m_counterScale; }
float LabelTTFDecorationCache::getScaleX() const { return Node::getScaleX() * m_counterScale; }
float LabelTTFDecorationCache::getScaleY() const { return Node::getScaleY() * m_counterScale; }

// The sprite belongs to the current render texture, which a forced render or a change of size
// replaces. Fetch it again after a change instead of holding the pointer, and expect null while
// there is no render texture.
engine::Sprite* LabelTTFDecorationCache::getSprite() const {
    return m_renderTexture ? m_renderTexture->getSprite() : nullptr;
}

std::string LabelTTFDecorationCache::description() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "<LabelTTFDecorationCache | FontName = %s, FontSize = %.1f>",
                  m_fontName.c_str(), static_cast<double>(m_fontSize));
    return buffer;
}

// --- rendering --------------------------------------------------------------------------------

namespace {
// Answers false when the pixels can't be read or are in another format, so the caller then draws
// the label: a needless pass costs time, a wrongly skipped one would lose the text.
bool hasNoVisiblePixel(const engine::Sprite* label) {
    const engine::Texture2D* glyphs = label->getTexture();
    if (!glyphs || !glyphs->hasPixels() || glyphs->getPixelFormat() != engine::PixelFormat::RGBA8888) return false;
    const uint8_t* bytes = glyphs->getPixels();
    const std::size_t count = static_cast<std::size_t>(glyphs->getPixelsWide()) * glyphs->getPixelsHigh() * 4;
    return std::all_of(bytes, bytes + count, [](uint8_t b) { return b == 0; });
}
}  // namespace

namespace {

// Pictures drawn lately, by all that goes into one: a label drawn again with
// the same text and settings (a gauge's two titles, one title on several
// buildings, the town built again) copies its picture instead of running the
// text and the decoration pass once more. Bounded; gone with the engine's state.
struct DrawnPicture {
    // The label's unrounded size, from which the render texture is made; wide and high are the
    // pixel counts of the finished texture and describe the layout of the bytes.
    engine::Size size;
    int wide = 0;
    int high = 0;
    std::vector<uint8_t> pixels;
};

class DrawnPictures {
public:
    static constexpr std::size_t kMaxBytes = std::size_t(4) << 20;

    static DrawnPictures& shared() {
        // Built once on first use and not deleted, so the pointer captured by the reset callback
        // stays valid.
        static DrawnPictures* instance = [] {
            auto* pictures = new DrawnPictures();
            engine::registerStateReset("liblabelttfdecoration.drawnPictures", [pictures] { pictures->clear(); });
            return pictures;
        }();
        return *instance;
    }

    // The pointer is good until the store is cleared, which keep can do, so don't use it after a
    // call to keep.
    const DrawnPicture* find(const std::string& key) const {
        auto it = pictures_.find(key);
        return it == pictures_.end() ? nullptr : &it->second;
    }

    void keep(const std::string& key, DrawnPicture picture) {
        const std::size_t bytes = picture.pixels.size() + key.size();
        // One picture may take up to a quarter of the 4 MiB, key included. A 512 x 512 picture is
        // 1,048,576 bytes, exactly that quarter, so its key pushes it over and it is not stored.
        if (bytes > kMaxBytes / 4) return;
        // Nothing is evicted singly: when the limit would be passed, the whole store is emptied
        // and the new picture starts it afresh. With short keys, fifteen 256 x 256 pictures
        // (262,144 bytes each) fit and the sixteenth clears them.
        if (bytes_ + bytes > kMaxBytes) clear();
        bytes_ += bytes;
        pictures_[key] = std::move(picture);
    }

    void clear() {
        pictures_.clear();
        bytes_ = 0;
    }

private:
    std::unordered_map<std::string, DrawnPicture> pictures_;
    std::size_t bytes_ = 0;
};

// Copies the raw bytes, so floats match exactly and without formatting. Pass plain numbers only:
// padding inside a struct could make equal values give different keys.
template <typename T>
void appendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

void appendColor(std::string& key, const engine::Color4F& c) {
    for (float v : {c.r, c.g, c.b, c.a}) appendBytes(key, v);
}

// Every field of the definition, and the screen's scale the text is drawn at.
std::string pictureKey(const LabelTTFDecorationTextDefinition& d) {
    // A setting that alters the picture must be part of this key, or a label could be given a
    // picture drawn with another value of it.
    std::string key;
    // The length goes in front of each string to keep the border between them: text "ab" with font
    // "c" and text "a" with font "bc" would otherwise both begin "abc". The fields after the
    // strings have fixed widths and need no separators.
    appendBytes(key, d.m_text.size());
    key += d.m_text;
    appendBytes(key, d.m_fontName.size());
    key += d.m_fontName;
    appendBytes(key, engine::Director::getInstance()->getContentScaleFactor());
    for (int v : {d.m_hAlignment, d.m_vAlignment}) appendBytes(key, v);
    for (const engine::Size& s : {d.m_dimensions, d.m_forcePadding, d.m_shadowOffset, d.m_shadow2Offset}) {
        appendBytes(key, s.width);
        appendBytes(key, s.height);
    }
    for (float v : {d.m_fontSize, d.m_shadowBlur, d.m_shadow2Blur, d.m_strokeSize, d.m_strokeStep, d.m_strokeRotateStep})
        appendBytes(key, v);
    for (bool v : {d.m_gradationEnabled, d.m_gradationVertical, d.m_shadowEnabled, d.m_shadow2Enabled, d.m_strokeEnabled})
        key += v ? '1' : '0';
    for (const engine::Color4F* c : {&d.m_textColor, &d.m_textColor2, &d.m_shadowColor, &d.m_shadowColor2,
                                     &d.m_shadow2Color, &d.m_shadow2Color2, &d.m_strokeColor, &d.m_strokeColor2})
        appendColor(key, *c);
    return key;
}

}  // namespace

// Makes m_renderTexture fit the size, reusing the present one when the size is equal and force is
// false. On false there is no render texture and the caller must stop.
bool LabelTTFDecorationCache::prepareRenderTexture(const engine::Size& size, bool force) {
    if (m_renderTexture && (force || size.width != m_renderTextureSize.width ||
                            size.height != m_renderTextureSize.height)) {
        removeChild(m_renderTexture, true);
        m_renderTexture = nullptr;
    }
    if (!m_renderTexture) {
        m_renderTextureSize = size;
        // Rounded up so that a fractional edge is not cut off: a width of 100.4 gives 101. The
        // comparison above uses the unrounded size.
        engine::RenderTexture* target = engine::RenderTexture::create(static_cast<int>(std::ceil(size.width)),
                                                                      static_cast<int>(std::ceil(size.height)));
        // An empty text (or a failed texture) shows nothing until the next change.
        if (!target) return false;
        ++m_renderTextureCount;
        m_renderTexture = target;
        addChild(target);
    }
    return true;
}

void LabelTTFDecorationCache::updateTexture(bool force) {
    // Counts calls, including those answered from the store.
    ++m_renderCount;
    LabelTTFDecorationTextDefinition* def = LabelTTFDecorationTextDefinition::_create();
    def->m_hAlignment = m_hAlignment;
    def->m_vAlignment = m_vAlignment;
    def->m_dimensions = m_dimensions;
    def->m_fontName = m_fontName;
    // The counter scale is applied before the key is made, so font size 12 at scale 2 is looked up
    // as 24 and labels with different counter scales don't share a picture by mistake.
    def->m_fontSize = m_fontSize * m_counterScale;
    def->m_text = m_text;
    copyDecorationTo(*def, m_counterScale);

    DrawnPictures& drawn = DrawnPictures::shared();
    const std::string key = pictureKey(*def);
    if (const DrawnPicture* picture = drawn.find(key)) {
        if (!prepareRenderTexture(picture->size, force)) return;
        m_renderTexture->beginWithClear(0.f, 0.f, 0.f, 0.f);
        m_renderTexture->end();
        engine::Texture2D* target = m_renderTexture->getTexture();
        // The copy writes picture->pixels.size() bytes, so the target must have the same pixel
        // counts. On a mismatch control falls through and the label is drawn as if nothing had
        // been found.
        if (target && target->getPixelsWide() == picture->wide && target->getPixelsHigh() == picture->high) {
            std::memcpy(target->getMutablePixels(), picture->pixels.data(), picture->pixels.size());
            return;
        }
    }

    LabelTTFDecoration* label = LabelTTFDecoration::create(def);
    const engine::Size size = label->getTextureRect().size;

    if (!prepareRenderTexture(size, force)) return;
    // Clearing happens even when the label is skipped below, since a reused render texture still
    // holds the previous picture.
    m_renderTexture->beginWithClear(0.f, 0.f, 0.f, 0.f);
    // Every pixel of the decoration pass costs eleven texture samples; a
    // label with nothing on it (an empty text) would only draw zeros.
    if (!hasNoVisiblePixel(label)) {
        // Half the size on each axis, such as 50, 20 for a 100 x 40 label, makes a sprite anchored
        // at its centre cover the target exactly.
        label->setPosition(engine::Point(size.width / 2.f, size.height / 2.f));
        label->visit();
    }
    m_renderTexture->end();
    const engine::Texture2D* result = m_renderTexture->getTexture();
    // Read after end, when the pass is complete. Without readable pixels nothing is stored, and
    // the next equal label is drawn anew.
    if (result && result->hasPixels()) {
        const std::size_t bytes = static_cast<std::size_t>(result->getPixelsWide()) * result->getPixelsHigh() * 4;
        drawn.keep(key, DrawnPicture{size, result->getPixelsWide(), result->getPixelsHigh(),
                                     std::vector<uint8_t>(result->getPixels(), result->getPixels() + bytes)});
    }
}

void LabelTTFDecorationCache::listenToForeground(engine::Ref*) {
    // Puts the redraw off to the scheduler instead of rendering inside the notification.
    scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&LabelTTFDecorationCache::lazyUpdateTexture), 0.f);
}

void LabelTTFDecorationCache::lazyUpdateTexture(float) {
    unschedule(static_cast<engine::SEL_SCHEDULE>(&LabelTTFDecorationCache::lazyUpdateTexture));
    // Forced, so the render texture is replaced even though its size has not changed; the pixels
    // may still come from the store.
    updateTexture(true);
}

}  // namespace liblabelttfdecoration
