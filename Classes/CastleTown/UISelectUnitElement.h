#pragma once
// The unit lists' element. So far the order the player last chose for unit
// lists, kept in save record 4.

namespace CslTown {

class UISelectUnitElement {
public:
    static constexpr int kSortRecord = 4;
    // 0 by cost, 1 by level; 0 when none was chosen.
    static int getDefaultSortType();
    static void saveDefaultSortType(int type);
};

}  // namespace CslTown
