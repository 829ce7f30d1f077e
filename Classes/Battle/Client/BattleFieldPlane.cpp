/*
 * Builds the scenery planes of a battle field from JSON descriptions and scrolls them at different
 * rates. CreatePlaneInfo holds one parsed description; Plane::addPlaneObject dispatches on its
 * locType to a builder, which fills a sprite batch, polygon or filter under the plane's one
 * retained node. Tile builders meet in tileRow and scattered objects in scatter, and both can
 * attach animations and record darkness spots for a frame name. Those extras come from two static
 * tables shared by the planes, so the tables must be set up before planes are built. Scrolling
 * later moves just the node, using the offsetX and widthRatio left by building.
 */
#include "Battle/Client/BattleFieldPlane.h"

#include <algorithm>
#include <cmath>

#include "Animation/Creator.h"
#include "Battle/Client/BattleFieldDecorations.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "Util/StringUtil.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

// Every random choice of the picture is the presentation's: how much of the
// field is drawn (light graphics, low definition) never changes a battle.
namespace BattleFieldLayerComponent {

bool IsLowDefinition() { return g_isUseSDResource; }

// Without a current player the answer is false, so the full picture is drawn.
bool IsGraphicRenderReduced() {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    return player != nullptr && player->mOptionInfo.graphicRender != 0;
}

namespace {

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

// Each element kept modulo 256; an absent or short array keeps the rest.
void readColour(const Json::Value& value, const char* key, engine::Color4B& out) {
    const Json::Value& array = Util::JsonValue::getArray(value, key);
    uint8_t* parts[4] = {&out.r, &out.g, &out.b, &out.a};
    // With [10, 20, 300] the result is r = 10, g = 20, b = 300 & 0xff = 44, and alpha keeps the
    // value it had.
    for (Json::ArrayIndex i = 0; i < 4 && i < array.size(); ++i) {
        *parts[i] = static_cast<uint8_t>(Util::JsonValue::toUInt(array[i], *parts[i]) & 0xffu);
    }
}

float randomIn(float low, float high) { return low + Util::PresentationRandf(high - low); }

// A first piece alone is enough here, whereas hasSprites insists on atlasLoop because randomName
// picks from that list.
bool hasTiles(const CreatePlaneInfo& info) {
    return !info.fileTex.empty() && (!info.atlasBase.empty() || !info.atlasLoop.empty());
}

bool hasSprites(const CreatePlaneInfo& info) { return !info.fileTex.empty() && !info.atlasLoop.empty(); }

// atlasLoop must not be empty, since the index is drawn below its size; callers check hasSprites
// first. The reference points into info and lives no longer than it.
const std::string& randomName(const CreatePlaneInfo& info) {
    return info.atlasLoop[static_cast<size_t>(Util::PresentationRand(static_cast<int>(info.atlasLoop.size())))];
}

// Low definition frames are drawn at twice the scale, and tileRow multiplies frame widths by the
// same factor, so positions along a row stay in field units.
float tileScale() { return IsLowDefinition() ? 2.f : 1.f; }

float randomScale(const CreatePlaneInfo& info) {
    return randomIn(info.objScaleMin, info.objScaleMax) * (IsLowDefinition() ? 2.f : 1.f);
}

// With setLocZOrder 1, a lower sprite gets a higher order and is drawn in front of those behind
// it. For locPosMaxY = 300, y = 120.5 gives trunc(179.5) + 10 = 189, while y = 300 gives 10. Other
// settings leave sprites at 0, in the order they were added.
int zRule(const CreatePlaneInfo& info, float y) {
    return info.setLocZOrder == 1 ? static_cast<int>(std::trunc(info.locPosMaxY - y)) + 10 : 0;
}

}  // namespace

// --- CreateBattleFieldInfo ---------------------------------------------------------------------

void CreateBattleFieldInfo::dmyInit(const char* left, float widthLeft, const char* right, float widthRight,
                                    float extra) {
    // A null name becomes an empty string, because std::string can't be assigned from a null
    // pointer.
    leftFile = left ? left : "";
    rightFile = right ? right : "";
    fieldWidthLeft = widthLeft;
    fieldWidthRight = widthRight;
    extraWidth = extra;
}

// The one-sided form leaves the right file empty with width 0.
void CreateBattleFieldInfo::dmyInit(const char* left, float widthLeft, float extra) {
    dmyInit(left, widthLeft, "", 0.f, extra);
}

// --- CreatePlaneInfo ---------------------------------------------------------------------------

void CreatePlaneInfo::clear() { *this = CreatePlaneInfo(); }

// Starts from defaults, so nothing of an earlier description survives, and each field falls back
// to its default when read. Returns false at once for locType 0, leaving the later fields at their
// defaults; a negative locType is read in full but still gives false.
bool CreatePlaneInfo::initByJson(const Json::Value& value) {
    using Util::JsonValue;
    clear();
    locType = JsonValue::getInt(value, "locType", locType);
    locTyprParam = JsonValue::getInt(value, "locTyprParam", locTyprParam);
    if (locType == 0) return false;
    zOrder = JsonValue::getInt(value, "zOrder", zOrder);
    widthRatio = JsonValue::getFloat(value, "widthRatio", widthRatio);
    posY = JsonValue::getFloat(value, "posY", posY);
    filePlist = JsonValue::getString(value, "filePlist", filePlist);
    fileTex = JsonValue::getString(value, "fileTex", fileTex);
    atlasBase = JsonValue::getString(value, "atlasBase", atlasBase);
    // atlasTop wins over atlasBase when both are given: the value just read serves as the fallback
    // here, so the order of these two reads matters.
    atlasBase = JsonValue::getString(value, "atlasTop", atlasBase);
    atlasBack = JsonValue::getString(value, "atlasBack", atlasBack);
    atlasBtm = JsonValue::getString(value, "atlasBtm", atlasBtm);
    // Holds a comma-separated list: "a,b,c" gives three names to choose from. Names may carry a
    // leading + or -, which tileRow interprets.
    if (value.isObject() && value.isMember("atlasLoop")) {
        Util::StringUtil::split(atlasLoop, JsonValue::getString(value, "atlasLoop"), ",");
    }
    objScaleMin = JsonValue::getFloat(value, "objScaleMin", objScaleMin);
    objScaleMax = JsonValue::getFloat(value, "objScaleMax", objScaleMax);
    addPosMinX = JsonValue::getFloat(value, "addPosMinX", addPosMinX);
    addPosMaxX = JsonValue::getFloat(value, "addPosMaxX", addPosMaxX);
    locPosMinY = JsonValue::getFloat(value, "locPosMinY", locPosMinY);
    locPosMaxY = JsonValue::getFloat(value, "locPosMaxY", locPosMaxY);
    anchorPointX = JsonValue::getFloat(value, "anchorPointX", anchorPointX);
    anchorPointY = JsonValue::getFloat(value, "anchorPointY", anchorPointY);
    setLocZOrder = JsonValue::getInt(value, "setLocZOrder", setLocZOrder);
    moveType = JsonValue::getInt(value, "moveType", moveType);
    planeTag = JsonValue::getInt(value, "planeTag", planeTag);
    readColour(value, "backColorTop", backColorTop);
    readColour(value, "backColorBtm", backColorBtm);
    return locType > 0;
}

bool CreatePlaneInfo::IsRightFileOnly(int kind) {
    switch (kind) {
    case kSkyPolygon:
    case kMoon:
    case kZeusFilter:
    case kOneSideWall:
    case kOneObject:
    case kSun:
    case kOneObject2:
    case kOneObject2R:
    case kAuroraL:
    case kAuroraR:
        return true;
    default:
        return false;
    }
}

// Not the same set as IsRightFileOnly: kFloor is shared without being right-only, while
// kOneSideWall, kOneObject2, kOneObject2R and the auroras are right-only without being shared. A
// new kind has to be considered for both.
bool CreatePlaneInfo::IsSharedPlane(int kind) {
    return kind == kFloor || kind == kSkyPolygon || kind == kMoon || kind == kZeusFilter || kind == kOneObject ||
           kind == kSun;
}

// Tests three ranges of the enumeration, with the numbers between them rejected. This relies on
// the numeric order of the constants, so moving one or adding a kind outside the ranges changes
// the answer.
bool CreatePlaneInfo::IsPlaneKind(int kind) {
    return (kind >= kFloor && kind <= kObjects) || (kind >= kSkyPolygon && kind <= kObjects2) ||
           (kind >= kOneSideWall && kind <= kStadiumWall);
}

// --- Plane -------------------------------------------------------------------------------------

std::unique_ptr<std::map<std::string, OnAnmNodeParam>> Plane::sOnAnmNodeData;
// Both tables stay null until their Setup method receives an array, and lookups treat a null table
// as having no entry.
std::unique_ptr<std::map<std::string, DarknessSpotParam>> Plane::sDarknessSpotData;

// Balances the retain made in addPlaneObject. A parent that still holds the node keeps it alive
// through its own reference.
Plane::~Plane() {
    if (node != nullptr) node->release();
}

// The horizontal scroll is scaled by widthRatio, the vertical one is not. With offsetX = 250 and
// widthRatio = 0.5, a scroll of x = -400 puts the node at 250 - 200 = 50. A smaller ratio moves
// less and so looks farther away.
void Plane::setScrollPos(const engine::Point& p) {
    if (node != nullptr) node->setPosition(engine::Point(offsetX + p.x * widthRatio, p.y));
}

void Plane::setScale(float s) {
    if (node != nullptr) node->setScale(s);
}

// Adds one described object to this plane and tells whether anything was built. The node is made
// on first use and shared by later calls, so several descriptions can end up in one plane. The
// sign of x selects the side of the field for the row and scatter builders, and its size how far
// they reach; bounds matters only to the sky and the filter.
bool Plane::addPlaneObject(const CreatePlaneInfo& info, float x, const engine::Rect& bounds) {
    bool created = false;
    if (node == nullptr) {
        node = engine::Node::create();
        if (node == nullptr) return false;
        // create returns an autoreleased node; without this retain it could be freed before the
        // plane is put into a scene.
        node->retain();
        node->setPosition(engine::Point(0.f, 0.f));
        created = true;
    }
    // The first description fixes the plane's type, scroll ratio and depth. Later ones with
    // another widthRatio don't change how the node scrolls, though their builders still use their
    // own ratio for extents and offsets.
    if (locType == 0) {
        locType = info.locType;
        widthRatio = info.widthRatio;
        node->setLocalZOrder(info.zOrder);
    }
    bool built = false;
    // Under reduced graphics, object descriptions with moveType 3 to 6 are not built at all; other
    // movement types and other kinds are unaffected.
    const bool refused = info.isObjects() && info.moveType >= 3 && info.moveType <= 6 && IsGraphicRenderReduced();
    if (!refused) {
        switch (info.locType) {
        case CreatePlaneInfo::kFloor: built = addFloor(info, x); break;
        case CreatePlaneInfo::kWall: built = addWall(info, x); break;
        case CreatePlaneInfo::kObjects: built = addObjects(info, x); break;
        case CreatePlaneInfo::kSkyPolygon: built = addSkyPolygon(info, bounds); break;
        case CreatePlaneInfo::kMoon: built = addMoon(info, bounds); break;
        case CreatePlaneInfo::kZeusFilter: built = addZeusFilter(info, bounds); break;
        case CreatePlaneInfo::kObjects2: built = addObjects2(info, x); break;
        case CreatePlaneInfo::kOneSideWall: built = addOneSideWall(info, x); break;
        case CreatePlaneInfo::kOneObject: built = addOneObject(info); break;
        case CreatePlaneInfo::kSun: built = addSun(info); break;
        case CreatePlaneInfo::kOneObject2: built = addOneObject2(info, false); break;
        case CreatePlaneInfo::kOneObject2R: built = addOneObject2(info, true); break;
        case CreatePlaneInfo::kAuroraL:
        case CreatePlaneInfo::kAuroraR: built = addAurora(info); break;
        case CreatePlaneInfo::kObjects3: built = addObjects3(info, x); break;
        case CreatePlaneInfo::kStadiumWall: built = addStadiumWall(info, x); break;
        default: break;
        }
    }
    // A node made by this call is dropped again when nothing was built, so a failed first call
    // leaves no empty node behind. A node from an earlier call is kept with its content.
    if (!built && created) {
        node->release();
        node = nullptr;
    }
    return built;
}

engine::SpriteBatchNode* Plane::makeBatch(const CreatePlaneInfo& info) const {
    // The frame list has to be loaded before sprites are placed, as they are looked up in the
    // cache by name.
    if (!info.filePlist.empty()) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(info.filePlist);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(info.fileTex);
    // The batch sits at the origin of the node, so sprite positions inside it also hold for the
    // animation nodes, which are added to the node directly.
    if (batch != nullptr) batch->setPosition(engine::Point(0.f, 0.f));
    return batch;
}

void Plane::addBatch(engine::SpriteBatchNode* batch, const CreatePlaneInfo& info) {
    batch->setTag(info.planeTag);
    node->addChild(batch, 0);
}

// Lays the floor from the far edge x back to 0. With x = -2000 and a window 1000 wide, the main
// row runs from -2000 to 0, and the optional atlasBack row goes outwards from -2000 to -2300 to
// cover what lies beyond the edge. The plane counts as built even if a row stops early.
bool Plane::addFloor(const CreatePlaneInfo& info, float x) {
    if (!hasTiles(info)) return false;
    engine::SpriteBatchNode* batch = makeBatch(info);
    if (batch == nullptr) return false;
    const float s = x < 0.f ? -1.f : 1.f;
    addAtlasTileBatchWithAtlasBtm(batch, info.atlasBase, info.atlasLoop, x, 0.f, info.posY, 0, info.atlasBtm);
    if (!info.atlasBack.empty()) {
        addAtlasTileBatch(batch, "", {info.atlasBack}, x, x + s * 0.3f * windowSize().width, info.posY, 0);
    }
    addBatch(batch, info);
    return true;
}

namespace {
// The reach of a wall row: half + |x| / 2 * (r + 1) + 0.3 * W * r.
float wallExtent(const CreatePlaneInfo& info, float x) {
    // For a window of 1000, x = -2000 and a ratio of 0.5 the reach is 500 + 2000 * 0.5 * 1.5 + 0.3
    // * 1000 * 0.5 = 2150. The sign of x is dropped here and put back by the caller.
    const float w = windowSize().width;
    return w * 0.5f + std::fabs(x) * 0.5f * (info.widthRatio + 1.f) + 0.3f * w * info.widthRatio;
}
// Lines up planes of different ratios: when the scroll x is half the window width W, setScrollPos
// gives W/2 * (1 - r) + W/2 * r = W/2 whatever r is. At ratio 1 the offset is 0, at ratio 0 it is
// half the window.
float parallaxOffset(const CreatePlaneInfo& info) { return windowSize().width * 0.5f * (1.f - info.widthRatio); }
}  // namespace

// One call covers one side, from 0 outwards to the signed reach; the other side needs a call with
// the opposite sign of x. A first piece starting with % lets the two rows meet around 0, as
// tileRow explains.
bool Plane::addWall(const CreatePlaneInfo& info, float x) {
    if (!hasTiles(info)) return false;
    engine::SpriteBatchNode* batch = makeBatch(info);
    if (batch == nullptr) return false;
    const float s = x < 0.f ? -1.f : 1.f;
    addAtlasTileBatch(batch, info.atlasBase, info.atlasLoop, 0.f, s * wallExtent(info, x), info.posY, 1);
    offsetX = parallaxOffset(info);
    addBatch(batch, info);
    return true;
}

bool Plane::addStadiumWall(const CreatePlaneInfo& info, float x) {
    if (!hasTiles(info)) return false;
    engine::SpriteBatchNode* batch = makeBatch(info);
    if (batch == nullptr) return false;
    const float s = x < 0.f ? -1.f : 1.f;
    addAtlasTileBatchMainForStadium(batch, info.atlasBase, info.atlasLoop, 0.f, s * wallExtent(info, x), info.posY,
                                    1, "", false);
    offsetX = parallaxOffset(info);
    addBatch(batch, info);
    return true;
}

// Covers both sides with a single row from -e to e, so the sign of x has no effect. Only atlasLoop
// supplies tiles here, and they are not mirrored at random.
bool Plane::addOneSideWall(const CreatePlaneInfo& info, float x) {
    if (!hasTiles(info)) return false;
    engine::SpriteBatchNode* batch = makeBatch(info);
    if (batch == nullptr) return false;
    const float e = wallExtent(info, x);
    addAtlasTileBatchOfOneSideWall(batch, info.atlasLoop, -e, e, info.posY);
    offsetX = parallaxOffset(info);
    addBatch(batch, info);
    return true;
}

// Returns null when the name is empty or no sprite can be made, and adds nothing then. The two
// scales are separate so that a negative scaleX can mirror the picture. Position, scale and parent
// are in place before the movement starts.
engine::Node* Plane::placeSprite(engine::SpriteBatchNode* batch, const CreatePlaneInfo& info, const std::string& name,
                                 const engine::Point& at, const engine::Point& anchor, float scaleX, float scaleY) {
    SpriteObject* sprite = name.empty() ? nullptr : SpriteObject::createWithSpriteFrameName(name);
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(at);
    sprite->setAnchorPoint(anchor);
    sprite->setScaleX(scaleX);
    sprite->setScaleY(scaleY);
    batch->addChild(sprite, zRule(info, at.y));
    sprite->startMove(info.moveType);
    return sprite;
}

// Walks from start towards end in random steps, placing one random frame at each stop. The kind3
// form also attaches animations and darkness spots. The count of kMaxScatter bounds the walk, so
// steps of zero width can't loop forever.
void Plane::scatter(engine::SpriteBatchNode* batch, const CreatePlaneInfo& info, float start, float end, bool kind3,
                    bool halveFirst) {
    const engine::Point anchor(info.anchorPointX, info.anchorPointY);
    // The kind3 walk starts at a shifted origin, so its direction comes from comparing both ends;
    // the other walk starts at 0, where the sign of end is enough.
    const float direction = kind3 ? (start <= end ? 1.f : -1.f) : (end < 0.f ? -1.f : 1.f);
    float p = start;
    for (int i = 0; i < kMaxScatter; ++i) {
        const float step = randomIn(info.addPosMinX, info.addPosMaxX);
        if (kind3) {
            p += direction * step;
            if (direction > 0.f ? p >= end : p <= end) break;
        } else {
            // Tested before stepping: at p = 900 with end = 1000, a step of 150 ends the walk with
            // nothing placed.
            if (direction > 0.f ? p + step >= end : p - step <= end) break;
            p += direction * step;
            // Brings the first object nearer the middle: a first step of 200 places it at 100, and
            // the second step counts from there.
            if (halveFirst && i == 0) p *= 0.5f;
        }
        const std::string& name = randomName(info);
        // The step has already been taken, so an empty or unknown name leaves a gap in the row
        // instead of closing up.
        if (name.empty() || !engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) continue;
        // The shift stays in p, so it widens the distance to the following objects as well.
        if (kind3 && info.moveType == 6) p += kMoveTypeShift;
        const float y = randomIn(info.locPosMinY, info.locPosMaxY);
        const float scale = randomScale(info);
        engine::Node* sprite = placeSprite(batch, info, name, engine::Point(p, y), anchor, scale, scale);
        if (sprite == nullptr) continue;
        if (kind3) {
            addOnAnmNode(name, sprite->getPosition(), scale, scale);
            pushToDarknessLocalSpotParam(name, sprite->getPosition(), scale, scale);
        } else if (halveFirst) {
            engine::log("fPosX = %f", static_cast<double>(p));
            // With locTyprParam 1 the sprite only marks the place: it is hidden, and the animation
            // registered for its frame name, if there is one, shows there instead.
            if (info.locTyprParam == 1) {
                sprite->setVisible(false);
                addOnAnmNode(name, sprite->getPosition(), scale, scale);
            }
        }
    }
}

bool Plane::addObjects(const CreatePlaneInfo& info, float x) {
    if (!hasSprites(info) || (IsLowDefinition() && info.moveType == 6)) return false;
    engine::SpriteBatchNode* batch = makeBatch(info);
    if (batch == nullptr) return false;
    const float half = windowSize().width * 0.5f;
    const float r = info.widthRatio;
    const float s = x < 0.f ? -1.f : 1.f;
    // For a window of 1000, ratio 0.5 and x = -2000, c0 is 500 * 0.5 = 250 and the end is 250 - 2
    // * (500 + 1500 * 0.5) = -2250. c0 equals parallaxOffset, so the shift is already in the
    // sprite positions and this builder doesn't set offsetX.
    const float c0 = half * (1.f - r);
    scatter(batch, info, c0, c0 + 2.f * s * (half + (std::fabs(x) - half) * r), true, false);
    addBatch(batch, info);
    return true;
}

bool Plane::addObjects2(const CreatePlaneInfo& info, float x) {
    if (!hasSprites(info)) return false;
    engine::SpriteBatchNode* batch = makeBatch(info);
    if (batch == nullptr) return false;
    const float s = x < 0.f ? -1.f : 1.f;
    // The same reach as a wall but without its extra margin: a window of 1000, x = 2000 and ratio
    // 0.5 give 500 + 1500 = 2000.
    const float reach = windowSize().width * 0.5f + std::fabs(x) * 0.5f * (info.widthRatio + 1.f);
    scatter(batch, info, 0.f, s * reach, false, info.isObjects3());
    offsetX = parallaxOffset(info);
    addBatch(batch, info);
    return true;
}

// Shares the whole path of addObjects2; the difference arises there, where info.isObjects3() turns
// on the halved first step.
bool Plane::addObjects3(const CreatePlaneInfo& info, float x) { return addObjects2(info, x); }

// Here addPosMinX and addPosMaxX bound the position itself, not a step as in scatter. The anchor
// is the centre of the sprite, whatever anchor the description gives.
bool Plane::addOneObject(const CreatePlaneInfo& info) {
    if (!hasSprites(info)) return false;
    engine::SpriteBatchNode* batch = makeBatch(info);
    if (batch == nullptr) return false;
    const std::string& name = randomName(info);
    const float x = randomIn(info.addPosMinX, info.addPosMaxX);
    const float y = randomIn(info.locPosMinY, info.locPosMaxY);
    const float scale = randomScale(info);
    engine::Node* sprite = placeSprite(batch, info, name, engine::Point(x, y), engine::Point(0.5f, 0.5f), scale, scale);
    // The hidden sprite still belongs to the batch, so it can be made visible later without
    // building the plane again.
    if (sprite != nullptr && info.isOneObject() && info.moveType == 99) sprite->setVisible(false);
    offsetX = parallaxOffset(info);
    addBatch(batch, info);
    return true;
}

bool Plane::addSun(const CreatePlaneInfo& info) { return addOneObject(info); }

bool Plane::addOneObject2(const CreatePlaneInfo& info, bool mirrored) {
    const float x = randomIn(info.addPosMinX, info.addPosMaxX);
    const float y = randomIn(info.locPosMinY, info.locPosMaxY);
    return addOneObject2(info, x, y, mirrored);
}

// Mirroring is a negative scaleX, which flips the sprite about its anchor, so anchorPointX decides
// where the mirrored picture lies relative to x.
bool Plane::addOneObject2(const CreatePlaneInfo& info, float x, float y, bool mirrored) {
    if (!hasSprites(info)) return false;
    engine::SpriteBatchNode* batch = makeBatch(info);
    if (batch == nullptr) return false;
    const std::string& name = randomName(info);
    const float scale = randomScale(info);
    placeSprite(batch, info, name, engine::Point(x, y), engine::Point(info.anchorPointX, info.anchorPointY),
                mirrored ? -scale : scale, scale);
    offsetX = parallaxOffset(info);
    addBatch(batch, info);
    return true;
}

// Puts an aurora near a side edge, the left kind at -x and the right kind at x and mirrored.
// addPosMaxX is a distance inwards from the edge and addPosMinX the least distance from 0. For a
// 1000 by 750 window, addPosMaxX = 300 and addPosMinX = 400, a is 1000 * 1500 / 750 * 0.5 - 300 =
// 700, so x = 700; in a narrower window, where a drops below 400, x stays at 400. A height of 0
// skips the division.
bool Plane::addAurora(const CreatePlaneInfo& info) {
    const engine::Size win = windowSize();
    const float a = win.height > 0.f ? win.width * 1500.f / win.height * 0.5f - info.addPosMaxX : -info.addPosMaxX;
    const float x = std::max(info.addPosMinX, a);
    const float y = randomIn(info.locPosMinY, info.locPosMaxY);
    if (info.isAuroraL()) return addOneObject2(info, -x, y, false);
    return addOneObject2(info, x, y, true);
}

namespace {
// Horizontal extent comes from the field bounds, vertical extent from the description, so
// locPosMinY and locPosMaxY are the lower and upper edge here and not a random range.
engine::Rect skyRect(const CreatePlaneInfo& info, const engine::Rect& bounds) {
    return engine::Rect(bounds.origin.x, info.locPosMinY, bounds.size.width, info.locPosMaxY - info.locPosMinY);
}
engine::Color4F toFloats(const engine::Color4B& c) {
    return engine::Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
}
}  // namespace

bool Plane::addSkyPolygon(const CreatePlaneInfo& info, const engine::Rect& bounds) {
    SkyQuadPolygon* sky = SkyQuadPolygon::create();
    if (sky == nullptr) return false;
    const engine::Color4F bottom = toFloats(info.backColorBtm);
    const engine::Color4F top = toFloats(info.backColorTop);
    // One colour per corner, in the order drawSquare takes the corners; a change of order would
    // turn the vertical gradient.
    const engine::Color4F colours[4] = {bottom, top, top, bottom};
    sky->drawSquare(skyRect(info, bounds), colours);
    sky->setPosition(engine::Point(0.f, 0.f));
    node->addChild(sky, info.zOrder, info.planeTag);
    return true;
}

bool Plane::addMoon(const CreatePlaneInfo& info, const engine::Rect&) {
    using C = PolygonMoon::CircleParam;
    std::vector<C> circles;
    // For a moon, moveType selects a set of colours and not a movement: 1 and 2 have their own,
    // and other values get the third. The drift below is the same for all three.
    if (info.moveType == 1) {
        circles = {C{0.f, {240, 240, 240, 255}}, C{1.f, {240, 240, 240, 255}}, C{1.f, {240, 240, 240, 150}},
                   C{1.3f, {230, 53, 96, 0}}};
    } else if (info.moveType == 2) {
        circles = {C{0.f, {250, 250, 230, 255}}, C{1.f, {250, 250, 230, 255}}, C{1.f, {250, 250, 230, 150}},
                   C{1.3f, {230, 53, 96, 0}}};
    } else {
        circles = {C{0.f, {240, 240, 180, 255}}, C{1.f, {240, 240, 90, 255}},   C{1.f, {0, 0, 200, 200}},
                   C{1.6f, {0, 0, 200, 0}},      C{1.f, {240, 240, 120, 150}}, C{1.15f, {240, 240, 120, 0}}};
    }
    PolygonMoon* moon = PolygonMoon::create(circles, kMoonSegments);
    if (moon == nullptr) return false;
    const float half = windowSize().width * 0.5f;
    moon->setPosition(engine::Point(half, info.posY));
    moon->setScale(kMoonScale);
    node->addChild(moon, info.zOrder);
    // Moves between half and -half for ever, with a window of 1000 from 500 to -500 and back. The
    // moon is placed at half beforehand, where the second move ends, so neither the start nor a
    // repeat makes a jump. The drift is relative to the node and adds to its scrolling.
    moon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(kMoonDriftSeconds, engine::Point(-half, info.posY)),
                                 engine::MoveTo::create(kMoonDriftSeconds, engine::Point(half, info.posY)))));
    offsetX = parallaxOffset(info);
    return true;
}

