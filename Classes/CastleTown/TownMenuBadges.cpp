/*
 * The public counts look up the current player on every call and give 0 when there is none, so
 * nothing is kept here between calls. The laboratory total walks the player's units and hands each
 * to the per-unit count, which adds up four private helpers: equipment and kibidango can add
 * several, skill and leader skill at most one each. Price marks go through a resource batch, asked
 * first whether storage could hold the price and then whether the player is short of it.
 */
#include "CastleTown/TownMenuBadges.h"

#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/UnitDiagram.h"
#include "CastleTown/UnitQuery.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

constexpr int kRareItem = 20;
constexpr int kKibidangoItem = 40;

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

int tuningValue(int id) { return master()->mMasterValueArray.getRecordValueByID(id, true); }

bool ownsUnit(const PlayerInfo& player, int unitID) { return player.mDeck.mUnits.getByUnitID(unitID) != nullptr; }

// Levels are compared inclusively: for a piece with labLv 3 and bguLv 10, a laboratory at 3 and a
// wearer at 10 pass, while a wearer at 9 does not.
int countEquipment(const PlayerInfo& player, const UnitInfo& unit, int labLevel) {
    int count = 0;
    std::vector<int> notHave;
    getNotHaveBuguIDList(unit.mUnitID, 0, notHave);
    // Only whether the item is held matters, not how many, so a single one lets every rare piece
    // in the list count.
    const bool rareAllowed = player.getItemCount(kRareItem) > 0;
    for (int id : notHave) {
        const DataBase::MasterUnitBugu* bugu = master()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(id, false);
        if (!bugu) continue;
        // The level tested below is that of the unit named by the record; a piece whose unit the
        // player does not own is passed over.
        const UnitInfo* wearer = player.mDeck.mUnits.getByUnitID(bugu->bguUnitID);
        if (!wearer || !bugu->isEnableDisplay() || labLevel < bugu->labLv || wearer->mLv < bugu->bguLv) continue;
        if (bugu->isRare() && !rareAllowed) continue;
        ++count;
    }
    return count;
}

// The conditions are read from the record of the present level. The next level's record is fetched
// only to learn that there is one, so a skill at its last level gives 0.
int countSkill(const UnitInfo& unit, int labLevel) {
    const DataBase::MasterSkill* current = GetUnitSkillParameter(unit.mUnitID, unit.mSkillLevel);
    const DataBase::MasterSkill* next = GetUnitSkillParameter(unit.mUnitID, unit.mSkillLevel + 1);
    if (!current || !next || current->nskillLvUpKeen <= 0 || unit.mLv < current->nskillUnitLv) return 0;
    const DataBase::MasterLab* lab = master()->mMasterLabArray.getRecord(labLevel, false);
    // The laboratory's limit must lie above the present level: with skillLv 4, a skill at 3 counts
    // and a skill at 4 does not.
    return lab && unit.mSkillLevel < lab->skillLv ? 1 : 0;
}

int countKibidango(const PlayerInfo& player, const UnitInfo& unit, int labLevel) {
    const std::vector<int>* ids = master()->mMasterBuguKibidangoArray.getBuguIDArrByUnitID(unit.mUnitID, false);
    if (!ids) return 0;
    int count = 0;
    for (int id : *ids) {
        const auto* kibi = master()->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(id, false);
        if (!kibi || !kibi->isEnableDisplay() || unit.mLv < kibi->bguLv || labLevel < kibi->labLv) continue;
        if (player.mBuguKibidangos.findByID(id)) continue;
        // A piece with a stepID needs that other piece owned first, so of a chain the player has
        // not begun, only the first link counts.
        if (kibi->stepID > 0 && !player.mBuguKibidangos.findByID(kibi->stepID)) continue;
        ++count;
    }
    return count;
}

int countLeaderSkill(const PlayerInfo& player, const UnitInfo& unit, int labLevel) {
    const DataBase::MasterBattleValueArray& battle = master()->mMasterBattleValueArray;
    // Existence is tested before the value is read, so a table without the flag turns the count
    // off just as a flag of 0 does.
    if (!battle.isExist("BTLFLAG_LEADER_SKILL") || battle.getRecordValue("BTLFLAG_LEADER_SKILL") == 0) return 0;
    if (!isExistLeaderSkill(unit.mUnitID)) return 0;
    const DataBase::MasterLeaderSkill* next = GetLeaderSkillMasterData(unit.mUnitID, unit.mLeaderSkillLevel + 1);
    if (!next || next->leaderSkillID == 0 || !next->isEnableDisplay()) return 0;
    if (unit.mLv < next->leaderSkillUnitLv || labLevel < next->leaderSkillLabLv) return 0;
    return player.mUmapCount >= next->leaderSkillUmap ? 1 : 0;
}

}  // namespace

