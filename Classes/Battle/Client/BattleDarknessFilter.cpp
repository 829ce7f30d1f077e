/*
 * Renders a darkness layer over the battlefield with lit spots at the draw nodes that report one,
 * at the field's lamps and before the castles. Each update sets the darkness for a thunder flash,
 * collects masks from the draw nodes, retires those no longer reported, lets the parent add its
 * fixed spots and then renders. Masks persist between frames under the node's object ID, while
 * fixed spots last a single frame. A generation number, raised once per update, tells which masks
 * were reported in the current frame.
 */
#include "Battle/Client/BattleDarknessFilter.h"

#include <algorithm>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeManager.h"
#include "CastleTown/HTTPDataMediator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace BattleFieldLayerComponent {

namespace {
// Shapes 7 and 8 stand before castles A and B; row shape 10 adds a sprite to the shape before it.
constexpr int kAddToPrevious = 10;
constexpr int kFrontA = 7;
constexpr int kFrontB = 8;
// Limits the widening of a castle's front spot to a factor of 1 + 16 / 8 = 3.
constexpr int kMaxFrontCells = 16;

// One picture of a spot. The scale belongs to the shape's container, so it is read just from the
// row that opens a shape; the position, skew and opacity belong to the single sprite.
struct SpotRow {
    int shape;
    const char* sheet;
    const char* frame;
    float scale;
    float skewX;
    float skewY;
    float x;
    float y;
    int opacity;  // -1: the castle's front opacity
};
// Order matters: a row that adds a sprite has to come right after the shape it extends. Each
// castle front is built from two such pieces, one skewed in x and the other in y.
const SpotRow kSpotRows[] = {
    {3, "EFF.plist", "EFF_aidball_S", 0.015f, 0.f, 0.f, 0.f, 0.f, 235},
    {5, "EFF.plist", "KPKb_error", 0.03f, 0.f, 0.f, 0.f, 0.f, 235},
    {1, "MASK_dracula.plist", "MASK_dracula_01", 0.03f, 0.f, 0.f, 0.f, 0.f, 255},
    {2, "MASK_dracula.plist", "MASK_dracula_02", 0.02f, 0.f, 0.f, 0.f, 0.f, 235},
    {4, "MASK_dracula.plist", "MASK_dracula_03", 0.02f, 0.f, 0.f, 0.f, 0.f, 235},
    {6, "MASK_dracula.plist", "MASK_dracula_04", 0.02f, 0.f, 0.f, 0.f, 0.f, 255},
    {kFrontA, "MASK_dracula.plist", "MASK_dracula_03", 0.02f, 45.f, 0.f, 0.f, 0.f, -1},
    {kAddToPrevious, "MASK_dracula.plist", "MASK_dracula_03", 0.f, 0.f, 45.f, -18.f, 18.f, -1},
    {kFrontB, "MASK_dracula.plist", "MASK_dracula_03", 0.02f, 45.f, 0.f, 0.f, 0.f, -1},
    {kAddToPrevious, "MASK_dracula.plist", "MASK_dracula_03", 0.f, 0.f, 45.f, -18.f, 18.f, -1},
};

// Both sides have to be exactly zero; a size with one zero side still counts as a size.
bool isZero(const engine::Size& s) { return s.width == 0.f && s.height == 0.f; }
}  // namespace

// Moves the size linearly by taking the step's share of the distance still left. From 0 towards
// 100 in steps of 0.25, the shares are 1/4, 1/3 and 1/2, giving 25, 50 and 75; the last step sets
// the target itself, so no rounding error remains.
void BattleDarknessFilter::MaskInfo::updateSize(float step) {
    const float old = progress;
    progress += step;
    if (progress >= 1.f) {
        progress = 1.f;
        size = targetSize;
        return;
    }
    const float share = old < 1.f ? step / (1.f - old) : 1.f;
    size.width += (targetSize.width - size.width) * share;
    size.height += (targetSize.height - size.height) * share;
}

// A mask whose node did not report it in this update fails the generation test and is not drawn,
// even while its entry still exists.
bool BattleDarknessFilter::MaskInfo::isEnableDisp(int32_t current) const {
    return generation == current && !isZero(size) && shape < kShapeCount;
}