// Covers the same rectangle as a sky would, but takes a single colour, backColorTop.
bool Plane::addZeusFilter(const CreatePlaneInfo& info, const engine::Rect& bounds) {
    ZeusEffectFilter* filter = ZeusEffectFilter::create(skyRect(info, bounds), info.backColorTop);
    if (filter == nullptr) return false;
    filter->setPosition(engine::Point(0.f, 0.f));
    node->addChild(filter, info.zOrder, info.planeTag);
    return true;
}

// --- Tile rows ---------------------------------------------------------------------------------

bool Plane::addAtlasTileBatch(engine::SpriteBatchNode* batch, const std::string& first,
                              const std::vector<std::string>& loop, float start, float end, float y, int firstMirror) {
    return addAtlasTileBatchMain(batch, first, loop, start, end, y, firstMirror);
}

bool Plane::addAtlasTileBatchWithAtlasBtm(engine::SpriteBatchNode* batch, const std::string& first,
                                          const std::vector<std::string>& loop, float start, float end, float y,
                                          int firstMirror, const std::string& last) {
    return addAtlasTileBatchMain(batch, first, loop, start, end, y, firstMirror, last);
}

bool Plane::addAtlasTileBatchOfOneSideWall(engine::SpriteBatchNode* batch, const std::vector<std::string>& loop,
                                           float start, float end, float y) {
    return addAtlasTileBatchMain(batch, "", loop, start, end, y, 0, "", true);
}

