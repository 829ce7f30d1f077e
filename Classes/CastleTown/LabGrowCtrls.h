#pragma once
// The laboratory's growth controllers besides its level-up: equipment
// making, egg hatching, skill and leader-skill levelling and the making of
// kibidango equipment, each on the laboratory's record. The jobs themselves
// come with the controllers.

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/GrowCtrlBase.h"

namespace CslTown {

class BuguMakeCtrl : public RecordGrowCtrlOf<BuguMakeCtrl, LabInfo> {
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
};
class EggHatchCtrl : public RecordGrowCtrlOf<EggHatchCtrl, LabInfo> {
public:
    // The units hatched last, newest first, as the save data keeps them
    // (record 14, a JSON array of unit kinds): entry i when the list is not
    // empty, i is a valid index and both entry 0 and entry i are integers;
    // else 0.
    static int getLastHatchUnitID(int i);
    static int getLastHatchUnitIDListCount() { return kLastHatchUnitIDListCount; }
    static constexpr int kLastHatchUnitIDListCount = 8;
    static constexpr int kLastHatchSaveRecord = 14;

private:
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
};
class SkillLvUpCtrl : public RecordGrowCtrlOf<SkillLvUpCtrl, LabInfo> {
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
};
class BuguKibiMakeCtrl : public RecordGrowCtrlOf<BuguKibiMakeCtrl, LabInfo> {
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
};
class LeaderSkillLvUpCtrl : public RecordGrowCtrlOf<LeaderSkillLvUpCtrl, LabInfo> {
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
};

}  // namespace CslTown
