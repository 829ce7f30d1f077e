#pragma once
// The units one user brings into a battle: one owned unit record per unit
// kind, and the sets of unit IDs the battle host draws from them at the start
// of a battle (`selectEightUnit`), one of which is the set the user summons
// from. Unit 10000, when the deck has it, is in every drawn set; the castle
// cannon (50000) is never counted against the limits of a draw and can be
// listed last. The deck also keeps the leader and sub-leaders, the units
// that deck units bring along ("extend" units) and the badges per set.
//
// Every random choice draws from the game-wide random source (Util::Rand),
// whose sequence is part of a battle's result.

#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Battle {
class LeaderStatusEffect;
}

namespace DataBase {

class MasterBadge;
class MasterData;
class UnitInfo;

// A list of unit IDs.
class UnitIDSetOfDeck : public std::vector<int32_t> {
public:
    UnitIDSetOfDeck() = default;
    UnitIDSetOfDeck(std::initializer_list<int32_t> ids) : std::vector<int32_t>(ids) {}
    virtual ~UnitIDSetOfDeck();

    bool isExistUnitID(int id) const;
    // Every occurrence.
    void removeUnitID(int id);
    // Appends when absent.
    void appendUniqueUnitID(int id);
};

class DeckInfo {
public:
    static constexpr int kCannonUnitID = 50000;
    static constexpr int kBasicUnitID = 10000;
    static constexpr int kModeExtraUnitID = 50030;
    // The size of a drawn set: the units besides the leader, plus one.
    static constexpr int kUnitsPerSet = 8;
    // Once this many distinct units were drawn, later sets draw only from them.
    static constexpr int kUsedUnitLimit = 20;
    static constexpr int kRandomBadgeCount = 5;

    // A stadium deck rule over the units of one "randDeckType".
    struct StadiumRule {
        int32_t type = 0;
        int32_t takeCount = 0;
        int32_t requiredMin = 0;
        int32_t limit = 0;
    };

    DeckInfo();
    ~DeckInfo();
    DeckInfo(const DeckInfo&) = delete;
    DeckInfo& operator=(const DeckInfo&) = delete;

    // The deck has no JSON form: any value is accepted and nothing is read.
    bool initWithJson(const Json::Value&) { return true; }
    void toJson(Json::Value&) const {}

    // --- units
    // The record of that unit, or a new one bound at level 1, skill level 1
    // and appended; null (nothing appended) when the binding fails.
    UnitInfo* appendUnitWithUnitID(int unitID, const MasterData* master);
    // By the master "ID" of each record's unit master.
    UnitInfo* getUnitInfoWithUnitID(int unitID) const;
    // -1 when the deck lacks the unit.
    int getDeckIndexWithUnitID(int unitID) const;
    // Null outside 0..count-1.
    UnitInfo* getUnitInfoWithDeckIndex(int index) const;
    int getUnitCount() const { return static_cast<int>(units.size()); }
    UnitInfo* findWithModelCode(const char* code) const;
    // 0 when no record has that model code.
    int getUnitIDWithModelCode(const char* code) const;
    // A randomly dressed castle cannon ("CAN" in the unit master), added to the
    // last set when there is one; nothing without such a unit kind. It does
    // not look for a cannon already there.
    void appendDummyCannonUnit();
    void releaseUnitInfoArray();
    // The units, sets and stadium rules; sub-leaders, extend units and badges stay.
    void releaseAll();
    void clearAllUnit();
    // A dummy user's deck: the cannon and every other unit kind, randomly
    // dressed, the same all day for one user ID (see the source for how the
    // random source is treated).
    void initRandomUnit(unsigned userID);
    // The cannon and unit 10000.
    void initMinimumUnit();

    // --- sets
    int getSetOfDeckCount() const { return static_cast<int>(setsOfDeck.size()); }
    const std::vector<UnitIDSetOfDeck>& getSetsOfDeck() const { return setsOfDeck; }
    int getSelectedSetIndex() const { return selectedSetIndex; }
    // Ignored for an index that is not a set's.
    void setSelectedSetIndex(int index);
    // One set of every unit, in deck order.
    void selectAllUnit();
    // Appends a set and makes sure each of its units exists.
    void appendSetOfDeck(const std::vector<int>& ids, const MasterData* master);
    // The selected set; an empty one is added and selected when there is none.
    UnitIDSetOfDeck& refSelectedUnitIDArray();
    // Without sets: whether the deck has the unit.
    bool isExistUnitIDInSelectedSetOfDeck(int unitID) const;
    // With cannonLast, 50000 is moved to the end (and added also for an index
    // out of range, which otherwise yields nothing).
    void enumerateUnitIDOfSetOfDeck(int setIndex, std::vector<int>& out, bool cannonLast) const;
    // The units with an icon that the user taps to summon; unless
    // withoutTapOthers, then the last unit with an icon and another tap action.
    void enumerateUnitIDToSelectOfAll(std::vector<int>& out, bool withoutTapOthers) const;

    // --- extend units
    void setExtendUnit(const std::vector<int>& ids, const MasterData* master);
    void selectExtendUnitForSubdueCPU(const MasterData* master);
    const std::vector<int>& getExtendUnitIDs() const { return extendUnitIDs; }

    // --- leader and sub-leaders
    void clearLeader();
    void setLeaderWithUnitID(int unitID);
    // 0 when no record is the leader.
    int getLeaderUnitID() const;
    void setLeaderAddStatusPermillage(const Battle::LeaderStatusEffect& effect);
    void setLeaderConditionMax(int unitID);
    // Comma-separated unit IDs.
    void setSubLeaderUnitIDs(const std::string& text);
    void clearSubLeaderUnitIDs() { subLeaderUnitIDs.clear(); }
    void clearSelectedSubLeader() { selectedSubLeaderIDs.clear(); }
    void appendSelectedSubLeader(int unitID) { selectedSubLeaderIDs.push_back(unitID); }
    bool isSelectedSubLeader(int unitID) const;
    const std::vector<int32_t>& getSubLeaderUnitIDs() const { return subLeaderUnitIDs; }

