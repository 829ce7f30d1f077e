// The castle: its wall model of five plane-model pieces chosen by the castle
// level and the wall and castle-part records, the flag, the ramparts before
// and behind the wall, the rubble, and the fall (the wall sinks into a
// stencil until it has gone deeper than its own height).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "Animation/ParticleBatchNode.h"
#include "Animation/PlaneModel.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/CastleModel.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace BtlClient {

namespace {

// One row towards the back moves a point by this much both right and up, while one cell sideways
// is 60 units in x only. So cell x and row r lie at (x * 60 + r * kRowStep, r * kRowStep), the
// mapping that piece placement uses and readCells undoes.
constexpr float kRowStep = 225.f / 11.f;
// This is cell x 1.5, row -21.5 in that mapping: 1.5 * 60 - 21.5 * 20.4545 = -349.77 and -21.5 *
// 20.4545 = -439.77. readCells adds the same 1.5 and -21.5, so moving the wall means changing both
// places.
const engine::Point kWallPoint(-349.7727f, -439.7727f);
// Cell x -0.5, row -21: -30 - 429.545 = -459.545.
const engine::Point kBackRampartPoint(-459.54547f, -429.54547f);
const engine::Point kFrontRampartPoint(-30.f, 0.f);
constexpr float kRubbleDelaySec = 3.f;
constexpr float kRubbleGrowSec = 4.f;
// Counted from the start of the fall, so the ramparts break half a second after the rubble begins
// to grow.
constexpr float kBrokenEndsDelaySec = 3.5f;

const DataBase::MasterData* masterData() { return DataBase::MasterData::existingMasterData(); }

// Without master data, or with a value below 1, overrides are ignored and the wall records decide
// alone.
bool replaceAllowed() {
    const DataBase::MasterData* master = masterData();
    return master && master->mMasterValueArray.getRecordValueByID(DrawNodeBuilding::kCastleReplaceValueID, true) >= 1;
}

std::string orWood(const std::string& name) { return name.empty() ? std::string("wood") : name; }

// The sheet "base.plist" and its texture; the texture's cache key, or empty
// when the sheet is missing. Sheets are read as PNG pictures here.
std::string loadAtlas(const std::string& base) {
    const std::string plist = base + ".plist";
    const std::string texture = base + ".png";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(plist) || !files->isFileExist(texture)) return std::string();
    if (!engine::TextureCache::getInstance()->addImage(texture)) return std::string();
    // Frames are registered only once the texture has loaded, so an empty result means that this
    // call added no frames. Callers treat the empty key as "skip this part".
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    return texture;
}

// Null when no sprite could be made for the frame, so callers check the result before using it.
engine::Sprite* ambientSprite(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite) sprite->setColor(BattleFieldLayer::msFieldAmbientRGB);
    return sprite;
}

// `model` is the letter of the model file and must stay within 'A' to 'C', because it also indexes
// the file list. `x` counts cells and `y` counts rows, not screen units.
struct Piece {
    char model;
    float x;
    float y;
};
// One centre piece (A) at row 7 with C and B pieces on both sides of it. The pieces are added from
// the highest row down, so those lower on the screen come later.
constexpr Piece kPieces[5] = {{'B', 0.f, 19.f}, {'C', 0.f, 15.f}, {'A', 0.f, 7.f}, {'C', 0.f, 3.f}, {'B', 0.f, 0.f}};

// Points read from a model carry float noise; cells are kept on a 1/1024 grid.
float settled(float v) { return std::round(v * 1024.f) / 1024.f; }

