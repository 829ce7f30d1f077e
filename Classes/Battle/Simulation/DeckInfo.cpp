/*
 * Holds a battle deck, which is one owned record per unit plus sets that name units by ID, and
 * draws those sets at random. selectEightUnit() drives the drawing: it gathers the units each set
 * must have, fills the sets one after another with a shared list of used units, then drops the
 * records that were not drawn and adds the extra units the remaining ones call for. Sub-leader
 * IDs, stadium rules and the raised bonus are read during that call, so they have to be set before
 * it. Choices go through Util::Rand, so the number and order of the draws are part of a seeded
 * battle's result.
 */
#include "Battle/Simulation/DeckInfo.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

#include "Battle/Simulation/LeaderStatusEffect.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"
#include "engine/base/Clock.h"

namespace DataBase {

namespace {

constexpr int kLargeSize = 3;
constexpr int kLimitedDspType = 2;
constexpr const char* kCannonModelCode = "CAN";

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void removeAll(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }

// Keeps the order of what remains. That matters because units are later drawn by position, so
// another order would give other units for the same seed.
template <class Pred>
void keepIf(std::vector<int>& ids, Pred keep) {
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](int id) { return !keep(id); }), ids.end());
}

// Gives 0 to size - 1 and needs a size of at least 1; the callers test for an empty list first.
int randomIndex(size_t size) { return Util::Rand(static_cast<int>(size)); }

// A uniform shuffle from the game's random source, so a seeded battle repeats.
void shuffle(std::vector<int>& ids) {
    // Works from the back: three entries take two draws, one from 0 to 2 and one from 0 to 1.
    // Lists of no or one entry use no random number.
    for (size_t i = ids.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(randomIndex(i));
        std::swap(ids[i - 1], ids[j]);
    }
}

// The ID a record is looked up by: its master's "ID"; a record bound to a
// kind the master lacks (the empty record, ID 0) keeps the ID it was asked
// for, so it is found again instead of being added twice.
int recordID(const UnitInfo& unit) {
    if (unit.master && unit.master->ID != 0) return unit.master->ID;
    return unit.unitID;
}

}  // namespace

// ---------------------------------------------------------------- UnitIDSetOfDeck

UnitIDSetOfDeck::~UnitIDSetOfDeck() = default;

bool UnitIDSetOfDeck::isExistUnitID(int id) const { return std::find(begin(), end(), id) != end(); }

void UnitIDSetOfDeck::removeUnitID(int id) { erase(std::remove(begin(), end(), id), end()); }

void UnitIDSetOfDeck::appendUniqueUnitID(int id) {
    if (!isExistUnitID(id)) push_back(id);
}

// ---------------------------------------------------------------- units

DeckInfo::DeckInfo() = default;
DeckInfo::~DeckInfo() = default;

// Returns the record already in the deck untouched, or adds a new one; null means the master data
// could not be set and nothing was added. The deck owns the record, so the pointer lasts as long
// as the record stays in the list.
UnitInfo* DeckInfo::appendUnitWithUnitID(int unitID, const MasterData* master) {
    if (UnitInfo* existing = getUnitInfoWithUnitID(unitID)) return existing;
    auto unit = std::make_unique<UnitInfo>();
    if (!unit->setMasterData(unitID, 1, 1, master)) return nullptr;
    units.push_back(std::move(unit));
    return units.back().get();
}

int DeckInfo::getDeckIndexWithUnitID(int unitID) const {
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] && recordID(*units[i]) == unitID) return static_cast<int>(i);
    }
    return -1;
}

UnitInfo* DeckInfo::getUnitInfoWithUnitID(int unitID) const {
    const int index = getDeckIndexWithUnitID(unitID);
    return index < 0 ? nullptr : units[static_cast<size_t>(index)].get();
}

UnitInfo* DeckInfo::getUnitInfoWithDeckIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= units.size()) return nullptr;
    return units[static_cast<size_t>(index)].get();
}

UnitInfo* DeckInfo::findWithModelCode(const char* code) const {
    for (const auto& unit : units) {
        if (unit && unit->getModelCode() == code) return unit.get();
    }
    return nullptr;
}

int DeckInfo::getUnitIDWithModelCode(const char* code) const {
    const UnitInfo* unit = findWithModelCode(code);
    return unit ? recordID(*unit) : 0;
}

void DeckInfo::appendDummyCannonUnit() {
    const MasterData* master = MasterData::existingMasterData();
    if (!master) return;
    const int cannonID = master->mMasterUnitParameterArray.getMasterIDWithModelCode(kCannonModelCode);
    if (cannonID < 0) return;
    // One record per unit: a deck that holds the cannon keeps its own.
    if (getUnitInfoWithUnitID(cannonID)) return;
    auto unit = std::make_unique<UnitInfo>();
    unit->initRandomEquip(cannonID, master);
    units.push_back(std::move(unit));
    // The cannon joins the set that was added last. This is why the init methods below create
    // their empty set before calling here.
    if (!setsOfDeck.empty()) setsOfDeck.back().push_back(cannonID);
}

void DeckInfo::releaseUnitInfoArray() { units.clear(); }

void DeckInfo::releaseAll() {
    releaseUnitInfoArray();
    setsOfDeck.clear();
    stadiumRules.clear();
    selectedSetIndex = 0;
    stadiumRuleSwitch = -1;
    // selectEightUnit() applies the bonus from 1 upwards, so -1 stands for no bonus.
    raisedSetBonus = -1;
}

