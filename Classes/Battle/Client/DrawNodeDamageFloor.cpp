/*
 * Builds a damage floor's model and drives it from birth to end. create picks a class by type
 * number, and init notes down the maker's looks and calls addDrawNode. After that, update does the
 * work: it sets the intro, advances the clock, asks for the end once the life is over, and
 * refreshes z order and sound. Types 1 to 3 are handled by the switches here, while other types go
 * through the On... hooks. finish drops the model and sets ended, after which update does nothing
 * more.
 */
#include "Battle/Client/DrawNodeDamageFloor.h"

#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ChrNode.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeDamageFloorKinds.h"
#include "Battle/Client/DrawNodeDamageFloorOniBeans.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr int kCrackType = 1;
constexpr int kBurningType = 2;
constexpr int kSandWormType = 3;
constexpr int kUncleType = 4;
constexpr int kBlackCrackMaker = 60700;
constexpr int kFrostBurningMaker = 60103;
constexpr int kUncleKinds = 8;
constexpr int kUncleAnmKinds = 4;
}  // namespace

// Types 1 to 3 have no class of their own and use the base. An unknown number also gets the base,
// but addDrawNode then finds no model for it, so create returns null.
DrawNodeDamageFloor* DrawNodeDamageFloor::makeOfType(Facilitator* f, unsigned id, int type) {
    switch (type) {
        case 4: return new DrawNodeDamageFloorUncle(f, id);
        case 5: return new DrawNodeDamageFloorNKH(f, id);
        case 6: return new DrawNodeDamageFloorSuccubusBall(f, id);
        case 7: return new DrawNodeDamageFloorBurning2(f, id);
        case 8: return new DrawNodeDamageFloorLantern(f, id);
        case 9: return new DrawNodeDamageFloorBurning3(f, id);
        case 10: return new DrawNodeDamageFloorShiningSpear(f, id);
        case 11: return new DrawNodeDamageFloorFoods(f, id);
        case 12: return new DrawNodeDamageFloorBomSkill(f, id);
        case 13: return new DrawNodeDamageFloorBlueDragonStartPillar(f, id);
        case 14: return new DrawNodeDamageFloorBlueDragonSkillPillar(f, id);
        case 15: return new DrawNodeDamageFloorKor(f, id);
        case 16: return new DrawNodeDamageFloorStn(f, id);
        case 17: return new DrawNodeDamageFloorKng(f, id);
        case 18: return new DrawNodeDamageFloorQbe(f, id);
        case 19: return new DrawNodeDamageFloorNbb(f, id);
        case 20: return new DrawNodeDamageFloorCap(f, id);
        case 21: return new DrawNodeDamageFloorLilith(f, id);
        case 22: return new DrawNodeDamageFloorOniBeans(f, id);
        case 23: return new DrawNodeDamageFloorChibiBlue(f, id);
        default: return new DrawNodeDamageFloor(f, id);
    }
}

