#pragma once
// A castle's defence placement: the defending leader, a strategy number, the
// battle field, the placed units with their cells and the positions of the
// field's bases, under a total cost limit and a range of cells. The battle
// user record embeds one; the defence editor and the battle host fill it.
// (Only construction and clearing live here so far; the placement rules and
// the JSON text form come with the defence editor.)

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/Simulation/GridVector.h"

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

    static constexpr int32_t kDefaultLeaderUnitID = 10000;
    static constexpr int32_t kDefaultFieldIndex = 2;
    static constexpr int32_t kDefaultMaxCost = 30;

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
    // Reads a placement text ("ver", "unitArray", "leaderUnitID", "strategy",
    // "fieldIdx", "locArray", "baseArray"); false, and the record cleared,
    // when it does not parse or lacks "ver" or "unitArray".
    bool setWithJsonText(const std::string& text);

    int getLeaderUnitID() const { return mLeaderUnitID; }
    int getLocatedCountOfAll() const { return static_cast<int>(mLocations.size()); }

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