// The order of batches does not change the answer: a payable one ends the scan with 2, while a
// short one is only remembered in case nothing better follows.
int exclamationForBatches(const std::vector<std::vector<std::pair<int, int>>>& batches) {
    bool withinMax = false;
    for (const auto& costs : batches) {
        ResBatch batch;
        bool priced = false;
        for (const auto& cost : costs) {
            if (cost.second <= 0) continue;
            batch.setResUnit(cost.first, cost.second);
            priced = true;
        }
        // Storage comes before shortage because a price above the maximum could not be saved up
        // for; it is skipped instead of giving 1.
        if (!priced || batch.isOverageThanMaxRes(true)) continue;
        if (!batch.isShortage(true)) return 2;
        withinMax = true;
    }
    return withinMax ? 1 : 0;
}

// One cost in one batch, so an amount of 0 or less gives 0.
int exclamationForPrice(int kind, int amount) { return exclamationForBatches({{{kind, amount}}}); }

int calcEquipBadgeCount() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return 0;
    int count = 0;
    for (const BuguInfo* bugu : player->mBugus) {
        if (!bugu || bugu->mChecked) continue;
        const auto* record = master()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(bugu->mBuguID, false);
        if (record && ownsUnit(*player, record->bguUnitID)) ++count;
    }
    return count;
}

int calcBuguCastleBadgeCount() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return 0;
    int count = 0;
    // The test result is added as 1 or 0, and an empty entry adds 0.
    for (const BuguCastleInfo* skin : player->mBuguCastles) count += skin && !skin->mChecked;
    return count;
}

int calcBuguMakeBadgeCount(int labLevel) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return 0;
    int count = 0;
    for (const UnitInfo* unit : player->mDeck.mUnits)
        if (unit) count += calcBuguMakeCountOfUnit(unit->mUnitID, labLevel);
    return count;
}

int calcBuguMakeCountOfUnit(int unitID, int labLevel) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->mDeck.mUnits.getByUnitID(unitID) : nullptr;
    if (!unit) return 0;
    int count = countEquipment(*player, *unit, labLevel) + countSkill(*unit, labLevel);
    // Without the item the whole group is left out, unlike rare equipment, where only the rare
    // pieces drop out.
    if (player->getItemCount(kKibidangoItem) > 0) count += countKibidango(*player, *unit, labLevel);
    return count + countLeaderSkill(*player, *unit, labLevel);
}

int calcEggHatchBadgeCount() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? static_cast<int>(player->mDeck.mEggs.size()) : 0;
}

bool hasSubLeaderUnits() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mDeck.mUnits.size() >= static_cast<size_t>(kSubLeaderUnitCount);
}

int calcUncheckCountAtTraining() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return 0;
    int count = 0;
    for (const UnitInfo* unit : player->mDeck.mUnits) count += unit && !unit->mCheckedAtTraining;
    return count;
}

int calcAbleSubLeaderCount(const Util::DateTime& now) {
    if (!hasSubLeaderUnits()) return 0;
    // The test above has already shown that a player exists, so the pointer is used directly. A
    // maximum of 3 with 1 set leaves 2; a maximum of 1 with 2 set gives 0, not -1.
    const int room = getSubLeaderCountMax(now) - GetCurrentPlayerInfo()->getSubLeaderCount();
    return room > 0 ? room : 0;
}

int getSubLeaderUnitIconID(const Util::DateTime& now) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player || tuningValue(537) == 0 || getSubLeaderCountMax(now) <= 0) return 0;
    const UnitInfo* best = nullptr;
    for (const UnitInfo* unit : player->mDeck.mUnits)
        if (unit && unit->isSubLeader() && (!best || unit->mSubleaderIndex < best->mSubleaderIndex)) best = unit;
    return best ? best->mUnitID : 0;
}

int menuTuning(int valueID) { return tuningValue(valueID); }

std::string menuText(const char* textID) {
    const char* text = Util::TextManager::getInstance()->getText(textID);
    // A std::string must not be built from a null pointer, hence the fallback.
    return text ? text : "";
}

std::string menuTextWith(const char* textID, int n) {
    std::string text = menuText(textID);
    // Replaced as plain text, not formatted, so other percent signs stay: "%d / %d" with 5 becomes
    // "5 / %d".
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
    return text;
}

void setupWorkerOffer(BldgUI::ButtonInfo& row, int workerType, const char* model, const char* anm,
                      const char* textID) {
    row.large = true;
    row.anmModel = model;
    row.anmName = anm;
    row.textID = textID;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (player && player->canBuyWorker(workerType, false)) {
        // The call with false chose between offer and lock; the one with true only chooses between
        // 2 and 1. This path leaves dimmed and locked as the caller set them.
        row.exclamation = player->canBuyWorker(workerType, true) ? 2 : 1;
        return;
    }
    // Also reached when there is no player. The row's exclamation is not touched here, and a
    // worker without a shop record gets lock level 0.
    const DataBase::MasterShop* worker = master()->mMasterShopArray.getWorkerRecord(workerType, true);
    row.dimmed = true;
    row.locked = true;
    row.lockLevel = worker ? worker->cstLv : 0;
}

}  // namespace CslTown