// A node whose init fails is released here, so nothing leaks. A good one is auto-released, so the
// caller has to add it to a parent or retain it to keep it.
DrawNodeDamageFloor* DrawNodeDamageFloor::create(int team, int type, int lifeFrames, unsigned chrID, int makerUnitID,
                                                 unsigned makerChrID, Facilitator* facilitator) {
    DrawNodeDamageFloor* node = makeOfType(facilitator, chrID, type);
    if (!node->init(team, type, lifeFrames, makerUnitID, makerChrID)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

DrawNodeDamageFloor::DrawNodeDamageFloor(Facilitator* facilitator, uint32_t chrID) : DrawNodeBase(facilitator, chrID) {}

// The maker's model code and equipment must be filled in before addDrawNode, because the model
// names chosen there and in subclasses depend on them.
bool DrawNodeDamageFloor::init(int team_, int type, int lifeFrames_, int makerUnitID_, unsigned makerChrID_) {
    if (!engine::Node::init()) return false;
    lifeFrames = lifeFrames_;
    elapsedSec = 0.f;
    floorType = type;
    team = team_;
    makerUnitID = makerUnitID_;
    makerChrID = makerChrID_;
    ended = false;
    // 90 frames become 3 seconds. A life of 0 keeps update from doing anything, and a negative
    // life runs without the clock ever asking for the end.
    lifeSec = static_cast<float>(lifeFrames) * kFrameSec;

    makerModelCode.clear();
    if (DataBase::MasterData* data = DataBase::MasterData::sharedMasterData()) {
        if (const DataBase::MasterUnitParameter* master =
                data->mMasterUnitParameterArray.getMasterUnitParameterWithID(makerUnitID, false)) {
            makerModelCode = master->mcode;
        }
    }
    makerMainEquip = 0;
    for (int& index : makerEquipIndex) index = 0;
    // The maker is looked up once and its values are copied, so the floor does not need it later.
    // If it is already gone, the equipment stays 0 and the model code can come from the master
    // data alone.
    if (const DrawNodeChr* maker = DrawNodeManager::sharedManager()->getChr(makerChrID)) {
        makerMainEquip = maker->getMainEquipmentResourceIndex();
        for (int i = 0; i < kEquipIndexCount; ++i) makerEquipIndex[i] = maker->getEquipIndex(i);
        if (makerModelCode.empty() && maker->getChrNode()) makerModelCode = maker->getChrNode()->getModelName();
    }

    // Updates are scheduled only once there is a model; a failure here makes create give up the
    // node.
    if (!addDrawNode(type)) return false;
    scheduleUpdate();
    return true;
}

// An index outside 0 to 4 yields 0, the same value as when the maker was not found.
int DrawNodeDamageFloor::getMakerEquipIndex(int type) const {
    return type >= 0 && type < kEquipIndexCount ? makerEquipIndex[type] : 0;
}

std::string DrawNodeDamageFloor::getMakerModelCode(const char* fallback) const {
    // The null check matters because a std::string must not be built from a null pointer.
    if (makerModelCode.empty()) return fallback ? std::string(fallback) : std::string();
    return makerModelCode;
}

// The empty name sends addDrawNode to its own switch over the built-in types.
std::string DrawNodeDamageFloor::OnAddDrawNode(AEAnm::UseAnmMap&) { return std::string(); }

// A name from the subclass hook wins and the type switch is skipped. Otherwise the map is emptied
// first, so entries from a hook that returned no name cannot mix with the built-in ones.
bool DrawNodeDamageFloor::addDrawNode(int type) {
    AEAnm::UseAnmMap map;
    std::string name = OnAddDrawNode(map);
    if (name.empty()) {
        map.clear();
        switch (type) {
            case kCrackType: {
                const bool black = makerUnitID == kBlackCrackMaker;
                name = black ? "bAMZ" : "AMZ";
                // The key is the same for both makers and only the value differs, so setIntroAnm
                // can play "AMZ_hazan" without knowing which variant was built. The burning
                // floor's map follows the same pattern.
                map["AMZ_hazan"] = black ? "bAMZ_hazan" : "AMZ_hazan";
                break;
            }
            case kBurningType: {
                const bool frost = makerUnitID == kFrostBurningMaker;
                name = frost ? "fDGR" : "DGR";
                for (const char* anm : {"DGR_sk_floor01", "DGR_sk_floor02", "DGR_sk_floor03"}) {
                    map[anm] = frost ? "f" + std::string(anm) : std::string(anm);
                }
                break;
            }
            case kSandWormType:
                name = "SAND_WORM";
                break;
            case kUncleType:
                name = "KPKb";
                // All 8 kinds with 4 animations each are asked for, 32 names in total; equal names
                // fall together into one map entry.
                for (int kind = 0; kind < kUncleKinds; ++kind) {
                    for (int anm = 0; anm < kUncleAnmKinds; ++anm) {
                        const std::string n = DrawNodeDamageFloorUncle::getAnmName(kind, anm, makerMainEquip);
                        map[n] = n;
                    }
                }
                break;
            default:
                return false;
        }
    }
    model = map.empty() ? AEAnm::AnmNode::createUnit(name) : AEAnm::AnmNode::createUnit(name, map);
    if (!model) return false;
    if (type == kCrackType) {
        // A scale the catalogue lacks would shrink the crack to nothing.
        const char* effect = makerUnitID == kBlackCrackMaker ? "bAMZdaitigiri" : "AMZdaitigiri";
        if (const auto* info = EffectWithParticleCache::sharedCache()->getEffectInfo(effect)) model->setScale(info->scale);
    }
    addChild(model, 0);
    return true;
}

// A paused battle freezes the clock, z order and sound together. After the life has run out,
// setEndAnm is called again on each update until ended is set, so end handlers must cope with
// repeated calls.
void DrawNodeDamageFloor::update(float dt) {
    if (ended || lifeSec == 0.f) return;
    if (facilitator && facilitator->paused) return;
    // An elapsed time of exactly 0 marks the first update, so this test has to come before dt is
    // added.
    if (elapsedSec == 0.f) setIntroAnm(floorType);
    const float scale = Facilitator::getMoveTimeScale();
    // Only half of the change in move time reaches the clock: a scale of 2 divides dt by 1.5, so a
    // 3 second floor lasts 4.5 seconds. Scales of 0 and 1 leave dt as it is.
    if (scale != 1.f && scale != 0.f) dt /= 1.f + (scale - 1.f) * 0.5f;
    elapsedSec += dt;
    if (lifeSec >= 0.f && elapsedSec >= lifeSec) setEndAnm(floorType);
    updateZOrder();
    updateSE(dt);
}

bool DrawNodeDamageFloor::isViewerTeam() const { return team == CLDB::GetTeamIndexForCuurentUser(); }

// For the other team the column is counted from the far edge: on a field 12 wide, column 3 becomes
// 8. Without a facilitator the width is unknown and the column stays unmirrored.
float DrawNodeDamageFloor::mirroredColumn(int column) const {
    if (isViewerTeam() || !facilitator) return static_cast<float>(column);
    return static_cast<float>(facilitator->fieldWidth - 1 - column);
}

void DrawNodeDamageFloor::mirrorModel() {
    // Only a positive scale is flipped, so a second call does not turn the model back.
    if (model && model->getScaleX() > 0.f) model->setScaleX(-model->getScaleX());
}

int DrawNodeDamageFloor::playSE(const char* cue) {
    Sound::SoundManager* sound = Sound::SoundManager::mpInstance;
    // The -1 is what loopSE holds when there is nothing to move or stop, so callers can store the
    // result directly.
    if (!sound || !soundEnabled) return -1;
    return static_cast<int>(sound->playSEWithPosition(cue, getPosition(), 1.f));
}

// The pointer is cleared because the removal may free the model. That also makes a second call
// harmless.
void DrawNodeDamageFloor::finish() {
    if (model) {
        model->removeFromParentAndCleanup(true);
        model = nullptr;
    }
    ended = true;
}

// Meant to be called on every update: the first call starts the animation, later ones wait, and
// the one that finds it stopped finishes the floor. Looping is turned off because a looping
// animation would not come to a stop. Without a model the floor ends at once.
void DrawNodeDamageFloor::finishAfterAnm(const char* name) {
    if (!model) {
        ended = true;
    } else if (!model->isCurrentAnm(name)) {
        model->tryAnm(name);
        model->setAnmLoopEnabled(false);
    } else if (model->isAnmEndStop()) {
        finish();
    }
}

void DrawNodeDamageFloor::setIntroAnm(int type) {
    switch (type) {
        case kCrackType:
            if (!isViewerTeam()) mirrorModel();
            if (model) model->tryAnm("AMZ_hazan");
            // The playback id is kept so that updateSE can move the sound along with the floor and
            // setEndAnm can stop it.
            loopSE = playSE("SE_WEP_SONICWAVE");
            break;
        case kBurningType:
            if (model) model->tryAnm2("DGR_sk_floor01", "DGR_sk_floor02");
            // The fire stops emitting 10 frames before the life is over: with a life of 90 it
            // emits for 80.
            createEffect(makerUnitID == kFrostBurningMaker ? "PfDgrFire01" : "PDgrFire01", lifeFrames - 10);
            break;
        case kSandWormType:
            if (model) model->tryAnm("std");
            break;
        default:
            OnSetIntroAnm();
            break;
    }
}

// The crack and the sand worm vanish at once, while the burning floor stays for its closing
// animation, which takes several updates.
void DrawNodeDamageFloor::setEndAnm(int type) {
    switch (type) {
        case kCrackType:
            finish();
            if (loopSE >= 0) {
                if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
                    sound->stopSE(static_cast<unsigned>(loopSE));
                }
                // updateSE still runs later in this same update, and the reset keeps it from
                // touching the stopped sound.
                loopSE = -1;
            }
            break;
        case kBurningType:
            finishAfterAnm("DGR_sk_floor03");
            break;
        case kSandWormType:
            finish();
            break;
        default:
            OnSetEndAnm();
            break;
    }
}

// The particle becomes a child of the floor, not of the model, so finish does not remove it. With
// no name or no particle, effectNode is left unchanged.
void DrawNodeDamageFloor::createEffect(const char* particleName, int emitFrames) {
    if (!particleName) return;
    AEAnm::ParticleBatchNode* particle = AEAnm::ParticleBatchNode::createSimple(particleName);
    if (!particle) return;
    particle->lockOfCache(true);
    particle->setPosition(engine::Point(0.f, 0.f));
    particle->getEmitterParam().life = emitFrames;
    effectNode = particle;
    addChild(particle, 0);
}

void DrawNodeDamageFloor::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    switch (cmd->p1) {
        // Row and height are kept and only the column changes: p2 = 15 and p3 = 3 move the floor
        // to column 3, or its mirror image, in half a second.
        case 0: {
            FXYH target = battleFieldPos;
            target.x = mirroredColumn(cmd->p3);
            runAction_Move(target, static_cast<float>(cmd->p2) * kFrameSec);
            break;
        }
        case 1:
            runAction_ChangeAnm(cmd->p2);
            break;
        default:
            break;
    }
}

