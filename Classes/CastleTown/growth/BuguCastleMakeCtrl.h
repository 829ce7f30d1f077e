#pragma once
// The vault's crafting of castle equipment: designs for the walls (with the
// road) and the cannon. One craft at a time on the vault's one work slot
// (vault state 7 with the build flag); a start checks the castle level and
// the two costs, queues the purchases of what is missing when paying, then
// "BuguCastle/buguCastleCreate", and takes the costs at once; the vault's
// gauge counts it down; a tap on the finished vault (or a finish-now the
// vault's menu has paid for) gives the piece to the player, puts it on at
// once, redraws the town with it and opens the remodel-finish notice.
// A server error that leaves the town out of step ends in a re-entry.

#include <json/json.h>

#include <string>

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/growth/GrowCtrlBase.h"

class UIRemodelFinishDialog;

namespace CslTown {

class BuguCastleMakeCtrl : public RecordGrowCtrlOf<BuguCastleMakeCtrl, VaultInfo> {
public:
    enum ESkitType { SKIT_START = 0, SKIT_MIDDLE = 1, SKIT_END = 2 };
    static constexpr int kTuningCastleRemodel = 583;
    // The refusal of a paid craft whose rubies do not cover the shortage.
    static constexpr int kErrLessRuby = 9;

    ~BuguCastleMakeCtrl() override;
    using engine::Node::init;
    bool init() override;
    bool isTouchable() const override { return true; }
    bool touched() override;
    void refresh(int64_t now) override;
    void update(float dt) override;
    std::string getEndImmDialogMsg() const override;
    std::string getErrStr(EGrowErr err) const override;
    int getRemainSec() const override { return isMaking() ? secondsUntil(getRecord()->mBuguCastleEndTime) : 0; }

    // 0 when the craft started, else the refusal kind (shown as a warning).
    virtual int tryMakeBugu(int buguID, bool payWithRubies);
    // Completes the craft (`immediately`: finished for rubies the caller has
    // seen to; its answer goes to `callback` on `target` when given); false
    // when none runs.
    virtual bool endGrowth(bool immediately, engine::Ref* target = nullptr, SEL_ActCmdCallback callback = nullptr);
    virtual void closeCompleteDialog();

    int getInfoID() const { return getRecord()->getID(); }
    bool isMaking() const { return getRecord()->isMakeBuguCastle(); }
    // The piece's type (1 centre wall, 2 side walls, 3 cannon) while a craft runs, else 0.
    int getMakingType() const;
    int checkErr(int buguID, bool pay) const;
    bool startMake(int buguID, bool pay);
    void unlockBugu(bool immediately, engine::Ref* target = nullptr, SEL_ActCmdCallback callback = nullptr);
    void displayErr(int kind, int buguID) const;
    // The warning's text, the shortfall of the short cost filled in.
    std::string errText(int kind, int buguID) const;
    // The answer of the three requests: a code that leaves the town out of
    // step with the server opens the connection error and re-enters the town.
    void sendCallback(const Json::Value& answer);
    // The codes `sendCallback` answers with a re-entry.
    static bool isOutOfStepCode(int code);
    // The finished piece put on and the town redrawn with it.
    void reformCastleTown(const DataBase::MasterBuguCastle* record);
    static void runSkit(int type, ESkitType skitType);
    static ENotificationID notificationOf(int type);
    // The completion notice while it is still on the screen.
    UIRemodelFinishDialog* getCompleteDialog() const;

private:
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
    const DataBase::MasterBuguCastle* pieceOf(int buguID) const;

    // Retained: the notice leaves its parent on its own once closed.
    UIRemodelFinishDialog* mpCompleteDialog = nullptr;
};

}  // namespace CslTown
