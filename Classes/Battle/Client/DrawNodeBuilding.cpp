/*
 * Builds and animates the pictures of the standing objects on the battle field: castles,
 * capturable bases and the props of the different fields. A static creator makes the node, an init
 * routine chooses its models by building type and field, and the node is handed back autoreleased.
 * Later calls report damage, capture and special events, and buildingType decides which animation,
 * sound and effect answer them. A slow death is split in two: the capture call starts the
 * animation and sets deadPending, and update() finishes the work once the animation has stopped. A
 * building may have no model at all, so code that plays animations tests the pointer first.
 */
#include "Battle/Client/DrawNodeBuilding.h"

#include <algorithm>
#include <cmath>

#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/BattleFieldPlane.h"
#include "Battle/Client/BattleFieldQuicksand.h"
#include "Battle/Client/CastleModel.h"
#include "Battle/Client/DrawNodeBuildingIce.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Client/ForestHabitant.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Simulation/BattleRunningScene.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Tutorial/TutorialManager.h"
#include "Util/LabelASFont.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace BtlClient {

namespace {

using AnmPairs = std::initializer_list<std::pair<const char*, const char*>>;

// Turns animation frames into seconds at 30 frames a second, so 45 frames last 1.5 s.
constexpr float kFrameSec = 1.f / 30.f;
// The shout of a ruin clock's ball count names the balls with this text.
constexpr const char* kSummonBallTextID = "BTL_RUIN_CLOCK_BALL";

// Callers test the result for null and fall back to defaults, so a building can be made without
// master data.
const DataBase::MasterData* masterData() { return DataBase::MasterData::existingMasterData(); }

// The pairs map the name the code plays to the name the animation has in the model. Big and small
// trees both answer to "std", "deadL" and "deadR" this way, so the capture code needs no knowledge
// of the tree's size. Without pairs the unit is created with no map, and its animations are played
// by their own names.
AEAnm::AnmNode* makeModel(const char* name, AnmPairs pairs = {}) {
    if (pairs.size() == 0) return AEAnm::AnmNode::createUnit(name);
    AEAnm::UseAnmMap map;
    for (const auto& pair : pairs) map.add(pair.first, pair.second);
    return AEAnm::AnmNode::createUnit(name, map);
}

// Frames a model draws from, read once; nothing when the sheet is absent.
void loadFrames(const char* plist) {
    if (engine::FileUtils::getInstance()->isFileExist(plist)) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    }
}

// One frame of `name` when the model plays it, else 0.
int framesOf(AEAnm::AnmNode* node, const char* anm) { return node ? node->getAnmFrameCount(anm) : 0; }

}  // namespace

DrawNodeBuilding::DrawNodeBuilding(Facilitator* owner, uint32_t id) : DrawNodeBase(owner, id) {}

// The qualified call runs the engine's own init() directly, whatever a class in between may
// override.
bool DrawNodeBuilding::initNode() { return engine::Node::init(); }

// --- creation --------------------------------------------------------------------------------

