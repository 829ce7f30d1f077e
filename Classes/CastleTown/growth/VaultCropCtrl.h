#pragma once
// The vault's keen production on the town field. Keen piles up from the
// vault's production start at its level's rate up to its capacity; a
// treasure box in front of the vault grows in three steps ("std01" to
// "std03") as it does, and the vault's adventurers carry it there (the keen
// skits). A tap takes the keen at once (held to the player's cap), pays a
// vault bonus period the first time a crop falls in it, restarts the
// production at the tap and queues "vault/crop". The box, the coin bubble
// and the periodic skit are field-layer nodes known by tag.

#include <string>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/growth/GrowCtrlBase.h"

namespace DataBase {
class MasterVault;
}

namespace CslTown {

class VaultGetRubyInfo;

// "vault/crop": the keen of the vault taken at the tap; no answer is read.
class ActCmdCropKeen : public ActCmdBase {
public:
    static constexpr int kCmdID = 28;
    ActCmdCropKeen(int vaultID, int festival, bool rubyFlg)
        : mVaultID(vaultID), mFestival(festival), mRubyFlg(rubyFlg) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

protected:
    bool writeMembers(ActCmdText& out) const override;

private:
    int mVaultID;
    int mFestival;
    bool mRubyFlg;
};

class VaultCropCtrl : public RecordGrowCtrlOf<VaultCropCtrl, VaultInfo> {
public:
    static constexpr const char* kNodeName = "VAULTCROP";
    static constexpr int kPeriodicActorSlot = 11;
    // The harvest event type of keen.
    static constexpr int kHarvestKeen = 100;

    // The vault has no boost: its boosted seconds stay 0.
    using IntermediateParam = CropParam;

    using engine::Node::init;
    bool init() override;
    ~VaultCropCtrl() override;
    void update(float dt) override;
    // The level's production taken anew at `now` (ms of virtual server time);
    // the previous timing stays without a level record.
    void refresh(int64_t now) override;
    // From the share of the capacity one minute makes on.
    bool isTouchable() const override;
    bool touched() override;

    // Keen produced between the times, after the capacity and the player's
    // cap; 0 without a level record.
    int calcCroppableKeen(const Util::DateTime& from, const Util::DateTime& to, IntermediateParam* out) const;
    int calcCroppableKeen(const Util::DateTime& from, const Util::DateTime& to) const {
        return calcCroppableKeen(from, to, nullptr);
    }
    // Takes the keen produced up to `time`; true when at least 1 was taken.
    bool cropKeen(const Util::DateTime& time);
    bool getIsCropKeen() const;
    // The box node's tag, or -1 without a box.
    int getTboxAnimTag() const;
    // "std01", "std02", "std03", or empty without a box.
    const std::string& getTboxAnimName() const { return mTboxAnm; }
    // The box's step for a progress: null below the minimum share.
    const char* getNowTboxAnim(float progress) const;
    // Follows the box's step: makes the box, grows it or takes it away.
    void updateTboxAnim();
    // A delivery starts (growing: mode 1) or ends.
    void runCarryKeenSkit(bool growing);
    void endCarryKeenSkit();
    bool isCarrying() const { return mbCarrying; }
    int getPeriodicSkitTag() const { return mPeriodicTag; }
    int getCoinBubbleTag() const { return mBubbleTag; }
    float getMinRate() const { return mMinRate; }
    // The first bonus period of the player that holds the time, or null.
    static VaultGetRubyInfo* getVaultGetRubyInfo(const Util::DateTime& time);
    // The crop is queued without an answer to read.
    void actCmdCallback(const Json::Value&) {}

private:
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
    void makeTbox(const char* stage);
    void pausePeriodic(bool pause);
    void showBubble(bool shown);
    void getSometimesItem(int kind, int count);
    void setLazyRubyGetEff(float);
    void setLazyItemGetEff(float);
    void playBonusEff(const char* anm, int count, const engine::Color3B& colour);

    const DataBase::MasterVault* mpLevel = nullptr;  // the master table's
    int mAddMoney = 0;
    int mMaxMoney = 0;
    float mMinRate = 1.f;
    bool mbCarrying = false;
    int mPeriodicTag = -1;
    int mPendingRuby = 0;
    int mPendingItemKind = 0;
    int mPendingItemCount = 0;
    int mTboxTag = -1;
    int mBubbleTag = -1;
    std::string mTboxAnm;
};

}  // namespace CslTown