void DeckInfo::clearAllUnit() {
    clearLeader();
    releaseAll();
}

// A dummy user's deck must look the same all day, so the random source is
// reseeded from the user ID and the day while the deck is dressed. To keep a
// seeded battle reproducible, the source does not return to the clock
// afterwards: one number drawn from the caller's sequence before the reseed
// seeds it again after, so what follows depends only on the caller's seed
// (and on how far it had been drawn), never on the day or the time.
void DeckInfo::initRandomUnit(unsigned userID) {
    releaseAll();
    setsOfDeck.emplace_back();

    const unsigned resumeSeed = static_cast<unsigned>(Util::Rand(INT_MAX));
    const int64_t ms = engine::Clock::wallMillis();
    // Both divisions round down instead of towards zero, so times before 1970 fall on the right
    // day: -1500 ms gives -1 and, with its remainder of -500, becomes second -2.
    const int64_t seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    const int64_t day = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    // User 5 on day 20000 gets the seed 5000 + 20000 + 7 = 25007. The sum is unsigned, so large
    // user IDs wrap around without harm.
    Util::InitRand(userID * 1000u + static_cast<unsigned>(day) + 7u);

    appendDummyCannonUnit();
    if (const MasterData* master = MasterData::existingMasterData()) {
        const MasterUnitParameterArray& table = master->mMasterUnitParameterArray;
        for (const MasterUnitParameter* record = table.get1stMasterUnitParameter(); record;
             record = table.getNextMasterUnitParameter(record)) {
            // The empty record is no unit, and the cannon has already been added above; taking it
            // here as well would give the deck two cannon records.
            if (record->ID == 0 || record->mcode == kCannonModelCode) continue;
            auto unit = std::make_unique<UnitInfo>();
            unit->initRandomEquip(record->ID, master);
            units.push_back(std::move(unit));
            setsOfDeck.back().push_back(record->ID);
        }
    }

    Util::InitRand(resumeSeed);
}

// The smallest deck, the cannon and the basic unit in one set. Its equipment is drawn from the
// running random source without a reseed, unlike in initRandomUnit().
void DeckInfo::initMinimumUnit() {
    releaseAll();
    setsOfDeck.emplace_back();
    appendDummyCannonUnit();
    auto unit = std::make_unique<UnitInfo>();
    unit->initRandomEquip(kBasicUnitID, MasterData::existingMasterData());
    units.push_back(std::move(unit));
    setsOfDeck.back().push_back(kBasicUnitID);
}

// ---------------------------------------------------------------- sets

void DeckInfo::setSelectedSetIndex(int index) {
    // An index outside the sets is ignored and the former selection stays.
    if (index >= 0 && static_cast<size_t>(index) < setsOfDeck.size()) selectedSetIndex = index;
}

void DeckInfo::selectAllUnit() {
    UnitIDSetOfDeck all;
    for (const auto& unit : units) {
        if (unit) all.appendUniqueUnitID(recordID(*unit));
    }
    setsOfDeck.clear();
    setsOfDeck.push_back(std::move(all));
    selectedSetIndex = 0;
}

// The set takes the IDs exactly as given, repeats included, even if no record can be made for one
// of them. Looking up an ID of a set can therefore give null.
void DeckInfo::appendSetOfDeck(const std::vector<int>& ids, const MasterData* master) {
    UnitIDSetOfDeck set;
    set.assign(ids.begin(), ids.end());
    setsOfDeck.push_back(std::move(set));
    for (int id : ids) appendUnitWithUnitID(id, master);
}

// Creates an empty set or resets a bad index to 0 when needed, so there is a set to return in each
// case. The reference lasts until the list of sets changes.
UnitIDSetOfDeck& DeckInfo::refSelectedUnitIDArray() {
    if (setsOfDeck.empty()) {
        setsOfDeck.emplace_back();
        selectedSetIndex = 0;
    }
    if (selectedSetIndex < 0 || static_cast<size_t>(selectedSetIndex) >= setsOfDeck.size()) selectedSetIndex = 0;
    return setsOfDeck[static_cast<size_t>(selectedSetIndex)];
}

// Without any set the whole deck counts as selected. A bad index is read as 0 but not corrected,
// since this method is const.
bool DeckInfo::isExistUnitIDInSelectedSetOfDeck(int unitID) const {
    if (setsOfDeck.empty()) return getUnitInfoWithUnitID(unitID) != nullptr;
    const size_t index = selectedSetIndex >= 0 && static_cast<size_t>(selectedSetIndex) < setsOfDeck.size()
                             ? static_cast<size_t>(selectedSetIndex)
                             : 0;
    return setsOfDeck[index].isExistUnitID(unitID);
}

void DeckInfo::enumerateUnitIDOfSetOfDeck(int setIndex, std::vector<int>& out, bool cannonLast) const {
    out.clear();
    if (setIndex >= 0 && static_cast<size_t>(setIndex) < setsOfDeck.size()) {
        for (int id : setsOfDeck[static_cast<size_t>(setIndex)]) {
            // With cannonLast the cannon is dropped from its place and added once at the end, so
            // cannon, A, B comes out as A, B, cannon. It is added even when the set has no cannon
            // or the index names no set.
            if (cannonLast && id == kCannonUnitID) continue;
            out.push_back(id);
        }
    }
    if (cannonLast) out.push_back(kCannonUnitID);
}

