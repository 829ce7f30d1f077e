#pragma once
// A castle's defence placement: the defending leader, a strategy number, the
// battle field, the placed units with their cells and the positions of the
// field's bases, under a total cost limit and a range of cells. It carries
// the rules that limit a placement (cost, summon counts, kinds, large and
// intercepting units) and its JSON text, which the game server keeps. The
// battle user record embeds one; the defence editor, the castle previews and
// the battle host read it.

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/Simulation/GridVector.h"

namespace Battle {
struct FieldInfo;
}
namespace DataBase {
class MasterData;
class UnitInfo;
}  // namespace DataBase

class DefenseUnitsInfo {
public:
    // One placed unit. Each one made from a unit and a cell takes the next
    // tag of a class-wide counter (from 10000 up), which names its model on
    // the field view; copies keep the tag.
    struct LocationInfo {
        static constexpr int32_t kFirstUniqueTag = 10000;
        static int32_t msiNextUniqueTag;
        static void resetNextUniqueTag();

        LocationInfo() = default;
        LocationInfo(int id, const IXYH& cell);

        int32_t unitID = 0;
        IXYH pos;
        int32_t uniqueTag = 0;
    };

    // Results of the placement rule and of the changes.
    enum ERuleCode {
        RC_OK = 0,
        RC_NOTHING = 1,
        RC_COST = 2,
        RC_SUMMON_COUNT = 3,
        RC_KINDS = 4,
        RC_INTERCEPT = 5,
        RC_LARGE = 6,
    };

    static constexpr int32_t kDefaultLeaderUnitID = 10000;
    static constexpr int32_t kDefaultFieldIndex = 2;
    static constexpr int32_t kDefaultMaxCost = 30;
    static constexpr int kMaxKinds = 7;
    static constexpr int kLargeSize = 3;
    static constexpr int kInterceptDspType = 2;
    // A tuning value of 0 (unset) allows this many kinds.
    static constexpr int kUnsetSizeRule = 99;
    // Counts above this are unlimited.
    static constexpr int kUnlimitedSummonCount = 999;

    // Cells 2..7, maximum cost 30.
    DefenseUnitsInfo();
    DefenseUnitsInfo(int maxCost, const IRange& range);
    virtual ~DefenseUnitsInfo();

    // Leader 10000, strategy 0, field index 2, nothing placed, the tag counter
    // reset and the cached tuning values forgotten; the bases and the current
    // cost stay.
    void clear();
    // The maximum cost and cell range; the current cost back to 0.
    void setConstParameter(int maxCost, const IRange& range);
    // The maximum cost; the current cost recomputed.
    void changeMaxCost(int maxCost);
    // Read once and kept; 0 counts as 99.
    int getValueOfDefenceInterceptMax();
    int getValueOfDefenceLSizeMax();

    // --- queries
    int getLocatedCostOfAll() const;
    int getLocatedCostOfAllPlusOneUnitID(int id) const;
    int getLocatedCountOfAll() const { return static_cast<int>(mLocations.size()); }
    int getLocatedCountOfUnitID(int id) const;
    // -1 when the current user has no such unit or may summon it without limit.
    int getRemainUnitCount(int id) const;
    int getLocatedNumberOfKindPlusOneUnitID(int id) const;
    int getLocatedNumberOfKind() const { return getLocatedNumberOfKindPlusOneUnitID(0); }
    int getLocatedNumberOfKindPlusOne_LSizeUnit(int id) const;
    int getLocatedNumberOfKindPlusOne_DspTypeDefenseUnit(int id) const;
    bool isEnablePopLocation() const { return !mLocations.empty(); }
    bool isEnableEraseAllUnit() const { return !mLocations.empty(); }
    bool isEnableEraseUnit(int id) const { return getLocatedCountOfUnitID(id) > 0; }
    // The last placed unit, or a shared empty one.
    const LocationInfo& refLastLocation() const;
    static DataBase::UnitInfo* getUnitInfo(unsigned userID, int unitID);
    // Appends the ids `out` does not hold yet (10000 first when asked, then
    // the placed kinds in order); the size of `out`.
    int getLocatedUnitIDArray(std::vector<int>& out, bool withLeader) const;
    static int sGetLocatedUnitIDArray(const std::vector<LocationInfo>& units, std::vector<int>& out, bool withLeader);

    // --- changes (rule codes, 0 = done)
    int isEnableLocateUnitID_RC(int id, bool sizeRules);
    int isEnablePushLocation_RC(int id, const IXYH& cell);
    int pushLocation_RC(int id, const IXYH& cell);
    int popLocation_RC();
    int eraseAllLocation_RC();
    bool setLeaderUnitID(int id);
    // The field's index and its bases (the located objects of building type 1).
    void relocateBase(const Battle::FieldInfo& fieldInfo, const DataBase::MasterData* master);

    // --- text form
    // Reads a placement text ("ver", "unitArray", "leaderUnitID", "strategy",
    // "fieldIdx", "locArray", "baseArray"); false, and the record cleared,
    // when it does not parse or lacks "ver" or "unitArray".
    bool setWithJsonText(const std::string& text);
    std::string getJsonText() const;
    // Base heights are not written.
    static std::string sGetJsonText(const std::vector<LocationInfo>& units, const std::vector<IXYH>& bases,
                                    int leader, int strategy, int fieldIndex);

    int getLeaderUnitID() const { return mLeaderUnitID; }
    int getFieldIndex() const { return mFieldIndex; }
    int getMaxCost() const { return mMaxCost; }
    int getCurrentCost() const { return mCurrentCost; }

    int32_t mLeaderUnitID = kDefaultLeaderUnitID;
    int32_t mStrategy = 0;
    int32_t mFieldIndex = kDefaultFieldIndex;
    std::vector<LocationInfo> mLocations;
    int32_t mMaxCost = kDefaultMaxCost;
    int32_t mCurrentCost = 0;
    IRange mRange{2, 7};
    std::vector<IXYH> mBases;
    // 0 until read from the tuning values.
    int32_t mDefenceInterceptMax = 0;
    int32_t mDefenceLSizeMax = 0;
};
