/*
 * Fills one battle participant from JSON, from the local town player or from a quest placement,
 * then keeps the running account of what that participant may still do. The deck, the cost gauge
 * and the summon counts are the shared state: the summon and cannon checks read them, and the
 * matching done calls charge them. Those done calls do not test the price or limits again, so the
 * check has to come first. The user ID must be set before a random deck is drawn, because the draw
 * takes it as input. The column range works as a small state machine that is advanced by elapsed
 * time and starts over only when cleared.
 */
#include "Battle/Simulation/UserInfo.h"

#include <algorithm>
#include <cstdio>

#include "Battle/Simulation/RandomSelection.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/BuguInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "Util/TextManager.h"
#include "engine/base/Log.h"

namespace DataBase {

namespace {

constexpr int kLargeSize = 3;
// "atkType" bit of unit kinds the user never summons by hand.
constexpr int kNoSummonAtkTypeBit = 0x10;
constexpr int kMaxSkillLevel = 10;

}  // namespace

UserInfo::UserInfo() = default;
UserInfo::~UserInfo() = default;

// The ID is printed as a signed number, so kDummyUserID (0xFFFFFFFF) gets the name "User-1".
UserInfo* UserInfo::createDummy(unsigned id) {
    auto* user = new UserInfo();
    user->userID = id;
    char text[32];
    std::snprintf(text, sizeof text, "User%d", static_cast<int>(id));
    user->name = text;
    user->deck.clearAllUnit();
    return user;
}

int UserInfo::initWithJson(const Json::Value& json) {
    using Util::JsonValue;
    // Read as a 64-bit number so IDs above the int range are not lost.
    userID = static_cast<uint32_t>(JsonValue::getInt64(json, "userID"));
    name = JsonValue::getString(json, "name");
    const Json::Value& deckValue = JsonValue::member(json, "deck");
    // userID is already stored at this point, and it has to be, since initRandomDeck passes it on
    // to the draw.
    if (deckValue.isNull()) {
        initRandomDeck();
    } else {
        deck.initWithJson(deckValue);
    }
    // The ID only: a player's name is personal data and stays out of the log.
    engine::log("UserInfo::initWithJson : userID=%u", userID);
    return 1;
}

void UserInfo::release() {
    userID = 0;
    name.clear();
    teamIndex = TEAM_INDEX_NONE;
    connectState = USER_STATE_NONE;
    disconnectFrames = 0;
    idleFrames = 0;
    leaderUnitID = 0;
    audience = false;
    uma = 0;
    consWin = 0;
    money = 0;
    food = 0;
    ruby = 0;
    leagueClass = 0;
    defenseUnits.clear();
    notified = false;
    continuanceReply = CONTINUANCE_REPLY_NONE;
    continuancePayRuby = true;
    centerWallBuguID = 0;
    sideWallBuguID = 0;
    cannonBuguID = 0;
    selectRaisedUnitCountForFullUser = 0;
    mulliganCount = -1;
    notUseUnitIDs.clear();
    notUseUnitIDsFirstThree.clear();
    // The gauge restarts with the maximum it already has but with the default rate. A rate held in
    // costPerFrame takes effect again only through initCost.
    cost.init(cost.max, BattleCost::kDefaultAddDecimal);
    summonCounts.clear();
    foxUnitID = 0;
    korCannonChrID = 0;
    summonDelayFrame = 0;
    clearRangeSummonKor();
    reserved636 = -1;
    reserved640 = -1;
}

bool UserInfo::initWithCslTownPlayerInfo(const CslTown::PlayerInfo* player, bool withCannon) {
    if (!player) return false;
    name = CslTown::GetCurrentUserName();
    money = player->mKeenCount;
    food = player->mFoodCount;
    ruby = player->mRubyCount;
    uma = player->mUmapCount;
    leagueClass = player->mLeagueClass;
    castleLv = player->mCastleInfo.mCastleLv;
    centerWallLv = player->mCastleInfo.mCenterWallLv;
    sideWallLv = player->mCastleInfo.mSideWallLv;
    cannonLv = player->mCastleInfo.mCannonLv;

    const auto& owned = player->mDeck.mUnits;
    // Null slots do not count as units, so a list holding nothing but nulls also leads to the
    // random deck. That path returns early: no cannon is added and no owned items are copied.
    // userID is not set in this method and must be in place before.
    const bool ownsUnit = std::any_of(owned.begin(), owned.end(), [](const CslTown::UnitInfo* u) { return u; });
    if (!ownsUnit) {
        deck.initRandomUnit(userID);
        return true;
    }

    const MasterData* master = MasterData::existingMasterData();
    if (withCannon) deck.appendDummyCannonUnit();
    for (const CslTown::UnitInfo* mine : owned) {
        if (!mine || mine->mUnitID == 0 || mine->mLv == 0) continue;
        UnitInfo* unit = deck.appendUnitWithUnitID(mine->mUnitID, master);
        if (!unit) continue;
        // The order matters: the unit is bound to the player's levels first, then gets its
        // condition, and its gear is emptied before the worn items go on, so only what the player
        // wears remains. Two worn items for the same position do not add up; the later one
        // replaces the earlier.
        unit->setMasterData(mine->mUnitID, mine->mLv, mine->mSkillLevel, master);
        unit->setUnitCondition(mine->mUnitConditionLv, mine->mUnitConditionMode);
        unit->clearMadeBugu();
        unit->clearEquipBugu();
        std::vector<const MasterUnitBugu*> worn;
        mine->getEquipBuguList(worn);
        for (const MasterUnitBugu* bugu : worn) {
            if (bugu) unit->appendEquipBugu(bugu->bguID);
        }
    }

    // Owned items are recorded on the deck as a whole, unlike the worn ones above, and only with
    // master data, which may be null here.
    if (master) {
        for (const CslTown::BuguInfo* bugu : player->mBugus) {
            if (bugu) deck.appendMadeBugu(bugu->getID(), master);
        }
        for (const CslTown::BuguKibidangoInfo* item : player->mBuguKibidangos) {
            if (item) deck.appendMadeKibidango(item->getID(), master);
        }
    }
    return true;
}

void UserInfo::initDeckByBattleQuestLocData(int level, int skillLevel, const MasterData* master) {
    // Without an effective placement the method leaves before clearing, so the current deck
    // survives.
    if (!questLocData.isEffective()) return;
    deck.clearAllUnit();
    deck.appendDummyCannonUnit();
    for (int i = 0; i < questLocData.getLocUnitCount(); ++i) {
        const int id = questLocData.getUnitIDWithLocIndex(i);
        // A placement may name one unit kind several times, but the deck takes it once: IDs 5, 5,
        // 7 give one record for 5 and one for 7.
        if (deck.isExistUnitIDInSelectedSetOfDeck(id)) continue;
        UnitInfo* unit = deck.appendUnitWithUnitID(id, master);
        if (!unit) continue;
        unit->setMasterData(id, level, skillLevel, master);
        unit->clearEquipBugu();
    }
}

// Identity, team, connection and castle levels carry over, but the deck ends up empty and must be
// filled again before summoning can work.
void UserInfo::clearToContinuanceBattle() {
    deck.clearAllUnit();
    continuancePayRuby = true;
    notified = false;
    continuanceReply = CONTINUANCE_REPLY_NONE;
    cost.init(cost.max, BattleCost::kDefaultAddDecimal);
    summonCounts.clear();
    listText.clear();
    clearRangeSummonKor();
}

// ---------------------------------------------------------------- connection

bool UserInfo::disconnect() {
    // A computer player fails this test, so disconnect followed by reconnect cannot turn it into a
    // connected human.
    if (connectState != USER_STATE_CONNECTING) return false;
    connectState = USER_STATE_DISCONNECTED;
    return true;
}

bool UserInfo::reconnect() {
    if (connectState != USER_STATE_DISCONNECTED) return false;
    connectState = USER_STATE_CONNECTING;
    return true;
}

bool UserInfo::isSummonedPossibleUser() const {
    return !isDisconnectedUser() && !audience && (isConnectingUser() || isCpu());
}

bool UserInfo::isNeedThinkLikeCpu(int disconnectLimit, int idleLimit) const {
    // Both limits are inclusive: with an idle limit of 100, the 100th idle frame is enough. The
    // disconnect count matters only while the user is disconnected, the idle count in every state.
    return thinkLikeCpu || (isDisconnectedUser() && disconnectFrames >= disconnectLimit) || idleFrames >= idleLimit;
}

// ---------------------------------------------------------------- summons

int UserInfo::getSummonCount(int unitID) const {
    // Looked up with find, because operator[] would add a zero entry for each unit asked about and
    // could not be used in a const method.
    auto it = summonCounts.find(unitID);
    return it == summonCounts.end() ? 0 : it->second;
}

void UserInfo::addSummonCount(int unitID, int n) { summonCounts[unitID] += n; }

void UserInfo::doneSummon(int unitID) {
    const UnitInfo* unit = deck.getUnitInfoWithUnitID(unitID);
    if (!unit) return;
    cost.sub(unit->getCost());
    addSummonCount(unitID, 1);
}

int UserInfo::getCountOfSummonLSize() const {
    int sum = 0;
    for (const auto& entry : summonCounts) {
        if (entry.second <= 0) continue;
        const UnitInfo* unit = deck.getUnitInfoWithUnitID(entry.first);
        // Adds up summons, not kinds: one large unit summoned three times and another twice give
        // 5, where getKindOfSummonUnit would count 2.
        if (unit && unit->master && unit->master->size == kLargeSize) sum += entry.second;
    }
    return sum;
}

int UserInfo::getKindOfSummonUnit() const {
    return static_cast<int>(std::count_if(summonCounts.begin(), summonCounts.end(),
                                          [](const std::pair<const int, int32_t>& e) { return e.second > 0; }));
}

bool UserInfo::isEnableSummonUnit(int unitID, const IXYH& pos, const std::vector<IXYH>& baseCells,
                                  const MasterData*, int countFactor) {
    const UnitInfo* unit = deck.getUnitInfoWithUnitID(unitID);
    if (!unit || !deck.isExistUnitIDInSelectedSetOfDeck(unitID)) return false;
    if (unit->master && (unit->master->atkType & kNoSummonAtkTypeBit) != 0) return false;
    if (cost.getHaveCost() < unit->getCost()) return false;
    // Multiplied in 64 bits so a large factor cannot overflow. With a limit of 2 and a factor of 3
    // the sixth summon still passes and the seventh is refused.
    const int64_t limit = static_cast<int64_t>(countFactor) * unit->getMaxSummonCount();
    if (getSummonCount(unitID) >= limit) return false;
    if (unit->isDisableToSummonOnBuildingBase(false)) {
        FXYH forbiddenMin;
        FXYH forbiddenMax;
        if (unit->isOverlapToSummonOnBuildingBase(pos, baseCells, forbiddenMin, forbiddenMax)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- castle cannon

bool UserInfo::isEnableShotCannon(const MasterData* master) const {
    if (!master) return false;
    const MasterCannon* record = master->mMasterCannonArray.getRecord(cannonLv, false);
    // A gauge exactly equal to the price is enough; a cannon level without a record means no shot.
    return record && cost.getHaveCost() >= record->delCost;
}

void UserInfo::doneShotCannon(const MasterData* master) {
    if (!master) return;
    if (const MasterCannon* record = master->mMasterCannonArray.getRecord(cannonLv, false)) cost.add(-record->delCost);
}

UnitInfo* UserInfo::getUnitInfoInTheDeckBySkillAction(NeoSkillAction action) const {
    // The first match in deck order wins when several units share the action.
    for (int i = 0; i < deck.getUnitCount(); ++i) {
        UnitInfo* unit = deck.getUnitInfoWithDeckIndex(i);
        if (unit && unit->skill && unit->skill->nskillAction == action) return unit;
    }
    return nullptr;
}

// ---------------------------------------------------------------- summon columns

void UserInfo::clearRangeSummonKor() {
    // -1 can never equal a computed step, which is 0 or more, so the next update is sure to build
    // a range. The -1 in korRangeStep likewise marks the unit lookup as still to be done.
    korRangeLast = -1;
    korRangeStep = -1;
    korSummonRange = IRange(0, 0);
    korRangeDone = false;
    korRangeBase = 0;
    korRangeMin = 0;
}

bool UserInfo::updateRangeSummonKor(int elapsed, int edge, int other) {
    if (korRangeDone) return false;
    // The deck is searched once and the skill's values are kept. If no unit has the action, the
    // range is closed at once, and a unit added later is noticed only after clearRangeSummonKor.
    if (korRangeStep < 0) {
        const UnitInfo* unit = getUnitInfoInTheDeckBySkillAction(static_cast<NeoSkillAction>(kKorSkillAction));
        if (!unit) {
            korRangeStep = 0;
            korRangeDone = true;
            return false;
        }
        korRangeStep = std::max(0, unit->skill->nskillParam8);
        korRangeBase = unit->skill->nskillParam3;
        korRangeMin = unit->skill->nskillParam4;
    }

    const int step = korRangeStep >= 1 ? std::max(0, elapsed / korRangeStep) : 0;
    // Within one step nothing is recomputed, so a changed edge or other value waits for the next
    // step. A step length of 0 keeps the step at 0, and the range then stays as first built.
    if (step == korRangeLast) return false;
    korRangeLast = step;

    // The range narrows by a column a step until it is korRangeMin wide.
    int width = korRangeMin;
    // With a base of 5, a minimum of 2 and 60 per step, the width is 5 at elapsed 0, 4 at 60, 3 at
    // 120 and 2 at 180, where the range is marked done. A base not above the minimum gives the
    // minimum width at once.
    const int64_t span = static_cast<int64_t>(korRangeBase) - korRangeMin;
    if (span > 0 && step < span) {
        width = korRangeBase - step;
    } else {
        korRangeDone = true;
    }

    const int bound = edge - (width + 1);
    if (other == korSummonRange.min && bound == korSummonRange.max) return false;
    // The other end may lie on either side of the bound, so the two are sorted. Edge 20, width 5
    // and other 19 give 14 to 19; one step later it is 15 to 19.
    korSummonRange = IRange(std::min(bound, other), std::max(bound, other));
    return true;
}

// ---------------------------------------------------------------- fox, shouts, debugging

int UserInfo::getRandFoxUnitID() const {
    Battle::RandomSelection selection;
    if (deck.getSetOfDeckCount() > 0) {
        const auto& sets = deck.getSetsOfDeck();
        const int selected = deck.getSelectedSetIndex();
        // An invalid selected index falls back to the first set.
        const auto& set = sets[selected >= 0 && selected < deck.getSetOfDeckCount() ? selected : 0];
        for (int id : set) {
            const UnitInfo* unit = deck.getUnitInfoWithUnitID(id);
            if (!unit || !unit->master) continue;
            if (unit->skill && unit->skill->nskillAction == kFoxSkillAction) continue;
            const int anti = unit->master->antiFoxPer;
            // The weight is 100 minus the resistance, held within 0 to 100: a value of 30 weighs
            // 70, anything above 99 weighs 0 and anything below 1 weighs the full 100.
            selection.addItem(id, anti > 99 ? 0 : anti < 1 ? 100 : 100 - anti);
        }
    }
    return selection.getResultNumber(DeckInfo::kBasicUnitID);
}

void UserInfo::getShoutText(std::string& out, int shoutID) const {
    // A stored text wins for any ID, even an empty one; only IDs 1 to 4 have a fallback, such as
    // "FIXED_SHOUT_03" for 3.
    auto it = shoutTexts.find(shoutID);
    if (it != shoutTexts.end()) {
        out = it->second;
        return;
    }
    out.clear();
    if (shoutID < 1 || shoutID > 4) return;
    char key[32];
    std::snprintf(key, sizeof key, "FIXED_SHOUT_%02d", shoutID);
    // The live table only: asking for one here would make an empty one.
    const Util::TextManager* texts = Util::TextManager::mpInstance;
    if (texts && texts->isExist(key)) out = texts->getText(key);
}

void UserInfo::debugSkillLevelMaxOfAllUnit(const MasterData* master) {
    for (int i = 0; i < deck.getUnitCount(); ++i) {
        UnitInfo* unit = deck.getUnitInfoWithDeckIndex(i);
        // Rebinding through setMasterData, rather than writing skillLevel alone, lets the skill
        // record and the derived values follow the new level.
        if (unit) unit->setMasterData(unit->unitID, unit->level, kMaxSkillLevel, master);
    }
}

}  // namespace DataBase