BattleDarknessFilter* BattleDarknessFilter::createWithColorRatio(float bright, float flash, float fadeStart,
                                                                 uint8_t opacityA, uint8_t opacityB) {
    auto* filter = new BattleDarknessFilter();
    if (!filter->initWithColorRatio(bright, flash, fadeStart, opacityA, opacityB)) {
        // The new filter's one reference is dropped here, which runs the destructor and with it
        // the release of any spot containers.
        filter->release();
        return nullptr;
    }
    filter->autorelease();
    return filter;
}

BattleDarknessFilter::~BattleDarknessFilter() { releaseSpotNodeDataArray(); }

bool BattleDarknessFilter::initWithColorRatio(float bright, float flash, float fadeStart, uint8_t opacityA,
                                              uint8_t opacityB) {
    if (!init()) return false;
    brightness = bright;
    flashBrightness = flash;
    fadeStartBrightness = fadeStart;
    frontSpotOpacityA = opacityA;
    frontSpotOpacityB = opacityB;
    if (!initTexture(kTextureDownScale, bright)) return false;
    // The front opacities must be stored before this call, because the castle rows read them while
    // their sprites are built.
    makeSpotNodeDataArray();
    scheduleUpdateWithPriority(1);
    return true;
}

// Builds one container per shape from the table. The containers are not added to the filter as
// children; they are held by a reference here and drawn by hand in visitOneMask. Starting with a
// release makes a repeated call rebuild them instead of leaking the old ones.
void BattleDarknessFilter::makeSpotNodeDataArray() {
    releaseSpotNodeDataArray();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    int current = -1;
    for (const SpotRow& row : kSpotRows) {
        if (row.shape == kAddToPrevious) {
            if (current < 0 || !spotNodes[current].container) continue;
        } else if (spotNodes[row.shape].container) {
            // A shape listed twice keeps its first container. Forgetting the current shape also
            // makes the adding rows behind the duplicate skip, so they do not land on another
            // shape.
            current = -1;
            continue;
        }
        cache->addSpriteFramesWithFile(row.sheet);
        engine::SpriteFrame* frame = cache->spriteFrameByName(row.frame);
        if (!frame) {
            // Without its opening picture the shape gets no container, and the rows that would add
            // to it are skipped as well.
            if (row.shape != kAddToPrevious) current = -1;
            continue;  // a missing frame: no picture for this row
        }
        if (row.shape != kAddToPrevious) {
            current = row.shape;
            engine::Node* container = engine::Node::create();
            // Matched by the release in releaseSpotNodeDataArray.
            container->retain();
            spotNodes[current].container = container;
            spotNodes[current].scale = row.scale;
        }
        // An adding row still has its castle's shape as the current one, so both pieces of a front
        // spot get the same opacity.
        const int opacity = row.opacity >= 0 ? row.opacity
                            : current == kFrontA ? frontSpotOpacityA
                                                 : frontSpotOpacityB;
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        if (!sprite) continue;
        // Additive blending: where spots overlap their light sums up instead of the later one
        // covering the earlier.
        sprite->setBlendFunc(engine::BlendFunc{engine::GL_SRC_ALPHA, engine::GL_ONE});
        sprite->setPosition(engine::Point(row.x, row.y));
        if (row.skewX != 0.f) sprite->setSkewX(row.skewX);
        if (row.skewY != 0.f) sprite->setSkewY(row.skewY);
        sprite->setOpacity(static_cast<uint8_t>(opacity));
        // setCastleFrontSpotPlusCellX overwrites the horizontal scale and repeats this factor of
        // 2; the two must stay equal.
        if (g_isUseSDResource) sprite->setScale(2.f);
        spotNodes[current].container->addChild(sprite);
        if (row.shape == kFrontA && !frontSpotSpriteA) frontSpotSpriteA = sprite;
        if (row.shape == kFrontB && !frontSpotSpriteB) frontSpotSpriteB = sprite;
    }
}

void BattleDarknessFilter::releaseSpotNodeDataArray() {
    for (SpotNode& spot : spotNodes) {
        if (spot.container) spot.container->release();
        spot.container = nullptr;
        spot.scale = 1.f;
    }
    // These two are borrowed from the containers, whose release may have freed them, so they must
    // not outlive it.
    frontSpotSpriteA = nullptr;
    frontSpotSpriteB = nullptr;
}