void DeckInfo::enumerateUnitIDToSelectOfAll(std::vector<int>& out, bool withoutTapOthers) const {
    out.clear();
    int lastOther = 0;
    bool haveOther = false;
    for (const auto& unit : units) {
        if (!unit || !unit->master || unit->master->iconTex.empty()) continue;
        // Units with tapAction 1 are listed one by one, while all others share a single entry, the
        // last of them in deck order. With A and C at 1 and B and D at other values the result is
        // A, C, D.
        if (unit->master->tapAction == 1) {
            out.push_back(recordID(*unit));
        } else {
            lastOther = recordID(*unit);
            haveOther = true;
        }
    }
    if (!withoutTapOthers && haveOther) out.push_back(lastOther);
}

// ---------------------------------------------------------------- extend units

void DeckInfo::setExtendUnit(const std::vector<int>& ids, const MasterData* master) {
    extendUnitIDs.assign(ids.begin(), ids.end());
    for (int id : ids) {
        // The record returned may be one the deck had before; its equipment is cleared all the
        // same.
        if (UnitInfo* unit = appendUnitWithUnitID(id, master)) unit->clearEquipBugu();
    }
}

void DeckInfo::appendExtentUnits(const MasterData* master) {
    // Units appended on the way are walked too; the records live on the heap,
    // so growing the list moves no record.
    for (size_t i = 0; i < units.size(); ++i) {
        UnitInfo* unit = units[i].get();
        if (!unit) continue;
        for (int k = 0; k < unit->getExtentUnitCount(); ++k) {
            const int id = unit->getExtentUnitID(k);
            // Units that name each other do not make this endless: if A names B and B names A, the
            // second lookup finds the existing A and the list stops growing. Each mention still
            // adds its ID to extendUnitIDs, so an ID can stand there more than once.
            UnitInfo* extent = appendUnitWithUnitID(id, master);
            if (!extent) continue;
            extent->clearEquipBugu();
            extendUnitIDs.push_back(id);
        }
    }
}

void DeckInfo::selectExtendUnitForSubdueCPU(const MasterData* master) {
    extendUnitIDs.clear();
    appendExtentUnits(master);
}

// ---------------------------------------------------------------- leader and sub-leaders

void DeckInfo::clearLeader() {
    for (auto& unit : units) {
        if (unit) unit->setLeader(false);
    }
}

// Adds the mark without taking it from another unit. With two marked units getLeaderUnitID()
// reports the first in deck order, so call clearLeader() before changing the leader.
void DeckInfo::setLeaderWithUnitID(int unitID) {
    for (auto& unit : units) {
        if (unit && recordID(*unit) == unitID) unit->setLeader(true);
    }
}

int DeckInfo::getLeaderUnitID() const {
    for (const auto& unit : units) {
        if (unit && unit->isLeader) return recordID(*unit);
    }
    return 0;
}

void DeckInfo::setLeaderAddStatusPermillage(const Battle::LeaderStatusEffect& effect) {
    if (!effect.isEffective()) return;
    for (int id : effect.targetUnitIDList) {
        if (UnitInfo* unit = getUnitInfoWithUnitID(id)) {
            unit->setLeaderAddStatusPermillage(effect.hpScale, effect.atkScale, effect.defScale,
                                               effect.addSkillPercent);
        }
    }
}

void DeckInfo::setLeaderConditionMax(int unitID) {
    if (unitID < 1) return;
    UnitInfo* unit = getUnitInfoWithUnitID(unitID);
    if (!unit) return;
    unit->setEffectiveParamUpByUnitCondition(true);
    unit->setUnitCondition(5, unit->conditionMode);
}

