// The factory of unit draw nodes and the appearance of new units.
#include <cmath>

#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeChrKinds.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Client/ObjectData.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/BattleMode.h"
#include "GUI/Shader/MonochromaticColorTo.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
// Turns a kind number into the matching draw node subclass, initialises it and plays its entrance.
// Control runs from makeOfKind through create, and then createAndAppear or createSpecial places
// the node on the field before starting the matching OnCreate handler. The handlers share growIn
// and whiteFlash, whose timings are tuned to each other. A special creation can instead start
// hidden, announce itself, or slide out from the unit that created it. Placement has to come
// before the handler, because some handlers replace the position or read it later.
constexpr int kAnnouncedSummonUnitA = 50040;
constexpr int kAnnouncedSummonUnitB = 60807;
// Divided by 30 where it is used, so 30 frames give a slide of one second.
constexpr int kHydraNeckMoveFrames = 30;
constexpr const char* kHydraCutEffectName = "HYD_neckcut_eff";
constexpr const char* kHydraNeckAnmName = "neck_remove";
const engine::Color4B kWhite{255, 255, 255, 255};
}  // namespace

// Returns a bare, uninitialised node that the caller owns; create runs init on it. Kinds 69 and 97
// share one class, as do 76 and 77, and a number without a case, such as 61 or 87, gets the plain
// DrawNodeChr.
DrawNodeChr* DrawNodeChr::makeOfKind(Facilitator* facilitator, unsigned objectID, DataBase::NeoSkillAction kind) {
    switch (static_cast<int>(kind)) {
        case 10:
            return new DrawNodeRabbit(facilitator, objectID);
        case 27:
            return new DrawNodeCerberus(facilitator, objectID);
        case 34:
            return new DrawNodeZeus(facilitator, objectID);
        case 49:
            return new DrawNodeCyclops(facilitator, objectID);
        case 52:
            return new DrawNodeGhost(facilitator, objectID);
        case 56:
            return new DrawNodeBerserker(facilitator, objectID);
        case 57:
            return new DrawNodeUncleHouse(facilitator, objectID);
        case 58:
            return new DrawNodeNyanko(facilitator, objectID);
        case 59:
            return new DrawNodeSuccubus(facilitator, objectID);
        case 60:
            return new DrawNodeRedDragon(facilitator, objectID);
        case 62:
            return new DrawNodeTroll(facilitator, objectID);
        case 63:
            return new DrawNodeMandragora(facilitator, objectID);
        case 64:
            return new DrawNodeOwl(facilitator, objectID);
        case 65:
            return new DrawNodeGiantRobot(facilitator, objectID);
        case 66:
            return new DrawNodeChibiDragon(facilitator, objectID);
        case 67:
            return new DrawNodeCrazyFlower(facilitator, objectID);
        case 68:
            return new DrawNodeBat(facilitator, objectID);
        case 69:
        case 97:
            return new DrawNodeRhino(facilitator, objectID);
        case 70:
            return new DrawNodeGoblinBike(facilitator, objectID);
        case 71:
            return new DrawNodeValkyrie(facilitator, objectID);
        case 72:
            return new DrawNodeFattySwordMan(facilitator, objectID);
        case 73:
            return new DrawNodeHydra(facilitator, objectID);
        case 74:
            return new DrawNodeBommerFather(facilitator, objectID);
        case 75:
            return new DrawNodeSnowChild(facilitator, objectID);
        case 76:
        case 77:
            return new DrawNodeSnowMan(facilitator, objectID);
        case 78:
            return new DrawNodeFox(facilitator, objectID);
        case 79:
            return new DrawNodeSamuraiBeetle(facilitator, objectID);
        case 80:
            return new DrawNodeGiantBaby(facilitator, objectID);
        case 81:
            return new DrawNodePenguin(facilitator, objectID);
        case 82:
            return new DrawNodeGiantPanda(facilitator, objectID);
        case 83:
            return new DrawNodeChibiClops(facilitator, objectID);
        case 84:
            return new DrawNodeChibiClopsFuusen(facilitator, objectID);
        case 85:
            return new DrawNodeSgk(facilitator, objectID);
        case 86:
            return new DrawNodeBlueDragon(facilitator, objectID);
        case 88:
            return new DrawNodeaGLM(facilitator, objectID);
        case 89:
            return new DrawNodeKorpokkur(facilitator, objectID);
        case 90:
            return new DrawNodeNmk(facilitator, objectID);
        case 91:
            return new DrawNodeNmkChild(facilitator, objectID);
        case 92:
            return new DrawNodeStn(facilitator, objectID);
        case 93:
            return new DrawNodeWitch(facilitator, objectID);
        case 94:
            return new DrawNodeWitchMeteor(facilitator, objectID);
        case 95:
            return new DrawNodeKng(facilitator, objectID);
        case 96:
            return new DrawNodeQbe(facilitator, objectID);
        case 98:
            return new DrawNodeGat(facilitator, objectID);
        case 99:
            return new DrawNodeNbb(facilitator, objectID);
        case 100:
            return new DrawNodeCap(facilitator, objectID);
        case 101:
            return new DrawNodeLilith(facilitator, objectID);
        case 102:
            return new DrawNodeLilithChild(facilitator, objectID);
        case 103:
            return new DrawNodeOni(facilitator, objectID);
        case 104:
            return new DrawNodeChibiBlue(facilitator, objectID);        default:
            return new DrawNodeChr(facilitator, objectID);
    }
}

