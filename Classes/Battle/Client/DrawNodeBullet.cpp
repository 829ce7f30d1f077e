/*
 * Turns a bullet type from the master data into a picture on the battle field and carries it from
 * shooter to target. create() picks the class, and init() has addDrawNode() look up the record and
 * build the picture, held in mainNode (model or sprite) or effectNode (catalogue effect). update()
 * moves nothing until setTarget() has given it a non-zero flight time. The first moving frame
 * fixes the start position, later frames place the bullet on a line plus an arc, and the frame
 * that reaches the flight time calls land(). Landing plays the sound, then either leaves the field
 * at once or spawns the hit effect, drops the picture and waits out the erase delay.
 */
#include "Battle/Client/DrawNodeBullet.h"

#include <cmath>
#include <cstdio>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace BtlClient {

namespace {

// std::atan2 answers in radians while node rotation is set in degrees; a heading of 1.5708 becomes
// 90.
constexpr float kDegreesPerRadian = 57.29579f;
// Row of the master value table that must be above 0 before a type 2 bullet looks for a castle
// skin's shape.
constexpr int kDressUpCannonValueID = 584;

const DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

// May be null, so callers test the pointer before they play anything.
Sound::SoundManager* sound() { return Sound::SoundManager::mpInstance; }

// "model:anm" splits at the colon; a plain name is the animation alone.
void splitEffectName(const std::string& name, std::string& model, std::string& anm) {
    // Only the first colon splits: "SPD:fly" gives model "SPD" and animation "fly", and "a:b:c"
    // gives "a" and "b:c". Without a colon the model is emptied, which addDrawNode() reads as "use
    // the type's own fallback model".
    const size_t colon = name.find(':');
    if (colon == std::string::npos) {
        model.clear();
        anm = name;
        return;
    }
    model = name.substr(0, colon);
    anm = name.substr(colon + 1);
}

}  // namespace

// --- creation --------------------------------------------------------------------------------