bool Plane::addAtlasTileBatchMain(engine::SpriteBatchNode* batch, const std::string& first,
                                  const std::vector<std::string>& loop, float start, float end, float y,
                                  int firstMirror) {
    return addAtlasTileBatchMain(batch, first, loop, start, end, y, firstMirror, "", false);
}

bool Plane::addAtlasTileBatchMain(engine::SpriteBatchNode* batch, const std::string& first,
                                  const std::vector<std::string>& loop, float start, float end, float y,
                                  int firstMirror, const std::string& last) {
    return addAtlasTileBatchMain(batch, first, loop, start, end, y, firstMirror, last, false);
}

bool Plane::addAtlasTileBatchMain(engine::SpriteBatchNode* batch, const std::string& first,
                                  const std::vector<std::string>& loop, float start, float end, float y,
                                  int firstMirror, const std::string& last, bool fixedMirror) {
    return tileRow(batch, first, loop, start, end, y, firstMirror, last, fixedMirror, false);
}

bool Plane::addAtlasTileBatchMainForStadium(engine::SpriteBatchNode* batch, const std::string& first,
                                            const std::vector<std::string>& loop, float start, float end, float y,
                                            int firstMirror, const std::string& last, bool fixedMirror) {
    return tileRow(batch, first, loop, start, end, y, firstMirror, last, fixedMirror, true);
}