// Marker cells of a piece: the number after the header names the row in the
// piece; the cell is relative to the castle's own cell.
void readCells(const PlaneModel& model, const char* header, const Piece& piece, std::vector<FXYH>& out) {
    // Appends to `out` without clearing it, since one list gathers the cells of all five pieces.
    // The team side plays no part, so a mirrored castle gets the same cells.
    std::vector<PlaneModel::NodePos> nodes;
    model.getNodePosWithNodeHeader(nodes, header);
    const size_t headerLength = std::char_traits<char>::length(header);
    for (const PlaneModel::NodePos& node : nodes) {
        const std::string rest = node.name.substr(headerLength);
        char* end = nullptr;
        const double n = rest.empty() ? 0.0 : std::strtod(rest.c_str(), &end);
        // A marker without a number keeps its raw model coordinates: no row is taken out and no
        // piece offset is added.
        if (rest.empty() || end == rest.c_str()) {
            out.emplace_back(node.x, node.y, node.z);
            continue;
        }
        // A row no cell can have ("nan", "inf", 1e39) marks no place.
        if (!std::isfinite(n) || std::fabs(n) > 1e6) continue;
        // Row numbers count from 1 and the marker means the middle of its row, so "1" gives 0.5
        // rows above the piece's origin.
        const float f = static_cast<float>(n) - 0.5f;
        // Takes the row's slant out of the point, turns the rest into cells and adds the offsets
        // of the piece and the wall. Row "3" in the piece at row 19 gives f = 2.5 and 2.5 + 19 -
        // 21.5 = 0. The third value is the height above that row, also in units of 60.
        out.emplace_back(settled((node.x - f * kRowStep) / 60.f + piece.x + 1.5f), settled(f + piece.y - 21.5f),
                         settled((node.y - f * kRowStep) / 60.f));
    }
}

}  // namespace

// --- names -----------------------------------------------------------------------------------

std::string DrawNodeBuilding::getBuguShapeName(int buguID) {
    // IDs of 0 or less are never looked up and end as "wood", which is how resolveCastleParts' "no
    // part" value of 0 gets a usable name.
    const DataBase::MasterData* master = masterData();
    const DataBase::MasterBuguCastle* record =
        master && buguID > 0 ? master->mMasterBuguCastleArray.getMasterBuguCastleWithID(buguID, false) : nullptr;
    return orWood(record ? record->btlShape : std::string());
}

std::string DrawNodeBuilding::getWallShapeName(int wallID) {
    const DataBase::MasterData* master = masterData();
    const DataBase::MasterWall* record = master ? master->mMasterWallArray.getRecord(wallID, false) : nullptr;
    return orWood(record ? record->shape : std::string());
}

std::string DrawNodeBuilding::getLevelShapeName(int castleLevel) {
    const DataBase::MasterData* master = masterData();
    const DataBase::MasterCastle* record = master ? master->mMasterCastleArray.getRecord(castleLevel, false) : nullptr;
    const std::string name = record ? record->cstShape : std::string();
    return name.empty() ? std::string("LV01") : name;
}

void DrawNodeBuilding::resolveCastleParts(int centreWallID, int sideWallID, int centreOverride, int sideOverride,
                                          int& centreBugu, int& sideBugu) {
    const DataBase::MasterData* master = masterData();
    const DataBase::MasterWall* centre = master ? master->mMasterWallArray.getRecord(centreWallID, false) : nullptr;
    const DataBase::MasterWall* side = master ? master->mMasterWallArray.getRecord(sideWallID, false) : nullptr;
    // A missing wall record or a negative part ID becomes 0.
    centreBugu = centre ? std::max(0, centre->centerBguCslID) : 0;
    sideBugu = side ? std::max(0, side->sideBguCslID) : 0;
    // With a recorded centre part 12, an override of 30 gives 30 while replacing is allowed; an
    // override of 0, or a disallowed one, leaves 12. The override itself is not checked against
    // the records here.
    if (replaceAllowed()) {
        if (centreOverride > 0) centreBugu = centreOverride;
        if (sideOverride > 0) sideBugu = sideOverride;
    }
}

// --- the wall model --------------------------------------------------------------------------

CastleModel* DrawNodeBuilding::createCastleWallNode(int castleLevel, int centreWallID, int sideWallID,
                                                    bool mirrored) {
    // For callers that want only the picture: no cells, no rectangle, and zero overrides, which
    // never replace a part.
    return createCastleWallNode(castleLevel, centreWallID, sideWallID, mirrored, nullptr, nullptr, nullptr, 0, 0);
}

CastleModel* DrawNodeBuilding::createCastleWallNode(int castleLevel, int centreWallID, int sideWallID, bool mirrored,
                                                    std::vector<FXYH>* cannonCells, std::vector<FXYH>* unitCells,
                                                    engine::Rect* rect, int centreOverride, int sideOverride) {
    int centre = 0, side = 0;
    resolveCastleParts(centreWallID, sideWallID, centreOverride, sideOverride, centre, side);
    return createCastleWallNodeByBuguCastleID(castleLevel, centre, side, mirrored, cannonCells, unitCells, rect);
}