DrawNodeBullet* DrawNodeBullet::create(Facilitator* facilitator, unsigned objectID, int bulletType, int teamIndex,
                                       int bulletLevel, int equipResIndex, unsigned targetID,
                                       const DrawBulletNodeCreateInfo& info) {
    DrawNodeBullet* node = nullptr;
    // Types 37 and 38 share one class and are both given the pair 37, 38; the node later compares
    // its own type with the pair to know whether it is the launching bomb or the launched one.
    // Types 49 and 50 get their pair from the constructor of their class.
    switch (bulletType) {
        case 34: node = new DrawNodeBulletGBC(facilitator, objectID); break;
        case 37:
        case 38: node = new DrawNodeBulletBOM(facilitator, objectID, 37, 38); break;
        case 41: node = new DrawNodeBulletCYCM(facilitator, objectID); break;
        case 46: node = new DrawNodeBulletNbbMyself(facilitator, objectID); break;
        case 47: node = new DrawNodeBulletNbbFriend(facilitator, objectID); break;
        case 49:
        case 50: node = new DrawNodeBulletCDB(facilitator, objectID); break;
        default: node = new DrawNodeBullet(facilitator, objectID); break;
    }
    // Until autorelease() the node belongs to this function alone, so a failed init() is followed
    // by a plain delete. After that the caller holds no reference of its own and has to attach or
    // retain the node to keep it.
    if (!node->init(bulletType, teamIndex, bulletLevel, equipResIndex, targetID, info)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool DrawNodeBullet::init(int type, int teamIndex, int bulletLevel, int equipIndex, unsigned target,
                          const DrawBulletNodeCreateInfo& info) {
    if (!engine::Node::init()) return false;
    if (!addDrawNode(type, teamIndex, bulletLevel, equipIndex, target, info)) return false;
    // Set only after addDrawNode() has succeeded, so addDrawNode() and its overrides must go by
    // their type argument; the member still reads 0 while they run.
    bulletType = type;
    scheduleUpdate();
    return true;
}

// When the cache has no such effect, effectNode keeps its old value and nothing is attached. On
// success the effect is owned as a child, and effectNode is just a pointer to it that
// removeDrawNode() clears.
bool DrawNodeBullet::addEffectPicture(const std::string& name, int zOrder) {
    EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect(name);
    if (!effect) return false;
    if (effect->getParticle()) effect->setUseParentPosToZunoticleEnabled(true);
    addChild(effect, zOrder);
    effectNode = effect;
    return true;
}

bool DrawNodeBullet::addDrawNode(int type, int teamIndex, int bulletLevel, int equipIndex, unsigned target,
                                 const DrawBulletNodeCreateInfo& info) {
    // Type 0 is accepted without a record or a picture. masterBullet then stays null, so
    // playShotSE() is silent and land() removes the node without sound or effect.
    if (type == 0) return true;
    const DataBase::MasterBullet* record = master()->mMasterBulletArray.getMasterBullet(type);
    // An unknown type can come back as null or as the shared empty record, so both are tested.
    // Records with bltDrawCancelCheck set are also refused when there is no target ID.
    if (!record || record == &DataBase::MasterBullet::empty()) return false;
    if (record->bltDrawCancelCheck != 0 && target == 0) return false;
    masterBullet = record;

    shooterID = info.shooterID;
    // Copied now, so that land() can still use the model code of a shooter that has left the field
    // meanwhile. If the shooter is not found, the unit ID stays 0 and the code stays empty, and
    // getShooterModelCode() then answers with its fallback.
    if (const DrawNodeChr* shooter = DrawNodeManager::sharedManager()->getChr(shooterID)) {
        shooterUnitID = shooter->getUnitID();
        if (const AEAnm::ChrNode* model = shooter->getChrNode()) shooterModelCode = model->getModelName();
    }

    const bool own = teamIndex == CLDB::GetTeamIndexForCuurentUser();
    std::string name = record->getEffName(equipIndex, own);
    std::string modelName;
    std::string anmName;
    splitEffectName(name, modelName, anmName);
    ownSide = own ? 1 : 0;
    equipResIndex = equipIndex;

    if (type == 17) {
        if (Sound::SoundManager* s = sound()) s->playBombSE(getPosition(), 1.f);
    }
    // Vertical scale for some of the models below: 1 for the user's own team, -1 to flip the
    // picture for the other one.
    const float mirror = own ? 1.f : -1.f;

    // Types without a case go on to the common effect code after the switch. Returning false makes
    // create() delete the bullet, whereas true without a picture gives a bullet that flies and
    // lands unseen.
    switch (type) {
        case 1: {
            if (!anmName.empty()) {
                // A name without a colon lands wholly in anmName, so it is first tried as an
                // animation of "ARC". If no unit can be made, the full name is tried again as a
                // sprite frame.
                if (AEAnm::AnmNode* unit =
                        AEAnm::AnmNode::createUnit(modelName.empty() ? std::string("ARC") : modelName, anmName)) {
                    unit->tryAnm(anmName);
                    addChild(unit, kPictureZOrder);
                    mainNode = unit;
                    return true;
                }
            }
            if (name.empty()) return false;
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
            if (!sprite) return false;
            sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
            sprite->setScale(0.5f);
            addChild(sprite, kPictureZOrder);
            mainNode = sprite;
            return true;
        }
        case 7: {
            if (name.empty()) return false;
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
            if (!sprite) return false;
            sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
            if (g_isUseSDResource) sprite->setScale(2.f);
            addChild(sprite, kPictureZOrder);
            mainNode = sprite;
            return true;
        }
        case 15:
            if (name.empty()) return false;
            if (addEffectPicture(name)) effectNode->setScale(1.f, 0.5f);
            return true;
        case 16:
        case 18: {
            const char* fallbackModel = type == 16 ? "DGR" : "TRE_EFF";
            if (!anmName.empty()) {
                if (AEAnm::AnmNode* unit = AEAnm::AnmNode::createUnit(
                        modelName.empty() ? std::string(fallbackModel) : modelName, anmName)) {
                    unit->tryAnm(anmName);
                    unit->setScaleY(mirror);
                    addChild(unit, kPictureZOrder);
                    mainNode = unit;
                    // Only the model form of type 18 gets a numbered hit effect; its effect
                    // fallback keeps the name as the record gives it.
                    if (type == 18) numberedHitEff = 1;
                    return true;
                }
            }
            if (name.empty()) return false;
            const bool made = addEffectPicture(name);
            // Type 16 may fly without a picture, while type 18 is refused if neither model nor
            // effect could be made.
            return made || type == 16;
        }
        case 19:
        case 21:
            if (name.empty()) return false;
            // The flip negates the scale the effect already has, so its own size is kept. Type 19
            // is drawn one step above the usual picture order, at 11 instead of 10.
            if (addEffectPicture(name, type == 19 ? kPictureZOrder + 1 : kPictureZOrder) && !own)
                effectNode->setScaleY(-effectNode->getScaleY());
            if (type == 19) numberedHitEff = 1;
            return true;
        case 24: {
            AEAnm::ChrNode* model = nullptr;
            if (!modelName.empty()) {
                model = AEAnm::ChrNode::createUnit(modelName);
            } else {
                // Without a model name in the record, a character is dressed for the occasion: the
                // shooter's unit ID picks the model, and the same equipment index goes into three
                // slots.
                AEAnm::CreateInfo request;
                request.setModelName(shooterUnitID == 60805 ? "iSPm" : "SPDm");
                request.setTeam(own ? 1 : 2);
                request.setSex(2);
                request.addEquipItem("Main", equipIndex);
                request.addEquipItem("Body", equipIndex);
                request.addEquipItem("Head", equipIndex);
                model = AEAnm::ChrNode::createUnit(request);
            }
            if (model) {
                model->tryAnm("std");
                if (!own) model->setScaleX(-model->getScaleX());
                addChild(model, kPictureZOrder);
                mainNode = model;
                return true;
            }
            if (name.empty()) return false;
            addEffectPicture(name);
            return true;
        }
        case 27:
        case 28:
        case 43: {
            // The record's model comes first, then the shooter's, then the fixed code.
            // getShooterModelCode() may return a reference to its argument, here a temporary, so
            // the result has to be copied within this statement.
            const std::string model =
                !modelName.empty() ? modelName : getShooterModelCode(type == 43 ? "KOR" : "ELF");
            AEAnm::UseAnmMap anms;
            // The record's animation is entered under the key "fly", which is the name tried next,
            // whatever the record calls it.
            anms["fly"] = anmName;
            AEAnm::AnmNode* unit = AEAnm::AnmNode::createUnit(model, anms);
            if (!unit) return false;
            unit->tryAnm("fly");
            unit->setScaleY(mirror);
            addChild(unit, kPictureZOrder);
            mainNode = unit;
            return true;
        }
        case 39: {
            AEAnm::AnmNode* unit = AEAnm::AnmNode::createUnit("MAP_BEACH", record->getEffName(0, true));
            if (!unit) return false;
            unit->tryAnm(record->getEffName(0, true));
            // Stays hidden until setBeachCoconut() or dispOnBeachCoconut() shows it. The name is
            // read with index 0 and the own-side flag, so equipment and team make no difference to
            // the picture.
            unit->setVisible(false);
            addChild(unit, kPictureZOrder);
            mainNode = unit;
            return true;
        }
        case 25:
        case 31:
            if (name.empty()) return false;
            addEffectPicture(name);
            return true;
        default:
            break;
    }

    // Later sources overwrite earlier ones: the record's effect name, then the shape of the cannon
    // at this level, then the shape of the castle skin. An empty shape or a missing row leaves the
    // name as it was, and without a facilitator the skin step is skipped.
    if (type == 2) {
        const DataBase::MasterCannon* cannon = master()->mMasterCannonArray.getRecord(bulletLevel, false);
        if (bulletLevel > 0 && cannon && !cannon->btlShape.empty()) name = cannon->btlShape;
        if (master()->mMasterValueArray.getRecordValueByID(kDressUpCannonValueID, true) > 0 && facilitator) {
            const int dressUp = facilitator->getChangeCastleCannonBuguID(teamIndex);
            if (dressUp >= 1) {
                const DataBase::MasterBuguCastle* skin =
                    master()->mMasterBuguCastleArray.getMasterBuguCastleWithID(dressUp, false);
                if (skin && !skin->btlShape.empty()) name = skin->btlShape;
            }
        }
    }
    if (name.empty()) return false;
    if (type == 17) numberedHitEff = 1;
    addEffectPicture(name);
    return true;
}

// --- set-up by the registry ------------------------------------------------------------------

void DrawNodeBullet::setTarget(unsigned target, const FXYH& aim, float seconds, bool targetInAir) {
    // Resetting elapsedSec makes the next update() count as the first frame again, with a new
    // start position, offset and shot sound. A flight time of 0 leaves the bullet standing where
    // it is, since update() returns early on it.
    targetID = target;
    targetPosNow = aim;
    flightSec = seconds;
    elapsedSec = 0.f;
    invFlightSec = seconds > 0.f ? 1.f / seconds : 0.f;
    // The record holds hundredths: 250 gives an arc height of 2.5, which arcRaise() adds in full
    // at half time and as 1.875 at a quarter. This needs masterBullet, so init() has to come
    // first. Type 16 flies flat unless its target is in the air.
    arcHeight = masterBullet ? static_cast<float>(masterBullet->bltParabora) / 100.f : 0.f;
    if (bulletType == 16 && !targetInAir) arcHeight = 0.f;
}

void DrawNodeBullet::setParams(const int* values, int count) {
    if (!values) return;
    // Values past kParamCount are dropped, and a shorter list leaves the remaining entries as they
    // were. land() hands all four to the arrow rain of type 28.
    for (int i = 0; i < count && i < kParamCount; ++i) params[i] = values[i];
}

void DrawNodeBullet::setBeachCoconut(DrawNodeBase* thrower) {
    dispOnBeachCoconut();
    if (!thrower || thrower->getScaleX() >= 0.f) return;
    // The sign is forced through fabs rather than toggled, so a picture that is already mirrored
    // stays mirrored. The shift of two cells below is added on each call.
    setScaleY(-std::fabs(getScaleY()));
    FXYH pos = getBattleFieldPos();
    pos.x += 2.f;
    setBattleFieldPos(pos);
}

void DrawNodeBullet::dispOnBeachCoconut() {
    if (mainNode) mainNode->setVisible(true);
}

DrawNodeBase* DrawNodeBullet::getShooterChr() const { return DrawNodeManager::sharedManager()->getChr(shooterID); }

void DrawNodeBullet::moveShadowToGround() {
    if (bulletType != 24) return;
    auto* model = dynamic_cast<AEAnm::AnmNode*>(mainNode);
    if (!model) return;
    // Cancels the flight height for the shadow quad alone, at 60 pixels per unit of height: at
    // height 1.5 the offset is -90.
    model->setMove1QuadPosOffset(0.f, -60.f * getBattleFieldPos().h);
}

void DrawNodeBullet::playShotSE() {
    Sound::SoundManager* s = sound();
    if (!s || !s->isSEEnabled() || !masterBullet) return;
    const std::string& cue = masterBullet->getShotSENameByMainEquip(equipResIndex);
    if (!cue.empty()) s->playSEWithPosition(cue.c_str(), getPosition(), 1.f);
}

// --- flight ----------------------------------------------------------------------------------

void DrawNodeBullet::updateFirst(DrawNodeBase* target) {
    // The start has to be stored before the target is asked, because the hit offset call receives
    // it. Type 19 then replaces whatever the target answered with the cell offset set from
    // outside.
    startPos = getBattleFieldPos();
    if (target) target->getBulletHitOffset(targetOffset, startPos);
    if (bulletType == 19) targetOffset = cellOffset;
    playShotSE();
}

void DrawNodeBullet::update(float dt) {
    if (landed || flightSec == 0.f) return;
    if (facilitator && facilitator->paused) return;
    DrawNodeBase* target = DrawNodeManager::sharedManager()->get(targetID);
    // Must run before elapsedSec advances and before targetOffset is added below, because it fills
    // that offset.
    if (elapsedSec <= 0.f) updateFirst(target);
    // If the target is gone, targetPosNow keeps its last value and the bullet flies on to where
    // the target was last seen. Type 28 always aims at height 10 while it has a target.
    if (target) {
        targetPosNow = target->getBattleFieldPos() + targetOffset;
        if (bulletType == 28) targetPosNow.h = 10.f;
    }
    const float scale = Facilitator::getMoveTimeScale();
    // Bullets follow only half of a change in move speed: a scale of 2 divides the step by 1.5,
    // and a scale of 0.5 divides it by 0.75. A scale of 0 is left out and keeps the normal step.
    if (scale != 1.f && scale != 0.f) dt /= 1.f + (scale - 1.f) * 0.5f;
    elapsedSec += dt;
    // Taken before the move, because heading() measures the direction from this point to the new
    // position.
    const engine::Point before = getPosition();

    // The bullet snaps to the aimed point including the hit offset, but the landing position
    // passed on takes the target's own height. Nothing may follow land() here, since it can
    // already have taken the node off the field.
    if (elapsedSec >= flightSec) {
        setBattleFieldPos(targetPosNow);
        FXYH landing = targetPosNow;
        if (target) landing.h = target->getBattleFieldPos().h;
        land(landing);
        return;
    }
    // The line is recomputed from the target's current position, so it bends after a moving target
    // and still arrives on time. With start height 0, target height 2 and arc height 2.5, half
    // time gives 1 + 2.5 = 3.5.
    const float t = elapsedSec * invFlightSec;
    FXYH pos = startPos + (targetPosNow - startPos) * t;
    pos.h += arcRaise(t, arcHeight);
    setBattleFieldPos(pos);

    const int turning = masterBullet ? masterBullet->bltRotByDir : 0;
    // The flight's heading only for the bullets that turn with it.
    const auto heading = [&] {
        const engine::Point after = getPosition();
        // The vertical part is negated for the node's rotation: a move of 10 right and 10 up gives
        // -45 degrees.
        return std::atan2(-(after.y - before.y), after.x - before.x) * kDegreesPerRadian;
    };
    // Mode 1 turns the whole node along its path, mode 2 spins it by 20 degrees per update()
    // whatever the step length, and mode 3 turns only the node inside the effect. Other values
    // leave the rotation alone.
    if (turning == 1) {
        setRotation(heading());
    } else if (turning == 2) {
        setRotation(getRotation() + (startPos.x < targetPosNow.x ? 20.f : -20.f));
    } else if (turning == 3 && effectNode && effectNode->getMainNode()) {
        effectNode->getMainNode()->setRotation(heading());
    }
    moveShadowToGround();
    updateZOrder();
}

std::string DrawNodeBullet::numberedHitEffectName(const std::string& name, int index) {
    if (index <= 0) index = 1;
    // Both fixed names are chosen before the test for an empty name, so they apply even when the
    // record has no hit effect. Otherwise index 7 turns "hit" into "hit07", and 123 gives
    // "hit123", as two digits are only the minimum.
    if (index == 60104) return "foreTRE_explos01";
    if (index == 60103) return "hit_fDGRfire";
    if (name.empty()) return name;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return name + digits;
}

void DrawNodeBullet::land(const FXYH& pos) {
    if (!masterBullet) {
        removeSelf();
        return;
    }
    const engine::Point at = getPosition();
    if (Sound::SoundManager* s = sound()) {
        const std::string& landCue = masterBullet->getLandSENameByMainEquip(equipResIndex);
        // bltFireSE chooses the landing sound, and values without a case play the common hit
        // sound. Case 12 plays only the equipment's own cue and stays silent if that is empty.
        switch (masterBullet->bltFireSE) {
            case 2: s->playBombSE(at, 1.f); break;
            case 3: s->playHealSE(at, 1.f); break;
            case 4: s->playFeatherSE(at, 1.f); break;
            case 5: s->playExplosionSE(at, 1.f); break;
            case 7: s->playWaterBallSE(at, 1.f); break;
            case 8: s->playDGRFireBallSE(at, 1.f); break;
            case 9: s->playTreantBallSE(at, landCue.c_str(), 1.f); break;
            case 10: s->playBalloonBallSE(at, landCue.c_str(), 1.f); break;
            case 11: s->playSleepSE(at, 1.f); break;
            case 12:
                if (s->isSEEnabled() && !landCue.empty()) s->playSEWithPosition(landCue.c_str(), at, 1.f);
                break;
            default: s->playBulletHitSE(at, 1.f); break;
        }
    }
    // Without an erase delay the bullet goes at once, and no hit effect is made.
    if (masterBullet->bltEraseDelaySec <= 0) {
        landed = 1;
        removeSelf();
        return;
    }

    std::string hit = masterBullet->getHitEffName(equipResIndex, ownSide != 0);
    // Numbering uses the equipment index up: it is 0 afterwards, so later readers of equipResIndex
    // no longer see the real one.
    if (numberedHitEff) {
        hit = numberedHitEffectName(hit, equipResIndex);
        equipResIndex = 0;
        numberedHitEff = 0;
    }
    if (bulletType == 14 && equipResIndex == 2) hit = "hit_slimeball02";
    if (bulletType == 11 && equipResIndex == 2) hit = "hit_bomball";
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    if (!hit.empty()) {
        // A non-zero bltHitType puts the effect at the aimed point with its hit offset; otherwise
        // it goes to the landing position, whose height is the target's own. Type 25 attaches the
        // effect to the target unit instead.
        const FXYH& point = masterBullet->bltHitType != 0 ? targetPosNow : pos;
        if (bulletType == 25) {
            registry->createEffectOnUnit(hit, point, targetID);
        } else {
            registry->createEffectOnField(hit, point);
        }
    }
    // The arrows that flew up to height 10 now start the rain over the target. setParams() must
    // have been called before this, or its four values are still 0.
    if (bulletType == 28) {
        const int delay = Battle::GetMasterBattleValueGetInt(master(), "BTLCHR_ELF_SKILL_RAIN_START_DELAY_FRAME", 0);
        registry->createArrowRainEffect(targetPosNow, getShooterModelCode("ELF"), "eff_arw02", "eff_arw03",
                                        static_cast<float>(params[0]), static_cast<float>(params[1]), delay,
                                        params[2], params[3]);
    }
    // Stops update() from moving the bullet while it waits for removal. The model of type 24 stays
    // 0.1 s longer, whereas other pictures go immediately. The delay is in milliseconds, so 1500
    // keeps the empty node for 1.5 s.
    landed = 1;
    if (bulletType == 24) {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                           engine::CallFunc::create([this] { removeDrawNode(); })));
    } else {
        removeDrawNode();
    }
    delayRemoveThis(static_cast<float>(masterBullet->bltEraseDelaySec) / 1000.f);
}