// Returns null when init fails, so callers must test the result before using it. Work particular
// to one kind comes after init, since it needs an initialised node.
DrawNodeChr* DrawNodeChr::create(Facilitator* facilitator, unsigned objectID, const AEAnm::CreateInfo& createInfo,
                                 DataBase::NeoSkillAction kind, int unitID, int unitSize, unsigned creatorID) {
    DrawNodeChr* node = makeOfKind(facilitator, objectID, kind);
    if (!node->init(createInfo, unitID, unitSize, kind, creatorID)) {
        // The node has not reached the autorelease pool yet, so the reference from new has to be
        // dropped here or the node would leak.
        node->release();
        return nullptr;
    }
    // From here the pool holds the creation reference, so the caller must attach or retain the
    // node to keep it.
    node->autorelease();
    if (kind == 63) {
        // The cast is valid only because makeOfKind maps 63 to DrawNodeMandragora; change the two
        // together.
        static_cast<DrawNodeMandragora*>(node)->initBuried();
    } else if (kind == 65) {
        node->tryAnmSafe("stdoff");
    }
    return node;
}

// Passes 0 as the creator ID. The extension model is attached before the handler runs, so both
// entrances start in the same call. An empty extendModelCode means no extension.
DrawNodeChr* DrawNodeChr::createAndAppear(Facilitator* facilitator, unsigned objectID,
                                          const AEAnm::CreateInfo& createInfo, const FXYH& pos, float scale,
                                          const std::string& extendModelCode, DataBase::NeoSkillAction kind,
                                          unsigned userID, int unitID, int unitSize) {
    DrawNodeChr* node = create(facilitator, objectID, createInfo, kind, unitID, unitSize, 0);
    if (node && !extendModelCode.empty()) createAndAppearBalloonExtendModel(node, createInfo, scale, extendModelCode);
    if (!node) return nullptr;
    node->userID = userID;
    node->setBattleFieldPos(pos);
    node->OnCreateAndAppear(createInfo, pos, scale);
    return node;
}

// The position is stored before the handler runs because the handler may overwrite it: for a hydra
// neck, pos.h is not a real height and gets replaced by 0. Calling these in the other order would
// put the encoded height back.
DrawNodeChr* DrawNodeChr::createSpecial(Facilitator* facilitator, unsigned objectID,
                                        const AEAnm::CreateInfo& createInfo, const FXYH& pos,
                                        DataBase::NeoSkillAction kind, unsigned userID, int unitID, int unitSize,
                                        unsigned creatorID, int createType, int p1, int p2, int p3,
                                        ObjectData* objectData) {
    DrawNodeChr* node = create(facilitator, objectID, createInfo, kind, unitID, unitSize, creatorID);
    if (!node) return nullptr;
    node->setBattleFieldPos(pos);
    node->OnCreateSpecial(createInfo, pos, userID, createType, p1, p2, p3, objectData);
    return node;
}