CastleModel* DrawNodeBuilding::createCastleWallNodeByBuguCastleID(int castleLevel, int centreBuguID, int sideBuguID,
                                                                  bool mirrored, std::vector<FXYH>* cannonCells,
                                                                  std::vector<FXYH>* unitCells, engine::Rect* rect) {
    // On this early return the caller's lists and rectangle are left as they were; they are
    // cleared or written only further down.
    CastleModel* castle = CastleModel::create();
    if (!castle) return nullptr;
    const std::string centreName = getBuguShapeName(centreBuguID);
    const std::string sideName = getBuguShapeName(sideBuguID);
    const std::string levelName = getLevelShapeName(castleLevel);
    const std::string centreAtlas = "CSL_" + centreName;
    const std::string sideAtlas = "CSL_" + sideName;
    const std::string centreTexture = loadAtlas(centreAtlas);
    const std::string sideTexture = loadAtlas(sideAtlas);
    // The order A, B, C must match the piece letters. Only A and B depend on the castle level; C
    // has one model per side shape.
    const std::string files[3] = {"CSL_A_" + centreName + "_" + levelName + ".pobj",
                                  "CSL_B_" + sideName + "_" + levelName + ".pobj", "CSL_C_" + sideName + ".pobj"};
    std::map<std::string, std::string> materials;
    // The models name their team material "_RED", and a mirrored castle swaps in "_BLUE".
    if (mirrored) materials["_RED"] = "_BLUE";
    const engine::Color3B ambient = BattleFieldLayer::msFieldAmbientRGB;
    if (cannonCells) cannonCells->clear();
    if (unitCells) unitCells->clear();
    engine::Rect united;
    bool first = true;
    for (const Piece& piece : kPieces) {
        const bool isCentre = piece.model == 'A';
        const std::string& texture = isCentre ? centreTexture : sideTexture;
        // A missing side sheet drops four of the five pieces, a missing centre sheet only the A
        // piece. The castle is still returned, with whatever could be built.
        if (texture.empty()) continue;
        const std::string& file = files[piece.model - 'A'];
        const std::string plist = (isCentre ? centreAtlas : sideAtlas) + ".plist";
        PlaneModel* part = PlaneModel::createOBJ(file.c_str(), texture.c_str(), plist.c_str(), ambient, materials);
        if (!part) continue;
        // The piece at row 19 lands at (388.6, 388.6), the one at row 0 at the origin. The same
        // offset must be added to whatever is read from the part in its own coordinates, such as
        // flag points and bounds.
        const engine::Point at(piece.x * 60.f + piece.y * kRowStep, piece.y * kRowStep);
        part->setPosition(at);
        castle->addChild(part);
        if (cannonCells) readCells(*part, "#can", piece, *cannonCells);
        if (unitCells) readCells(*part, "#unt", piece, *unitCells);
        static const char* const kFlagNodes[3] = {"#flA", "#flB", "#flC"};
        static const char* const kFlagAnms[3] = {"flA", "flB", "flC"};
        for (int i = 0; i < 3; ++i) {
            std::vector<engine::Vertex3F> points;
            // One flag is made for each vertex found under the node name, so a model may carry
            // several flags of a kind, or none.
            part->getNodeVertexOfAll(points, kFlagNodes[i]);
            for (const engine::Vertex3F& point : points) {
                AEAnm::CreateInfo info;
                info.setModelName("ETC");
                info.setTeam(mirrored ? 2 : 1);
                info.addEquipItem("Main", 4 + i);
                AEAnm::AnmNode* flag = AEAnm::AnmNode::createUnit(info);
                if (!flag) continue;
                flag->tryAnm(kFlagAnms[i]);
                flag->setPosition(engine::Point(point.x, point.y) + at);
                flag->setColor(ambient);
                // Order 1 keeps the flags above the pieces, which are added with the default
                // order.
                castle->addChild(flag, 1);
            }
        }
        engine::Rect bounds = part->getBounds();
        bounds.origin = bounds.origin + at;
        // The first bounds are taken as they are, because a union with the empty starting
        // rectangle could pull its origin at (0, 0) into the result. Flags are not counted. The
        // height decides how deep the castle must sink in updateSink.
        united = first ? bounds : united.unionWithRect(bounds);
        first = false;
    }
    castle->setRect(united);
    if (rect) *rect = united;
    return castle;
}

// --- ramparts and rubble ---------------------------------------------------------------------

