// Hit points on the client: damage to units and buildings, healing, a
// unit's death and its removal. A dead unit's record moves to the dead map,
// so later commands (a shot it fired, a floor it left) can still ask for its team.

#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"

namespace BtlClient {

namespace {

using BattleServerCmd::CmdDamage;

// The field type on which the first hit on a castle brings out the crowd.
constexpr int kStadiumFieldType = 11;

}  // namespace

// Looks for a unit node first and a building node second, and leaves the work to damageChr or
// damageBuilding. An unknown id is logged but still returns true.
bool Facilitator::execCmdDamage(const CmdBase* cmd, engine::Node*) {
    const CmdDamage* damage = cmd->classCmdDamage();
    if (!damage) return false;
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    const uint32_t id = damage->getChrID();
    if (DrawNodeChr* chr = registry->getChr(id)) {
        damageChr(cmd, chr);
    } else if (DrawNodeBuilding* building = registry->getBuilding(id)) {
        damageBuilding(cmd, building);
    } else {
        engine::log("*** Damage : Not exist, ChrID=%u", id);
        // A unit whose picture could not be made still loses its hit points
        // and dies in the model, so its record never outlives the unit.
        const ObjectData* record = getObjectDataFromMap(id, objects);
        if (record && record->kind != ObjectData::KindBuild) damageChr(cmd, nullptr);
    }
    return true;
}

// Works with or without a node: the record is updated either way and the pictures are skipped when
// chr is null. Hit points left and frm below 1 mean a plain hit, hit points left and frm from 1 up
// a blow-off, and no hit points left a death. Without a record nothing happens.
void Facilitator::damageChr(const CmdBase* cmd, DrawNodeChr* chr) {
    const CmdDamage* damage = cmd->classCmdDamage();
    if (!damage) return;
    const uint32_t id = damage->getChrID();
    ObjectData* record = getObjectDataFromMap(id, objects);
    if (!record) return;
    // The remaining hit points are copied from the command, not worked out from val, so the client
    // cannot drift from the simulation.
    record->hp = damage->aHp;
    const int side = record->isSameTeamForCurrentUser() ? 1 : 2;
    // The keen value is passed on only if it belongs to this user's team; otherwise the picture
    // gets 0.
    const int keen = static_cast<int>(damage->kTeam) == CLDB::GetTeamIndexForCuurentUser() ? damage->keen : 0;
    if (damage->aHp > 0 && damage->frm < 1) {
        if (chr) chr->runAction_Damage(damage->tp, damage->val, record->hp, record->maxHp, side, keen);
    } else if (damage->aHp > 0) {
        // The cell has to be stored first, because the landing position is worked out from it.
        record->cell = IXYH(damage->getBlowOffPos());
        FXYH to;
        getBattleFieldPosOfUnit(to, id, record->cell);
        if (chr)
            chr->runAction_DamageAndBlowOff(damage->tp, damage->val, record->hp, record->maxHp, side, keen, to,
                                            damage->frm);
    } else {
        // The push back is turned around for enemies: a deadBack of 3 becomes -3.
        const float back = record->isEnemyForCurrentUser() ? -record->deadBack : record->deadBack;
        if (chr) chr->runAction_DeadAndDisappear(damage->tp, damage->val, record->hp, record->maxHp, side, keen, back);
        // isReviveHold is asked after the death action has been started. A held unit keeps its
        // place among the living records; one without a node has nothing to hold it and goes at
        // once. This comes last because record should not be used once deadObjectData has moved
        // it.
        if (!chr || !chr->isReviveHold()) deadObjectData(id);
    }
}

void Facilitator::damageBuilding(const CmdBase* cmd, DrawNodeBuilding* building) {
    const CmdDamage* damage = cmd->classCmdDamage();
    if (!damage || !building) return;
    ObjectData* record = getObjectDataFromMap(damage->getChrID(), objects);
    if (record) {
        // Damage plus what is left equals the maximum when the target was full before the hit: 300
        // + 700 == 1000. The sum is taken in 64 bits so two large values cannot overflow. It must
        // be worked out from the command, as record->hp changes just below.
        const bool firstHit = static_cast<int64_t>(damage->val) + damage->aHp == record->maxHp;
        if (building->getBuildingType() == DrawNodeBuilding::kTypeCastle && firstHit &&
            fieldInfo.getFieldType(DataBase::MasterData::existingMasterData()) == kStadiumFieldType) {
            // The crowd cheers the attacker: a hit on this user's own castle gets the low
            // applause, one on the enemy's the high.
            if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance)
                sound->playSE(record->isSameTeamForCurrentUser() ? "SE_APPLAUSE_LOW" : "SE_APPLAUSE_HIGH", 1.f, 0.f);
        }
        record->hp = damage->aHp;
    }
    // Side 0 is for a building of no team or without a record, 1 for this user's side and 2 for
    // the other.
    int side = 0;
    if (record && record->getTeamIndex() != 0) side = record->isSameTeamForCurrentUser() ? 1 : 2;
    const int keen = static_cast<int>(damage->kTeam) == CLDB::GetTeamIndexForCuurentUser() ? damage->keen : 0;
    // Without a record 1 stands in as the maximum, so the picture is not handed a 0.
    building->runAction_Damage(damage->val, damage->aHp, record ? record->maxHp : 1, side, keen);
}

bool Facilitator::execCmdRecover(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdRecover* recover = cmd->classCmdRecover();
    if (!recover) return false;
    return recoverChr(recover->getChrID(), recover->tp, recover->val, recover->aHp);
}

// The record is what counts: without one the result is false, while a unit without a node is still
// healed and returns true.
bool Facilitator::recoverChr(uint32_t objectID, int dmgType, int value, int newHp) {
    ObjectData* record = getObjectDataFromMap(objectID, objects);
    if (!record) return false;
    record->hp = newHp;
    if (DrawNodeChr* chr = DrawNodeManager::sharedManager()->getChr(objectID)) {
        chr->runAction_Recover(dmgType, value, record->hp, record->maxHp, record->isSameTeamForCurrentUser() ? 1 : 2,
                               true);
    }
    return true;
}

}  // namespace BtlClient