// Holds the model white for 0.75 s, which matches the 0.5 s wait plus 0.25 s widening in growIn,
// then fades for 0.2 s, ending at 0.95 s. If the growIn timings change, this delay should follow.
void DrawNodeChr::whiteFlash(AEAnm::ChrNode* model) {
    if (!model) return;
    model->setMonoColor(kWhite);
    // The fade target is read now, while the closing callback reads baseMonoColor when it runs, so
    // a base colour changed during the flash still reaches chrNode.
    model->runAction(engine::Sequence::create(engine::DelayTime::create(0.75f),
                                              MonochromaticColorTo::create(0.2f, baseMonoColor),
                                              engine::CallFunc::create([this] { setBaseMonoColorTo(); }), nullptr));
}

void DrawNodeChr::setBaseMonoColorTo() {
    if (chrNode) chrNode->setMonoColor(baseMonoColor);
}

// Starts at zero width and full height, so the unit unfolds sideways. With voice set, the summon
// voice plays once the widening is done, 0.75 s after the call.
void DrawNodeChr::growIn(float scaleX, float scaleY, bool voice) {
    setScale(0.f, scaleY);
    auto* grow = engine::ScaleTo::create(0.25f, scaleX, scaleY);
    if (voice) {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), grow,
                                           engine::CallFunc::create([this] { playSummonVoice(); }), nullptr));
    } else {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), grow, nullptr));
    }
    whiteFlash(chrNode);
}

void DrawNodeChr::OnCreateAndAppear(const AEAnm::CreateInfo&, const FXYH&, float scale) { growIn(scale, scale, true); }

// If the model cannot be created, the method returns early and the unit appears without its
// extension.
void DrawNodeChr::createAndAppearBalloonExtendModel(DrawNodeChr* node, const AEAnm::CreateInfo& createInfo,
                                                    float scale, const std::string& modelCode) {
    if (!node) return;
    // Works on a copy so that only the model name differs from the unit's own settings.
    AEAnm::CreateInfo request = createInfo;
    request.setModelName(modelCode);
    AEAnm::ChrNode* model = AEAnm::ChrNode::createUnit(request);
    if (!model) return;
    node->extendModel = model;
    engine::Point point;
    // Without a "child01" point, the model keeps its default position in the node.
    if (node->getNodePoint(point, "child01", false)) model->setPosition(point);
    if (node->getDir() < 0) model->setDirLeft();
    node->addChild(model, kModelZOrder);
    model->tryAnm("std");
    // Uses the same wait and widening times as growIn, so the extension unfolds in step with the
    // unit.
    model->setScale(0.f, scale);
    model->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                              engine::ScaleTo::create(0.25f, scale, scale), nullptr));
    node->whiteFlash(model);
}

// Type 0 goes on to the three-argument overload, and a type without a case leaves the node as
// create made it, at the given position. The meaning of p1 and p2 depends on the type: in type 2,
// p1 chooses between growing in and staying hidden and p2 is hit points, while in type 3, p1 is
// the hit points.
void DrawNodeChr::OnCreateSpecial(const AEAnm::CreateInfo& createInfo, const FXYH& pos, unsigned user, int createType,
                                  int p1, int p2, int, ObjectData* objectData) {
    switch (createType) {
        case 0:
            OnCreateSpecial(createInfo, pos, user);
            break;
        case 2:
            if (p1 != 0) {
                growIn(1.f, 1.f, true);
            } else {
                setScale(0.f);
            }
            // Sets maximum and current hit points to the same value, so p2 = 500 gives 500 of 500.
            // Zero or less keeps the existing values.
            if (p2 > 0 && objectData) objectData->maxHp = objectData->hp = p2;
            // Replay is tested first, so it shows the icon whatever the audience flag says. In
            // other modes an audience never sees it, and a player sees it only for team 1.
            if (Battle::IsModeReplay(gBattleClientInfo.battleMode)) {
                showSkillIcon = true;
            } else if (gBattleClientInfo.isAudience()) {
                showSkillIcon = false;
            } else {
                showSkillIcon = createInfo.getTeam() == 1;
            }
            break;
        case 3:
            // Hidden by zero scale; unlike type 2, only the current hit points change and the
            // maximum stays.
            setScale(0.f);
            if (p1 > 0 && objectData) objectData->hp = p1;
            break;
        default:
            break;
    }
}

