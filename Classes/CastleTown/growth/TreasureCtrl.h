#pragma once
// The vault's treasure hunt timer: while a hunt is out it shows the time
// left on its own bar over the vault, and once the hunt is over a tap on the
// vault opens the hunt's result.

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/growth/GrowCtrlBase.h"

namespace CslTown {

class TreasureCtrl : public RecordGrowCtrlOf<TreasureCtrl, VaultInfo> {
public:
    using engine::Node::init;
    bool init() override;
    void update(float dt) override;
    // Over a finished hunt: opens the result.
    bool touched() override;
    // The hunt's end taken anew at `now` (ms of virtual server time).
    void refresh(int64_t now) override;
    std::string getRemainGaugeTitle() const override { return textOf("TREASURE_UNTIL_END"); }
    // The bar stays where the layout put it.
    virtual void setGaugePos(const engine::Point&) {}

    bool isMaking() const { return getRecord()->isTreasure(); }
    // The hunt's end has not come (seconds of the virtual server time).
    bool isActive() const { return now().mPassedSec < getRecord()->mTreasureHuntEndTime.mPassedSec; }
    int getRemainSec() const override { return isMaking() ? secondsUntil(getRecord()->mTreasureHuntEndTime) : 0; }
    std::string getEndImmDialogMsg() const override { return textOf("MSG_END_IMM_TREASURE"); }

private:
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
    float huntProgress() const;
};

}  // namespace CslTown
