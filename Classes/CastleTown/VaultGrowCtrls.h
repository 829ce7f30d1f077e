#pragma once
// The vault's growth controllers besides the level-ups: the keen crop, the
// treasure hunt and the making of castle skins, each on the vault's record.

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/growth/GrowCtrlBase.h"
#include "CastleTown/growth/TreasureCtrl.h"
#include "CastleTown/growth/VaultCropCtrl.h"

#include <string>

namespace CslTown {

// The making of a castle skin; its making type is the skin's kind (1 and 2
// the walls and road, 3 the cannon).
class BuguCastleMakeCtrl : public RecordGrowCtrlOf<BuguCastleMakeCtrl, VaultInfo> {
public:
    bool isMaking() const { return getRecord()->isMakeBuguCastle(); }
    // 1 to 3 while making; 0 otherwise or for an unknown skin.
    int getMakingType() const;
    int getRemainSec() const override { return isMaking() ? secondsUntil(getRecord()->mBuguCastleEndTime) : 0; }
    std::string getEndImmDialogMsg() const override { return textOf("MSG_END_IMM_BUGU_CASTLE"); }
    // Starts making the skin and requests it; false while the vault is busy
    // or for an unknown skin.
    bool tryMakeBugu(int itemID, bool useRuby);
    // Ends the making (`immediately`: now, for rubies paid by the caller).
    bool endGrowth(bool immediately, engine::Ref* target = nullptr, SEL_ActCmdCallback callback = nullptr);

private:
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
};

}  // namespace CslTown
