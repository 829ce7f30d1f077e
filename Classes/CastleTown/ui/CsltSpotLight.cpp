/*
 * Builds one picture and four black strips under a single root node and drives them with
 * half-second actions. `init` lays the pieces out once around the root's origin. After that `open`
 * and `close` fade the pieces, found by their tags, and scale the root, while `move` shifts the
 * root alone. Since all the pieces hang under the root, one scale or move carries them together
 * and the strips keep meeting the picture's edges.
 */
#include "CastleTown/ui/CsltSpotLight.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

// A black strip of that size without a texture, clear.
engine::Sprite* strip(float width, float height) {
    engine::Sprite* sprite = engine::Sprite::create();
    if (!sprite) return nullptr;
    sprite->setTextureRect(engine::Rect(0.f, 0.f, width, height));
    sprite->setColor(engine::Color3B(0, 0, 0));
    sprite->setOpacity(0);
    return sprite;
}

// Takes null for either argument, so a piece that `init` could not make is skipped by `open` and
// `close` without a check there.
void runOnce(engine::Node* node, engine::FiniteTimeAction* action) {
    if (node && action) node->runAction(engine::Sequence::create({action}));
}

}  // namespace

CsltSpotLight::CsltSpotLight() : GUIBase("CsltSpotLight", "", engine::Point(0.f, 0.f), 0, kTouchPriorityHidden) {}

// The root and the strips go with the spotlight's children.
CsltSpotLight::~CsltSpotLight() = default;

CsltSpotLight* CsltSpotLight::create(int x, int y, int z, float spotScale) {
    auto* spot = new CsltSpotLight();
    if (!spot->init(x, y, z, spotScale)) {
        delete spot;
        return nullptr;
    }
    spot->autorelease();
    return spot;
}

CsltSpotLight* CsltSpotLight::create(const engine::Point& position, int z, float spotScale) {
    return create(static_cast<int>(position.x), static_cast<int>(position.y), z, spotScale);
}

bool CsltSpotLight::init(int x, int y, int z, float spotScale) {
    if (!GUIBase::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    // May be null. The box below is then 0 by 0: the side strips get no height and the lower and
    // upper ones meet at the origin, so the dark has no gap.
    engine::Sprite* spot = engine::Sprite::createWithSpriteFrameName(kFrame);
    mpRoot = engine::Node::create();
    if (!mpRoot) return false;
    addChild(mpRoot);
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    // Strips are placed by their centres. With a frame 640 wide W is 1280, and a picture 201 wide
    // gives halfW 100; the left strip is then centred at -100 - 640 = -740 and its right edge lies
    // at -100.
    const float W = frame.width * 2.f, H = frame.height * 2.f;
    const engine::Size box = spot ? spot->getBoundingBox().size : engine::Size(0.f, 0.f);
    // Half the spot truncated towards zero, as the strips meet its edges.
    const float halfW = static_cast<float>(static_cast<int>(box.width / 2.f));
    const float halfH = static_cast<float>(static_cast<int>(box.height / 2.f));
    const struct {
        int tag;
        float w, h;
        engine::Point at;
    } strips[] = {
        {TAG_LEFT, W, box.height, engine::Point(-halfW - W / 2.f, 0.f)},
        {TAG_LOWER, W, H, engine::Point(0.f, -halfH - H / 2.f)},
        {TAG_RIGHT, W, box.height, engine::Point(halfW + W / 2.f, 0.f)},
        {TAG_UPPER, W, H, engine::Point(0.f, halfH + H / 2.f)},
    };
    for (const auto& s : strips) {
        engine::Sprite* sprite = strip(s.w, s.h);
        if (!sprite) continue;
        sprite->setPosition(s.at);
        mpRoot->addChild(sprite, 0, s.tag);
    }
    if (spot) {
        spot->setOpacity(0);
        mpRoot->addChild(spot, 0, TAG_SPOT);
    }
    scheduleUpdate();
    mpRoot->setPosition(engine::Point(static_cast<float>(x), static_cast<float>(y)));
    setLocalZOrder(z);
    // Needs the root made above, as it scales it. A spot scale of 2 starts the root at 3, and
    // `open` brings it down to 2.
    setSpotScale(spotScale);
    return true;
}

void CsltSpotLight::setSpotScale(float scale) {
    mOpenScale = scale;
    mClosedScale = kClosedScaleRatio * scale;
    // On a spotlight already open this jumps the root to the wide scale; `open` must run again to
    // bring it to the new open scale.
    if (mpRoot) mpRoot->setScale(mClosedScale);
}

void CsltSpotLight::open() {
    if (!mpRoot) return;
    runOnce(mpRoot->getChildByTag(TAG_SPOT), engine::FadeTo::create(kActionSeconds, kSpotOpacity));
    for (int tag : {TAG_LEFT, TAG_LOWER, TAG_RIGHT, TAG_UPPER})
        runOnce(mpRoot->getChildByTag(tag), engine::FadeTo::create(kActionSeconds, kStripOpacity));
    runOnce(mpRoot, engine::ScaleTo::create(kActionSeconds, mOpenScale));
}

// Only fades and widens: the nodes stay in the tree, so a later `open` can use them again.
void CsltSpotLight::close() {
    if (!mpRoot) return;
    for (int tag : {TAG_SPOT, TAG_LEFT, TAG_LOWER, TAG_RIGHT, TAG_UPPER})
        runOnce(mpRoot->getChildByTag(tag), engine::FadeTo::create(kActionSeconds, 0));
    runOnce(mpRoot, engine::ScaleTo::create(kActionSeconds, mClosedScale));
}

// The root moves, not the spotlight node, so the position is in the spotlight's own coordinates,
// like the x and y given to `init`.
void CsltSpotLight::move(const engine::Point& position) {
    if (mpRoot) runOnce(mpRoot, engine::MoveTo::create(kActionSeconds, position));
}
