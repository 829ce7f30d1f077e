#pragma once
// Unit and skill queries over the master tables and the player state:
// battle parameters as the unit screens show them, rates per minute, names,
// skill texts, leader skills, small rule switches and the friend-training speed.

#include <string>
#include <vector>

#include "Util/DateTime.h"

namespace DataBase {
class MasterSkill;
class MasterLeaderSkill;
}  // namespace DataBase

namespace CslTown {

// base x ratio + potential per component; null pointers are skipped.
void getAdditionalBattleParam(int unitID, int level, const std::vector<int>& buguIDs, float* atk, float* def,
                              float* hp);
void getAdditionalBattleParamWithCoefficient(int unitID, int level, const std::vector<int>& buguIDs, float* atk,
                                             float* def, float* hp);
// With the unit-bound equipment's potential added to the equipment's.
void getAdditionalBattleParamEx(int unitID, int level, const std::vector<int>& buguIDs,
                                const std::vector<int>& kibiIDs, float* atk, float* def, float* hp);
void getAdditionalBattleParamWithCoefficientEx(int unitID, int level, const std::vector<int>& buguIDs,
                                               const std::vector<int>& kibiIDs, float* atk, float* def, float* hp);
// The best values at the level cap with every equipment of the unit, as whole numbers.
void getAdditionalBattleParamMax(int unitID, float* atk, float* def, float* hp, bool withCoefficient);

// Frames of one move step / one attack; rates are 1800 frames (a minute) divided by them.
int getUnitMoveSpeed(int unitID);
int getUnitMoveSpeedPerMin(int unitID);
int getUnitMoveSpeedPerMinWithBuguKibidango(int unitID, const std::vector<int>& kibiIDs);
int getUnitAtkCount(int unitID);
int getUnitAtkCountPerMin(int unitID);
int getUnitAtkCountPerMinWithBuguKibidango(int unitID, const std::vector<int>& kibiIDs);

const char* GetUnitName(int unitID, bool masterNameOnly = false);
const char* GetUnitIconName(int unitID);
bool GetSkillDetail(int unitID, std::string& out);
bool GetSkillText(int unitID, std::string& out, bool withLevel, int level);
const DataBase::MasterSkill* GetUnitSkillParameter(int unitID, int level);
bool isExistLeaderSkill(int unitID);
const DataBase::MasterLeaderSkill* GetLeaderSkillMasterData(int unitID, int level);
bool GetLeaderSkillText(int unitID, int level, std::string& out);
bool GetLeaderSkillDetail(int unitID, int level, std::string& out, bool unused = false);

bool isAbleOnHold(int unitID);
bool isAbleSubLeader(int unitID);
bool isFinishedDeployUnitTutorial();
int getSubLeaderCountMax(const Util::DateTime& unused = Util::DateTime());

bool isFastFriendTraining();
int getFastFriendTraining();
bool isMoreFastFriendTraining();
int getTomotoreAnimCount();

}  // namespace CslTown