static engine::SpriteBatchNode* rampartNamed(const std::string& name, const engine::Point& point, int count) {
    const std::string base = "CSL_" + name;
    const std::string texture = loadAtlas(base);
    if (texture.empty()) return nullptr;
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(texture, 29);
    if (!batch) return nullptr;
    const std::string segment = base + "_rampartB";
    float x = 0.f;
    // Segments hang on their right edge and run left from x = 0. With a width of 40 and a count of
    // 3, the right edges lie at 0, -40 and -80. If the frame is missing, every further try would
    // fail too, so the loop stops.
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = ambientSprite(segment);
        if (!sprite) break;
        sprite->setAnchorPoint(engine::Point(1.f, 0.34f));
        sprite->setPosition(engine::Point(x, 0.f));
        x -= sprite->getContentSize().width;
        batch->addChild(sprite, 1, 2);
    }
    // The end piece goes right from x = 0, where the row of segments begins. Its tag 1 and the
    // broken end's tag 0 are how runAction_Destruction finds the two to swap them.
    if (engine::Sprite* intact = ambientSprite(segment)) {
        intact->setAnchorPoint(engine::Point(0.f, 0.34f));
        batch->addChild(intact, 1, 1);
    }
    if (engine::Sprite* broken = ambientSprite(base + "_rampartC")) {
        broken->setAnchorPoint(engine::Point(0.f, 0.34f));
        // Hidden until the castle falls; it covers the same place as the intact end.
        broken->setVisible(false);
        batch->addChild(broken, 1, 0);
    }
    batch->setPosition(point);
    return batch;
}

// Takes the "shape" of the wall record, whereas the variant by castle part takes that part's
// "btlShape".
engine::SpriteBatchNode* DrawNodeBuilding::createRampart(int sideWallID, const engine::Point& point, int count) {
    return rampartNamed(getWallShapeName(sideWallID), point, count);
}

engine::SpriteBatchNode* DrawNodeBuilding::createRampartByBuguCastleID(int sideBuguID, const engine::Point& point,
                                                                       int count) {
    return rampartNamed(getBuguShapeName(sideBuguID), point, count);
}

// The side wall and the mirroring do not affect the rubble; the mirrored look comes from the
// flipped parent node.
engine::Node* DrawNodeBuilding::createRemainModel(int centreWallID, int, bool, int centreOverride) {
    engine::Node* node = engine::Node::create();
    if (!node) return nullptr;
    // The override is used without asking whether replacing is allowed, so the caller must pass 0
    // when it is not.
    const std::string name = centreOverride >= 1 ? getBuguShapeName(centreOverride) : getWallShapeName(centreWallID);
    const engine::Color3B ambient = BattleFieldLayer::msFieldAmbientRGB;
    const std::string etc = loadAtlas("ETC");
    if (!etc.empty()) {
        if (PlaneModel* heap = PlaneModel::createOBJ("CSL_ETC_remains.pobj", etc.c_str(), "ETC.plist", ambient))
            node->addChild(heap, 0);
    }
    const std::string base = "CSL_" + name;
    // Without the castle's sheet the node still comes back, with the general heap or empty.
    if (loadAtlas(base).empty()) return node;
    static const char* const kParts[4] = {"A", "B", "C", "D"};
    engine::Point cursor(450.f, 450.f);
    // Scatters pieces along the diagonal from (450, 450) towards the origin. If each step were 22,
    // the cursor would reach 10 after 20 pieces and the loop would end. The limit of 100 bounds
    // the number of nodes when the steps are very short.
    for (int i = 0; i < 100 && cursor.y > 10.f; ++i) {
        const char* part = kParts[Util::PresentationRand(4)];
        const float left = 10.f + Util::PresentationRandf(90.f);
        const float scale = 0.4f + Util::PresentationRandf(0.6f);
        const bool flip = Util::PresentationRand(2) == 0;
        if (engine::Sprite* piece = ambientSprite(base + "_rubble" + part)) {
            piece->setPosition(engine::Point(cursor.x - left, cursor.y));
            // setScale sets both axes, so it has to come before the negative x scale that flips
            // the piece.
            piece->setScale(scale);
            if (flip) piece->setScaleX(-scale);
            node->addChild(piece);
        }
        const float d = 4.f + Util::PresentationRandf(36.f);
        // The cursor moves even when the sprite is missing, so the loop still works its way down.
        cursor = cursor - engine::Point(d, d);
    }
    return node;
}

