/*
 * Adds a background and clipping to a widget. The colour is drawn by a LayoutBackground node that
 * reads the layout's fields at each draw, so colour setters only store values, while picture
 * settings go through loadImage, which rebuilds the picture node. Both nodes are renderers that
 * placeBackground fits to the layout whenever its size or anchor changes. visit wraps the widget's
 * own visit in a scissor rectangle when clipping applies.
 */
#include "engine/ui/Layout.h"

#include <cmath>

#include "engine/render/DrawRecorder.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/ShaderCache.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

namespace {
// The colour's lower z puts it beneath the picture.
constexpr int kColorZ = -2;
constexpr int kImageZ = -1;

// Multiplies two channels as fractions of 255, rounding down: 255 leaves the other value
// unchanged, 128 with 128 gives 64. The product is computed as int, so it cannot overflow.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }
}  // namespace

// Draws the layout's background colour over its whole size.
class LayoutBackground : public Node {
public:
    static LayoutBackground* create(Layout* owner) {
        auto* node = new LayoutBackground(owner);
        node->autorelease();
        return node;
    }

    void draw() override {
        if (owner_->colorType_ == LayoutBackGroundColorType::NONE) return;
        const Size s = getContentSize();
        // Written as a negated test so that a NaN size is rejected along with zero and negative
        // ones.
        if (!(s.width > 0.f) || !(s.height > 0.f)) return;
        const uint8_t alpha = mul(owner_->colorOpacity_, getDisplayedOpacity());
        if (alpha == 0) return;
        const Color3B tint = getDisplayedColor();
        // Colours are tinted by the node's displayed colour but not multiplied by alpha, which
        // matches the non-premultiplied blend chosen below.
        auto tinted = [&](const Color3B& c) {
            return Color4B(mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), alpha);
        };
        V3F_C4B_T2F_Quad quad;
        quad.tl.vertices = Vertex3F{0.f, s.height, 0.f};
        quad.bl.vertices = Vertex3F{0.f, 0.f, 0.f};
        quad.tr.vertices = Vertex3F{s.width, s.height, 0.f};
        quad.br.vertices = Vertex3F{s.width, 0.f, 0.f};
        if (owner_->colorType_ == LayoutBackGroundColorType::SOLID) {
            quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = tinted(owner_->color_);
        } else {
            // t = 0 at the start side, 1 at the far side along the vector.
            Point u = owner_->colorVector_;
            // Dividing by |x| + |y| makes the gradient end exactly at the corners, whatever the
            // vector's length. For (1, 1) the bottom-left corner gets t = 0.5 - 1 × 0.5 = 0, the
            // top-right gets 1 and the other two 0.5.
            const float norm = std::fabs(u.x) + std::fabs(u.y);
            // A zero vector, or one with a NaN, has no direction and falls back to top to bottom.
            if (!(norm > 0.f)) u = Point(0.f, -1.f);
            const float k = norm > 0.f ? 1.f / norm : 1.f;
            const Color4B a = tinted(owner_->startColor_);
            const Color4B b = tinted(owner_->endColor_);
            // qx and qy are the corner's offset from the centre, half a side either way. With the
            // vector (0, -1) a top corner has qy = 0.5 and gets t = 0, the start colour.
            auto at = [&](float qx, float qy) {
                float t = 0.5f + (qx * u.x + qy * u.y) * k;
                // Rounding can carry t slightly past 0 or 1; clamping keeps the blended channels
                // within a byte.
                t = std::fmax(0.f, std::fmin(1.f, t));
                auto lerp = [t](uint8_t x, uint8_t y) {
                    return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
                };
                return Color4B(lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), alpha);
            };
            quad.tl.colors = at(-0.5f, 0.5f);
            quad.bl.colors = at(-0.5f, -0.5f);
            quad.tr.colors = at(0.5f, 0.5f);
            quad.br.colors = at(0.5f, -0.5f);
        }
        DrawState state = DrawState::forNode(this);
        static ShaderLookup program(kShaderPositionColor);
        state.program = program.get();
        state.blend = BlendFunc::alphaNonPremultiplied();
        DrawRecorder::getInstance().drawQuads(state, &quad, 1);
    }

private:
    // A plain back pointer: the layout retains this node, so retaining the layout here would form
    // a cycle and neither would be freed.
    explicit LayoutBackground(Layout* owner) : owner_(owner) {}
    Layout* owner_;
};

Layout* Layout::create() {
    auto* layout = new Layout();
    if (layout->init()) {
        layout->autorelease();
        return layout;
    }
    layout->release();
    return nullptr;
}