// The model or sprite vanishes at once while the effect gets 0.3 s to disappear. Clearing both
// pointers makes a second call harmless and keeps the turning and shadow code off removed nodes.
void DrawNodeBullet::removeDrawNode() {
    if (mainNode) mainNode->removeFromParent();
    if (effectNode) effectNode->disappear(0.3f);
    mainNode = nullptr;
    effectNode = nullptr;
}

void DrawNodeBullet::delayRemoveThis(float seconds) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this] { removeSelf(); })));
}

void DrawNodeBullet::removeSelf() { leaveField(); }

// --- variants --------------------------------------------------------------------------------

bool DrawNodeBulletBOM::addDrawNode(int type, int teamIndex, int bulletLevel, int equipIndex, unsigned target,
                                    const DrawBulletNodeCreateInfo& info) {
    createInfo = info;
    if (!DrawNodeBullet::addDrawNode(type, teamIndex, bulletLevel, equipIndex, target, info)) return false;
    // Only the first type of the pair schedules a launch, so the second one does not launch a
    // third. The stored record is switched to the second type, because launchSecond() passes it to
    // the registry as it stands.
    if (type == firstType) {
        createInfo.bulletType = secondType;
        runAction(engine::Sequence::create(engine::DelayTime::create(kSecondBulletDelaySec),
                                           engine::CallFunc::create([this] { launchSecond(); })));
    }
    return true;
}

