#pragma once
// The level-up controllers of the buildings: one growth controller per
// building (and one each for the walls and the cannon, which the vault
// raises) that runs the building's level-up on its record. The record is the
// truth: the controller takes its timing from the record's end time, so a
// level-up survives a restart of the town. A start is checked, paid, applied
// at once and told to the server; a finished one is collected with a tap
// (or at once after a ruby payment) and its new level written locally
// before the end request leaves.

#include <json/json.h>

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/growth/GrowCtrlBase.h"

namespace CslTown {

class PlayerInfo;

class BldgLvUpCtrl : public GrowCtrlBase {
public:
    using GrowCtrlBase::init;
    // While the level-up runs: the progress, and the bar shown with the
    // building's title and the time left.
    void update(float dt) override;
    bool isTouchable() const override { return true; }
    // A tap collects a level-up only once the last update found it done.
    bool touched() override;
    // The timing of a running level-up from the record: the cycle is the
    // level-up's length, the duration what is left of it at `now`.
    void refresh(int64_t now) override;
    std::string getRemainGaugeTitle() const override { return std::string(); }
    void playGrowEndSE() override;
    int getRemainSec() const override;
    std::string getEndImmDialogMsg() const override;

    // Stores the record, runs the update and takes the record's timing.
    virtual bool init(BldgInfoBase* record);
    // The start road: 0 when the level-up started, else the refusing error
    // kind (5 while one runs, else `checkErr`'s), shown as a warning.
    virtual int tryStartLvUp(bool withRuby);
    // While another job holds the building's one work slot (`busy`): the
    // refusal's warning and NG sound, and its kind (5); else 0.
    int refuseWhileBusy(bool busy);
    // The end road: the new level applied and requested, the building rebuilt.
    virtual void doEndLvUp(bool immediately);
    // The error kind that forbids a start, 0 for none.
    virtual int checkErr(bool withRuby);
    virtual int getNeedKeen() const { return 0; }
    virtual int getNeedFood() const { return 0; }
    virtual int getEndTimeMinute() const { return 2147483647; }
    virtual bool isLevelMax() const { return false; }
    virtual bool isBuilding() const;
    // Starts without checks.
    virtual bool startLvUp(bool withRuby);
    // The state and request part of the end road.
    virtual void endLvUp(bool immediately);
    virtual void displayErr(int err);
    virtual void subtractResources(bool) {}
    virtual void addStartLvUpActCmd(bool) {}
    virtual void addEndLvUpActCmd(bool) {}
    // The player-state changes of the finished level-up, as a "playerinfo".
    virtual void setupPlayerInfoJson(Json::Value&) {}
    virtual ENotificationID getNotificationID() const { return static_cast<ENotificationID>(0); }
    virtual void runSkit(bool started);

    EBuildingType getBuildingType() const { return mKind; }
    void setBuildingType(EBuildingType kind) { mKind = kind; }
    BldgInfoBase* getBldgInfo() const { return mpRecord; }
    // The level now (the castle record's for the walls and the cannon).
    virtual int getLevel() const { return mpRecord ? mpRecord->mLv : 1; }

    void decreaseKeen(int amount, bool withRuby);
    void decreaseFood(int amount, bool withRuby);
    // A local notice when the level-up is due; none for id 0 or no minutes.
    void scheduleNotification(ENotificationID id);
    void cancelNotification(ENotificationID id);