// --- the castle node -------------------------------------------------------------------------

bool DrawNodeBuilding::initCastle(int teamIndex, int castleLevel, int centreWallID, int sideWallID, bool mirrored) {
    // Must be set before the wall is built, because the override lookup there asks for this team's
    // parts.
    team = teamIndex;
    buildingType = kTypeCastle;
    setDrawNodeOfCastleWall(castleLevel, centreWallID, sideWallID, mirrored);
    // Flips the whole node with all its children; isMirrored() later reads the side from the sign
    // of this scale.
    if (mirrored) setScaleX(-getScaleX());
    scheduleUpdate();
    return true;
}

void DrawNodeBuilding::setDrawNodeOfCastleWall(int castleLevel, int centreWallID, int sideWallID, bool mirrored) {
    int centreOverride = 0, sideOverride = 0;
    // Both overrides stay 0 unless replacing is allowed, which the rubble and the ramparts rely
    // on, as they do not check it themselves.
    if (facilitator && replaceAllowed()) {
        centreOverride = facilitator->getChangeCastleCenterWallBuguID(team);
        sideOverride = facilitator->getChangeCastleSideWallBuguID(team);
    }
    clip = engine::ClippingNode::create();
    if (clip) {
        // A standing castle has no stencil yet; inverted, the clip hides nothing. The fall sets
        // the stencil and turns this off.
        clip->setInverted(true);
        addChild(clip, 6);
        // Also fills the unit and cannon cells and the wall rectangle, so without a clip these
        // stay empty.
        wall = createCastleWallNode(castleLevel, centreWallID, sideWallID, mirrored, &cannonCells, &unitCells, &wallRect,
                                    centreOverride, sideOverride);
        if (wall) {
            wall->setPosition(kWallPoint);
            clip->addChild(wall);
        }
    }
    // Flag and rubble are children of this node, not of the clip, so the clip's position is added
    // to line them up with the wall. It also means that they neither sink with the wall nor get
    // cut by the stencil.
    const engine::Point wallAt = (clip ? clip->getPosition() : engine::Point()) + kWallPoint;
    AEAnm::AnmNode* flag = AEAnm::AnmNode::createUnit("ETC");
    if (flag) {
        flag->tryAnm(mirrored ? "twnBLUE" : "twnRED");
        flag->setPosition(wallAt);
        flag->setColor(BattleFieldLayer::msFieldAmbientRGB);
        addChild(flag, 3);
    }
    if ((remains = createRemainModel(centreWallID, sideWallID, mirrored, centreOverride))) {
        remains->setPosition(wallAt);
        remains->setVisible(false);
        addChild(remains, 1);
    }
    // Without an override the name comes from the wall record; with one it comes from the castle
    // part, so that the ramparts match the replaced side walls.
    rampartBack = sideOverride < 1 ? createRampart(sideWallID, kBackRampartPoint, kRampartCount)
                                   : createRampartByBuguCastleID(sideOverride, kBackRampartPoint, kRampartCount);
    if (rampartBack) addChild(rampartBack, 4);
    rampartFront = sideOverride < 1 ? createRampart(sideWallID, kFrontRampartPoint, kFrontRampartCount)
                                    : createRampartByBuguCastleID(sideOverride, kFrontRampartPoint, kRampartCount);
    if (rampartFront) addChild(rampartFront, 2);
}