void DeckInfo::setSubLeaderUnitIDs(const std::string& text) {
    subLeaderUnitIDs.clear();
    if (text.empty()) return;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // An empty or non-numeric piece becomes 0: "12,,30" gives 12, 0, 30, and a comma at the
        // end adds a final 0.
        subLeaderUnitIDs.push_back(std::atoi(piece.c_str()));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

bool DeckInfo::isSelectedSubLeader(int unitID) const { return contains(selectedSubLeaderIDs, unitID); }

void DeckInfo::appendBadgeParamRatioToUnit(UnitInfo& unit, const MasterBadge& badge) const {
    // The skill share is the one value that depends on the unit's role, and leader goes before
    // sub-leader. The roles come from the leader mark and from the list selectEightUnit() fills,
    // so badges are to be applied after the drawing.
    int skill = badge.bdgSkillUpMember;
    if (unit.isLeaderUnit()) {
        skill = badge.bdgSkillUpLeader;
    } else if (isSelectedSubLeader(unit.getUnitID())) {
        skill = badge.bdgSkillUpSubLeader;
    }
    unit.appendBadgeParamRatio(badge.bdgAtkUp, badge.bdgDefUp, badge.bdgHPUp, skill, badge.bdgSumLimit, badge.bdgSumCost);
}

// ---------------------------------------------------------------- every unit

void DeckInfo::setFieldTypeValueAndUserSpAntiParameterToAllUnit(int fieldType, bool useSpAnti) {
    for (auto& unit : units) {
        if (!unit) continue;
        unit->setFieldTypeValue(fieldType);
        unit->useSpAnti = useSpAnti;
    }
}

void DeckInfo::appendEvenVersusMaxParamRatio(int ratio) {
    for (auto& unit : units) {
        if (unit) unit->appendEvenVersusMaxParamRatio(ratio);
    }
}

void DeckInfo::clearMadeBugu() {
    for (auto& unit : units) {
        if (unit) unit->clearMadeBugu();
    }
}

// The item's master record tells which unit it belongs to. An item that is unknown, or whose unit
// is not in the deck, is passed over.
void DeckInfo::appendMadeBugu(int buguID, const MasterData* master) {
    if (!master) return;
    const MasterUnitBugu* bugu = master->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(buguID, false);
    if (!bugu) return;
    if (UnitInfo* unit = getUnitInfoWithUnitID(bugu->bguUnitID)) unit->appendMadeBugu(buguID);
}

void DeckInfo::appendMadeKibidango(int buguID, const MasterData* master) {
    if (!master) return;
    const MasterBuguKibidango* item = master->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(buguID, false);
    if (!item) return;
    if (UnitInfo* unit = getUnitInfoWithUnitID(item->bguUnitID)) unit->appendMadeKibidango(buguID);
}

// ---------------------------------------------------------------- stadium

namespace {

bool isLargeUnit(const UnitInfo* unit) { return unit && unit->master && unit->master->size == kLargeSize; }

}  // namespace

// Puts a unit that is not large into the third place, which decideLeaderUnitForStadium() reads, so
// this should run before it. If places 3, 4 and 5 are large, large and small, the third and fifth
// change places. When all later units are large the set stays as it is; an ID without a record
// counts as not large.
void DeckInfo::renumberingLSizeUnitForStadium(int) {
    for (auto& set : setsOfDeck) {
        if (set.size() < 3 || !isLargeUnit(getUnitInfoWithUnitID(set[2]))) continue;
        for (size_t j = 3; j < set.size(); ++j) {
            if (!isLargeUnit(getUnitInfoWithUnitID(set[j]))) {
                std::swap(set[2], set[j]);
                break;
            }
        }
    }
}

void DeckInfo::decideLeaderUnitForStadium(int setIndex) {
    if (setIndex < 0 || static_cast<size_t>(setIndex) >= setsOfDeck.size()) return;
    const UnitIDSetOfDeck& set = setsOfDeck[static_cast<size_t>(setIndex)];
    if (set.size() < 3) return;
    const UnitInfo* third = getUnitInfoWithUnitID(set[2]);
    // The third unit leads unless it is large or has no record; then the basic unit takes over.
    setLeaderWithUnitID(!third || isLargeUnit(third) ? kBasicUnitID : set[2]);
}

// ---------------------------------------------------------------- badges

int DeckInfo::getBadgeIDByDeckIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= badgeIDsByDeckIndex.size()) return -1;
    return badgeIDsByDeckIndex[static_cast<size_t>(index)];
}

// Counts the records that carry a badge. selectBadge() relies on this number and does nothing but
// clear its list while it is below 1, so count first.
void DeckInfo::setHaveBadgeCount() {
    haveBadgeCount = 0;
    for (const auto& unit : units) {
        if (unit && unit->badgeID > 0) ++haveBadgeCount;
    }
}

void DeckInfo::selectBadge(int setCount, int leaderUnitID) {
    if (setCount < 1) return;
    if (haveBadgeCount < 1) {
        badgeIDsByDeckIndex.clear();
        return;
    }
    for (const auto& set : setsOfDeck) {
        std::vector<int> badges;
        for (int id : set) {
            // The leader, the basic unit and the cannon do not offer their badges. Whether another
            // unit does is decided by validBadge in its master record.
            if (id == leaderUnitID || id == kBasicUnitID || id == kCannonUnitID) continue;
            const UnitInfo* unit = getUnitInfoWithUnitID(id);
            if (!unit || !unit->master || unit->master->validBadge <= 0) continue;
            badges.push_back(unit->badgeID);
        }
        if (!badges.empty()) badgeIDsByDeckIndex.push_back(badges[static_cast<size_t>(randomIndex(badges.size()))]);
    }
}

void DeckInfo::selectRandomBadgeInfo() {
    std::vector<int> badges;
    for (const auto& unit : units) {
        if (unit && unit->badgeID > 0) badges.push_back(unit->badgeID);
    }
    if (badges.empty()) return;
    shuffle(badges);
    // Taking the front of a shuffled list means no record's badge is drawn twice; with fewer
    // badges than kRandomBadgeCount all of them are taken.
    const size_t n = std::min(badges.size(), static_cast<size_t>(kRandomBadgeCount));
    randomBadgeIDs.insert(randomBadgeIDs.end(), badges.begin(), badges.begin() + static_cast<std::ptrdiff_t>(n));
}

// ---------------------------------------------------------------- selection building blocks

namespace {

// Master values of the deck's record of an ID; -1 (no type, no size) when
// the deck lacks the unit. The cannon is never counted.
struct UnitTraits {
    const DeckInfo& deck;

    const UnitInfo* unit(int id) const { return deck.getUnitInfoWithUnitID(id); }
    bool large(int id) const { return id != DeckInfo::kCannonUnitID && isLargeUnit(unit(id)); }
    bool limitedDsp(int id) const {
        const UnitInfo* u = unit(id);
        return id != DeckInfo::kCannonUnitID && u && u->master && u->master->dspType == kLimitedDspType;
    }
    // Unlike large, limitedDsp and ofType, this does not leave out the cannon; nor do level and
    // onHold.
    int randType(int id) const {
        const UnitInfo* u = unit(id);
        return u && u->master ? u->master->randDeckType : -1;
    }
    bool ofType(int id, int type) const { return id != DeckInfo::kCannonUnitID && unit(id) && randType(id) == type; }
    int level(int id) const {
        const UnitInfo* u = unit(id);
        return u ? u->level : 0;
    }
    bool onHold(int id) const {
        const UnitInfo* u = unit(id);
        return u && u->onHold;
    }