DrawNodeBuilding* DrawNodeBuilding::createCastle(Facilitator* facilitator, unsigned id, int team, int castleLevel,
                                                 int centreWallID, int sideWallID, bool mirrored) {
    // Until autorelease() is called the node belongs to this function, so a failed init is
    // answered with a plain delete. The other creators follow the same pattern.
    auto* node = new DrawNodeBuilding(facilitator, id);
    if (!node->initNode() || !node->initCastle(team, castleLevel, centreWallID, sideWallID, mirrored)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

DrawNodeBuilding* DrawNodeBuilding::createBase(Facilitator* facilitator, unsigned id, int team, bool mirrored) {
    auto* node = new DrawNodeBuilding(facilitator, id);
    if (!node->initNode() || !node->initBase(team, mirrored)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

DrawNodeBuilding* DrawNodeBuilding::createLocObj(Facilitator* facilitator, unsigned id, int team, bool mirrored,
                                                 int type, const FXYH& position) {
    // Receives the placement offset and drops it, for callers that have no use for it.
    FXYH offset;
    return createLocObjWithResOffset(facilitator, id, team, mirrored, type, 0, position, offset);
}

DrawNodeBuilding* DrawNodeBuilding::createLocObjWithResOffset(Facilitator* facilitator, unsigned id, int team,
                                                              bool mirrored, int type, const FXYH& position,
                                                              FXYH& offsetOut) {
    return createLocObjWithResOffset(facilitator, id, team, mirrored, type, 0, position, offsetOut);
}

DrawNodeBuilding* DrawNodeBuilding::createLocObjWithResOffset(Facilitator* facilitator, unsigned id, int team,
                                                              bool mirrored, int type, int subKind,
                                                              const FXYH& position, FXYH& offsetOut) {
    // The shorter overloads end here with sub kind 0. The two ice types need their own classes,
    // and the choice must come before initLocObj() because a node can't change its class
    // afterwards.
    DrawNodeBuilding* node = nullptr;
    if (type == kTypeIceBlock) {
        node = new DrawNodeBuildingIce(facilitator, id);
    } else if (type == kTypeIceArea) {
        node = new DrawNodeBuildingIceArea(facilitator, id);
    } else {
        node = new DrawNodeBuilding(facilitator, id);
    }
    // initLocObj() returns true even for a type it doesn't know, so for a plain building a null
    // result comes from initNode() failing. In that case offsetOut hasn't been written.
    if (!node->initNode() || !node->initLocObj(team, mirrored, type, subKind, position, offsetOut)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// --- helpers ---------------------------------------------------------------------------------

int DrawNodeBuilding::getFieldType() const {
    // Yields 0 when there is no facilitator or no master data to ask.
    const DataBase::MasterData* master = masterData();
    if (!facilitator || !master) return 0;
    return facilitator->fieldInfo.getFieldType(master);
}

// Null when the facilitator or the master data is absent. Each caller has its own fallback:
// quicksand uses 15, a castle light takes level 100, and a base or candle keeps its spot pointer
// as it was.
static const DataBase::MasterBtlField* fieldRecordOf(const Facilitator* facilitator) {
    const DataBase::MasterData* master = masterData();
    if (!facilitator || !master) return nullptr;
    return master->mMasterBtlFieldArray.getMasterBtlField(facilitator->fieldInfo.btlFldID);
}

// Colours and sides are chosen relative to the player watching, not by a fixed team number. Team 0
// is tested separately where it needs a look of its own, as in initBase().
bool DrawNodeBuilding::isViewerTeam(int teamIndex) const {
    return teamIndex == CLDB::GetTeamIndexForCuurentUser();
}

// Passes null through, so callers can create, attach, store and test a model in one expression.
// The parent holds the node from here on, and the stored pointer is a plain one.
AEAnm::AnmNode* DrawNodeBuilding::addModel(AEAnm::AnmNode* node, int zOrder) {
    if (!node) return nullptr;
    addChild(node, zOrder);
    return node;
}

// The growth ends at scale 1 on both axes, so a size or a flip given to the node beforehand is
// lost. Position isn't touched.
void DrawNodeBuilding::scaleIn(engine::Node* node) {
    if (!node) return;
    node->setScale(0.f);
    node->runAction(engine::ScaleTo::create(0.3f, 1.f));
}

void DrawNodeBuilding::playSE(const char* cue) {
    // The sound manager may be absent, and then the building is silent.
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playSEWithPosition(cue, getPosition(), 1.f);
}

void DrawNodeBuilding::playOnceEffect(const char* modelName, const char* anm, const engine::Point& point, float scale,
                                      int zOrder) {
    // The effect is a child of this node, so it follows the node's place and mirroring and goes
    // when the node goes.
    AEAnm::AnmNode* effect = makeModel(modelName, {{anm, anm}});
    if (!effect) return;
    const int frames = framesOf(effect, anm);
    effect->tryAnm(anm);
    // Without looping the last frame stays up during the two spare frames before removal, instead
    // of the first frame flashing again.
    effect->setAnmLoopEnabled(false);
    effect->setPosition(point);
    effect->setScale(scale);
    addChild(effect, zOrder);
    // Lifetime is the animation's length plus two frames: 28 frames give 30 / 30 = 1 s. If the
    // model lacks the animation the count is 0, and the effect is gone after about 0.07 s.
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(frames + 2) * kFrameSec),
                                               engine::RemoveSelf::create(), nullptr));
}

// --- location objects ------------------------------------------------------------------------

bool DrawNodeBuilding::initLocObj(int teamIndex, bool mirrored, int type, int sub, const FXYH& position,
                                  FXYH& offsetOut) {
    buildingType = type;
    team = teamIndex;
    subKind = sub;
    // Reset first, so types that set no offset report zero. The offset is only handed to the
    // caller; the node isn't moved by it here.
    offsetOut = FXYH();
    // Height of the HP gauge above the node's origin. Low or tall types overwrite it in the
    // switch, and initHpGauge() reads it afterwards.
    engine::Point gauge(0.f, 200.f);
    switch (type) {
        case kTypeCactus: {
            loadFrames("MAP_desert.plist");
            if (engine::Sprite* cactus = engine::Sprite::createWithSpriteFrameName("MAP_desert_sabo01")) {
                // The low-definition sprite is drawn at double scale.
                if (BattleFieldLayerComponent::IsLowDefinition()) cactus->setScale(2.f);
                // Anchored at the middle of its foot, so the cactus stands on the node's point
                // instead of being centred on it.
                cactus->setAnchorPoint(engine::Point(0.5f, 0.f));
                addChild(cactus, 6);
            }
            break;
        }
        // The sand lies under the shared parent and not under this node, so model stays null for
        // this type.
        case kTypeQuicksand: setDrawNodeOfQuicksand(position); break;
        case kTypeSandworm:
            if ((model = addModel(makeModel("SAND_WORM")))) model->tryAnm("atk");
            break;
        case kTypeBigTree:
            model = addModel(makeModel("MAP_FOREST", {{"std", "treeBIG_std"}, {"deadR", "treeBIG_deadR"},
                                                      {"deadL", "treeBIG_deadL"}}));
            if (model) model->tryAnm("std");
            break;
        case kTypeSmallTree:
            model = addModel(
                makeModel("MAP_FOREST", {{"std", "tree_std"}, {"deadR", "tree_deadR"}, {"deadL", "tree_deadL"}}));
            if (model) model->tryAnm("std");
            offsetOut = FXYH(0.5f, 0.5f, 0.f);
            break;
        case kTypeForestBlock1:
        case kTypeForestBlock2: {
            loadFrames("MAP_forest.plist");
            const char* anm = type == kTypeForestBlock1 ? "block01" : "block02";
            // Block 2 is drawn at order 0 inside the node, and calcZOrder() also gives the whole
            // node 0, so it lies beneath the other things on the field.
            if ((model = addModel(makeModel("MAP_FOREST", {{anm, anm}}), type == kTypeForestBlock2 ? 0 : 6))) {
                model->tryAnm(anm);
                // A random flip of the model breaks up the look of repeated blocks. It acts on the
                // model alone and combines with the node's own mirroring below.
                if (Util::PresentationRand(2) == 0) model->setScaleX(-model->getScaleX());
            }
            offsetOut = type == kTypeForestBlock1 ? FXYH(0.5f, 0.5f, 0.f) : FXYH(0.5f, 1.5f, 0.f);
            break;
        }
        case kTypeRuinClock:
            loadFrames("MAP_ruin.plist");
            model = addModel(makeModel("MAP_RUIN", {{"std", "clock_std"}, {"act", "clock_act"}}));
            if (model) model->tryAnm("std");
            break;
        case kTypeRuinBlock: {
            // Indexed directly by the kind, 1 to 6. Entry 0 is a filler, so that kind 3 reads
            // kOffsets[3] with no subtraction.
            static const FXYH kOffsets[7] = {FXYH(),           FXYH(0.5f, 1.f, 0.f), FXYH(0.5f, 0.8f, 0.f),
                                             FXYH(0.f, 1.f, 0.f), FXYH(0.5f, 0.8f, 0.f), FXYH(0.5f, 0.6f, 0.f),
                                             FXYH(0.5f, 0.5f, 0.f)};
            setDrawNodeOfRuinBlock(sub);
            // The range test guards the table. A kind outside it keeps the zero offset and,
            // through setDrawNodeOfRuinBlock(), gets no model either.
            if (sub >= 1 && sub <= 6) offsetOut = kOffsets[sub];
            gauge.y = 100.f;
            break;
        }
        case kTypeCandle: {
            loadFrames("MAP_dracula.plist");
            // "std0" is the unlit state. The two "fire" animations lead into "std1" or "std2",
            // depending on which side takes the candle.
            model = addModel(makeModel("MAP_DRACULA", {{"std0", "candle01"},
                                                       {"std1", "candle02"},
                                                       {"std2", "candle03"},
                                                       {"fire1", "candle02_01-02"},
                                                       {"fire2", "candle03_01-03"}}));
            if (model) {
                model->tryAnm("std0");
                scaleIn(model);
            }
            gauge.y = 30.f;
            if (const DataBase::MasterBtlField* field = fieldRecordOf(facilitator))
                spot = field->getMasterDraculaSpotInfoPtr("SpotCandle");
            break;
        }
        case kTypeCandleStick:
        case kTypePole: {
            loadFrames("MAP_dracula.plist");
            const char* anm = type == kTypeCandleStick ? "stand01" : "pillar01";
            if ((model = addModel(makeModel("MAP_DRACULA", {{anm, anm}})))) {
                model->tryAnm(anm);
                scaleIn(model);
            }
            break;
        }
        case kTypeCastleLight: setDrawNodeOfCastleLight(sub, mirrored); break;
        case kTypePalm:
            // The left and right names for idling and for rebirth point at the same animations;
            // the falls and their side are the ones that differ.
            model = addModel(makeModel("MAP_BEACH", {{"std", "tree_std"},
                                                     {"stdOneCocoL", "tree_std02"},
                                                     {"stdOneCocoR", "tree_std02"},
                                                     {"deadL", "tree_deadL"},
                                                     {"deadR", "tree_deadR"},
                                                     {"rebirthL", "tree_rebirth"},
                                                     {"rebirthR", "tree_rebirth"},
                                                     {"damage", "tree_damage"}}));
            if (model) model->tryAnm("stdOneCocoL");
            gauge.y = 400.f;
            break;
        case kTypeIceFakeBase:
            if ((model = addModel(makeModel("BASS_ICE", {{"std", "BASE_std"}, {"dead", "BASE_dead"}}))))
                model->tryAnm("std");
            break;
        // An unknown type still yields a valid node with a gauge, just without a picture.
        default: break;
    }
    // Flips the node with everything under it. Children that must read the right way round, such
    // as the cost text, have to undo this themselves.
    if (mirrored) setScaleX(-getScaleX());
    initHpGauge(gauge, 10);
    // Trees need update() to notice that their fall has ended. A ruin block isn't listed because
    // runAction_Occupy() starts its updates when it breaks.
    switch (type) {
        case kTypeBigTree:
        case kTypeSmallTree:
        case kTypePalm:
        case kTypeIceArea: scheduleUpdate(); break;
        default: break;
    }
    return true;
}

void DrawNodeBuilding::setDrawNodeOfQuicksand(const FXYH& position) {
    engine::Node* parent = DrawNodeManager::sharedManager()->getDrawNodeParent();
    if (!parent) return;
    auto* sand = BattleFieldLayerComponent::SpriteMappingOnGridController::createWithSpriteFrame(position);
    if (!sand) return;
    const DataBase::MasterBtlField* field = fieldRecordOf(facilitator);
    // Steady speed is 1 / param5: a value of 20 gives 0.05. A missing record or a zero would
    // divide badly, so 15 takes over and gives about 0.067.
    const int p = field && field->param5 != 0 ? field->param5 : 15;
    sand->setMoveSteadyValue(1.f / static_cast<float>(p));
    // The object ID serves as the tag by which noticeQuicksandDirection() finds the sand again,
    // since no pointer to it is kept. Both places must use the same tag.
    parent->addChild(sand, GetZOrderOnFloor(), static_cast<int>(objectID));
}

void DrawNodeBuilding::noticeQuicksandDirection(int direction) {
    engine::Node* parent = DrawNodeManager::sharedManager()->getDrawNodeParent();
    if (!parent) return;
    // A tag lookup gives back a plain node, so the cast confirms that it is a sand controller.
    // With no such child the new direction is ignored.
    auto* sand = dynamic_cast<BattleFieldLayerComponent::SpriteMappingOnGridController*>(
        parent->getChildByTag(static_cast<int>(objectID)));
    if (sand) sand->changeSlideDirection(direction);
}

void DrawNodeBuilding::setDrawNodeOfRuinBlock(int kind) {
    if (kind < 1 || kind > 6) return;
    loadFrames("MAP_ruin.plist");
    static const char* const kStd[6] = {"wall01_std", "wall02_std", "wall03_std",
                                        "wall04_std", "wall05_std", "wall06_std"};
    static const char* const kPut[6] = {"wall01_put", "wall02_put", "wall03_put",
                                        "wall04_put", "wall05_put", "wall06_put"};
    // Kinds 2 and 3 have no dead animation of their own.
    static const char* const kDead[6] = {"wall01_dead", "wall01_dead", "wall01_dead",
                                         "wall04_dead", "wall05_dead", "wall06_dead"};
    // Kinds count from 1 and the tables from 0: kind 4 reads entry 3, "wall04_std".
    const int i = kind - 1;
    model = addModel(makeModel("MAP_RUIN", {{"std", kStd[i]}, {"put", kPut[i]}, {"dead", kDead[i]}}));
    // The block plays its placing animation once and then settles into "std".
    if (model) model->tryAnm2("put", "std");
}

void DrawNodeBuilding::playRuinBlockBreakSE() {
    // Called when damage brings the block to 0 HP, in place of the usual building damage sound.
    // The material decides the cue, and kinds outside 1 to 6 are silent.
    switch (subKind) {
        case 1:
        case 2:
        case 3:
        case 6: playSE("SE_OBJ_STONE"); break;
        case 4: playSE("SE_OBJ_WOOD"); break;
        case 5: playSE("SE_OBJ_TREASURE"); break;
        default: break;
    }
}

void DrawNodeBuilding::setDrawNodeOfCastleLight(int index, bool mirrored) {
    // An index outside 0 to 3 draws nothing and also gives no light in darkness.
    if (index < 0 || index > 3) {
        spotEnabled = false;
        return;
    }
    // Taken when there is no field record or no Dracula data for it.
    int level = 100;
    if (const DataBase::MasterBtlField* field = fieldRecordOf(facilitator)) {
        // Each side of the field has its own level; mirrored tells which side this light stands
        // on.
        if (const DataBase::MasterDraculaData* dracula = field->getDraculaData())
            level = mirrored ? dracula->LECRatio : dracula->LMCRatio;
    }
    const bool lit = level >= kLightLevelLit;
    // Set before the model is looked up, so the light in darkness depends on the level and not on
    // whether a picture exists.
    spotEnabled = lit;
    struct Light {
        const char* lit;
        const char* mirroredLit;
        const char* dark;
        engine::Point at;
    };
    // Entries without a name draw nothing. Index 0 has none at all, and index 3 has no dark form,
    // so that candle isn't drawn when unlit. A lit, mirrored light of index 2 gives "pillar06",
    // moved by (-120, -30).
    static const Light kLights[4] = {{nullptr, nullptr, nullptr, engine::Point()},
                                     {"pillar03", "pillar07", "pillar04", engine::Point()},
                                     {"pillar02", "pillar06", "pillar05", engine::Point(-120.f, -30.f)},
                                     {"candle04", "candle05", nullptr, engine::Point()}};
    const Light& light = kLights[index];
    const char* name = lit ? (mirrored ? light.mirroredLit : light.lit) : light.dark;
    if (!name) return;
    loadFrames("MAP_dracula.plist");
    if ((model = addModel(makeModel("MAP_DRACULA", {{name, name}})))) {
        model->tryAnm(name);
        model->setPosition(light.at);
        scaleIn(model);
    }
}

// --- bases -----------------------------------------------------------------------------------

bool DrawNodeBuilding::initBase(int teamIndex, bool mirrored) {
    team = teamIndex;
    buildingType = kTypeBase;
    // The field decides only which model is loaded. The models share the names "BASE_std",
    // "BASE_std_R" and "BASE_std_B", so the code after the switch is the same for them all.
    const int field = getFieldType();
    const char* name = "BASS";
    switch (field) {
        case kFieldStadium: name = "BASS_STA"; break;
        case kFieldIce: name = "BASS_ICE"; break;
        case kFieldBeach: name = "BASS_BEC"; break;
        case kFieldDracula: name = "BASS_DRC"; break;
        case kFieldNeve: name = "BASS_Neve"; break;
        case kFieldRuin: name = "BASS_RUIN"; break;
        case kFieldForest: name = "BASS_FRS"; break;
        case kFieldDesert: name = "BASS_DST"; break;
        default: break;
    }
    if ((model = addModel(makeModel(name)))) {
        // Team 0 shows the plain base. Otherwise the viewer's own side gets the _R picture and the
        // other side _B, whatever their team numbers are.
        model->tryAnm(team == 0 ? "BASE_std" : (isViewerTeam(team) ? "BASE_std_R" : "BASE_std_B"));
    }
    if (field == kFieldForest) {
        forestBase = true;
        // The door is a second instance of the same model, laid over the base at order 7, so it
        // can play its own animation while the base keeps idling.
        door = addModel(makeModel(name, {{"in", "BASE_in"}, {"inout", "BASE_in-out"}, {"out", "BASE_out"},
                                         {"outin", "BASE_out-in"}}),
                        7);
        if (door) door->tryAnm("in");
        // The habitants are placed beside the base under its parent, and there is no parent yet at
        // this point. updateForestBase() makes them once one exists.
        habitantsPending = true;
    }
    if (mirrored) setScaleX(-getScaleX());
    initHpGauge(engine::Point(0.f, field == kFieldDracula ? 100.f : 200.f), 10);
    // Among bases, the forest one needs updates, for its habitants and its watch for nearby units.
    if (forestBase && habitantsPending) scheduleUpdate();
    if (const DataBase::MasterBtlField* record = fieldRecordOf(facilitator))
        spot = record->getMasterDraculaSpotInfoPtr("SpotBase");
    return true;
}

// --- queries ---------------------------------------------------------------------------------

int DrawNodeBuilding::calcZOrder() const {
    // Fixed at 0 whatever its row, which is below kFloorZOrder, 9, so units and other buildings
    // are drawn over it.
    if (buildingType == kTypeForestBlock2) return 0;
    return DrawNodeBase::calcZOrder();
}

bool DrawNodeBuilding::getBulletShotPos(FXYH& out) const {
    // Only a palm can shoot, from the "bullet" point of its model. For other types, or when the
    // model lacks the point, out is left untouched.
    if (buildingType != kTypePalm || !model) return false;
    engine::Point point;
    if (!model->getNodePoint(point, "bullet", false)) return false;
    out = battleFieldPos;
    // 60 picture units make one field unit, and the picture's y becomes height, not depth. A point
    // at (30, 240) adds 0.5 to x and 4 to h, while the row y stays the tree's own.
    out.x += point.x / 60.f;
    out.h += point.y / 60.f;
    return true;
}

bool DrawNodeBuilding::getBulletHitOffset(FXYH& out, const FXYH& from) const {
    switch (buildingType) {
        case kTypeCastle:
            // The row difference is added back, so the shot lands on the castle in the row it was
            // fired from. From row 7 at a castle in row 4 the offset is 3. The x part is 1.5
            // towards one side or the other, by owner, and the height is random from 2 up.
            out = FXYH(isViewerTeam(team) ? 1.5f : -1.5f, from.y - battleFieldPos.y, 2.f + Util::PresentationRandf(3.f));
            break;
        case kTypeBase:
        case kTypeIceFakeBase: {
            // Scatters hits around the centre of the base, up to about 1 in each direction and at
            // a height from 1 up, so repeated shots don't strike one spot.
            const float x = Util::PresentationRandf(2.f) - 1.f;
            const float y = Util::PresentationRandf(2.f) - 1.f;
            out = FXYH(x, y, Util::PresentationRandf(2.f) + 1.f);
            break;
        }
        default: out = FXYH(); break;
    }
    return true;
}

int DrawNodeBuilding::getDarknessMaskPointAndSize(engine::Point& point, engine::Size& size) const {
    // 0 means no light, and then point and size may be left unset.
    if (!facilitator || !spotEnabled) return 0;
    // Reads spot without testing it, so each case that uses this checks the pointer first.
    auto fromSpot = [&](float scale) {
        point = engine::Point(static_cast<float>(spot->OfsX) * scale, static_cast<float>(spot->OfsY) * scale);
        int w = spot->BkSzX, h = spot->BkSzY;
        // The spot's size depends on the owner: one pair for team 0, one for the viewer's side and
        // one for the other. Its position is shared.
        if (team != 0) {
            w = isViewerTeam(team) ? spot->RedSzX : spot->BluSzX;
            h = isViewerTeam(team) ? spot->RedSzY : spot->BluSzY;
        }
        size = engine::Size(static_cast<float>(w) * scale, static_cast<float>(h) * scale);
    };
    switch (buildingType) {
        case kTypeBase:
            if (!spot) return 0;
            fromSpot(1.f);
            return 1;
        case kTypeCastle:
            point = engine::Point(10.f, -230.f);
            size = engine::Size(480.f, 480.f);
            // The castle returns 7 or 8 where other buildings return 1, so the caller can tell the
            // viewer's castle from the other one.
            return isViewerTeam(team) ? 7 : 8;
        case kTypeCandle:
            if (!model || !spot) return 0;
            // The light follows the candle's present scale, so it grows with the model during
            // scaleIn(). Halfway, at 0.5, an offset of 40 becomes 20 and the size is halved as
            // well.
            fromSpot(model->getScale() != 1.f ? model->getScale() : 1.f);
            return 1;
        case kTypeCandleStick:
            point = engine::Point(0.f, 200.f);
            size = engine::Size(300.f, 300.f);
            return 1;
        case kTypePole:
            point = engine::Point(0.f, 330.f);
            size = engine::Size(300.f, 300.f);
            return 1;
        case kTypeCastleLight: {
            static const engine::Point kPoints[4] = {engine::Point(), engine::Point(65.f, 280.f),
                                                     engine::Point(-35.f, 340.f), engine::Point(0.f, 50.f)};
            // Index 0 of the table is a filler, and a light outside 1 to 3 gives no spot.
            if (subKind < 1 || subKind > 3) return 0;
            point = kPoints[subKind];
            size = subKind == 3 ? engine::Size(250.f, 250.f) : engine::Size(300.f, 300.f);
            return 1;
        }
        default: return 0;
    }
}

int DrawNodeBuilding::getExtendDarknessMaskPointAndSize(int index, engine::Point& point, engine::Size& size) const {
    // Four extra small lights that belong to a base alone. They depend on spotEnabled but not on
    // the spot record.
    if (!facilitator || !spotEnabled || buildingType != kTypeBase || index < 0 || index > 3) return 0;
    static const engine::Point kPoints[4] = {engine::Point(-80.f, 135.f), engine::Point(-45.f, 100.f),
                                             engine::Point(30.f, 165.f), engine::Point(85.f, 135.f)};
    point = kPoints[index];
    size = engine::Size(40.f, 40.f);
    return 1;
}

void DrawNodeBuilding::removeThisNode() {
    // Taken out of the manager's register first, so the ID no longer leads to a node that is
    // leaving the field. leaveField() keeps the object alive to the end of the frame, which lets
    // the callback in update() call this on its own node.
    DrawNodeManager::sharedManager()->remove(objectID, this);
    leaveField();
}

// --- per frame -------------------------------------------------------------------------------

void DrawNodeBuilding::update(float dt) {
    // Sinking starts once the castle's destruction has set destroying.
    if (buildingType == kTypeCastle && destroying) updateSink(dt);
    if (forestBase) updateForestBase();
    if ((buildingType == kTypeBigTree || buildingType == kTypeSmallTree) && deadPending) updateDyingTree();
    // Waits for the death animation that runAction_Occupy() started without looping. Clearing
    // deadPending and stopping the updates make sure that the removal is queued once.
    if (buildingType == kTypeRuinBlock && deadPending && model && model->isAnmEndStop()) {
        model->setVisible(false);
        deadPending = false;
        unscheduleUpdate();
        // The wait before removal runs as an action, not in update(). The block is hidden already,
        // but its effects and gauge are children of the node and can finish in this time.
        runAction(engine::Sequence::create(engine::DelayTime::create(kRuinBlockRemoveSec),
                                           engine::CallFunc::create([this] { removeThisNode(); }), nullptr));
    }
}

void DrawNodeBuilding::updateForestBase() {
    // Runs on the first update after the base has been added to a parent, and once only, as the
    // flag is cleared. About one base in twenty gets 10 habitants instead of 5.
    if (habitantsPending && getParent()) {
        habitantsInside = Util::PresentationRand(20) == 0 ? 10 : 5;
        makeForestHabitant(habitantsInside);
        habitantsPending = false;
    }
    // The search for units isn't done each frame. The counter is refilled with 10 plus a small
    // random part, which also keeps several bases from searching in the same frame. unitNear holds
    // the last answer in between.
    if (nearCountdown > 0) {
        --nearCountdown;
        if (nearCountdown == 0 && facilitator) {
            const FXYH& p = battleFieldPos;
            // The area reaches 6 to each side and 8 to the front and back: a base at (20, 10)
            // looks from (14, 2) to (26, 18).
            unitNear = facilitator->isExistUnitInRect(FXYH(p.x - 6.f, p.y - 8.f, 0.f), FXYH(p.x + 6.f, p.y + 8.f, 0.f));
        }
    }
    if (nearCountdown <= 0) nearCountdown = 10 + Util::PresentationRand(5);
}

void DrawNodeBuilding::updateDyingTree() {
    if (!model || !model->isAnmEndStop()) return;
    const bool big = buildingType == kTypeBigTree;
    // Fades the model and not the node, so the smoke added below stays visible.
    model->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, 0), engine::Hide::create(), nullptr));
    engine::Point p1, p2;
    // The two points mark the ends of the fallen trunk. If the model lacks either of them, the
    // tree fades without smoke.
    if (model->getNodePoint(p1, big ? "bp01" : "p01", false) && model->getNodePoint(p2, big ? "bp02" : "p02", false)) {
        p2.x *= big ? 0.9f : 0.7f;
        const float c = big ? 80.f : 50.f;
        const float w = std::fabs(p2.x - p1.x);
        if (w > 0.f) {
            // The smoke covers the trunk's length, and its particle ratio grows with the shorter
            // side of the box. For a big tree with p1.x = 0 and p2.x = 200, p2.x shrinks to 180,
            // so w = 180, c = 80 and the ratio is 1 + 80 * 0.05 = 5, centred at (90, 24).
            if (auto* smoke = AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio(
                    "PSmokeDead", engine::Size(w, c), 1.f + std::min(c, w) * 0.05f)) {
                smoke->lockOfCache(true);
                smoke->setPosition(engine::Point(p1.x + (p2.x - p1.x) * 0.5f, c * 0.3f));
                addChild(smoke, 8);
            }
        }
    }
    // Cleared with or without smoke, otherwise the fade would be started anew on each update.
    deadPending = false;
}

