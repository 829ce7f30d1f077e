#pragma once
// The unit lists' element: what a list shows of one unit, and the order the
// player last chose for unit lists, kept in save record 4.

#include <vector>

namespace CslTown {

class UISelectUnitElement {
public:
    // One unit of a list; callers fill what their list needs, the rest 0.
    struct UnitParam {
        int mUnitID = 0;
        bool mbCurrent = false;     // the unit now in the place being chosen for
        bool mbNew = false;         // newly got
        int mOnHoldIndex = 0;       // above 0: the unit is on hold and cannot be chosen
        int mSubLeaderIndex = 0;
        int mLeaderSkillLevel = 0;
    };
    using UnitParamList = std::vector<UnitParam>;

    static constexpr int kSortRecord = 4;
    // 0 by cost, 1 by level; 0 when none was chosen.
    static int getDefaultSortType();
    static void saveDefaultSortType(int type);
};

}  // namespace CslTown
