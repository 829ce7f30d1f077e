#pragma once
// A training ground's controller on the town field, as far as the player
// state reaches it: the condition-change animation of its unit (recorded
// until the town field draws it).

#include <vector>

namespace CslTown {

class TrainingCtrl {
public:
    explicit TrainingCtrl(int unitID) : mUnitID(unitID) {}

    int getUnitID() const { return mUnitID; }

    struct ConditionChange {
        int oldLevel, newLevel, oldMode, newMode;
    };
    void kickCondhitionChange(int oldLevel, int newLevel, int oldMode, int newMode) {
        mConditionChanges.push_back({oldLevel, newLevel, oldMode, newMode});
    }
    const std::vector<ConditionChange>& getConditionChanges() const { return mConditionChanges; }

private:
    int mUnitID;
    std::vector<ConditionChange> mConditionChanges;
};

}  // namespace CslTown
