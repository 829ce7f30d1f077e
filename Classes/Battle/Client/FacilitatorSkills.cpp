// The steps of units' special skills ("nskl") and of damage floors ("cdf",
// "dfe"): a few kinds' steps the executor shows with the unit node's general
// actions, then every step goes to the unit's kind class and the node's
// per-kind handling; floor steps go to the floor's node.

#include <algorithm>

#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeDamageFloor.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"

namespace BtlClient {

namespace {

using BattleServerCmd::CmdNeoSkillEffect;

constexpr int kDelayVoiceGroup = 5;
constexpr float kGolemFrontCells = 4.f;
constexpr int kGolemIntervalFrames = 1;
constexpr float kFrogFrontCells = 2.f;
// A floor of type 5 is announced as if this unit had been summoned; see the end of
// execCmdCreateDamageFloor.
constexpr int kAnnouncedFloorUnitID = 50030;
constexpr int kAnnouncedFloorType = 5;

DrawNodeManager* registry() { return DrawNodeManager::sharedManager(); }

// Plays nothing while there is no sound manager. The node must not be null.
void playAt(const char* cue, const DrawNodeChr* chr) {
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playSEWithPosition(cue, chr->getPosition(), 1.f);
}

void delayedVoice(DrawNodeChr* chr) { chr->setupNeoSkillDelaySE(1, kDelayVoiceGroup); }

void skillStart(DrawNodeChr* chr, const DataBase::UnitInfo* unit) { Facilitator::runSkillStart(chr, unit); }

DataBase::NeoSkillAction asKind(int kind) { return static_cast<DataBase::NeoSkillAction>(kind); }

// The direction is the sign: 4 cells in front of a unit facing -1 is x - 4. Row and height stay
// the unit's own.
FXYH inFront(const DrawNodeChr* chr, float cells) {
    FXYH pos = chr->getBattleFieldPos();
    pos.x += static_cast<float>(chr->getDir()) * cells;
    return pos;
}

}  // namespace

// A missing node or unit is ignored. A unit without a skill record still starts, with effect 0 and
// its skill name.
void Facilitator::runSkillStart(DrawNodeChr* chr, const DataBase::UnitInfo* unit) {
    if (!chr || !unit) return;
    const DataBase::MasterSkill* skill = unit->getMasterSkill();
    chr->runAction_NeoSkillStart(skill ? skill->nskillStartEffect : 0, unit->getNeoSkillName(), 0, 0);
}

// Shows one step of a unit's skill: the switch does what the general actions can, then the two
// calls at the end pass the step on. False means a command of another type; a unit that is no
// longer there is normal and gives true.
bool Facilitator::execCmdNeoSkillEffect(const CmdBase* cmd, engine::Node*) {
    const CmdNeoSkillEffect* step = cmd->classCmdNeoSkillEffect();
    if (!step) return false;
    const uint32_t id = step->getChrID();
    DrawNodeChr* chr = registry()->getChr(id);
    // The record is looked up quietly and just when the node exists, since the steps below need
    // both.
    ObjectData* record = chr ? getObjectDataFromMap(id, objects) : nullptr;
    const DataBase::UnitInfo* unit = record ? record->getUnitInfoPtr() : nullptr;
    if (!chr || !record || !unit) return true;
    const int kind = step->sk;
    const int p1 = step->p1;
    const int p2 = step->p2;
    const int p3 = step->p3;
    // Kind 0 is a plain effect and not a skill, so it skips the switch and the two calls at the
    // end.
    if (kind == 0) {
        chr->OnChrEffect(0, p1, p2, p3);
        return true;
    }
    // Either of these may be null, so their uses below have fallbacks.
    const DataBase::MasterSkill* skill = unit->getMasterSkill();
    const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
    // 1 for the viewer's team and 2 for the other, which is not the team index.
    const int side = record->isSameTeamForCurrentUser() ? 1 : 2;

    switch (kind) {
        case 8:
            if (p1 != 0) {
                // Health drops to 0 before the animation, so code that checks hp, such as
                // calcUnitJamPos, stops counting the unit at once.
                record->hp = 0;
                chr->runAction_ZombieAndDisappear(18, 0, 0, record->maxHp, side, 0, master ? master->size : 1);
                if (p2 != 0) chr->setZombieSourceUnitID(p2);
                // Asked after the action has started. A unit held for revival keeps its live
                // record; otherwise the record moves to the dead map. It is not deleted there, so
                // the record pointer is still good for the calls after the switch.
                if (!chr->isReviveHold()) deadObjectData(id);
            }
            break;
        case 10:
            if (p1 == 1) {
                chr->requestAnm_SKILL(0);
                skillStart(chr, unit);
                chr->OnRequestAnm_SKILL(1);
                playAt("SE_RBT1_SKILL1", chr);
            } else if (p1 == 2) {
                chr->OnRequestAnm_SKILL(2);
            }
            break;
        case 20: chr->createNeoSkillEffect(asKind(20), p1, static_cast<unsigned>(p2), p3); break;
        case 21:
            // p1 is the phase: 0 starts the skill, 1 changes the pose, where p2 selects sleeping
            // or standing.
            if (p1 == 0) {
                chr->createNeoSkillEffect(asKind(21), 0, static_cast<unsigned>(p2), p3);
                skillStart(chr, unit);
            } else if (p1 == 1) {
                if (p2 != 0) chr->requestAnm_sk01_sleep();
                else chr->requestAnm_sk01_std();
            }
            break;
        case 25:
            chr->createNeoSkillEffect(asKind(25), p1, static_cast<unsigned>(p2), p3);
            chr->createRefrectEffect(asKind(25), 1);
            skillStart(chr, unit);
            break;
        case 29:
            // Ends the unit as kind 8 does, with the ordinary death action.
            if (p1 != 0) {
                record->hp = 0;
                chr->runAction_DeadAndDisappear(2, 0, 0, record->maxHp, side, 0, 0.f);
                if (!chr->isReviveHold()) deadObjectData(id);
            }
            break;
        case 30:
            skillStart(chr, unit);
            // The second argument is the unit's team here, whereas kind 25 passes a fixed 1.
            chr->createRefrectEffect(asKind(30), record->getTeamIndex());
            delayedVoice(chr);
            break;
        case 31:
            // Any p1 other than 0 is a recovery with its values in p2 and p3; 0 is the start of
            // the skill.
            if (p1 != 0) {
                recoverChr(id, 5, p2, p3);
            } else {
                skillStart(chr, unit);
                chr->requestAnm_SKILL(0);
            }
            break;
        case 32:
            if (p1 == 0) {
                skillStart(chr, unit);
                chr->requestAnm_SKILL(0);
                delayedVoice(chr);
            }
            break;
        case 33:
            // Both values must match; other steps of this kind go straight to the calls after the
            // switch.
            if (p1 == 2 && p2 == 1) {
                chr->requestAnm_SKILL(0);
                skillStart(chr, unit);
                delayedVoice(chr);
            }
            break;
        case 35:
            if (p1 == 0) {
                chr->requestAnm_SKILL(0);
                skillStart(chr, unit);
                delayedVoice(chr);
            } else if (p1 == 1) {
                // The smoke spreads from 4 cells in front of the unit. Its last argument is the
                // larger of p2 and p3 times the interval: 3 and 8 give 8.
                registry()->createSpreadSmokeEffect(inFront(chr, kGolemFrontCells), static_cast<float>(p2),
                                                    static_cast<float>(p3),
                                                    std::max(p2, p3 * kGolemIntervalFrames));
            }
            break;
        case 36:
            if (p1 == 0) {
                chr->requestAnm_SKILL(0);
                skillStart(chr, unit);
                delayedVoice(chr);
            } else if (p1 == 1) {
                // Repeats for each child, while the voice is limited to the steps with p2 equal to
                // 1.
                chr->requestAnm_Treant_BornChild();
                if (p2 == 1) playAt("SE_TREM_VOICE1", chr);
            }
            break;
        case 37:
            if (p1 == 0) {
                chr->requestAnm_Minotaur_Skill(0);
                skillStart(chr, unit);
                delayedVoice(chr);
            } else if (p1 == 1) {
                chr->requestAnm_Minotaur_Skill(1);
            } else if (p1 == 2) {
                // In the last phase p2 selects the body's animation with 0 or the effect's with 1.
                if (p2 == 0) chr->requestAnm_Minotaur_Skill(2);
                else if (p2 == 1) chr->requestAnm_Minotaur_Effect(2);
            }
            break;
        case 38:
            if (p1 == 0) {
                chr->requestAnm_sk01_sk02();
                skillStart(chr, unit);
                // p2 is the object ID of the swallowed unit in all three phases. If its node is
                // gone, the swallower's own animation still runs.
                if (DrawNodeChr* swallowed = registry()->getChr(static_cast<uint32_t>(p2)))
                    swallowed->runAction_VacuumedByParent(0.f, 0.f, 25);
                delayedVoice(chr);
            } else if (p1 == 1) {
                chr->requestAnm_sk03_std();
                // p3 is a time in frames, turned into the speed of the pull.
                const float speed = getVacuumSpeedOfFrames(p3);
                if (DrawNodeChr* swallowed = registry()->getChr(static_cast<uint32_t>(p2)))
                    swallowed->runAction_VacuumedByParent(0.f, speed, 0);
            } else if (p1 == 2) {
                // The swallowed unit leaves at the end: its record moves to the dead map and its
                // node disappears at once.
                eraseChr(static_cast<uint32_t>(p2));
            }
            break;
        case 42:
            if (p1 == 0) {
                chr->requestAnm_SKILL(0);
                skillStart(chr, unit);
                delayedVoice(chr);
            } else if (p1 == 1 && p2 >= 1) {
                // p2 changes its meaning with the phase: an object ID in phase 1, a user ID in
                // phase 2. The ink sound is thus heard just by the user it names.
                if (DrawNodeChr* inked = registry()->getChr(static_cast<uint32_t>(p2))) inked->requestAnm_Kraken_Skill();
            } else if (p1 == 2 && static_cast<unsigned>(p2) == CLDB::GetCurrentUserID()) {
                if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playSE("SE_WEP_INK", 1.f, 0.f);
            }
            break;
        case 43:
            if (p1 == 1) {
                chr->requestAnm_SKILL(0);
                skillStart(chr, unit);
                delayedVoice(chr);
            } else if (p1 == 2) {
                chr->runAction_VenusSkillThrowKiss();
            }
            break;
        case 46:
            // The new maximum must be stored before the shared part, as the calls after the switch
            // receive this record. Current health is not changed here.
            record->maxHp = p1;
            [[fallthrough]];
        case 44:
        case 45:
        case 47:
            // The skill's third parameter is in thousandths: 1500 gives 1.5. Without a skill
            // record the value is 0.
            chr->runAction_ScaleForPowerUp((skill ? static_cast<float>(skill->nskillParam3) : 0.f) / 1000.f);
            skillStart(chr, unit);
            delayedVoice(chr);
            break;
        case 48:
            skillStart(chr, unit);
            delayedVoice(chr);
            chr->stopSlideAction(DrawNodeChr::kFlashSlideActionTag);
            break;
        case 49:
            if (p1 == 0) {
                chr->requestAnm_SKILL(p2);
                skillStart(chr, unit);
                delayedVoice(chr);
            } else if (p1 == 1) {
                // p2 is the distance in cells in front of the unit, while in phase 0 it selects
                // the animation.
                registry()->createSmokeOfBeam(inFront(chr, static_cast<float>(p2)));
            }
            break;
        case 50:
            chr->requestAnm_SKILL(0);
            skillStart(chr, unit);
            delayedVoice(chr);
            break;
        case 51:
            if (p1 == 1) {
                chr->requestAnm_SKILL(0);
                skillStart(chr, unit);
                delayedVoice(chr);
            } else if (p1 == 2) {
                chr->requestAnm_Balloon_Skill(2, p2, 0);
            } else if (p1 == 3) {
                chr->requestAnm_Balloon_Skill(3, 0, 0);
            } else if (p1 == 4) {
                FXYH ground = chr->getBattleFieldPos();
                // The balloon floats, so the effect is put on the ground below it. This is a copy,
                // and the node itself does not move.
                ground.h = 0.f;
                registry()->createSpreadBalloonEffect(ground, static_cast<float>(p2), static_cast<float>(p3),
                                                      std::max(p2, p3));
                chr->requestAnm_Balloon_Skill(4, p2, 0);
            }
            break;
        case 52:
            if (p1 == 0 && p2 == 6) skillStart(chr, unit);
            break;
        case 54:
            if (p1 == 0) {
                // The phase also starts a looping sound, which phase 1 has to stop; a change to
                // one needs the other.
                chr->initFrogH(p2);
                skillStart(chr, unit);
                playAt("SE_FRG_SKILL1A", chr);
                chr->playLoopSEWithPosition("SE_FRG_SKILL1B", chr->getPosition(), 1.f);
            } else if (p1 == 1) {
                chr->requestAnm_sk02_std();
                chr->stopLoopSE();
                playAt("SE_FRG_SKILL1C", chr);
                // At the frog's birth point, else in front of it and lower.
                FXYH at;
                // Without a birth point, a unit at (10, 8) facing 1 gets the effect at (12, 6.5).
                if (!chr->getFrogBornPos(at)) {
                    at = inFront(chr, kFrogFrontCells);
                    at.y -= 1.5f;
                }
                registry()->createSpreadFrogEffect(at, static_cast<float>(p2), static_cast<float>(p3));
            }
            break;
        case 56:
            // Phases 0 and 1 both count as a start and pass their own number on; phase 2 just
            // changes the animation.
            if (p1 == 0 || p1 == 1) {
                skillStart(chr, unit);
                chr->OnRequestAnm_SKILL(p1);
                delayedVoice(chr);
            } else if (p1 == 2) {
                chr->OnRequestAnm_SKILL(2);
            }
            break;
        // Kinds without a case are not dropped: their steps are handled by the two calls below.
        default: break;
    }
    // Runs after the switch, so the kind class sees the health and maximum already updated. Each
    // step other than kind 0 gets here, including phases the switch has no branch for.
    chr->OnNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kind), p1, p2, p3, unit, record, step);
    chr->neoSkillAction(static_cast<DataBase::NeoSkillAction>(kind), p1, p2, p3);
    return true;
}