// --- damage ----------------------------------------------------------------------------------

void DrawNodeBuilding::runAction_Damage(int, int hp, int maxHp, int gaugeColour, int coins) {
    // A building without a model shakes its wall node instead, and one with neither doesn't shake.
    engine::Node* shaken = model ? static_cast<engine::Node*>(model) : static_cast<engine::Node*>(wall);
    if (shaken) {
        const engine::Point o(Util::PresentationRandf(20.f) - 10.f, Util::PresentationRandf(20.f) - 10.f);
        auto shake = [&o](engine::Node* node) {
            // Both moves are relative and cancel out, so the picture ends where it began: a kick
            // of (6, -4) is followed by (-6, 4).
            node->runAction(engine::Sequence::create(engine::MoveBy::create(0.01f, o),
                                                     engine::MoveBy::create(0.08f, engine::Point(-o.x, -o.y)), nullptr));
        };
        shake(shaken);
        // The door gets the same kick as the base, so the two layers don't come apart.
        if (door) shake(door);
    }
    auto rockfall = [this, coins](const engine::Point& at) {
        if (EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect("rockfall")) {
            effect->setPosition(at);
            addChild(effect, 8);
        }
        // Coins fly only from buildings that use this helper, the castle and the two kinds of
        // base. For the others the coins argument has no effect.
        if (coins > 0) createCoinEffect(at, 9, coins);
    };
    switch (buildingType) {
        case kTypeCastle: {
            // Picks one of a grid of points on the slanted castle front: each step of k goes 100
            // left and 100 down, each step of j 150 up. k = 2 and j = 1 give (-150, 50).
            const float k = static_cast<float>(Util::PresentationRand(5));
            const float j = static_cast<float>(Util::PresentationRand(3));
            rockfall(engine::Point(50.f - 100.f * k, 100.f - 100.f * k + 150.f * j));
            break;
        }
        case kTypeBase:
        case kTypeIceFakeBase: rockfall(engine::Point(0.f, 100.f)); break;
        case kTypeBigTree:
        case kTypeSmallTree: {
            const bool big = buildingType == kTypeBigTree;
            float x = big ? Util::PresentationRandf(150.f) : Util::PresentationRandf(70.f);
            const float y = big ? 500.f + Util::PresentationRandf(150.f) : 250.f + Util::PresentationRandf(50.f);
            const float scale = (big ? 0.8f : 0.5f) + Util::PresentationRandf(0.2f);
            // Half of the time the leaves fall on the other side of the trunk.
            if (Util::PresentationRand(2) != 0) x = -x;
            playOnceEffect("MAP_FOREST", "eff_leaf01", engine::Point(x, y), scale, 8);
            break;
        }
        case kTypePalm:
            if (model) {
                // This also drops the shake queued above, so a palm shows the hit by its "damage"
                // animation alone. At 0 HP that animation is left out, and the palm's fall is
                // played by building event 4.
                model->stopAllActions();
                if (hp > 0) model->tryAnm2("damage", "std");
            }
            gaugeColour = 0;
            break;
        default: break;
    }
    // Comes after the switch because a palm has set its gauge colour to 0 there.
    setHpGauge(hp, maxHp, gaugeColour);
    if (buildingType == kTypeRuinBlock && hp <= 0) {
        playRuinBlockBreakSE();
    } else if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
        sound->playBuildingDamageSE(getPosition(), 1.f);
    }
}