// Starts the flash, or restarts one already running. Negative times become zero.
void BattleDarknessFilter::setThunder(float holdSec, float fadeSec) {
    thunderTime = 0.f;
    thunderHoldSec = std::max(0.f, holdSec);
    thunderFadeSec = std::max(0.f, fadeSec);
}

// The fade runs while the duration is positive, so a call with zero switches it off again.
void BattleDarknessFilter::fadeOut(float sec) {
    fadeOutSec = sec;
    fadeOutElapsed = 0.f;
}

void BattleDarknessFilter::addConstSpot(int shape, const engine::Point& point, const engine::Point& size) {
    // Callers add the field's lamps once per frame; the list empties after each.
    ConstSpotInfo spot;
    spot.point = point;
    spot.size = size;
    spot.shape = shape;
    constSpots.push_back(spot);
}

// Widens the front spot by an eighth per extra cell and flattens its skew. With a field width of
// 40 and 4 extra cells, the scale is 1.5, the shift is 8 and e is 12, so the skew factor is (1 /
// 1.5) * (8 / 12) = 0.444 and 45 degrees become 20. From 12 cells on the skew is 0. The shift and
// skew start from the sprite's present values, so repeated calls accumulate.
void BattleDarknessFilter::setCastleFrontSpotPlusCellX(int fieldWidth, int plusA, int plusB) {
    auto stretch = [fieldWidth](engine::Sprite* sprite, int plus) {
        if (!sprite || plus <= 0) return;
        const int n = std::min(plus, kMaxFrontCells);
        const float c = 1.f + static_cast<float>(n) / 8.f;
        sprite->setScaleX(g_isUseSDResource ? 2.f * c : c);
        sprite->setPositionX(sprite->getPositionX() + 2.f * static_cast<float>(n));
        if (sprite->getSkewX() != 0.f) {
            const int e = fieldWidth / 2 - 8;
            const float factor = plus < e && e != 0
                                     ? (1.f / c) * static_cast<float>(e - plus) / static_cast<float>(e)
                                     : 0.f;
            sprite->setSkewX(sprite->getSkewX() * factor);
        }
    };
    stretch(frontSpotSpriteA, plusA);
    stretch(frontSpotSpriteB, plusB);
}

void BattleDarknessFilter::updateDraknessColorRatioLikeThunder(float dt) {
    // A negative time means no flash is running, and the darkness then keeps its value.
    if (thunderTime < 0.f) return;
    thunderTime += dt;
    if (thunderTime <= thunderHoldSec) {
        mDarkness = flashBrightness;
    } else if (thunderTime < thunderHoldSec + thunderFadeSec) {
        // A fade of no time ends the flash at once.
        const float t = (thunderTime - thunderHoldSec) / thunderFadeSec;
        mDarkness = fadeStartBrightness + (brightness - fadeStartBrightness) * t;
    } else {
        mDarkness = brightness;
        thunderTime = -1.f;
    }
}

void BattleDarknessFilter::updateMaskInfoByAllDrawNode(float dt) {
    ++generation;
    const int32_t current = static_cast<int32_t>(generation);
    std::vector<BtlClient::DrawNodeBase*> nodes;
    BtlClient::DrawNodeManager::sharedManager()->getAllDrawNode(nodes);
    for (BtlClient::DrawNodeBase* node : nodes) {
        engine::Point point;
        engine::Size size;
        const int shape = node->getDarknessMaskPointAndSize(point, size);
        // Shape 0 means the node lights nothing. Masks are keyed by object ID, so a node with ID 0
        // cannot have one.
        if (shape == 0 || node->getObjectID() == 0) continue;
        MaskInfo& mask = masks[node->getObjectID()];
        // A new, fading or resized mask begins a fresh transition from its present size, so a
        // resize does not jump. An unchanged target lets the running transition go on.
        if (mask.generation == -1 || mask.fading || mask.targetSize.width != size.width ||
            mask.targetSize.height != size.height) {
            mask.targetSize = size;
            mask.progress = 0.f;
            mask.fading = false;
        }
        mask.localPos = point;
        mask.shape = shape;
        mask.generation = current;
        // Four units per second complete a transition in a quarter of a second; at 30 updates per
        // second that is 8 steps of about 0.133.
        mask.updateSize(dt * 4.f);
        if (isZero(mask.size)) continue;
        mask.worldPos = node->convertToWorldSpace(point);
        // Converting both corners and subtracting gives the size as it appears in the world,
        // including the scale of the node and its parents.
        const engine::Point far = node->convertToWorldSpace(point + engine::Point(mask.size.width, mask.size.height));
        mask.worldSize = far - mask.worldPos;
        for (int i = 0;; ++i) {
            engine::Point extra;
            engine::Size extraSize;
            const int extraShape = node->getExtendDarknessMaskPointAndSize(i, extra, extraSize);
            // The node ends the list by returning shape 0. Its extra spots join the fixed ones, so
            // they have no size transition and must be reported anew each frame.
            if (extraShape == 0) break;
            const engine::Point at = node->convertToWorldSpace(extra);
            addConstSpot(extraShape, at,
                         node->convertToWorldSpace(extra + engine::Point(extraSize.width, extraSize.height)) - at);
        }
    }
}