void DrawNodeChr::OnCreateSpecial(const AEAnm::CreateInfo&, const FXYH& pos, unsigned user) {
    // Without a chrNode the name is empty and matches neither zombie model.
    const std::string model = chrNode ? chrNode->getModelName() : std::string();
    if (model == "ZMB" || model == "nZMB") {
        onZombieAppear();
        if (model == "nZMB") zombieSourceUnitID = kZombieCatUnitID;
    }
    if (unitID == kAnnouncedSummonUnitA || unitID == kAnnouncedSummonUnitB) {
        IXYH cell;
        cell.set(pos);
        // Only the announced cell is mirrored for a unit of the other team; the node's own
        // position stays as given.
        if (facilitator && !facilitator->isSameTeamForCurrentUser(objectID)) cell.x = facilitator->mirrorX(cell.x);
        DrawNodeManager::sharedManager()->noticeSummonUnit(user, unitID, cell);
        // The current scale is read as arguments before growIn sets the width to zero, so the unit
        // grows back to the size it had.
        growIn(getScaleX(), getScaleY(), true);
    } else if (unitID == kHydraNeckUnitID) {
        setVisible(false);
        // The height carries the neck in its ones digit and a delay in frames.
        const int digit = static_cast<int>(pos.h) % 10;
        // For h = 301 the digit is 1, so the neck is the left one, and the delay is 30.1 frames,
        // about one second. For h = 300 it is the right one. A negative height gives no delay.
        const float delayFrames = std::max(0.f, pos.h / 10.f);
        const bool left = digit != 0;
        // Clears the encoded height, leaving the landing spot that appearHydraChild reads after
        // the delay.
        setBattleFieldPos(FXYH(pos.x, pos.y, 0.f));
        runAction(engine::Sequence::create(engine::DelayTime::create(delayFrames / 30.f),
                                           engine::CallFunc::create([this, left] { appearHydraChild(left); }),
                                           nullptr));
    }
}

// Slides the neck from beside its creator to its own spot. The creator is looked up by ID at this
// point, after the delay, and if it is not found the neck starts 0.1 away in y and no cut effect
// is made.
void DrawNodeChr::appearHydraChild(bool left) {
    const FXYH own = battleFieldPos;
    FXYH start(own.x, own.y + 0.1f, own.h);
    if (DrawNodeChr* creator = DrawNodeManager::sharedManager()->getChr(creatorID)) {
        engine::Point neck;
        creator->getNodePoint(neck, left ? "neck_L" : "neck_R", false);
        const FXYH& from = creator->getBattleFieldPos();
        const float direction = static_cast<float>(getDir());
        // The side offset follows the facing: for a left neck with the creator at x = 5, direction
        // 1 starts at 7 and direction -1 at 3.
        start = FXYH(from.x + (left ? 2.f : -2.f) * direction, from.y - 0.1f, from.h);
        DrawNodeManager::sharedManager()->createEffect(kHydraCutEffectName, from, neck, kNeckCutEffectZOrder);
    }
    // Moved to the start before being made visible, so the neck is not seen at its landing spot
    // first.
    setBattleFieldPos(start);
    tryAnmSafe(kHydraNeckAnmName);
    setVisible(true);
    runAction(MoveTo::create(static_cast<float>(kHydraNeckMoveFrames) / 30.f, own));
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
        sound->playSEWithPosition("SE_HYD_BORN", getPosition(), 1.f);
    }
}

}  // namespace BtlClient