void DrawNodeBulletBOM::launchSecond() {
    DrawNodeBullet* second =
        DrawNodeManager::sharedManager()->appendBullet(facilitator, objectID, createInfo, FXYH());
    // Hands over the offset that the first bomb drew in its updateFirst(), so the second aims
    // relative to the same spot instead of keeping its own draw.
    if (second) second->setSecondTargetOffset(targetOffset);
}

void DrawNodeBulletBOM::updateFirst(DrawNodeBase* target) {
    DrawNodeBullet::updateFirst(target);
    // Comes after the base call, which would otherwise overwrite the offset. An x of -1000 means
    // none was handed over. A first offset of (0.2, 0, 0.4) gives the second bomb (0.2, 0.5, 0.9).
    if (bulletType == secondType && secondTargetOffset.x != -1000.f) {
        targetOffset = secondTargetOffset;
        targetOffset.y += 0.5f;
        targetOffset.h += 0.5f;
    }
}

float DrawNodeBulletGBC::trailIntervalSec() const {
    // bltParam1 counts hundredths of a frame at 30 frames a second: 300 is 3 frames, or 0.1 s. A
    // value of 0 or a missing record gives 2 frames.
    const int value = masterBullet ? masterBullet->bltParam1 : 0;
    const float frames = value == 0 ? 2.f : static_cast<float>(value) / 100.f;
    return frames / 30.f;
}