// Lays tiles edge to edge from start until end is reached or passed, to the right when start <=
// end and otherwise to the left. A tile without a usable frame ends the row with false: tiles
// placed before it stay in the batch, but rect is not extended. If start equals end nothing is
// placed and the result is true. kMaxTiles bounds the loop even if frames have no width.
bool Plane::tileRow(engine::SpriteBatchNode* batch, const std::string& first, const std::vector<std::string>& loop,
                    float start, float end, float y, int firstMirror, const std::string& last, bool fixedMirror,
                    bool stadium) {
    if (batch == nullptr) return false;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const float k = tileScale();
    float lastW = 0.f;
    const bool hasLast = !last.empty() && frames->hasSpriteFrame(last);
    if (hasLast) lastW = k * frames->spriteFrameByName(last)->getOriginalSize().width;
    const bool right = start <= end;
    float x = start;
    for (int tile = 0; tile < kMaxTiles && (right ? x < end : x > end); ++tile) {
        std::string name;
        int mirror = firstMirror;
        if (tile == 0 && !first.empty()) {
            name = first;
            // A leading % centres the first piece on start, and the row running right draws it.
            // With a width of 200 and start 0, x becomes -100 and the piece covers -100 to 100. A
            // row running left makes the same shift but drops the name, so it goes on from -100
            // with an ordinary tile and the two rows meet without overlap.
            if (name[0] == '%') {
                name.erase(0, 1);
                if (frames->hasSpriteFrame(name)) x -= k * frames->spriteFrameByName(name)->getOriginalSize().width * 0.5f;
                if (right) mirror = 0;
                else name.clear();
            }
        }
        // The closing piece is used only where it ends exactly on end: x = -64 with a width of 64
        // and end = 0 fits. At other positions the row goes on with loop tiles.
        if (name.empty() && hasLast && (right ? x + lastW - end : x - lastW - end) == 0.f) {
            name = last;
            mirror = 0;
        }
        if (name.empty() && !loop.empty()) {
            // Gives 0 or 1 at random unless the row is fixed. A + or - before the name below
            // overrides both cases, + for 0 and - for 1, and is removed so that the frame can be
            // found.
            mirror = fixedMirror ? 0 : 1 - Util::PresentationRand(2);
            name = loop[static_cast<size_t>(Util::PresentationRand(static_cast<int>(loop.size())))];
            // A stadium with two or more names uses the first for rows to the right and the second
            // for rows to the left; with one name it behaves like other rows.
            if (stadium && loop.size() >= 2) name = right ? loop[0] : loop[1];
            if (name.size() > 1 && name[0] == '+') {
                name.erase(0, 1);
                mirror = 0;
            } else if (name.size() > 1 && name[0] == '-') {
                name.erase(0, 1);
                mirror = 1;
            }
        }
        engine::Sprite* sprite =
            name.empty() || !frames->hasSpriteFrame(name) ? nullptr : engine::Sprite::createWithSpriteFrameName(name);
        if (sprite == nullptr) return false;
        const float w = k * sprite->getContentSize().width;
        sprite->setAnchorPoint(engine::Point(0.f, 0.f));
        sprite->setScaleY(k);
        // The anchor is the lower left corner, and a negative scaleX draws leftwards from it. A
        // flipped tile in a row to the right is therefore placed after x has advanced, so that it
        // fills the same span as an unflipped one.
        if (right && mirror == 0) {
            sprite->setPosition(engine::Point(x, y));
            sprite->setScaleX(k);
            x += w;
        } else if (right) {
            x += w;
            sprite->setPosition(engine::Point(x, y));
            // In rows to the left the flag works the other way round, which makes them mirror
            // images of rows to the right: 1 is drawn unflipped and 0 flipped. At x = -100 with a
            // width of 200, both cover -300 to -100 and leave x at -300.
            sprite->setScaleX(-k);
        } else if (mirror == 1) {
            x -= w;
            sprite->setPosition(engine::Point(x, y));
            sprite->setScaleX(k);
        } else {
            sprite->setPosition(engine::Point(x, y));
            sprite->setScaleX(-k);
            x -= w;
        }
        batch->addChild(sprite);
        // Uses the name without its prefix, as the tables are keyed by frame name, and the signed
        // scale, so that additions follow a mirrored tile.
        addOnAnmNode(name, sprite->getPosition(), sprite->getScaleX(), sprite->getScaleY());
        pushToDarknessLocalSpotParam(name, sprite->getPosition(), sprite->getScaleX(), sprite->getScaleY());
    }
    // x has usually passed end by now: tiles 300 wide from 0 to 1000 stop at 1200, and rect grows
    // to cover 0 to 1200.
    const float low = std::min(start, x);
    const float high = std::max(start, x);
    rect = rect.unionWithRect(engine::Rect(low, 0.f, high - low, 100.f));
    return true;
}