void DrawNodeBuilding::runAction_Destruction() {
    // `destroying` ends with the sinking but `fallen` stays set, so a later call cannot start the
    // fall again.
    if (!wall || !clip || destroying || fallen) return;
    fallen = true;
    // The area in which the wall stays visible. Its closing edge runs from (550, 550) to (0, 0),
    // the same slant as the castle's rows, so it acts as the ground line. The stencil stands still
    // while the wall moves down behind that edge.
    if (engine::DrawNode* stencil = engine::DrawNode::create()) {
        const engine::Point polygon[5] = {engine::Point(0.f, 0.f), engine::Point(-200.f, 0.f),
                                          engine::Point(-200.f, 1100.f), engine::Point(550.f, 1100.f),
                                          engine::Point(550.f, 550.f)};
        const engine::Color4F white(1.f, 1.f, 1.f, 1.f);
        stencil->drawPolygon(polygon, 5, white, 0.f, white);
        stencil->setPosition(engine::Point(-330.f, -450.f));
        clip->setStencil(stencil);
    }
    clip->setInverted(false);
    struct Smoke {
        engine::Size area;
        float ratio;
        engine::Point at;
        int zOrder;
    };
    // The first two clouds are drawn over the clip, which has order 6, and the third behind it.
    static const Smoke kSmokes[kSmokeCount] = {{engine::Size(160.f, 180.f), 3.2f, engine::Point(-410.f, -450.f), 8},
                                               {engine::Size(460.f, 180.f), 3.2f, engine::Point(-100.f, -220.f), 8},
                                               {engine::Size(160.f, 460.f), 2.7f, engine::Point(-180.f, -220.f), 5}};
    for (int i = 0; i < kSmokeCount; ++i) {
        const Smoke& s = kSmokes[i];
        AEAnm::ParticleBatchNode* smoke =
            AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio("PSmokeDestruction", s.area, s.ratio);
        if (!smoke) continue;
        smoke->lockOfCache(true);
        // Kept at -1 for the whole fall; updateSink sets it to 0 once the wall is gone.
        smoke->getEmitterParam().life = -1;
        smoke->setPosition(s.at);
        addChild(smoke, s.zOrder, kSmokeTag + i);
    }
    destroying = true;
    sinkTime = 0.f;
    // Taken before the first sink step, because updateSink shakes the wall around this point and
    // measures the depth from it.
    sinkStart = wall->getPosition();
    if (remains) {
        // Starts at nothing and is full size after 3 + 4 = 7 seconds.
        remains->setScale(0.f);
        remains->setVisible(true);
        remains->runAction(engine::Sequence::create(engine::DelayTime::create(kRubbleDelaySec),
                                                    engine::ScaleTo::create(kRubbleGrowSec, 1.f), nullptr));
    }
    // The swap runs as an action of the rampart itself, so the captured pointer is used only while
    // that rampart is running it. Either end may be missing, hence the separate checks.
    for (engine::SpriteBatchNode* rampart : {rampartBack, rampartFront}) {
        if (!rampart) continue;
        rampart->runAction(engine::Sequence::create(engine::DelayTime::create(kBrokenEndsDelaySec),
                                                    engine::CallFunc::create([rampart] {
                                                        if (engine::Node* intact = rampart->getChildByTag(1))
                                                            intact->setVisible(false);
                                                        if (engine::Node* broken = rampart->getChildByTag(0))
                                                            broken->setVisible(true);
                                                    }),
                                                    nullptr));
    }
}

// One step of the fall. It relies on the start point and time set by runAction_Destruction and
// does not test `destroying` itself.
void DrawNodeBuilding::updateSink(float dt) {
    if (!wall) return;
    sinkTime += dt;
    const float r = Util::PresentationRandf(7.f);
    engine::Point at = wall->getPosition();
    // Puts the wall on the other side of its start at each step, by up to 7 units, which makes it
    // shake. From a start of -350, draws of 3 and then 5 give -353 and then -345.
    at.x = at.x < sinkStart.x ? sinkStart.x + r : sinkStart.x - r;
    // The wall only shakes for the first 0.1 seconds, then sinks faster and faster. Each step
    // drops it by k to 3k: at 2.1 seconds k is 1, so 1 to 3 units; from 4.1 seconds on k stays at
    // 2, so 2 to 6 units.
    if (sinkTime > 0.1f) {
        const float k = std::min(sinkTime - 0.1f, 4.f) * 0.5f;
        at.y -= k + Util::PresentationRandf(2.f * k);
    }
    wall->setPosition(at);
    // The depth must exceed the height of the wall: at 600 high, a drop of 600 goes on and 601
    // ends the fall.
    if (sinkStart.y - at.y <= wallRect.size.height) return;
    // Emitters that were never created leave their tag unused; the cast then gives null and they
    // are passed over.
    for (int i = 0; i < kSmokeCount; ++i) {
        if (auto* smoke = dynamic_cast<AEAnm::ParticleBatchNode*>(getChildByTag(kSmokeTag + i)))
            smoke->getEmitterParam().life = 0;
    }
    destroying = false;
    // -1 means that no sound is held, and it must not reach the unsigned cast. The number is
    // forgotten even without a sound manager, so it is stopped at most once.
    if (breakSound >= 0) {
        if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->stopSE(static_cast<unsigned>(breakSound));
        breakSound = -1;
    }
}

}  // namespace BtlClient
