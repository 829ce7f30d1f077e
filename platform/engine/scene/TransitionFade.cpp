/*
 * Both transitions here add a child above the two scenes and let an action sequence on that child
 * drive the change. The base onEnter runs first, so both scenes exist and have been told of the
 * transition before the child is built. The sequence then calls hideOutShowIn and finish on the
 * transition, and finish passes the in scene to the director. The child is found again only by
 * kSceneFadeTag, which onExit uses to remove it. One version covers live scenes with a coloured
 * quad, the other replaces them with two still pictures.
 */
#include "engine/scene/TransitionFade.h"

#include <cmath>

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

namespace {

// A window-sized quad of the layer's displayed colour and opacity.
class FadeLayer : public LayerColor {
public:
    static FadeLayer* create(const Color4B& color) {
        auto* layer = new FadeLayer();
        if (layer->initWithColor(color)) {
            layer->autorelease();
            return layer;
        }
        layer->release();
        return nullptr;
    }

    // Builds the quad by hand from the content size, with the origin at the bottom left. The
    // colour is read anew at each draw, so the opacity changed by the fade actions shows up here.
    void draw() override {
        const Size& size = getContentSize();
        const Color4B c = getDisplayedColor4B();
        V3F_C4B_T2F_Quad quad;
        quad.tl.vertices = {0.f, size.height, 0.f};
        quad.bl.vertices = {0.f, 0.f, 0.f};
        quad.tr.vertices = {size.width, size.height, 0.f};
        quad.br.vertices = {size.width, 0.f, 0.f};
        quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = c;
        DrawState state = DrawState::forNode(this);
        // The quad has positions and colours but sets no texture coordinates, so the fallback is
        // the position and colour program.
        if (!state.program) state.program = ShaderCache::getInstance()->programForKey(kShaderPositionColor);
        // The vertex colour is not multiplied by its alpha, so the blend has to do it; a
        // premultiplied blend would leave the colour too bright while the layer is half
        // transparent.
        state.blend = BlendFunc::alphaNonPremultiplied();
        DrawRecorder::getInstance().drawQuads(state, &quad, 1);
    }

private:
    FadeLayer() = default;
};

}  // namespace

// --- TransitionFade ----------------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    // The new object starts with one reference: success hands it to the autorelease pool, failure
    // gives it up at once.
    if (transition->initWithDuration(duration, scene, color)) {
        transition->autorelease();
        return transition;
    }
    transition->release();
    return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
    return initWithDuration(duration, scene, Color3B::black());
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    color_ = color;
    return true;
}

// The colour starts at opacity 0 and the in scene is hidden, so the first frame shows just the out
// scene. With a duration of 0.5, the layer fades in for 0.25, the scenes swap while it is opaque,
// it fades out for 0.25, and then finish runs. Swapping at any other opacity would make the cut
// visible.
void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    FadeLayer* layer = FadeLayer::create(Color4B(color_, 0));
    inScene_->setVisible(false);
    addChild(layer, 2, kSceneFadeTag);
    const float half = duration_ / 2.f;
    layer->runAction(Sequence::create(FadeIn::create(half),
                                      CallFunc::create(this, callfunc_selector(TransitionScene::hideOutShowIn)),
                                      FadeOut::create(half),
                                      CallFunc::create(this, callfunc_selector(TransitionScene::finish)), nullptr));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    // Passing true also cleans the layer up, which ends its sequence if the transition is left
    // early, so no later callback reaches this object.
    removeChildByTag(kSceneFadeTag, true);
}

// --- TransitionCrossFade -----------------------------------------------------------------

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    auto* transition = new TransitionCrossFade();
    if (transition->initWithDuration(duration, scene)) {
        transition->autorelease();
        return transition;
    }
    transition->release();
    return nullptr;
}

// Takes one picture of each scene and fades the upper one away. The base onEnter must come first,
// because the in scene has to be entered before it is drawn.
void TransitionCrossFade::onEnter() {
    TransitionScene::onEnter();
    const Size size = Director::getInstance()->getWinSize();
    // Texture sizes are whole pixels, so a width of 1023.6 becomes 1024 rather than being cut to
    // 1023.
    const int w = static_cast<int>(std::lround(size.width));
    const int h = static_cast<int>(std::lround(size.height));
    RenderTexture* inTexture = RenderTexture::create(w, h);
    RenderTexture* outTexture = RenderTexture::create(w, h);
    if (!inTexture || !outTexture) {
        // No pictures to fade: cut straight over.
        finish();
        return;
    }
    inTexture->begin();
    inScene_->visit();
    inTexture->end();
    outTexture->begin();
    outScene_->visit();
    outTexture->end();

    // Sprites of their own over the two textures, so that they are in the
    // tree and their fade runs; both blend as the premultiplied pictures they are.
    const Point centre(size.width / 2.f, size.height / 2.f);
    Sprite* inPicture = Sprite::createWithTexture(inTexture->getTexture());
    Sprite* outPicture = Sprite::createWithTexture(outTexture->getTexture());
    inPicture->setPosition(centre);
    outPicture->setPosition(centre);
    // One holder carries both pictures, so a single tag removes them together. The out picture is
    // added last at the same z-order and so lies over the in picture.
    Node* holder = Node::create();
    holder->addChild(inPicture);
    holder->addChild(outPicture);
    addChild(holder, 2, kSceneFadeTag);
    // Only the upper picture fades; the lower one stays opaque, so halfway through the result is
    // about half of each scene and nothing behind them shows.
    outPicture->runAction(Sequence::create(FadeTo::create(duration_, 0),
                                           CallFunc::create(this, callfunc_selector(TransitionScene::hideOutShowIn)),
                                           CallFunc::create(this, callfunc_selector(TransitionScene::finish)),
                                           nullptr));
}

void TransitionCrossFade::onExit() {
    removeChildByTag(kSceneFadeTag, true);
    TransitionScene::onExit();
}

}  // namespace engine
