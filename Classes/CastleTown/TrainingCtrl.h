#pragma once
// A training ground's growth controller on the town field: the training of
// the ground's unit on the training record. It knows its trainee's
// character by tag and holds the ground's unit bar, boost timer and
// condition widget; it records the condition changes of its unit until the
// field draws them. The training itself comes with the controllers.

#include <vector>

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/growth/GrowCtrlBase.h"

class GUIAEAnm;

namespace CslTown {

class BoostCtrl;
class TrnUnitGauge;

class TrainingCtrl : public RecordGrowCtrlOf<TrainingCtrl, TrainingInfo> {
public:
    ~TrainingCtrl() override;

    // The unit in training; 0 for none.
    int getUnitID() const { return getRecord()->mUnitID; }
    // The trainee's walking character is the node of the animation node tag.
    // Where the boost mark stands: over the ground's centre.
    engine::Point getBoostMarkPosition() const { return getPosition() + engine::Point(0.f, 120.f); }
    // The unit bar shows the trainee's level and experience again.
    void updateChrInfoText();

    // Field-layer nodes, held while set.
    void setTrnUnitGauge(TrnUnitGauge* gauge);
    TrnUnitGauge* getTrnUnitGauge() const { return mpTrnUnitGauge; }
    void setBoostCtrl(BoostCtrl* boost);
    BoostCtrl* getBoostCtrl() const { return mpBoostCtrl; }
    void setCondWidget(GUIAEAnm* widget);
    GUIAEAnm* getCondWidget() const { return mpCondWidget; }

    struct ConditionChange {
        int oldLevel, newLevel, oldMode, newMode;
    };
    // Only the latest change is kept until the field draws it: the ground
    // lives as long as the town, and every item use would add one.
    void kickCondhitionChange(int oldLevel, int newLevel, int oldMode, int newMode) {
        mConditionChanges.assign(1, {oldLevel, newLevel, oldMode, newMode});
    }
    const std::vector<ConditionChange>& getConditionChanges() const { return mConditionChanges; }

private:
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;

    TrnUnitGauge* mpTrnUnitGauge = nullptr;  // retained
    BoostCtrl* mpBoostCtrl = nullptr;        // retained
    GUIAEAnm* mpCondWidget = nullptr;        // retained
    std::vector<ConditionChange> mConditionChanges;
};

}  // namespace CslTown