void BattleDarknessFilter::updateToDisappear(float dt) {
    const int32_t current = static_cast<int32_t>(generation);
    uint32_t lastFinished = 0;
    bool anyFinished = false;
    for (auto& [id, mask] : masks) {
        if (mask.generation != current && mask.generation != -1) {
            if (isZero(mask.size) || (mask.worldSize.x == 0.f && mask.worldSize.y == 0.f)) {
                mask.generation = -1;
            } else if (!mask.fading) {
                mask.fading = true;
                mask.size = engine::Size(0.f, 0.f);
                mask.targetSize = engine::Size(0.f, 0.f);
                mask.progress = 0.f;
            } else {
                mask.progress += dt * 5.f;
                if (mask.progress >= 1.f) mask.generation = -1;
            }
        }
        if (mask.generation == -1) {
            lastFinished = id;
            anyFinished = true;
        }
    }
    // One retired entry is erased per update, after the loop so that its iteration stays valid.
    // Others wait with generation -1, undrawn, and start over if their node reports again.
    if (anyFinished) masks.erase(lastFinished);
}

void BattleDarknessFilter::update(float dt) {
    updateDraknessColorRatioLikeThunder(dt);
    updateMaskInfoByAllDrawNode(dt);
    updateToDisappear(dt);
    if (auto* source = dynamic_cast<DarknessConstSpotSource*>(getParent())) {
        source->setDarknessConstSpotToBattleDarknessFilter();
    }
    // The fade darkens on top of the normal value for this rendering alone. With a normal darkness
    // of 0.4, half the fade gives 0.4 + 0.6 * 0.5 = 0.7. Restoring the value afterwards matters
    // because it can carry over to the next update, where the fade would otherwise compound. Once
    // the time is up the result stays at 1.
    if (fadeOutSec > 0.f) {
        fadeOutElapsed += dt;
        const float normal = mDarkness;
        mDarkness = fadeOutElapsed >= fadeOutSec ? 1.f : normal + (1.f - normal) * fadeOutElapsed / fadeOutSec;
        renderMask();
        mDarkness = normal;
    } else {
        renderMask();
    }
    constSpots.clear();
}

// One container serves all the spots of its shape: it is moved, scaled and drawn on the spot for
// each. Position and size shrink with the mask texture: at an mInvDownScale of 0.5 and a shape
// scale of 0.02, a size of 200 gives a container scale of 2. Shapes out of range or without a
// picture draw nothing and are not counted.
void BattleDarknessFilter::visitOneMask(int shape, const engine::Point& pos, const engine::Point& size) {
    if (shape < 0 || shape >= kShapeCount) return;
    engine::Node* container = spotNodes[shape].container;
    if (!container) return;
    const float s = mInvDownScale;
    const float k = s * spotNodes[shape].scale;
    container->setPosition(pos * s);
    container->setScale(k * size.x, k * size.y);
    container->visit();
    ++drawnSpots;
}

void BattleDarknessFilter::visitAllMaskObject() {
    drawnSpots = 0;
    const int32_t current = static_cast<int32_t>(generation);
    for (const auto& entry : masks) {
        const MaskInfo& mask = entry.second;
        if (mask.isEnableDisp(current)) visitOneMask(mask.shape, mask.worldPos, mask.worldSize);
    }
    // Fixed spots need no generation test, since update empties their list after rendering.
    for (const ConstSpotInfo& spot : constSpots) visitOneMask(spot.shape, spot.point, spot.size);
}

}  // namespace BattleFieldLayerComponent