void DrawNodeBulletGBC::createTrailEffect(const std::string& suffix) {
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    engine::Node* layer = registry->getDrawNodeParent();
    if (!layer) return;
    const std::string name = (getShooterUnitID() == 60803 ? "iGBC_atk" : "GBC_atk") + suffix;
    EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect(name);
    if (!effect) return;
    // The holder goes into the layer and not under the bullet, so the effect stays where it was
    // dropped while the bullet flies on. Position comes before updateZOrder(), and that before
    // addChild(), which takes the resulting order.
    BattleEffectNode* holder = BattleEffectNode::create();
    if (!holder) return;
    holder->setBattleFieldPos(getBattleFieldPos());
    holder->setRotation(getRotation());
    holder->addChild(effect);
    holder->updateZOrder();
    layer->addChild(holder, holder->getLocalZOrder());
}

void DrawNodeBulletGBC::update(float dt) {
    // Read before the base update, which advances elapsedSec and so ends the first-frame state.
    // That first frame only arms the timer and drops no effect.
    const bool first = !landed && flightSec != 0.f && elapsedSec <= 0.f;
    DrawNodeBullet::update(dt);
    if (landed || flightSec == 0.f || (facilitator && facilitator->paused)) return;
    const float interval = trailIntervalSec();
    if (first) {
        trailTimerSec = interval;
        return;
    }
    trailTimerSec -= dt;
    if (trailTimerSec <= 0.f) {
        createTrailEffect("_back");
        // Adding the interval keeps the overshoot: with 0.1 s, a timer at -0.02 restarts at 0.08.
        // After a long frame, -0.15 would still be -0.05, so it restarts at the full interval and
        // at most one effect appears per update.
        trailTimerSec += interval;
        if (trailTimerSec <= 0.f) trailTimerSec = interval;
    }
}

void DrawNodeBulletGBC::land(const FXYH& pos) {
    // Made first, while the bullet is still in place, because the base landing may take it off the
    // field. Hiding the whole node then keeps it unseen during the erase delay.
    createTrailEffect("_hit");
    setVisible(false);
    DrawNodeBullet::land(pos);
}

bool DrawNodeBulletNbbMyself::addDrawNode(int type, int teamIndex, int bulletLevel, int equipIndex, unsigned target,
                                          const DrawBulletNodeCreateInfo& info) {
    if (!DrawNodeBullet::addDrawNode(type, teamIndex, bulletLevel, equipIndex, target, info)) return false;
    // A percentage: 150 scales the effect by 1.5, and 0 or less keeps its own size. Type 47
    // inherits this unchanged.
    if (effectNode && masterBullet && masterBullet->bltParam1 > 0)
        effectNode->setScale(static_cast<float>(masterBullet->bltParam1) * 0.01f);
    return true;
}

}  // namespace BtlClient
