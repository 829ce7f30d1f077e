#pragma once
// Battle constants by name and the per-mode rule switches that the game
// designers set as master values. A name is looked up first in the master
// battle-value table and then in the general value table; a null master
// data pointer, a missing value or a mode without a key gives the function's
// default.

#include "Battle/Simulation/BattleMode.h"

namespace DataBase {
class MasterData;
}

namespace Battle {

// The battle length from the battle-field record of `fieldID` for this mode;
// 0 for fieldID <= 0, a missing record and modes without a length of their
// own (the field's own length applies then).
int GetBattleSecondsByMode(BattleMode mode, SubMode sub, int fieldID, const DataBase::MasterData* master);

bool GetMasterBattleValueIsExist(const DataBase::MasterData* master, const char* name);
int GetMasterBattleValueGetInt(const DataBase::MasterData* master, const char* name, int def);

// The switches below read the key <prefix><suffix>, the suffix chosen by
// mode and sub-mode ("LEAGUE_2VS2", "MULTI_SIEGE" ...).
// "DEF_DECK_": present and not 0.
bool IsEnableUseDefenseDeck(BattleMode mode, SubMode sub, const DataBase::MasterData* master);
// "RD_LSZ_": the value, else -1.
int GetLimitLSizeUnitCount(BattleMode mode, SubMode sub, const DataBase::MasterData* master);
// "RD_DEF_": the value, else -1.
int GetLimitDefTypeUnitCount(BattleMode mode, SubMode sub, const DataBase::MasterData* master);
// "RD_HLV_": the value, else 0.
int GetSelectHighLevelUnitCount(BattleMode mode, SubMode sub, const DataBase::MasterData* master);
// "RD_MULLIGAN_": the number of unit sets of a deck, the value (extra sets) + 1, else 1.
int GetSetOfDeckCount(BattleMode mode, SubMode sub, const DataBase::MasterData* master);
// "SCALE_LEADER_COND_ATK_": present and not 0; the development modes are true without a key.
bool IsScaleOfEnemyUnitAtkForCondition(BattleMode mode, SubMode sub, const DataBase::MasterData* master);
// "ANTI_DMG_VAL_RATE_CHANGE_BY_LEADER_COND_": present and not 0.
bool IsAntiDamageValueRateChangeForBattleMode(BattleMode mode, SubMode sub, const DataBase::MasterData* master);

// True but for versus 1-3 vs 1-3 with "DISABLE_SKILL_MONEY_FREE_<n>VS<n>" set and not 0.
bool IsEnableSkillMoneyUpDown(BattleMode mode, SubMode sub, const DataBase::MasterData* master);
// "LEAGUE_1VS1_DISCONNECT_MEASURES_FLG" is 1.
bool IsLeague1vs1DisconnectUserStartBattle(const DataBase::MasterData* master);

// How many raised units a user of that castle level must bring, from the
// "RD_SELECT_RAISED_UNIT_..." thresholds, castle-level ranges and counts.
int GetSelectIkuseiUnitCount(int count, int castleLevel, const DataBase::MasterData* master);

}  // namespace Battle
