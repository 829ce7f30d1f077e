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