bool Layout::init() {
    if (!Widget::init()) return false;
    colorRenderer_ = LayoutBackground::create(this);
    // The layout holds its own reference besides the one from being added as a renderer; the
    // destructor gives it back.
    colorRenderer_->retain();
    addRenderer(colorRenderer_, kColorZ);
    setAnchorPoint(Point(0.f, 0.f));
    return true;
}

Layout::~Layout() {
    safeRelease(colorRenderer_);
    safeRelease(image_);
}

void Layout::setBackGroundColorType(LayoutBackGroundColorType type) { colorType_ = type; }

void Layout::setBackGroundColor(const Color3B& color) { color_ = color; }

void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
    startColor_ = start;
    endColor_ = end;
}

// Rebuilds the picture from the stored name, type, mode and insets, so a setter stores its value
// before calling this. An empty name, or a load that returns null, ends with the old picture gone
// and no new one.
void Layout::loadImage() {
    if (image_) {
        removeRenderer(image_);
        safeRelease(image_);
    }
    if (imageName_.empty()) return;
    WidgetPicture picture;
    Node* node = picture.load(imageName_, imageType_, imageScale9_, imageCapInsets_);
    if (!node) return;
    image_ = node;
    // The WidgetPicture is a local that ends with this method, so the layout takes its own
    // reference to the node it keeps.
    image_->retain();
    addRenderer(image_, kImageZ);
    placeBackground();
}

void Layout::setBackGroundImage(const std::string& fileName, TextureResType type) {
    imageName_ = fileName;
    imageType_ = type;
    loadImage();
}

void Layout::removeBackGroundImage() {
    // Only the name is cleared; scale-9 mode and cap insets stay for the next picture.
    imageName_.clear();
    loadImage();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    if (enabled == imageScale9_) return;
    imageScale9_ = enabled;
    loadImage();
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
    imageCapInsets_ = capInsets;
    // Insets matter only to a scale-9 picture; otherwise they are just stored and used once that
    // mode is enabled.
    if (imageScale9_) loadImage();
}

Size Layout::getBackGroundImageTextureSize() const {
    if (!image_) return Size();
    // placeBackground sets a scale-9 picture's content size to the layout's, so the picture's own
    // size has to come from getOriginalSize.
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(image_)) return s9->getOriginalSize();
    return image_->getContentSize();
}

void Layout::onSizeChanged() { placeBackground(); }

void Layout::placeBackground() {
    const Size size = getSize();
    if (colorRenderer_) {
        colorRenderer_->setAnchorPoint(Point(0.f, 0.f));
        colorRenderer_->setPosition(Point(0.f, 0.f));
        colorRenderer_->setContentSize(size);
    }
    if (image_) {
        const Size natural = image_->getContentSize();
        image_->setAnchorPoint(Point(0.5f, 0.5f));
        image_->setPosition(Point(size.width / 2.f, size.height / 2.f));
        if (imageScale9_) {
            // Scale-9 resizes the content so that the caps keep their proportions; a plain picture
            // is scaled instead, and 100 × 100 in a 400 × 200 layout gets scale (4, 2).
            image_->setContentSize(size);
        } else if (natural.width > 0.f && natural.height > 0.f && size.width > 0.f && size.height > 0.f) {
            image_->setScale(size.width / natural.width, size.height / natural.height);
        }
    }
}

void Layout::visit() {
    DrawRecorder& recorder = DrawRecorder::getInstance();
    // A layout visited on its own (outside a scene) has no frame to clip in.
    if (!clippingEnabled_ || !isEnabled() || !isVisible() || recorder.getVisitDepth() == 0) {
        Widget::visit();
        return;
    }
    // The recorder's transform is the parent's world (also inside render textures).
    const AffineTransform world = recorder.getTransform().concat(nodeToParentTransform());
    // The scissor has to surround the whole visit to cut the background and children alike, and
    // needs its matching pop so that nodes drawn later are not clipped.
    recorder.pushScissor(world.applyToRect(getLocalRect()));
    Widget::visit();
    recorder.popScissor();
}

Widget* Layout::createCloneInstance() { return Layout::create(); }

void Layout::copySpecialProperties(Widget* model) {
    auto* layout = dynamic_cast<Layout*>(model);
    if (!layout) return;
    clippingEnabled_ = layout->clippingEnabled_;
    colorType_ = layout->colorType_;
    color_ = layout->color_;
    startColor_ = layout->startColor_;
    endColor_ = layout->endColor_;
    colorOpacity_ = layout->colorOpacity_;
    colorVector_ = layout->colorVector_;
    imageScale9_ = layout->imageScale9_;
    imageCapInsets_ = layout->imageCapInsets_;
    imageType_ = layout->imageType_;
    imageName_ = layout->imageName_;
    // Comes last because it reads the four image fields copied above; setting them through the
    // setters could load the picture several times.
    loadImage();
}

}  // namespace ui
}  // namespace engine
