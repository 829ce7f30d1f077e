#pragma once
// The level-ups of the castle's cannon and walls. Each is a job of the vault
// (its one work slot: the vault state with the build flag), its level a
// value of the castle information, its cost any two resources of its level's
// record. Reaching some levels gives a castle equipment piece for the part,
// put on at once while the castle equipment feature is open; the part on the
// field is rebuilt with the level's piece either way. The cannon keeps its
// end time in whole seconds, the two walls share one end time kept to the
// millisecond.

#include <json/json.h>

#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/ui/ResBatch.h"

namespace CslTown {

// What the cannon and the walls share of their level records.
struct CastlePartLevel {
    bool exists = false;
    int money = 0;
    int food = 0;
    int unitType = 0;
    int prime = 0;
    int unitType2 = 0;
    int prime2 = 0;
    int endTime = 0;
    int buguCastleID = 0;  // the piece the level gives the part; 0 or less: none
};

// Tuning value 584 is 1, value 585 above 0 and the castle at least at level 585.
bool canChangeCastleEquipNow();
// The level's cost batch: "unitType" × "prime", then "unitType2" × "prime2".
ResBatch castlePartCost(const CastlePartLevel& level);
// Refuses a vault job while another holds the vault's slot (their state and
// end times would overwrite each other); 0 when the slot is free.
int refuseWhileVaultBusy(BldgLvUpCtrl& job, const VaultInfo* vault);
// The error kind of a cost batch: the first record decides (with rubies the
// payable shortages 1 and 2 are passed over); 1 to 4 kept, others -1; none 0.
int castlePartCostErr(ResBatch& cost, bool withRuby);

class CannonLvUpCtrl
    : public BldgLvUpCtrlOf<CannonLvUpCtrl, BUILDING_TYPE_CANNON, VaultInfo> {
public:
    using BldgLvUpCtrl::init;
    virtual bool init(VaultInfo* vault);
    bool init(BldgInfoBase* record) override { return init(dynamic_cast<VaultInfo*>(record)); }
    virtual bool canChangeCastleEquip() const { return canChangeCastleEquipNow(); }

    std::string getEndImmDialogMsg() const override { return textOf("UI_TXT_END_IMM_CANNON"); }
    std::string getRemainGaugeTitle() const override { return textOf("UI_TM_GAUGE_CANNON"); }
    // The end sound is the chime of doEndLvUp.
    void playGrowEndSE() override {}
    void doEndLvUp(bool immediately) override;
    int checkErr(bool withRuby) override;
    int getNeedKeen() const override;
    int getNeedFood() const override;
    int getEndTimeMinute() const override;
    bool isBuilding() const override { return mpVault && mpVault->isCannonLvUp(); }
    // 5 while any job of the vault holds its one work slot.
    int tryStartLvUp(bool withRuby) override;
    bool startLvUp(bool withRuby) override;
    void subtractResources(bool withRuby) override;
    void addStartLvUpActCmd(bool withRuby) override;
    void addEndLvUpActCmd(bool immediately) override;
    void setupPlayerInfoJson(Json::Value& json) override;
    ENotificationID getNotificationID() const override { return NOTIFICATION_ID_CANNON_LVUP; }
    int getLevel() const override;

protected:
    const Util::DateTime& lvUpEndTime() const override { return mpVault->mCannonLvUpEndTime; }

private:
    friend class BldgLvUpCtrlOf<CannonLvUpCtrl, BUILDING_TYPE_CANNON, VaultInfo>;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
    VaultInfo* mpVault = nullptr;  // the base's record, typed
};

class WallLvUpCtrlBase : public BldgLvUpCtrl {
public:
    using BldgLvUpCtrl::init;
    virtual bool init(VaultInfo* vault);
    bool init(BldgInfoBase* record) override { return init(dynamic_cast<VaultInfo*>(record)); }
    virtual int getWallLevel() const = 0;
    virtual bool canChangeCastleEquip() const { return canChangeCastleEquipNow(); }

    void playGrowEndSE() override {}
    int checkErr(bool withRuby) override;
    int getNeedKeen() const override;
    int getNeedFood() const override;
    int getEndTimeMinute() const override;
    void subtractResources(bool withRuby) override;
    // 5 while any job of the vault holds its one work slot.
    int tryStartLvUp(bool withRuby) override;
    bool startLvUp(bool withRuby) override;
    void addStartLvUpActCmd(bool withRuby) override;
    void setupPlayerInfoJson(Json::Value& json) override;
    void doEndLvUp(bool immediately) override;
    int getLevel() const override { return getWallLevel(); }

    VaultInfo* getVault() const { return mpVault; }

protected:
    explicit WallLvUpCtrlBase(MainController& controller) : BldgLvUpCtrl(controller) {}
    const Util::DateTime& lvUpEndTime() const override { return mpVault->mWallLvUpEndTime; }
    // What differs between the centre wall and the side walls.
    struct Traits {
        int vaultState;
        const char* castleInfoKey;
        int itemType;  // the castle equipment type of the wall
        int finishKind;  // the rampart finish dialog's part
    };
    virtual const Traits& traits() const = 0;
    virtual void queueStartCmd() = 0;
    // The wall nodes rebuilt with the level's piece.
    virtual void reformWalls(int buguCastleID) = 0;

private:
    VaultInfo* mpVault = nullptr;  // the base's record, typed
};

class CenterWallLvUpCtrl
    : public BldgLvUpCtrlOf<CenterWallLvUpCtrl, BUILDING_TYPE_CENTER_WALL, VaultInfo, WallLvUpCtrlBase> {
public:
    int getWallLevel() const override;
    std::string getEndImmDialogMsg() const override { return textOf("UI_TXT_END_IMM_CENTER_WALL"); }
    std::string getRemainGaugeTitle() const override { return textOf("UI_TM_GAUGE_WALL_C"); }
    bool isBuilding() const override { return getVault() && getVault()->isCenterWallLvUp(); }
    void addEndLvUpActCmd(bool immediately) override;
    ENotificationID getNotificationID() const override { return NOTIFICATION_ID_WALL1_LVUP; }

protected:
    const Traits& traits() const override;
    void queueStartCmd() override;
    void reformWalls(int buguCastleID) override;

private:
    friend class BldgLvUpCtrlOf<CenterWallLvUpCtrl, BUILDING_TYPE_CENTER_WALL, VaultInfo, WallLvUpCtrlBase>;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
};

class SideWallLvUpCtrl
    : public BldgLvUpCtrlOf<SideWallLvUpCtrl, BUILDING_TYPE_SIDE_WALL, VaultInfo, WallLvUpCtrlBase> {
public:
    int getWallLevel() const override;
    std::string getEndImmDialogMsg() const override { return textOf("UI_TXT_END_IMM_SIDE_WALL"); }
    std::string getRemainGaugeTitle() const override { return textOf("UI_TM_GAUGE_WALL_S"); }
    bool isBuilding() const override { return getVault() && getVault()->isSideWallLvUp(); }
    void addEndLvUpActCmd(bool immediately) override;
    ENotificationID getNotificationID() const override { return NOTIFICATION_ID_WALL2_LVUP; }

protected:
    const Traits& traits() const override;
    void queueStartCmd() override;
    void reformWalls(int buguCastleID) override;

private:
    friend class BldgLvUpCtrlOf<SideWallLvUpCtrl, BUILDING_TYPE_SIDE_WALL, VaultInfo, WallLvUpCtrlBase>;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
};

}  // namespace CslTown