// --- capture and destruction -----------------------------------------------------------------

void DrawNodeBuilding::runAction_Occupy(int newTeam, int costGain, int itemIndex) {
    // Whatever the capture brings, the HP shown so far no longer applies, so the gauge is hidden
    // first.
    visibleOffHpGauge();
    Sound::SoundManager* sound = Sound::SoundManager::mpInstance;
    switch (buildingType) {
        case kTypeCastle:
            if (getFieldType() == kFieldStadium) {
                // team is still the owner of the falling castle here: the low applause plays when
                // the viewer loses it, the high one when the other side does.
                if (sound) sound->playSE(isViewerTeam(team) ? "SE_APPLAUSE_LOW" : "SE_APPLAUSE_HIGH", 1.f, 0.f);
                if (BattleSceneOnline* scene = Battle::GetRunningBSOPtr())
                    scene->dispStadiumAllCheerEffectForLSizeSummon();
            }
            if (sound) breakSound = static_cast<int>(sound->playSE("SE_WEP_CASTLE_BREAK_LONG", 1.f, 0.f));
            runAction_Destruction();
            break;
        case kTypeBase:
            if (isViewerTeam(newTeam)) {
                if (model) model->tryAnm2("BASE_chg_R01", "BASE_std_R");
                playSE("SE_WEP_FORT_GET");
                if (TutorialManager* tutorial = TutorialManager::mpInstance) tutorial->mbFortTaken = true;
            } else {
                if (model) model->tryAnm2("BASE_chg_B01", "BASE_std_B");
                playSE("SE_WEP_FORT_LOST");
            }
            // Set at once, while the change animation is still playing, so the darkness light and
            // later events already use the new owner.
            team = newTeam;
            // Does nothing except on the beach field. It comes before the cost effect, which looks
            // at the node's mirroring to keep its text readable.
            runAction_BeachFlipFort(newTeam);
            if (costGain > 0) makeRecoverCostEffect(costGain);
            break;
        case kTypeBigTree:
        case kTypeSmallTree:
            if (model) {
                // Makes the fall go the same way on screen whether or not the node is mirrored. If
                // the viewer fells an unmirrored tree, true != false gives "deadR"; in a mirrored
                // one, true != true gives "deadL", which the flip shows as a fall to the right.
                model->tryAnm(isViewerTeam(newTeam) != isMirrored() ? "deadR" : "deadL");
                // The animation must stop at its end, because updateDyingTree() waits for
                // isAnmEndStop().
                model->setAnmLoopEnabled(false);
            }
            deadPending = true;
            playSE(buildingType == kTypeBigTree ? "SE_FOREST_BTREE_DEATH" : "SE_FOREST_STREE_DEATH");
            break;
        case kTypeRuinBlock:
            if (model) {
                model->tryAnm("dead");
                model->setAnmLoopEnabled(false);
            }
            deadPending = true;
            // Ruin blocks get no updates while standing; from here update() watches for the end of
            // the animation.
            scheduleUpdate();
            // What was inside the block decides the effect: 1 to 3 give aid, 4 an explosion and 5
            // sleeping gas. Other values break the block without an extra effect.
            if (itemIndex >= 1 && itemIndex <= 3) {
                playOnceEffect("MAP_RUIN", "eff_aid", engine::Point(), 1.f, 8);
            } else if (itemIndex == 5) {
                playSE("SE_WEP_VIRUS");
                playOnceEffect("MAP_RUIN", "eff_sleepgas", engine::Point(), 1.5f, 8);
            } else if (itemIndex == 4) {
                // Created on the field at the block's position, not as its child, so it doesn't
                // depend on how long the block stays.
                DrawNodeManager::sharedManager()->createEffectOnFieldWithScale("explos02", battleFieldPos, 0.7f);
                if (sound) sound->playBombSE(getPosition(), 1.f);
            }
            break;
        case kTypeCandle:
            if (model) {
                if (isViewerTeam(newTeam)) {
                    model->tryAnm2("fire1", "std1");
                } else {
                    model->tryAnm2("fire2", "std2");
                }
            }
            playSE("SE_CANDLE");
            // Kept so that the candle's light takes the size that belongs to the new owner.
            team = newTeam;
            break;
        case kTypeIceFakeBase:
            if (model) {
                model->tryAnm("dead");
                model->setAnmLoopEnabled(false);
            }
            playSE("SE_ICE_BREAK");
            break;
        default: break;
    }
}

