#pragma once
// The vault's growth controllers besides the level-ups: the keen crop, the
// treasure hunt and the making of castle skins, each on the vault's record.
// The jobs themselves come with the controllers.

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/GrowCtrlBase.h"

namespace CslTown {

class VaultCropCtrl : public RecordGrowCtrlOf<VaultCropCtrl, VaultInfo> {
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
};
class TreasureCtrl : public RecordGrowCtrlOf<TreasureCtrl, VaultInfo> {
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
};
class BuguCastleMakeCtrl : public RecordGrowCtrlOf<BuguCastleMakeCtrl, VaultInfo> {
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
};

}  // namespace CslTown