    // `now` plus the minutes, in whole seconds as the record's text form has it.
    static Util::DateTime endTimeInWholeSeconds(const Util::DateTime& now, int minutes);

protected:
    explicit BldgLvUpCtrl(MainController& controller) : GrowCtrlBase(controller) {}
    BldgLvUpCtrl(EBuildingType kind, BldgInfoBase* record, MainController& controller)
        : GrowCtrlBase(controller), mKind(kind), mpRecord(record) {}
    // The record's end time of this level-up.
    virtual const Util::DateTime& lvUpEndTime() const { return mpRecord->mLvUpEndTime; }
    // The base start steps after the end time is known: flag, timing,
    // requests, one send; `subtractFirst` orders the subtraction before the
    // notification.
    void startWithEnd(const Util::DateTime& end, bool withRuby, bool subtractFirst);
    // The same steps for a job that has written its own end time and state.
    void startSteps(bool withRuby, bool subtractFirst);
    // The shortage of a keen (food) cost bought with rubies ahead of the start.
    void addShortageCmd(bool withRuby, bool keen, int need) const;
    // The start request of the building (after the shortage purchase).
    template <class Start>
    void queueStart(bool withRuby, bool keen, int need);
    // The end request, or the finish-now one when `immediately`.
    template <class End, class Now>
    void queueEnd(bool immediately, SEL_ActCmdCallback callback = nullptr);
    // The one-element array of a player-state list: {idKey: ID, "lv": level + 1, "isBuild": 0}.
    Json::Value& addNextLevelEntry(Json::Value& json, const char* listKey) const;

private:
    EBuildingType mKind = BUILDING_TYPE_NONE;
    BldgInfoBase* mpRecord = nullptr;  // the player state's record
};

// One level-up controller class per building kind and record type.
template <class Self, EBuildingType Kind, class Record, class Base = BldgLvUpCtrl>
class BldgLvUpCtrlOf : public Base {
public:
    static Self* create(Record* record, MainController& controller) {
        Self* ctrl = new Self(controller);
        if (!ctrl->init(record)) {
            delete ctrl;
            return nullptr;
        }
        ctrl->autorelease();
        ctrl->setBuildingType(Kind);
        return ctrl;
    }
    Record* getRecord() const { return static_cast<Record*>(this->getBldgInfo()); }

protected:
    explicit BldgLvUpCtrlOf(MainController& controller) : Base(controller) {}
};

// The buildings priced in keen ("money") of their level's record.
template <class Self, EBuildingType Kind, class Record>
class KeenLvUpCtrlOf : public BldgLvUpCtrlOf<Self, Kind, Record> {
public:
    int checkErr(bool withRuby) override;
    void subtractResources(bool withRuby) override { this->decreaseKeen(this->getNeedKeen(), withRuby); }

protected:
    using BldgLvUpCtrlOf<Self, Kind, Record>::BldgLvUpCtrlOf;
};

// The overrides every building priced in keen gives its own values.
#define CSLTOWN_KEEN_LVUP_OVERRIDES                                   \
    std::string getEndImmDialogMsg() const override;                  \
    std::string getRemainGaugeTitle() const override;                 \
    int getNeedKeen() const override;                                 \
    int getEndTimeMinute() const override;                            \
    bool isLevelMax() const override;                                 \
    void addStartLvUpActCmd(bool withRuby) override;                  \
    void addEndLvUpActCmd(bool immediately) override;                 \
    void setupPlayerInfoJson(Json::Value& json) override;

class LabLvUpCtrl : public KeenLvUpCtrlOf<LabLvUpCtrl, BUILDING_TYPE_LAB, LabInfo> {
public:
    using BldgLvUpCtrl::init;
    virtual bool init(LabInfo* lab);
    bool init(BldgInfoBase* record) override { return init(dynamic_cast<LabInfo*>(record)); }
    CSLTOWN_KEEN_LVUP_OVERRIDES
    bool isBuilding() const override;
    int tryStartLvUp(bool withRuby) override;
    bool startLvUp(bool withRuby) override;
    ENotificationID getNotificationID() const override { return NOTIFICATION_ID_LABO_LVUP; }

private:
    friend class BldgLvUpCtrlOf<LabLvUpCtrl, BUILDING_TYPE_LAB, LabInfo>;
    using KeenLvUpCtrlOf::KeenLvUpCtrlOf;
    LabInfo* mpLab = nullptr;  // the base's record, typed
};

class TrnLvUpCtrl : public KeenLvUpCtrlOf<TrnLvUpCtrl, BUILDING_TYPE_TRAINING, TrainingInfo> {
public:
    CSLTOWN_KEEN_LVUP_OVERRIDES
    ENotificationID getNotificationID() const override { return NOTIFICATION_ID_TRN_LVUP; }

private:
    friend class BldgLvUpCtrlOf<TrnLvUpCtrl, BUILDING_TYPE_TRAINING, TrainingInfo>;
    using KeenLvUpCtrlOf::KeenLvUpCtrlOf;
};

class StorageLvUpCtrl : public KeenLvUpCtrlOf<StorageLvUpCtrl, BUILDING_TYPE_FOOD_STORAGE, FoodStorageInfo> {
public:
    CSLTOWN_KEEN_LVUP_OVERRIDES
    ENotificationID getNotificationID() const override { return NOTIFICATION_ID_STORAGE_LVUP; }

private:
    friend class BldgLvUpCtrlOf<StorageLvUpCtrl, BUILDING_TYPE_FOOD_STORAGE, FoodStorageInfo>;
    using KeenLvUpCtrlOf::KeenLvUpCtrlOf;
};

class FarmLvUpCtrl : public KeenLvUpCtrlOf<FarmLvUpCtrl, BUILDING_TYPE_FARM, FarmInfo> {
public:
    CSLTOWN_KEEN_LVUP_OVERRIDES
    ENotificationID getNotificationID() const override { return NOTIFICATION_ID_FARM_LVUP; }
    // The end requests' answer: nothing is read from it.
    virtual void actCmdCallback(const Json::Value&) {}

private:
    friend class BldgLvUpCtrlOf<FarmLvUpCtrl, BUILDING_TYPE_FARM, FarmInfo>;
    using KeenLvUpCtrlOf::KeenLvUpCtrlOf;
};

class VaultLvUpCtrl : public BldgLvUpCtrlOf<VaultLvUpCtrl, BUILDING_TYPE_VAULT, VaultInfo> {
public:
    using BldgLvUpCtrl::init;
    virtual bool init(VaultInfo* vault);
    bool init(BldgInfoBase* record) override { return init(dynamic_cast<VaultInfo*>(record)); }
    std::string getEndImmDialogMsg() const override;
    std::string getRemainGaugeTitle() const override;
    int checkErr(bool withRuby) override;
    int getNeedFood() const override;
    int getEndTimeMinute() const override;
    bool isLevelMax() const override;
    bool isBuilding() const override;
    int tryStartLvUp(bool withRuby) override;
    bool startLvUp(bool withRuby) override;
    void subtractResources(bool withRuby) override { decreaseFood(getNeedFood(), withRuby); }
    void addStartLvUpActCmd(bool withRuby) override;
    void addEndLvUpActCmd(bool immediately) override;
    void setupPlayerInfoJson(Json::Value& json) override;
    ENotificationID getNotificationID() const override { return NOTIFICATION_ID_ADV_LVUP; }

private:
    friend class BldgLvUpCtrlOf<VaultLvUpCtrl, BUILDING_TYPE_VAULT, VaultInfo>;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
    VaultInfo* mpVault = nullptr;  // the base's record, typed
};

#undef CSLTOWN_KEEN_LVUP_OVERRIDES

}  // namespace CslTown

// The walls' and the cannon's level-ups, jobs of the vault.
#include "CastleTown/growth/CastlePartLvUpCtrls.h"