    // An ID that stands in both lists counts twice, so the units taken and the units picked must
    // be kept apart.
    template <class Pred>
    int countOver(const std::vector<int>& a, const std::vector<int>& b, Pred pred) const {
        int n = 0;
        for (int id : a) n += pred(id) ? 1 : 0;
        for (int id : b) n += pred(id) ? 1 : 0;
        return n;
    }
};

}  // namespace

void DeckInfo::screenEnumrateUnitByLimitCount(std::vector<int>& candidates, const std::vector<int>& taken,
                                              const std::vector<int>& picked, int maxLarge, int maxDsp2) const {
    // A negative limit means no limit, while 0 bars all units of that sort.
    if ((maxLarge < 0 && maxDsp2 < 0) || candidates.empty()) return;
    const UnitTraits t{*this};
    const int largeCount = t.countOver(taken, picked, [&](int id) { return t.large(id); });
    const int dspCount = t.countOver(taken, picked, [&](int id) { return t.limitedDsp(id); });
    // The counts were taken before the filter, so it answers whether one more unit would fit. With
    // maxLarge 2, one large unit in taken and one in picked, 2 < 2 fails and the large candidates
    // go. After each pick the screen has to run again.
    keepIf(candidates, [&](int c) {
        const bool largeOk = maxLarge < 0 || largeCount < maxLarge || !t.large(c);
        const bool dspOk = maxDsp2 < 0 || dspCount < maxDsp2 || !t.limitedDsp(c);
        return largeOk && dspOk;
    });
}

void DeckInfo::screenEnumrateUnitByStadiumLimitCount(std::vector<int>& candidates, const std::vector<int>& taken,
                                                     const std::vector<int>& picked, int type, int limit) const {
    if ((type < 0 && limit < 0) || candidates.empty()) return;
    const UnitTraits t{*this};
    const int count = t.countOver(taken, picked, [&](int id) { return t.ofType(id, type); });
    keepIf(candidates, [&](int c) { return limit < 0 || count < limit || !t.ofType(c, type); });
}

void DeckInfo::screenEnumrateUnitByPickedUpUnit(UnitIDSetOfDeck& candidates, const UnitIDSetOfDeck& used) {
    // Keeps the candidates that are in the used list and drops the rest, so that later sets draw
    // again on units already chosen.
    keepIf(candidates, [&](int c) { return used.isExistUnitID(c); });
}

bool DeckInfo::checkStadiumRequiredMin(const std::vector<int>& taken, const std::vector<int>& picked, int type,
                                       int min) const {
    // No minimum or no type counts as fulfilled.
    if (min < 1 || type < 0) return true;
    const UnitTraits t{*this};
    return t.countOver(taken, picked, [&](int id) { return t.ofType(id, type); }) >= min;
}

// A negative type argument switches that type off, and units without a record or a level are
// passed over. The result 0 means no unit fitted, which the drawing loop reads as no pick.
int DeckInfo::selectRandomDeckByType(const std::vector<int>& ids, int t1, int t2, int t3) const {
    const UnitTraits t{*this};
    std::vector<int> eligible;
    for (int id : ids) {
        if (t.level(id) <= 0) continue;
        const int type = t.randType(id);
        if ((t1 >= 0 && type == t1) || (t2 >= 0 && type == t2) || (t3 >= 0 && type == t3)) eligible.push_back(id);
    }
    if (eligible.empty()) return 0;
    return eligible[static_cast<size_t>(randomIndex(eligible.size()))];
}

int DeckInfo::selectRandomDeckWithIgnoreType(const std::vector<int>& ids, int type) const {
    const UnitTraits t{*this};
    std::vector<int> eligible;
    for (int id : ids) {
        if (t.level(id) > 0 && t.randType(id) != type) eligible.push_back(id);
    }
    if (eligible.empty()) return 0;
    return eligible[static_cast<size_t>(randomIndex(eligible.size()))];
}

int DeckInfo::selectHighLvUnitIDFromArray(const std::vector<int>& ids) const {
    const UnitTraits t{*this};
    int best = 0;
    int bestLevel = 0;
    int seen = 0;
    for (int id : ids) {
        const int lv = t.level(id);
        if (lv <= 0) continue;
        // With levels 5, 7, 7 the first 7 replaces the 5 and sets seen to 1; the second raises it
        // to 2 and wins on one roll in two. Random numbers are used on ties alone, so the levels
        // in the list affect how many draws are made.
        if (lv > bestLevel) {
            best = id;
            bestLevel = lv;
            seen = 1;
        } else if (lv == bestLevel) {
            // Reservoir choice: the k-th unit of the level replaces the pick with chance 1/k.
            ++seen;
            if (Util::Rand(seen) == 0) best = id;
        }
    }
    return best;
}

namespace {

// The levels above 0 of the deck's units among ids, highest first, with
// how many units have each.
std::map<int, int, std::greater<int>> levelCounts(const UnitTraits& t, const std::vector<int>& ids) {
    std::map<int, int, std::greater<int>> counts;
    for (int id : ids) {
        const int lv = t.level(id);
        if (lv > 0) ++counts[lv];
    }
    return counts;
}

}  // namespace