// --- Frame tables ------------------------------------------------------------------------------

void Plane::addOnAnmNode(const std::string& frameName, const engine::Point& position, float scaleX, float scaleY) {
    if (node == nullptr) return;
    // Callers pass scales that include the factor 2 for low definition frames. Models and table
    // offsets don't need it, so 2.4 goes back to 1.2 here.
    if (IsLowDefinition()) {
        scaleX *= 0.5f;
        scaleY *= 0.5f;
    }
    if (!sOnAnmNodeData) return;
    auto found = sOnAnmNodeData->find(frameName);
    if (found == sOnAnmNodeData->end()) return;
    // Points into the shared table rather than at a copy, because modelUnknown is written back and
    // must hold for later tiles and other planes. It lasts until the table is cleared or set up
    // again.
    OnAnmNodeParam* param = &found->second;
    if (param->model.empty() || param->anms.empty() || param->modelUnknown) return;
    // Models are not loaded while a file is built: an unknown one stays unknown for
    // every tile, and each try made and dropped a node per animation name.
    if (!AEAnm::Creator::sharedCreator()->isExistModel(param->model)) param->modelUnknown = true;
    RandomAnmNode* anm = RandomAnmNode::create(param->model, param->anms);
    // One without animations would only tick.
    if (anm == nullptr || anm->getAnmNodes().empty()) return;
    // The offset is scaled along with the tile: an offset of 10 at scaleX -1 lands 10 to the left
    // of position.
    anm->setPosition(position + engine::Point(param->offset.x * scaleX, param->offset.y * scaleY));
    anm->setScaleX(scaleX);
    anm->setScaleY(scaleY);
    // Added to the node and not to the batch, which accepts only sprites of its own texture. Order
    // 1 draws it above the batches, which are added at 0.
    node->addChild(anm, 1);
}