bool Facilitator::execCmdCreateDamageFloor(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdCreateDamageFloor* floor = cmd->classCmdCreateDamageFloor();
    if (!floor) return false;
    const uint32_t id = floor->getChrID();
    // As with bullets, a floor must not take an ID that a unit's node already has; it is logged
    // and refused.
    if (registry()->getChr(id)) {
        engine::log("*** DamageFloorToUnit : Already exist unit, ChrID=%u", id);
        return false;
    }
    const int viewer = CLDB::GetTeamIndexForCuurentUser();
    const int team = floor->teamIdx;
    IXYH cell(floor->cell);
    // A floor without a team is mirrored for a viewer of team 2, and a team's floor is mirrored
    // for the other team. For viewer 2, floors of teams 0 and 1 are turned and those of team 2 are
    // not.
    if ((team == 0 && viewer == 2) || (team != 0 && team != viewer)) cell.x = mirrorX(cell.x);
    FXYH position;
    position.set(cell);
    registry()->appendDamageFloor(this, id, static_cast<int>(floor->dft), team, position, floor->frm,
                                  floor->mkUnitID, floor->mkChrID);
    // The notice gets the cell as the command gave it, not the mirrored copy used for the node.
    if (static_cast<int>(floor->dft) == kAnnouncedFloorType)
        registry()->noticeSummonUnit(floor->getUserID(), kAnnouncedFloorUnitID, IXYH(floor->cell));
    return true;
}

// Returns false when the floor's node is gone, unlike a skill step whose unit is missing.
bool Facilitator::execCmdDamageFloorEffect(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdDamageFloorEffect* step = cmd->classCmdDamageFloorEffect();
    if (!step) return false;
    DrawNodeDamageFloor* floor = registry()->getDamageFloor(step->getChrID());
    if (!floor) return false;
    floor->OnDamageFloorEffect(step);
    return true;
}

}  // namespace BtlClient