void DrawNodeDamageFloor::runAction_Move(const FXYH& target, float seconds) {
    // A crack that was hidden appears as soon as it is told to move.
    if (floorType == kCrackType && !isVisible()) setVisible(true);
    runAction(engine::Sequence::create(MoveTo::create(seconds, target), nullptr));
}

// Codes for any floor but the sand worm are ignored.
void DrawNodeDamageFloor::runAction_ChangeAnm(int code) {
    if (floorType != kSandWormType || !model) return;
    switch (code) {
        case 1:
            model->changeAnm("herald");
            playSandwormQuakeSE();
            break;
        case 2:
            model->changeAnm2("atk", "std");
            playSandwormAttackSE();
            break;
        case 0:
            // If "herald" is playing, it is chained into "std"; if it is not, or the chain is
            // refused, "std" is set directly.
            if (!model->isCurrentAnm("herald") || !model->changeAnm2("herald", "std")) model->changeAnm("std");
            break;
        default:
            break;
    }
}

// The crack's looping sound follows the floor, and the worm's quake is played again when "herald"
// loops. The soundEnabled test on top silences the subclass hook as well.
void DrawNodeDamageFloor::updateSE(float dt) {
    if (!soundEnabled) return;
    switch (floorType) {
        case kCrackType:
            if (loopSE >= 0) {
                if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
                    sound->changeSEPosition(static_cast<unsigned>(loopSE), getPosition(), 1.f, 1.f, false);
                }
            }
            break;
        case kSandWormType:
            if (model && model->isCurrentAnm("herald") && model->isAnmLooped()) playSandwormQuakeSE();
            break;
        default:
            OnUpdateSE(dt);
            break;
    }
}

void DrawNodeDamageFloor::playSandwormAttackSE() { playSE("SE_SDW_ATTACK"); }

void DrawNodeDamageFloor::playSandwormQuakeSE() { playSE("SE_SDW_QUAKE"); }

void DrawNodeDamageFloor::stopLoopSE() {
    if (loopSE >= 0) {
        if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->stopSE(static_cast<unsigned>(loopSE));
        loopSE = -1;
    }
    // playSE checks this flag too, so new sounds are refused as well, not just updates of the old
    // one.
    soundEnabled = false;
}

}  // namespace BtlClient
