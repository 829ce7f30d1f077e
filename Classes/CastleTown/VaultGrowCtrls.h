#pragma once
// The vault's growth controllers besides the level-ups: the keen crop, the
// treasure hunt and the making of castle skins, each on the vault's record.

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/growth/GrowCtrlBase.h"

#include <string>

namespace CslTown {

// The vault's keen production: a treasure box in front of the vault grows
// in three steps ("std01" to "std03") as keen piles up, and the vault's
// adventurers carry it there (the keen skits). The box and the periodic
// skit are field-layer nodes known by tag. The crop on tap comes with the
// growth controllers.
class VaultCropCtrl : public RecordGrowCtrlOf<VaultCropCtrl, VaultInfo> {
public:
    static constexpr const char* kNodeName = "VAULTCROP";
    static constexpr int kPeriodicActorSlot = 11;

    using engine::Node::init;
    bool init() override;
    void update(float dt) override;
    // The level's production taken anew at `now` (ms of virtual server time).
    void refresh(int64_t now) override;

    // Keen produced between the times, held to the level's capacity; 0
    // without a level record.
    int calcCroppableKeen(const Util::DateTime& from, const Util::DateTime& to) const;
    bool getIsCropKeen() const;
    // The box node's tag, or -1 without a box.
    int getTboxAnimTag() const;
    // "std01", "std02", "std03", or empty without a box.
    const std::string& getTboxAnimName() const { return mTboxAnm; }
    // The box's step for a progress: none below the minimum share.
    const char* getNowTboxAnim(float progress) const;
    // Follows the box's step: makes the box, grows it or takes it away.
    void updateTboxAnim();
    // A delivery starts (growing: mode 1) or ends.
    void runCarryKeenSkit(bool growing);
    void endCarryKeenSkit();
    bool isCarrying() const { return mbCarrying; }
    int getPeriodicSkitTag() const { return mPeriodicTag; }

private:
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
    void makeTbox(const char* stage);
    void pausePeriodic(bool pause);

    int mAddMoney = 0;
    int mMaxMoney = 0;
    float mMinRate = 1.f;
    bool mbHasLevel = false;
    bool mbCarrying = false;
    int mPeriodicTag = -1;
    int mTboxTag = -1;
    std::string mTboxAnm;
};

// The hunt's timer: the vault is out while its record says so.
class TreasureCtrl : public RecordGrowCtrlOf<TreasureCtrl, VaultInfo> {
public:
    bool isMaking() const { return getRecord()->isTreasure(); }
    int getRemainSec() const override { return isMaking() ? secondsUntil(getRecord()->mTreasureHuntEndTime) : 0; }
    std::string getEndImmDialogMsg() const override { return textOf("MSG_END_IMM_TREASURE"); }
    // The hunt the server accepted starts at `msec` (virtual server time).
    void refresh(int64_t msec) override;

private:
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
};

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
