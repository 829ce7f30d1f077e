// Who plays and with what: joined users, the end of joining, decks, play
// data, unit status and badges, written into the battle's user table.

#include <algorithm>
#include <vector>

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "UnitWalkingLayer.h"

namespace BtlClient {

namespace {

// Returns true only when it wrote, so the results can be gathered into one changed flag. With
// field 3, value 3 gives false and no write; value 4 is stored and gives true.
template <class T>
bool takeIfDiffers(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

}  // namespace

// Returns false only when cmd is of another type. A missing entry, or a user that cannot be added,
// is skipped and the rest are still taken.
bool Facilitator::execCmdJoinClientBasicInfo(const CmdBase* cmd) {
    const BattleServerCmd::CmdJoinClientBasicInfo* join = cmd->classCmdJoinClientBasicInfo();
    if (!join) return false;
    for (int i = 0; i < join->getUserCount(); ++i) {
        const BattleServerCmd::UserBasicInfo* entry = join->getUserBasicInfo(i);
        if (!entry) continue;
        DataBase::UserInfo* user = CLDB::GetUserInfo(entry->userID);
        bool changed = false;
        // An unknown user gets a dummy row, which is then looked up again because
        // AppendDummyUser's result is not used here. The deck is emptied so that the new row
        // starts without units, and changed is set at once: a new user counts as a change even if
        // no field below differs.
        if (!user) {
            CLDB::AppendDummyUser(entry->userID);
            user = CLDB::GetUserInfo(entry->userID);
            if (!user) continue;
            user->deck.clearAllUnit();
            changed = true;
        }
        // The |= on a bool still calls its right side when changed is already true, so each field
        // is copied. A short-circuiting || would stop at the first difference.
        changed |= takeIfDiffers(user->userID, entry->userID);
        changed |= takeIfDiffers(user->teamIndex, static_cast<int32_t>(entry->teamIdx));
        changed |= takeIfDiffers(user->name, entry->getName());
        changed |= takeIfDiffers(user->leagueClass, static_cast<int32_t>(entry->cc));
        changed |= takeIfDiffers(user->leaderUnitID, entry->leadUnitID);
        changed |= takeIfDiffers(user->uma, entry->uma);
        changed |= takeIfDiffers(user->consWin, entry->consWin);
        changed |= takeIfDiffers(user->castleLv, entry->cslLv);
        // Raised here but not cleared, so a repeat of the same data leaves the flag as it was.
        if (changed) usersChanged = 1;
    }
    return true;
}

// The count goes up before it is tested. In a group chat tournament the first close gives 1 and
// changes nothing more; the second gives 2 and marks the next match as pending.
bool Facilitator::execCmdCloseJoin(const CmdBase* cmd) {
    if (!cmd->classCmdCloseJoin()) return false;
    runEnabled = 1;
    preBattleOver = 1;
    summonEnabled = 0;
    ++closeJoinCount;
    if (Battle::IsModeGroupChatTournament(gBattleClientInfo.battleMode) && closeJoinCount >= 2) nextMatchPending = 1;
    return true;
}

// False means only that the command is of another type. A deck for an unknown user is dropped and
// still reported as handled, as in the other per-user commands below.
bool Facilitator::execCmdBuildDeck(const CmdBase* cmd) {
    const BattleServerCmd::CmdBuildDeck* deck = cmd->classCmdBuildDeck();
    if (!deck) return false;
    DataBase::UserInfo* user = CLDB::GetUserInfo(deck->getUserID());
    if (!user) return true;
    const std::vector<int> ids(deck->getUnitIDs().begin(), deck->getUnitIDs().end());
    user->deck.appendSetOfDeck(ids, master());
    // The walking units show the local player's deck only; other users' decks stop at the user
    // table.
    if (deck->getUserID() == CLDB::GetCurrentUserID()) UnitWalkingLayer::SetWalkingUnit(ids);
    return true;
}

bool Facilitator::execCmdBuildDeckExtend(const CmdBase* cmd) {
    const BattleServerCmd::CmdBuildDeckExtend* extend = cmd->classCmdBuildDeckExtend();
    if (!extend) return false;
    DataBase::UserInfo* user = CLDB::GetUserInfo(extend->getUserID());
    if (!user) return true;
    user->deck.setExtendUnit(std::vector<int>(extend->getUnitIDs().begin(), extend->getUnitIDs().end()), master());
    return true;
}

bool Facilitator::execCmdBuildDeckSelectedSubLeader(const CmdBase* cmd) {
    const BattleServerCmd::CmdBuildDeckSelectedSubLeader* chosen = cmd->classCmdBuildDeckSelectedSubLeader();
    if (!chosen) return false;
    DataBase::UserInfo* user = CLDB::GetUserInfo(chosen->getUserID());
    if (!user) return true;
    // Cleared first, so a repeated command replaces the earlier choice instead of adding to it.
    user->deck.clearSelectedSubLeader();
    for (int id : chosen->getUnitIDs()) user->deck.appendSelectedSubLeader(id);
    return true;
}

bool Facilitator::execCmdPlayClientInfo(const CmdBase* cmd) {
    const BattleServerCmd::CmdPlayClientInfo* play = cmd->classCmdPlayClientInfo();
    if (!play) return false;
    DataBase::UserInfo* user = CLDB::GetUserInfo(play->getUserID());
    if (!user) return true;
    user->name = play->getName();
    user->maxCost = play->getMaxCost();
    user->costPerFrame = play->getAddCost();
    user->shoutTexts = play->getShouts();
    // The cost gauge belongs to the local player. It is set up before its display task is queued;
    // for other users the two values stay in the user table only.
    if (play->getUserID() == CLDB::GetCurrentUserID()) {
        cost.init(play->getMaxCost(), play->getAddCost());
        appendDisplayTask(DisplayLayerTask::MakeChangeCostB(0));
    }
    appendDisplayTask(DisplayLayerTask::MakeChangeUsers());
    return true;
}

bool Facilitator::execCmdUnitStatus(const CmdBase* cmd) {
    const BattleServerCmd::CmdUnitStatus* status = cmd->classCmdUnitStatus();
    if (!status) return false;
    // Unit ID 0 names no unit: it asks for the unit select layer to be set up for the current
    // user, and the rest of the command is not read.
    if (status->getUnitID() == 0) {
        appendDisplayTask(DisplayLayerTask::MakeInitUnitSelectLayer(CLDB::GetCurrentUserID()));
        return true;
    }
    DataBase::UserInfo* user = CLDB::GetUserInfo(status->getUserID());
    if (!user) return true;
    DataBase::UnitInfo* unit = user->deck.getUnitInfoWithUnitID(status->getUnitID());
    if (!unit) return true;
    DataBase::MasterData* data = master();
    unit->setLevel(status->getLevel(), status->getSkillLevel(), data);
    // Only other users' units take the ability level from the command, and 0 means none was sent.
    // The local player's own units get just setLevel here.
    if (status->getUserID() != CLDB::GetCurrentUserID() && status->getAbilityLevel() != 0) {
        int kind = 0;
        // The kind picks the leader skill record: 2 for the user's leader, 1 for a sub leader that
        // counts, 0 for any other unit.
        if (unit->getUnitID() == user->leaderUnitID) {
            kind = 2;
        } else {
            const std::vector<int32_t>& chosen = user->deck.selectedSubLeaderIDs;
            // Only the first leaderAbilityCount choices count: with 3 chosen and a count of 2, the
            // third stays kind 0. A negative count is raised to 0 before the cast, which would
            // otherwise turn it into a huge size.
            const size_t counted = std::min(chosen.size(), static_cast<size_t>(std::max(0, leaderAbilityCount)));
            for (size_t i = 0; i < counted; ++i) {
                if (chosen[i] == unit->getUnitID()) kind = 1;
            }
        }
        unit->overwriteLeaderSkillLevel(status->getAbilityLevel());
        // The level above is overwritten even without master data; the skill record can be looked
        // up only when both the tables and the unit's own parameters are there.
        if (data && unit->getMasterUnitParameter()) {
            const DataBase::MasterLeaderSkill* skill = data->mMasterLeaderSkillArray.getRecordWithLevel(
                kind, unit->getMasterUnitParameter()->leaderSkillID, status->getAbilityLevel());
            unit->setLeaderSkillData(status->getAbilityLevel(), skill, data);
        }
    }
    // The cannon arrives as a unit like the others, but its level is also kept on the user.
    if (status->getUnitID() == ObjectData::kCannonUnitID) user->cannonLv = status->getLevel();
    // A max HP of 0 means no override, so the unit keeps what the steps above gave it.
    if (status->getMaxHp() != 0) unit->overwriteMaxHp(status->getMaxHp());
    return true;
}

bool Facilitator::execCmdBadgeShuffle(const CmdBase* cmd) {
    const BattleServerCmd::CmdBadgeShuffleInfo* badges = cmd->classCmdBadgeShuffleInfo();
    if (!badges) return false;
    DataBase::UserInfo* user = CLDB::GetUserInfo(badges->getUserID());
    if (!user) return true;
    // Both lists are emptied whatever the command says, so switching the shuffle off leaves no
    // badges from an earlier one. With it on and no battle badges sent, only the random list is
    // filled.
    user->deck.randomBadgeIDs.clear();
    if (badges->getShuffleOnOff()) user->deck.randomBadgeIDs = badges->getRandomBadges();
    user->deck.badgeIDsByDeckIndex.clear();
    if (badges->getShuffleOnOff() && !badges->getBattleBadges().empty())
        user->deck.badgeIDsByDeckIndex = badges->getBattleBadges();
    return true;
}

}  // namespace BtlClient