void DrawNodeBuilding::makeRecoverCostEffect(int cost) {
    // An empty node groups the ball, the "x" and the amount, so one scale and one movement carry
    // all three. A missing part is left out and the rest still shows.
    engine::Node* holder = engine::Node::create();
    if (!holder) return;
    if (engine::Sprite* ball = engine::Sprite::createWithSpriteFrameName("UI_BTL_ball01")) {
        ball->setPosition(engine::Point(-15.f, 0.f));
        ball->setScale(0.65f);
        holder->addChild(ball);
    }
    if (Util::LabelASFont* times = Util::LabelASFont::create("x", 1, 25.f)) {
        times->setAnchorPoint(engine::Point(0.f, 0.5f));
        holder->addChild(times);
    }
    if (Util::LabelASFont* amount = Util::LabelASFont::create(cost, 1, 30.f)) {
        amount->setAnchorPoint(engine::Point(0.f, 0.5f));
        amount->setPosition(engine::Point(15.f, 0.f));
        holder->addChild(amount);
    }
    holder->setPosition(engine::Point(0.f, 100.f));
    holder->setScale(0.f);
    addChild(holder, 9);
    // The node's own mirroring is undone so that the text reads the right way.
    const float sx = isMirrored() ? -2.f : 2.f;
    // Grows to double size while rising from y = 100 to 170 in 0.3 s, holds for 1.7 s and is
    // removed after 2 s in all.
    holder->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.3f, sx, 2.f),
                              engine::MoveBy::create(0.3f, engine::Point(0.f, 70.f)), nullptr),
        engine::DelayTime::create(1.7f), engine::RemoveSelf::create(), nullptr));
}