// Turns the table entry for a frame into a spot in plane coordinates and appends it to localSpots.
// Offset and size are both multiplied by the signed scale: at position 500, an offset of 20 and
// scaleX 1.5 give x = 530. Entries without a positive type or with a zero side are ignored.
void Plane::pushToDarknessLocalSpotParam(const std::string& frameName, const engine::Point& position, float scaleX,
                                         float scaleY) {
    if (IsLowDefinition()) {
        scaleX *= 0.5f;
        scaleY *= 0.5f;
    }
    const DarknessSpotParam* param = GetDarknessSpotDataWithAtlasName(frameName);
    if (param == nullptr || param->type <= 0 || param->size.x == 0.f || param->size.y == 0.f) return;
    DarknessSpotParam spot;
    spot.offset = engine::Point(position.x + scaleX * param->offset.x, position.y + scaleY * param->offset.y);
    spot.size = engine::Point(param->size.x * scaleX, param->size.y * scaleY);
    spot.type = param->type;
    localSpots.push_back(spot);
}

namespace {
// isObject has to come first, since looking up a member of a JSON array or number is an error.
bool hasNonEmptyString(const Json::Value& element, const char* key) {
    return element.isObject() && element.isMember(key) && element[key].isString() && !element[key].asString().empty();
}
}  // namespace

