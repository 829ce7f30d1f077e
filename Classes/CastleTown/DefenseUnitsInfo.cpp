#include "CastleTown/DefenseUnitsInfo.h"

#include <climits>

#include "engine/base/ResetRegistry.h"

namespace {

void registerTagReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::registerStateReset("DefenseUnitsInfo::LocationInfo",
                               [] { DefenseUnitsInfo::LocationInfo::resetNextUniqueTag(); });
}

}  // namespace

int32_t DefenseUnitsInfo::LocationInfo::msiNextUniqueTag = DefenseUnitsInfo::LocationInfo::kFirstUniqueTag;

void DefenseUnitsInfo::LocationInfo::resetNextUniqueTag() { msiNextUniqueTag = kFirstUniqueTag; }

DefenseUnitsInfo::LocationInfo::LocationInfo(int id, const IXYH& cell) : unitID(id), pos(cell) {
    registerTagReset();
    if (msiNextUniqueTag == 0) resetNextUniqueTag();
    uniqueTag = msiNextUniqueTag;
    // After the largest tag (or a negative one) the counter starts again.
    if (msiNextUniqueTag == INT32_MAX || msiNextUniqueTag < 0) {
        resetNextUniqueTag();
    } else {
        ++msiNextUniqueTag;
    }
}

DefenseUnitsInfo::DefenseUnitsInfo() : DefenseUnitsInfo(kDefaultMaxCost, IRange(2, 7)) {}

DefenseUnitsInfo::DefenseUnitsInfo(int maxCost, const IRange& range) {
    setConstParameter(maxCost, range);
    clear();
}

DefenseUnitsInfo::~DefenseUnitsInfo() = default;

void DefenseUnitsInfo::clear() {
    mLeaderUnitID = kDefaultLeaderUnitID;
    mStrategy = 0;
    mFieldIndex = kDefaultFieldIndex;
    mLocations.clear();
    LocationInfo::resetNextUniqueTag();
    mDefenceInterceptMax = 0;
    mDefenceLSizeMax = 0;
}

void DefenseUnitsInfo::setConstParameter(int maxCost, const IRange& range) {
    mMaxCost = maxCost;
    mCurrentCost = 0;
    mRange = range;
}