void DeckInfo::pickupRaisedUnit(std::vector<int>& ids, int count) const {
    if (count < 1) return;
    const UnitTraits t{*this};
    int threshold = 999;
    int reached = 0;
    // Goes down from the highest level until count units are reached, then keeps whole levels.
    // Levels 9, 8, 8, 5 with count 2 give 1 and then 3 units, so the threshold is 8 and three
    // units stay. Units on hold count towards the threshold but are removed afterwards, which can
    // leave fewer than count.
    for (const auto& level : levelCounts(t, ids)) {
        threshold = level.first;
        reached += level.second;
        if (reached >= count) break;
    }
    keepIf(ids, [&](int id) {
        const int lv = t.level(id);
        return lv > 0 && lv >= threshold && !t.onHold(id);
    });
}

int DeckInfo::selectIkuseiUnitIDFromArray(const std::vector<int>& ids, int count) const {
    if (count < 1) return 0;
    const UnitTraits t{*this};
    const size_t wanted = std::min(static_cast<size_t>(count), ids.size());
    std::vector<int> collected;
    // Whole levels are collected here too: levels 9, 8, 8 with count 2 collect three units, each
    // with a chance of one in three.
    for (const auto& level : levelCounts(t, ids)) {
        if (collected.size() >= wanted) break;
        for (int id : ids) {
            if (t.level(id) == level.first) collected.push_back(id);
        }
    }
    if (collected.empty()) return 0;
    return collected[static_cast<size_t>(randomIndex(collected.size()))];
}

// ---------------------------------------------------------------- drawing one set