// --- building events -------------------------------------------------------------------------

void DrawNodeBuilding::runAction_BuildingEvent(int event, int p1, int p2, int p3) {
    // Each event from 1 to 6 belongs to one building type and is ignored by the others: 1 and 2 to
    // the ruin clock, 3 to 5 to the palm, 6 to a base on the beach. The meaning of p1 to p3
    // changes with the event.
    switch (event) {
        case 1:
            if (buildingType != kTypeRuinClock) break;
            if (facilitator) facilitator->appendDisplayTask(DisplayLayerTask::MakeRuinClockStartAlarm(p1));
            // The bell rings only if the animation could be started.
            if (model && model->tryAnm("act")) playSE("SE_CLOCK_BELL");
            break;
        case 2: {
            if (buildingType != kTypeRuinClock) break;
            if (facilitator) {
                facilitator->appendDisplayTask(
                    DisplayLayerTask::MakeRuinClockGhostMove(static_cast<unsigned>(p1), p2));
            }
            const unsigned user = static_cast<unsigned>(p1);
            const DataBase::UserInfo* info = CLDB::GetUserInfo(user);
            // Computer players in the subdue mode aren't announced, and neither are users in the
            // ID range below while a replay runs.
            const bool cpuRaid = info && info->isCpu() && Battle::IsModeSubdue(gBattleClientInfo.battleMode);
            const bool replayHidden = Facilitator::isReplay() && user >= 50101 && user <= 999999;
            if (p3 != 0 && info && !cpuRaid && !replayHidden && facilitator) {
                const char* words = Util::TextManager::getInstance()->getText(kSummonBallTextID);
                // A gain needs its plus sign added, while a loss brings its own minus from
                // to_string. With the text "balls" a user Ann gives "Ann balls +2" or "Ann balls
                // -1". A missing text leaves just the name and the number.
                std::string text = info->name + " " + (words ? words : "") + " " + (p3 > 0 ? "+" : "") +
                                   std::to_string(p3);
                facilitator->appendDisplayTask(DisplayLayerTask::MakeShout(user, text));
            }
            // The clock goes back to idling whether or not the shout was sent.
            if (model) model->tryAnm("std");
            break;
        }
        case 3:
            if (buildingType != kTypePalm || !model || !DrawNodeManager::sharedManager()->getDrawNodeParent()) break;
            playSE("SE_COCONUT_BORN");
            model->tryAnm2("rebirthL", "std");
            break;
        case 4:
            if (buildingType != kTypePalm || !model) break;
            // After the fall the palm settles into "stdOneCocoL", the state it was also created
            // in.
            if (model->tryAnm2("deadL", "stdOneCocoL")) playSE("SE_COCONUT_DEATH");
            break;
        case 5: {
            if (buildingType != kTypePalm) break;
            engine::Node* parent = DrawNodeManager::sharedManager()->getDrawNodeParent();
            if (!parent) break;
            AEAnm::AnmNode* coconut = makeModel("MAP_BEACH", {{"tree_ballL_stop", "tree_ballL_stop"}});
            if (!coconut) break;
            engine::Point target;
            // The coconut drops to the tree's own cell, ending at height 1.
            GetPointFromBattleFieldPos(target, FXYH(battleFieldPos.x, battleFieldPos.y, 1.f));
            coconut->tryAnm("tree_ballL_stop");
            coconut->setAnmLoopEnabled(false);
            // It is added to the shared parent and so doesn't inherit the tree's mirroring, which
            // is copied by hand here.
            if (getScaleX() <= 0.f) coconut->setScaleX(-coconut->getScaleX());
            engine::Point start;
            // The node point is relative to the tree, so the tree's position is added to get a
            // point in the parent. Without a "bullet" point the fall begins 400 above the tree.
            if (model && model->getNodePoint(start, "bullet", false)) {
                if (getScaleX() < 0.f) start.x += 110.f;
                start = start + getPosition();
            } else {
                start = getPosition() + engine::Point(0.f, 400.f);
            }
            coconut->setPosition(start);
            // 25 frames of falling and fading, then 5 frames of waiting: 0.833 s + 0.167 s = 1 s
            // until removal.
            const float fall = 0.8333334f;
            coconut->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::MoveTo::create(fall, target), engine::FadeTo::create(fall, 0), nullptr),
                engine::DelayTime::create(1.f / 6.f), engine::RemoveSelf::create(), nullptr));
            // One step above the tree's order, so the coconut falls in front of the trunk.
            parent->addChild(coconut, getLocalZOrder() + 1);
            break;
        }
        case 6: {
            if (buildingType != kTypeBase || getFieldType() != kFieldBeach || p1 <= 0 || !model) break;
            // p1 is a delay in frames: 45 gives 1.5 s. It runs as an action of this node, so the
            // callback that uses this ends with the node.
            runAction(engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(p1) / 30.f), engine::CallFunc::create([this] {
                    // The owner is read when the delay is over, so a capture in the meantime still
                    // leads to the right colour.
                    if (isViewerTeam(team)) {
                        model->tryAnm2("BASE_in_R", "BASE_std_R");
                    } else {
                        model->tryAnm2("BASE_in_B", "BASE_std_B");
                    }
                    playSE("SE_COCONUT_HIT");
                    engine::Node* parent = DrawNodeManager::sharedManager()->getDrawNodeParent();
                    AEAnm::AnmNode* burst = makeModel("MAP_BEACH", {{"tree_ball_explos", "tree_ball_explos"}});
                    if (!parent || !burst) return;
                    const int frames = framesOf(burst, "tree_ball_explos");
                    // With no such animation there would be nothing to show; the burst hasn't been
                    // added to a parent yet and is released with the frame.
                    if (frames <= 0) return;
                    burst->tryAnm("tree_ball_explos");
                    burst->setAnmLoopEnabled(false);
                    burst->setPosition(getPosition() + engine::Point(0.f, 100.f));
                    burst->runAction(engine::Sequence::create(
                        engine::DelayTime::create(static_cast<float>(frames) * kFrameSec), engine::RemoveSelf::create(),
                        nullptr));
                    parent->addChild(burst, getLocalZOrder() + 1);
                }),
                nullptr));
            break;
        }
        case 7: eventLocObjParams(p1, p2, p3); break;
        default: break;
    }
}

