#include "CastleTown/LabGrowCtrls.h"

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "Util/SaveData.h"

namespace CslTown {

int LabJobCtrl::getRemainSec() const { return isMaking() ? secondsUntil(endTime()) : 0; }

std::string LabJobCtrl::getEndImmDialogMsg() const { return textOf(endImmTextID()); }

bool LabJobCtrl::startJob(int targetID, int minutes, bool useRuby) {
    LabInfo* lab = getRecord();
    if (targetID < 1 || lab->isBuild()) return false;
    Util::DateTime end = now();
    end.setPastSec(static_cast<int32_t>(end.mPassedSec + static_cast<int64_t>(minutes < 0 ? 0 : minutes) * 60));
    lab->mIsBuild = 1;
    lab->mKibidangoFlg = 0;
    lab->mLeaderSkillFlg = 0;
    markStarted(targetID);
    endTime() = end;
    Json::Value members(Json::objectValue);
    members[lab->getIDKeyStr()] = lab->getID();
    members[targetKey()] = targetID;
    members["useRuby"] = useRuby ? 1 : 0;
    addMembers(members);
    sendGrowth(startCmdID(), members);
    return true;
}

bool LabJobCtrl::endGrowth(bool immediately, engine::Ref* target, SEL_ActCmdCallback callback) {
    if (!isMaking()) return false;
    LabInfo* lab = getRecord();
    Json::Value members(Json::objectValue);
    members[lab->getIDKeyStr()] = lab->getID();
    if (immediately) members["immediately"] = 1;
    addMembers(members);
    lab->mIsBuild = 0;
    lab->mLabState = 0;
    lab->mKibidangoFlg = 0;
    lab->mLeaderSkillFlg = 0;
    sendGrowth(endCmdID(), members, target, callback);
    return true;
}

bool SkillLvUpCtrl::tryStartLvUp(int unitID, bool useRuby) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->mDeck.mUnits.getByUnitID(unitID) : nullptr;
    if (!unit) return false;
    const DataBase::MasterSkill* skill = GetUnitSkillParameter(unitID, unit->mSkillLevel);
    return skill && startJob(unitID, skill->nskillLvUpTime, useRuby);
}

void SkillLvUpCtrl::markStarted(int id) const {
    getRecord()->mLabState = LabInfo::STATE_SKILL_LV_UP;
    getRecord()->mSkillLvUpUnitID = id;
}

bool LeaderSkillLvUpCtrl::tryStartLvUp(int unitID, bool useRuby) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->mDeck.mUnits.getByUnitID(unitID) : nullptr;
    if (!unit) return false;
    const DataBase::MasterLeaderSkill* next = GetLeaderSkillMasterData(unitID, unit->mLeaderSkillLevel + 1);
    return next && startJob(unitID, next->leaderSkillLvUpTime, useRuby);
}

void LeaderSkillLvUpCtrl::markStarted(int id) const {
    SkillLvUpCtrl::markStarted(id);
    getRecord()->mLeaderSkillFlg = 1;
}

}  // namespace CslTown