void DeckInfo::enumerateUnitIDToSelectWithCountAndConstUnitIDArray(
    UnitIDSetOfDeck& out, UnitIDSetOfDeck& used, unsigned count, const std::vector<int>& constIDs,
    bool onlyTapAction1, int maxLarge, int maxDsp2, int highLvCount, bool typeRotation, int skipType,
    int raisedCount, int raisedSets) {
    // Fills one set in stages: units the master demands, then constIDs, then random picks, which
    // are gathered in picked and mixed before they join out. A unit placed in the first two stages
    // leaves the pool, so the random stage does not draw it as a candidate. used goes on from set
    // to set and is added to here.
    out.clear();
    if (units.empty()) return;
    const UnitTraits t{*this};

    // Selectable units by ascending ID.
    std::map<int, const UnitInfo*> pool;
    for (const auto& unit : units) {
        if (!unit || !unit->master || unit->master->iconTex.empty()) continue;
        if (onlyTapAction1 && unit->master->tapAction != 1) continue;
        // Sorting by ID makes the draws independent of the order of the deck's records. If two
        // records share an ID the first one stays.
        pool.emplace(recordID(*unit), unit.get());
    }

    // Units always taken, in two passes.
    for (int pass = 1; pass <= 2; ++pass) {
        for (auto it = pool.begin(); it != pool.end();) {
            // Units with dmyDeck 1 go before those with 2, as long as the set has room. A unit
            // left over here is no free unit, since those need dmyDeck 0, but can still enter
            // through constIDs.
            if (it->second->master->dmyDeck == pass && out.size() < count) {
                out.push_back(it->first);
                used.appendUniqueUnitID(it->first);
                it = pool.erase(it);
            } else {
                ++it;
            }
        }
    }

    auto freeUnits = [&](bool withoutOnHold) {
        std::vector<int> ids;
        for (const auto& entry : pool) {
            if (entry.second->master->dmyDeck != 0) continue;
            if (withoutOnHold && entry.second->onHold) continue;
            ids.push_back(entry.first);
        }
        return ids;
    };

    // The raised units: the best-levelled free units, measured against unit 10000 too.
    std::vector<int> raised;
    if (raisedCount > 0 && raisedSets > 0) {
        // Measured before constIDs leave the pool, so those units take part in setting the
        // threshold and are removed from the list further down. The basic unit is added just for
        // this comparison and taken out again.
        raised = freeUnits(false);
        if (!contains(raised, kBasicUnitID)) raised.push_back(kBasicUnitID);
        pickupRaisedUnit(raised, raisedCount);
        removeAll(raised, kBasicUnitID);
    }

    for (int id : constIDs) {
        // Passes over IDs that are not selectable or were placed above. count is not checked here;
        // if the set is full afterwards, the random loop does not start.
        if (pool.find(id) == pool.end()) continue;
        out.push_back(id);
        used.appendUniqueUnitID(id);
        pool.erase(id);
    }
    if (!raised.empty()) {
        for (int id : constIDs) removeAll(raised, id);
        for (const auto& entry : pool) {
            if (entry.second->master->dmyDeck == 0 && entry.second->onHold) removeAll(raised, entry.first);
        }
    }

    UnitIDSetOfDeck candidates;
    {
        const std::vector<int> free = freeUnits(true);
        candidates.assign(free.begin(), free.end());
    }
    UnitIDSetOfDeck picked;
    const bool stadium = stadiumRulesApply();
    auto screenCandidates = [&]() {
        screenEnumrateUnitByLimitCount(candidates, out, picked, maxLarge, maxDsp2);
        if (stadium) {
            for (const StadiumRule& rule : stadiumRules) {
                screenEnumrateUnitByStadiumLimitCount(candidates, out, picked, rule.type, rule.limit);
            }
        }
        // Once enough different units are in use across the sets, candidates are limited to those
        // already used. Later sets then repeat units instead of widening the deck.
        if (used.size() >= static_cast<size_t>(kUsedUnitLimit)) screenEnumrateUnitByPickedUpUnit(candidates, used);
    };
    // The stadium limits are not applied to this list; the draw below makes up for that by
    // accepting a raised unit only if it is still among the candidates.
    auto screenRaised = [&]() {
        if (raised.empty()) return;
        screenEnumrateUnitByLimitCount(raised, out, picked, maxLarge, maxDsp2);
        if (used.size() >= static_cast<size_t>(kUsedUnitLimit)) {
            keepIf(raised, [&](int id) { return used.isExistUnitID(id); });
        }
    };
    screenCandidates();
    screenRaised();

    int step = 0;
    bool firstStadiumPass = true;
    // Ends with a shorter set if the candidates run out. The passes that continue without a pick
    // have moved step on, lowered highLvCount or shortened raised before that, so the loop makes
    // progress.
    while (!candidates.empty() && out.size() + picked.size() < count) {
        // Drawn on each pass, even when a rule below replaces it. Skipping it in those cases would
        // shift the later random numbers and change what a seed produces.
        int pick = candidates[static_cast<size_t>(randomIndex(candidates.size()))];

        if (typeRotation) {
            // Fills the places by type: 1, twice one of 2 to 4, then 5, then 6, and after that
            // without regard to type. The leader already covers its own type, so with skipType 5
            // step 3 picks nothing and step 5 takes units of other types until none is left.
            switch (step) {
                case 0:
                    pick = skipType == 1 ? 0 : selectRandomDeckByType(candidates, 1);
                    step = 1;
                    break;
                case 1:
                case 2:
                    pick = selectRandomDeckByType(candidates, 2, 3, 4);
                    ++step;
                    break;
                case 3:
                    pick = skipType == 5 ? 0 : selectRandomDeckByType(candidates, 5);
                    step = 4;
                    break;
                case 4:
                    pick = skipType == 6 ? 0 : selectRandomDeckByType(candidates, 6);
                    step = 5;
                    break;
                case 5:
                    // The slot of the leader's own type goes to any other type until none is left.
                    pick = (skipType == 1 || skipType == 5 || skipType == 6)
                               ? selectRandomDeckWithIgnoreType(candidates, skipType)
                               : 0;
                    if (pick == 0) step = 6;
                    break;
                default:
                    break;
            }
            if (pick == 0) continue;
        } else if (highLvCount > 0) {
            // Lowered before the choice, so a try that finds no levelled unit is used up as well.
            --highLvCount;
            pick = selectHighLvUnitIDFromArray(candidates);
            if (pick == 0) continue;
        } else if (raisedCount >= 1 && raisedSets >= 1 && !raised.empty()) {
            const size_t at = static_cast<size_t>(randomIndex(raised.size()));
            const int drawn = raised[at];
            // Removed before the check, so a unit that no longer qualifies is not drawn again.
            // raisedSets goes down for accepted units alone; it is the number of raised units this
            // set may still take.
            raised.erase(raised.begin() + static_cast<std::ptrdiff_t>(at));
            if (!candidates.isExistUnitID(drawn)) continue;
            pick = drawn;
            if (--raisedSets == 0) raisedCount = 0;
        }

        // The stadium rules come last and can override whatever was chosen above.
        if (stadium) {
            if (firstStadiumPass) {
                firstStadiumPass = false;
                if (!stadiumFirstPickIDs.empty()) {
                    const int first =
                        stadiumFirstPickIDs[static_cast<size_t>(randomIndex(stadiumFirstPickIDs.size()))];
                    // Never a unit already in this set.
                    if ((candidates.isExistUnitID(first) || used.isExistUnitID(first)) && !out.isExistUnitID(first)) {
                        pick = first;
                    } else {
                        // If the drawn first pick does not fit, the list is searched from its end
                        // for a unit that is in use but not yet in this set. Without one the
                        // ordinary pick stands.
                        for (auto it = stadiumFirstPickIDs.rbegin(); it != stadiumFirstPickIDs.rend(); ++it) {
                            if (used.isExistUnitID(*it) && !out.isExistUnitID(*it)) {
                                pick = *it;
                                break;
                            }
                        }
                    }
                }
            } else {
                for (const StadiumRule& rule : stadiumRules) {
                    // One unmet rule is served per pass, the first in the list. If a rule wants
                    // two units of a type and the set has one, the pick is replaced by a unit of
                    // that type from used; if used has none to give, the pick stays.
                    if (checkStadiumRequiredMin(out, picked, rule.type, rule.requiredMin)) continue;
                    std::vector<int> missing;
                    for (int id : used) {
                        if (t.ofType(id, rule.type) && !out.isExistUnitID(id) && !picked.isExistUnitID(id)) {
                            missing.push_back(id);
                        }
                    }
                    if (!missing.empty()) pick = missing[static_cast<size_t>(randomIndex(missing.size()))];
                    break;
                }
            }
        }

        picked.push_back(pick);
        used.appendUniqueUnitID(pick);
        candidates.removeUnitID(pick);
        // The pick may have filled a limit, so both lists are screened again before the next draw.
        screenCandidates();
        screenRaised();
    }

    while (!picked.empty()) {
        // Moves the picks over in random order, so their places do not show which rule chose them.
        // The units placed earlier keep the front.
        const size_t at = static_cast<size_t>(randomIndex(picked.size()));
        out.push_back(picked[at]);
        picked.erase(picked.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// ---------------------------------------------------------------- drawing all sets

void DeckInfo::selectEightUnit(int leaderUnitID, bool conditionEffective, int maxLarge, int maxDsp2,
                               const std::vector<int>& fixedUnitIDs, int highLvCount, int setCount,
                               bool typeRotation, bool useSubLeaders, bool addUnit50030, int raisedCount,
                               int raisedSets, const MasterData* master) {
    const UnitTraits t{*this};

    // The order counts, since each set takes these units in this order: basic unit, leader, fixed
    // units, then sub-leaders.
    std::vector<int> constIDs{kBasicUnitID};
    if (leaderUnitID != 0 && leaderUnitID != kBasicUnitID) constIDs.push_back(leaderUnitID);
    for (int id : fixedUnitIDs) {
        if (!contains(constIDs, id)) constIDs.push_back(id);
    }
    int largeCount = t.unit(leaderUnitID) && t.large(leaderUnitID) ? 1 : 0;

    selectedSubLeaderIDs.clear();
    bool subLeaderAdded = false;
    if (useSubLeaders) {
        for (int id : subLeaderUnitIDs) {
            // Sub-leaders that are already placed or have no record in the deck are passed over,
            // and a large one is left out once the leader and earlier sub-leaders fill maxLarge.
            if (contains(constIDs, id) || !t.unit(id)) continue;
            const bool large = t.large(id);
            if (large && maxLarge > 0 && largeCount >= maxLarge) continue;
            constIDs.push_back(id);
            selectedSubLeaderIDs.push_back(id);
            subLeaderAdded = true;
            if (large) ++largeCount;
        }
    }

    // A sub-leader in the set turns off the high-level picks and also keeps the raised bonus from
    // being added. Otherwise a bonus of 2 lifts raisedSets from 1 to 3, and a missing raisedCount
    // becomes half the deck without one unit: 21 units give 10.
    if (subLeaderAdded) {
        highLvCount = 0;
    } else if (raisedSetBonus > 0) {
        raisedSets += raisedSetBonus;
        if (raisedCount < 1) raisedCount = (static_cast<int>(units.size()) - 1) / 2;
    }

    const UnitInfo* leader = t.unit(leaderUnitID);
    // -1 means that the leader covers no type, either because there is no rotation or because it
    // has no record or level.
    const int skipType = typeRotation && leader && leader->level > 0 ? t.randType(leaderUnitID) : -1;
    const int loops = std::max(setCount, 1);

    setsOfDeck.clear();
    selectedSetIndex = 0;
    UnitIDSetOfDeck used;
    if (stadiumRulesApply()) {
        for (const StadiumRule& rule : stadiumRules) {
            if (rule.requiredMin <= 0 || rule.takeCount <= 0) continue;
            std::vector<int> ofType;
            for (const auto& unit : units) {
                if (unit && t.ofType(recordID(*unit), rule.type)) ofType.push_back(recordID(*unit));
            }
            // These units go into used but not into a set. The stadium step of the drawing takes
            // them from there when a set falls short of the rule's minimum; shuffling first makes
            // the choice among the type's units random.
            shuffle(ofType);
            const size_t n = std::min(ofType.size(), static_cast<size_t>(rule.takeCount));
            for (size_t i = 0; i < n; ++i) used.appendUniqueUnitID(ofType[i]);
        }
    }

    for (int loop = 0; loop < loops; ++loop) {
        setsOfDeck.emplace_back();
        // highLvCount and raisedSets are passed by value, so each set starts with the full
        // amounts, while used carries over what earlier sets took.
        enumerateUnitIDToSelectWithCountAndConstUnitIDArray(setsOfDeck.back(), used, kUnitsPerSet, constIDs, false,
                                                            maxLarge, maxDsp2, highLvCount, typeRotation, skipType,
                                                            raisedCount, raisedSets);
    }

    // Only the drawn units stay, in order of first use.
    UnitInfo::moveBindingEpoch();
    std::vector<std::unique_ptr<UnitInfo>> kept;
    for (const auto& set : setsOfDeck) {
        for (int id : set) {
            // The index is looked up afresh for each ID because the erase below shifts the later
            // records. A unit drawn for a second set is no longer found and is passed over: sets
            // of 1, 2 and 2, 3 keep 1, 2, 3.
            const int index = getDeckIndexWithUnitID(id);
            if (index < 0 || !units[static_cast<size_t>(index)]) continue;
            kept.push_back(std::move(units[static_cast<size_t>(index)]));
            units.erase(units.begin() + index);
        }
    }
    // This destroys the records that were not drawn, so pointers to them taken earlier in this
    // method must not be used from here on.
    units = std::move(kept);
    extendUnitIDs.clear();

    // Runs after the clearing out, so just the drawn units bring in their extra units. Those join
    // the deck's records but not the sets.
    appendExtentUnits(master);
    if (addUnit50030 && appendUnitWithUnitID(kModeExtraUnitID, master)) extendUnitIDs.push_back(kModeExtraUnitID);

    // Comes after the last unit was added, so the extra units get the setting too.
    for (auto& unit : units) {
        if (unit) unit->setEffectiveParamUpByUnitCondition(conditionEffective);
    }
    setLeaderWithUnitID(leaderUnitID);
}

}  // namespace DataBase