// Replaces the whole table. The old one is cleared before the input is checked, so anything but an
// array leaves no table. Elements lacking a non-empty atlas, mdl or anm are skipped, and of two
// with the same atlas the later one wins.
void Plane::SetupOnAnmNodeData(const Json::Value& json) {
    ClearOnAnmNodeData();
    if (!json.isArray()) return;
    sOnAnmNodeData = std::make_unique<std::map<std::string, OnAnmNodeParam>>();
    for (const Json::Value& element : json) {
        if (!hasNonEmptyString(element, "atlas") || !hasNonEmptyString(element, "mdl") ||
            !hasNonEmptyString(element, "anm")) {
            continue;
        }
        OnAnmNodeParam param;
        param.model = element["mdl"].asString();
        param.anms = element["anm"].asString();
        param.offset = engine::Point(static_cast<float>(Util::JsonValue::getInt(element, "ofsX")),
                                     static_cast<float>(Util::JsonValue::getInt(element, "ofsY")));
        (*sOnAnmNodeData)[element["atlas"].asString()] = param;
    }
}

// Follows the same rules as SetupOnAnmNodeData, but also needs a positive type. Missing numbers
// are not rejected here; an entry whose size is zero is passed over when spots are collected.
void Plane::SetupDarknessSpotData(const Json::Value& json) {
    ClearDarknessSpotData();
    if (!json.isArray()) return;
    sDarknessSpotData = std::make_unique<std::map<std::string, DarknessSpotParam>>();
    for (const Json::Value& element : json) {
        if (!hasNonEmptyString(element, "atlas") || !element.isMember("type")) continue;
        const int type = Util::JsonValue::getInt(element, "type");
        if (type <= 0) continue;
        DarknessSpotParam param;
        param.type = type;
        param.offset = engine::Point(static_cast<float>(Util::JsonValue::getInt(element, "ofsX")),
                                     static_cast<float>(Util::JsonValue::getInt(element, "ofsY")));
        param.size = engine::Point(static_cast<float>(Util::JsonValue::getInt(element, "szX")),
                                   static_cast<float>(Util::JsonValue::getInt(element, "szY")));
        (*sDarknessSpotData)[element["atlas"].asString()] = param;
    }
}

void Plane::ClearOnAnmNodeData() { sOnAnmNodeData.reset(); }

void Plane::ClearDarknessSpotData() { sDarknessSpotData.reset(); }

// The pointer refers to the table's own entry, so it must not be kept across a call to
// SetupOnAnmNodeData or ClearOnAnmNodeData.
const OnAnmNodeParam* Plane::GetOnAnmNodeParamWithAtlasName(const std::string& name) {
    if (!sOnAnmNodeData) return nullptr;
    auto it = sOnAnmNodeData->find(name);
    return it == sOnAnmNodeData->end() ? nullptr : &it->second;
}

// Null means no table or no entry, and callers must check for it. The pointer ends with the table,
// as for the animation lookup.
const DarknessSpotParam* Plane::GetDarknessSpotDataWithAtlasName(const std::string& name) {
    if (!sDarknessSpotData) return nullptr;
    auto it = sDarknessSpotData->find(name);
    return it == sDarknessSpotData->end() ? nullptr : &it->second;
}

}  // namespace BattleFieldLayerComponent