// --- the beach fort --------------------------------------------------------------------------

void DrawNodeBuilding::runAction_BeachFortStartMove(int teamIndex, float seconds, const FXYH& target, int kind) {
    if (!model) return;
    // One move is made of separate calls: 1 brings the fort out of its shell and starts it
    // walking, 2 carries it to the target, 3 settles it again. Only step 2 uses seconds and
    // target.
    switch (kind) {
        case 1:
            playSE("SE_YADOKARI_OUT");
            if (isViewerTeam(teamIndex)) {
                model->tryAnm2("BASE_out_R", "BASE_walk_R");
            } else {
                model->tryAnm2("BASE_out_B", "BASE_walk_B");
            }
            break;
        case 2:
            // This MoveTo takes a field position and is not engine::MoveTo, which works in layer
            // points. On arrival the drawing order is set again, as the fort may now stand in
            // another row.
            runAction(engine::Sequence::create(MoveTo::create(seconds, target),
                                               engine::CallFunc::create([this] { updateZOrder(); }), nullptr));
            break;
        case 3: runAction_BeachFortEndMove(); break;
        default: break;
    }
}

void DrawNodeBuilding::runAction_BeachFortEndMove() {
    if (!model) return;
    playSE("SE_YADOKARI_IN");
    if (isViewerTeam(team)) {
        model->tryAnm2("BASE_in_R02", "BASE_std_R");
    } else {
        model->tryAnm2("BASE_in_B02", "BASE_std_B");
    }
}

