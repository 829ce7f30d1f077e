/*
 * Moves a strip of batched tiles along the field's y axis and rewrites their quads on each update.
 * The controller loads the sheet, lays the tiles end to end and drives them: first all tiles move,
 * then those past one end of the strip rejoin at the other. A tile's place is held in two field
 * corners, corner0 near and corner1 far, which moveSprite turns into vertices and edge alphas. A
 * tile needs both setLoopPos and setCreatePos before its first move.
 */
#include "Battle/Client/BattleFieldQuicksand.h"

#include <algorithm>
#include <vector>

#include "Battle/Client/BattleFieldPlane.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Simulation/CLDB.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"

namespace BattleFieldLayerComponent {

namespace {

const char* const kSheet = "MAP_desert";
const char* const kTileFrame = "MAP_desert_qsand01";
constexpr unsigned kCapacity = 29;

engine::Vertex3F layerVertex(const FXYH& pos) {
    engine::Point point;
    BtlClient::DrawNodeManager::sharedManager()->getFieldCoordInfo().getLayerPos(point, pos, false);
    return engine::Vertex3F{point.x, point.y, 0.f};
}

// Ramps from 0 at the edge to 255 four field units inside it: a distance of 1 gives 63, 2 gives
// 127, and a negative one gives 0.
uint8_t edgeAlpha(float distance) { return static_cast<uint8_t>(std::clamp(distance, 0.f, 4.f) / 4.f * 255.f); }

float fieldDepth() { return static_cast<float>(BtlClient::DrawNodeManager::sharedManager()->getFieldCoordInfo().depth); }

}  // namespace

// --- GridMappedSprite ------------------------------------------------------------------------

void GridMappedSprite::mapCorners(const FXYH& topLeft, const FXYH& topRight, const FXYH& bottomLeft,
                                  const FXYH& bottomRight) {
    engine::V3F_C4B_T2F_Quad quad = getQuad();
    quad.tl.vertices = layerVertex(topLeft);
    quad.tr.vertices = layerVertex(topRight);
    quad.bl.vertices = layerVertex(bottomLeft);
    quad.br.vertices = layerVertex(bottomRight);
    setQuad(quad);
}

void GridMappedSprite::setEdgeAlpha(uint8_t back, uint8_t front, bool premultiply) {
    engine::V3F_C4B_T2F_Quad quad = getQuad();
    auto paint = [premultiply](engine::V3F_C4B_T2F& v, uint8_t a) {
        v.colors.a = a;
        // Under premultiplied blending, lowering alpha alone would leave a faded edge bright, so
        // the colour drops with it.
        if (premultiply) v.colors.r = v.colors.g = v.colors.b = a;
    };
    paint(quad.tl, back);
    paint(quad.tr, back);
    paint(quad.bl, front);
    paint(quad.br, front);
    setQuad(quad);
}

// Replaces the base update, which would compute the vertices from the node's transform and so wipe
// out the mapped corners.
void GridMappedSprite::updateTransform() {
    if (!getBatchNode()) return;
    getAtlasIndex();  // settles the batch's order
    setDirty(false);
    writeQuadToAtlas();
}

// --- SpriteMappingOnGrid ---------------------------------------------------------------------

SpriteMappingOnGrid* SpriteMappingOnGrid::createWithSpriteFrameName(const std::string& frameName) {
    auto* tile = new SpriteMappingOnGrid();
    if (!tile->initWithSpriteFrameName(frameName) || !tile->init()) {
        delete tile;
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

SpriteMappingOnGrid::~SpriteMappingOnGrid() = default;

bool SpriteMappingOnGrid::init() {
    // The sprite is already set up from its frame here, so the base init is not called. The length
    // must match the spacing of 4 in spreadSprite.
    lenX = lenY = 4;
    return true;
}

void SpriteMappingOnGrid::setLoopPos(int direction, const FXYH& far, const FXYH& near, const FXYH& fadeBack,
                                     const FXYH& fadeFront) {
    dir = direction;
    loopFar = far;
    loopNear = near;
    fadeFar = fadeBack;
    fadeNear = fadeFront;
    // Starts from rest with the default steady speed, so setMoveSteadyValue has to be called after
    // this.
    speed = prevSpeed = 0.f;
    lastDir = 0;
    steady = 0.15f;
    accel = 0.04f;
}

void SpriteMappingOnGrid::setCreatePos(const FXYH& pos) {
    corner0 = FXYH(pos.x, pos.y, 0.f);
    corner1 = FXYH(pos.x + static_cast<float>(lenX), pos.y + static_cast<float>(lenY), 0.f);
}

void SpriteMappingOnGrid::changeSlideDirection(int direction) {
    // The old direction is kept because a stop (direction 0) brakes against it in
    // calculateMoveValue.
    lastDir = dir;
    dir = direction;
}

void SpriteMappingOnGrid::calculateMoveValue(float dt) {
    if (dir != 0) {
        // Speed is in field units per update, as moveSprite adds it without dt; dt scales only the
        // ramp. At 0.04 per second, 0.15 takes about 3.75 seconds, and an overshoot is cut back to
        // the steady value on the next call.
        if (std::fabs(speed) < steady) {
            prevSpeed = speed;
            speed += static_cast<float>(dir) * accel * dt;
        } else {
            speed = static_cast<float>(dir) * steady;
        }
        return;
    }
    // Braking goes on while the last two speeds share a sign. A step from 0.001 may land just
    // below zero; the signs then differ and the next call sets 0, so the sand does not creep
    // backwards.
    if ((prevSpeed > 0.f && speed > 0.f) || (prevSpeed < 0.f && speed < 0.f)) {
        prevSpeed = speed;
        speed -= static_cast<float>(lastDir) * accel * dt;
    } else {
        speed = 0.f;
    }
}

void SpriteMappingOnGrid::calculateAlpha(float edge, bool atBack) {
    const bool premultiply = IsLowDefinition();
    if (atBack) {
        // The top vertices lie at corner1, the far side. At the front the distance is measured the
        // other way: with edge 0 and corners at 2 and 6, the front gets 127 and the back 255.
        setEdgeAlpha(edgeAlpha(edge - corner1.y), edgeAlpha(edge - corner0.y), premultiply);
    } else {
        setEdgeAlpha(edgeAlpha(corner1.y - edge), edgeAlpha(corner0.y - edge), premultiply);
    }
}

void SpriteMappingOnGrid::moveSprite(float dt) {
    calculateMoveValue(dt);
    corner0.y += speed;
    corner1.y += speed;
    corner0.h = corner1.h = 0.f;
    mapCorners(FXYH(corner0.x, corner1.y, 0.f), FXYH(corner1.x, corner1.y, 0.f), FXYH(corner0.x, corner0.y, 0.f),
               FXYH(corner1.x, corner0.y, 0.f));
    const float depth = fadeFar.y;
    // Fading starts 4 units inside an edge, the reach of edgeAlpha. fadeNear.y is -4, so the front
    // test means corner0.y below 4. Elsewhere full alpha is written again, since a tile sliding in
    // still carries its faded values.
    if (corner1.y > depth - 4.f) {
        calculateAlpha(depth, true);
    } else if (corner0.y < fadeNear.y + 8.f) {
        calculateAlpha(0.f, false);
    } else {
        setEdgeAlpha(255, 255, IsLowDefinition());
    }
}

bool SpriteMappingOnGrid::checkSpritePos() const {
    // A tile is out only when wholly past the end. Speed 0 counts as the near side, and
    // reconnectingSprite must split the cases the same way.
    if (speed <= 0.f) return corner1.y < loopNear.y;
    return corner0.y > loopFar.y;
}

void SpriteMappingOnGrid::reconnectingSprite() {
    engine::Node* batch = getParent();
    if (!batch) return;
    const SpriteMappingOnGrid* back = nullptr;
    const SpriteMappingOnGrid* front = nullptr;
    for (engine::Node* child : batch->getChildren()) {
        auto* tile = dynamic_cast<SpriteMappingOnGrid*>(child);
        if (!tile) continue;
        // This tile is among the children, so both pointers are set after the loop. Reading
        // current positions lets a second tile leaving in the same update line up behind the
        // first.
        if (!back || tile->corner1.y > back->corner1.y) back = tile;
        if (!front || tile->corner0.y < front->corner0.y) front = tile;
    }
    // The side to rejoin follows the way the tile moved out, so a tile that
    // leaves while the sand is still slowing down (no direction) rejoins too.
    if (speed <= 0.f) {
        // Joins the neighbour rather than the fixed belt end, so overshoot leaves no gap. Only the
        // corners change here; the quad follows on the next moveSprite.
        setCreatePos(FXYH(back->corner1.x - static_cast<float>(lenX), back->corner1.y, 0.f));
    } else {
        setCreatePos(FXYH(front->corner0.x, front->corner0.y - static_cast<float>(lenY), 0.f));
    }
}

// --- SpriteMappingOnGridController -----------------------------------------------------------

SpriteMappingOnGridController* SpriteMappingOnGridController::createWithSpriteFrame(const FXYH& pos) {
    auto* controller = new SpriteMappingOnGridController();
    if (!controller->init(pos)) {
        delete controller;
        return nullptr;
    }
    controller->autorelease();
    return controller;
}

SpriteMappingOnGridController::~SpriteMappingOnGridController() = default;

bool SpriteMappingOnGridController::init(const FXYH& pos) {
    const std::string plist = std::string(kSheet) + ".plist";
    const std::string texture = std::string(kSheet) + ".png";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(plist) || !files->isFileExist(texture)) return false;
    if (!initWithFile(texture, kCapacity)) return false;
    // The frames must be cached before spreadSprite asks for them by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    spreadSprite(pos);
    scheduleUpdate();
    return true;
}

void SpriteMappingOnGridController::spreadSprite(const FXYH& pos) {
    float x = pos.x;
    if (CLDB::GetTeamIndexForCuurentUser() == 2) x -= 3.f;
    const float depth = fieldDepth();
    // Sand slides away from the half that holds the position: with depth 40, y 30 gives -1 and y
    // 20 gives 1.
    const int direction = pos.y > depth / 2.f ? -1 : 1;
    for (int i = 0; i < kTileCount; ++i) {
        // Near corners run from -24 to 44, so the last tile ends at 48, which is kBeltFar. Tile
        // count, length and belt ends have to change together.
        const float y = kBeltNear + 4.f * static_cast<float>(i);
        SpriteMappingOnGrid* tile = SpriteMappingOnGrid::createWithSpriteFrameName(kTileFrame);
        if (!tile) break;
        tile->setLoopPos(direction, FXYH(x, kBeltFar, 0.f), FXYH(x, kBeltNear, 0.f), FXYH(x, depth, 0.f),
                         FXYH(x, -4.f, 0.f));
        tile->setCreatePos(FXYH(x, y, 0.f));
        addChild(tile);
    }
}

void SpriteMappingOnGridController::update(float dt) {
    std::vector<SpriteMappingOnGrid*> tiles;
    for (engine::Node* child : getChildren()) {
        if (auto* tile = dynamic_cast<SpriteMappingOnGrid*>(child)) tiles.push_back(tile);
    }
    // Two passes are needed: in a single one, a tile could join a neighbour that had not yet taken
    // this update's step, and the belt would be off by that step.
    for (SpriteMappingOnGrid* tile : tiles) tile->moveSprite(dt);
    for (SpriteMappingOnGrid* tile : tiles) {
        if (tile->checkSpritePos()) tile->reconnectingSprite();
    }
}

void SpriteMappingOnGridController::changeSlideDirection(int direction) {
    for (engine::Node* child : getChildren()) {
        if (auto* tile = dynamic_cast<SpriteMappingOnGrid*>(child)) tile->changeSlideDirection(direction);
    }
}

void SpriteMappingOnGridController::setMoveSteadyValue(float value) {
    for (engine::Node* child : getChildren()) {
        if (auto* tile = dynamic_cast<SpriteMappingOnGrid*>(child)) tile->setMoveSteadyValue(value);
    }
}

}  // namespace BattleFieldLayerComponent