    // --- every unit
    void setFieldTypeValueAndUserSpAntiParameterToAllUnit(int fieldType, bool useSpAnti);
    void appendEvenVersusMaxParamRatio(int ratio);
    void clearMadeBugu();
    // The item goes to the record of its "bguUnitID"; nothing when the deck
    // lacks that unit or the table lacks the item.
    void appendMadeBugu(int buguID, const MasterData* master);
    void appendMadeKibidango(int buguID, const MasterData* master);

    // --- stadium
    // A large unit third in a set swaps with the first unit from the fourth
    // on that is not large. The argument is not used.
    void renumberingLSizeUnitForStadium(int);
    // The third unit of the set leads (10000 when it is missing or large).
    void decideLeaderUnitForStadium(int setIndex);

    // --- badges
    // -1 when there is none for that set.
    int getBadgeIDByDeckIndex(int index) const;
    // The badge's ratios on one of this deck's units; its skill raise is the
    // leader's, a selected sub-leader's or a member's.
    void appendBadgeParamRatioToUnit(UnitInfo& unit, const MasterBadge& badge) const;
    int getBadgeCountOfMyUnit() const { return haveBadgeCount; }
    int getHaveBadgeCount() const { return haveBadgeCount; }
    void clearHaveBadgeCount() { haveBadgeCount = 0; }
    // Counts the units that wear a badge.
    void setHaveBadgeCount();
    // One random badge per set from its units other than the leader, 10000
    // and the cannon.
    void selectBadge(int setCount, int leaderUnitID);
    // Up to five random badges of all units.
    void selectRandomBadgeInfo();

    // --- drawing the sets (a unit below means the deck's record of the ID)
    // Drops the candidates that would exceed the large-unit or dspType-2
    // limits (negative: no limit) counted over taken and picked.
    void screenEnumrateUnitByLimitCount(std::vector<int>& candidates, const std::vector<int>& taken,
                                        const std::vector<int>& picked, int maxLarge, int maxDsp2) const;
    void screenEnumrateUnitByStadiumLimitCount(std::vector<int>& candidates, const std::vector<int>& taken,
                                               const std::vector<int>& picked, int type, int limit) const;
    // Keeps only the candidates that `used` holds.
    static void screenEnumrateUnitByPickedUpUnit(UnitIDSetOfDeck& candidates, const UnitIDSetOfDeck& used);
    bool checkStadiumRequiredMin(const std::vector<int>& taken, const std::vector<int>& picked, int type,
                                 int min) const;
    // A random ID among the usable units of one of the non-negative types; 0 when none.
    int selectRandomDeckByType(const std::vector<int>& ids, int t1, int t2, int t3) const;
    int selectRandomDeckByType(const std::vector<int>& ids, int type) const {
        return selectRandomDeckByType(ids, type, -1, -1);
    }
    int selectRandomDeckWithIgnoreType(const std::vector<int>& ids, int type) const;
    // A uniformly chosen unit of the highest level; 0 when none.
    int selectHighLvUnitIDFromArray(const std::vector<int>& ids) const;
    // Keeps the units of the `count` highest levels (ties kept), without those on hold.
    void pickupRaisedUnit(std::vector<int>& ids, int count) const;
    int selectIkuseiUnitIDFromArray(const std::vector<int>& ids, int count) const;
    // Draws one set into `out`; `used` collects the IDs drawn into any set of
    // this selection.
    void enumerateUnitIDToSelectWithCountAndConstUnitIDArray(UnitIDSetOfDeck& out, UnitIDSetOfDeck& used,
                                                             unsigned count, const std::vector<int>& constIDs,
                                                             bool onlyTapAction1, int maxLarge, int maxDsp2,
                                                             int highLvCount, bool typeRotation, int skipType,
                                                             int raisedCount, int raisedSets);
    // The battle host's draw of all sets of a user at the start of a battle.
    void selectEightUnit(int leaderUnitID, bool conditionEffective, int maxLarge, int maxDsp2,
                         const std::vector<int>& fixedUnitIDs, int highLvCount, int setCount, bool typeRotation,
                         bool useSubLeaders, bool addUnit50030, int raisedCount, int raisedSets,
                         const MasterData* master);

    // Fields, in the record's order.
    std::vector<std::unique_ptr<UnitInfo>> units;
    std::vector<UnitIDSetOfDeck> setsOfDeck;
    int32_t selectedSetIndex = 0;
    std::vector<int32_t> extendUnitIDs;
    std::vector<int32_t> subLeaderUnitIDs;
    std::vector<int32_t> selectedSubLeaderIDs;
    std::vector<StadiumRule> stadiumRules;
    // The rules apply when above 0 and there are rules.
    int32_t stadiumRuleSwitch = -1;
    std::vector<int32_t> stadiumFirstPickIDs;
    std::vector<int32_t> badgeIDsByDeckIndex;
    std::vector<int32_t> randomBadgeIDs;
    int32_t haveBadgeCount = 0;
    // Extra raised-unit sets for the draw when above 0.
    int32_t raisedSetBonus = -1;

private:
    bool stadiumRulesApply() const { return stadiumRuleSwitch > 0 && !stadiumRules.empty(); }
    // Makes sure each extent unit of every unit (those added on the way
    // included) exists without equipment, listing it as an extend unit.
    void appendExtentUnits(const MasterData* master);
};

}  // namespace DataBase