void DrawNodeBuilding::runAction_BeachFlipFort(int teamIndex) {
    if (getFieldType() != kFieldBeach || !model) return;
    const bool facingRight = getScaleX() > 0.f;
    // The viewer's fort faces right and the other side's left. If it already does, it must not be
    // turned a second time.
    if (facingRight == isViewerTeam(teamIndex)) return;
    setScaleX(-getScaleX());
    // Negating both scales leaves the picture unchanged at first: node -1 times model -1 is still
    // 1. The model then narrows to 0 and widens to +1, which under the flipped node shows the
    // other side, so the fort seems to turn around.
    model->setScaleX(-model->getScaleX());
    // Ends a turn still in progress, which would otherwise go on changing the same scale.
    model->stopAllActions();
    model->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.12f, 0.f, model->getScaleY()),
                                 engine::ScaleTo::create(0.12f, 1.f, model->getScaleY()), nullptr));
}

void DrawNodeBuilding::playSetSE() {
    if (buildingType == kTypeRuinBlock) playSE("SE_OBJ_SET");
}

// --- forest habitants ------------------------------------------------------------------------

void DrawNodeBuilding::makeForestHabitant(int count) {
    // The habitants become siblings of the base, so they can walk the field and be ordered by
    // their own row. Without a parent there is nowhere to put them.
    engine::Node* parent = getParent();
    if (!parent || !facilitator) return;
    // A fallback start beside the base, on the side it faces, used when the door's point can't be
    // turned into a field position.
    FXYH offset(getScaleX() > 0.f ? 1.f : -1.f, -0.7f, 0.f);
    // The door lies 50 to the side the base faces: scale 1 puts it to the right, scale -1 to the
    // left.
    const engine::Point door = getPosition() + engine::Point(50.f * getScaleX(), -7.f);
    FXYH ground;
    if (DrawNodeManager::sharedManager()->getFieldCoordInfo().getFieldPos(ground, door)) {
        // Habitants take their start relative to the base, so its own position is subtracted. A
        // door found at (21, 9.5) for a base at (20, 10) gives (1, -0.5).
        offset = FXYH(ground.x - battleFieldPos.x, ground.y - battleFieldPos.y, ground.h - battleFieldPos.h);
    }
    for (int i = 0; i < count; ++i) {
        if (ForestHabitant* habitant = ForestHabitant::create(facilitator, objectID, battleFieldPos, offset))
            parent->addChild(habitant, habitant->calcZOrder());
    }
}

void DrawNodeBuilding::addForestHabitant(int delta) {
    // The door moves only when the count crosses zero. Going from 5 to 4 changes nothing, from 1
    // to 0 plays "inout" and rests at "out", and from 0 to 1 plays "outin" and rests at "in". The
    // count is kept even when the base has no door.
    const int before = habitantsInside;
    habitantsInside += delta;
    if (!door) return;
    if (before > 0 && habitantsInside <= 0) {
        door->tryAnm2("inout", "out");
    } else if (before <= 0 && habitantsInside >= 1) {
        door->tryAnm2("outin", "in");
    }
}

}  // namespace BtlClient
