#pragma once
// The level-up controllers of the buildings: one growth controller per
// building (and one each for the walls and the cannon, which the vault
// raises) that runs the building's level-up on its record. A level-up is
// paid at its start (money, or food for the vault), applied at once and
// told to the server; it ends when its time is up or at once for rubies.

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/growth/GrowCtrlBase.h"

namespace CslTown {

class PlayerInfo;

class BldgLvUpCtrl : public GrowCtrlBase {
public:
    using engine::Node::init;
    // Runs its update and takes the record's timing at once.
    bool init() override;
    // While the level-up runs: the progress, and the bar shown with the
    // building's title and the time left.
    void update(float dt) override;
    // The timing of a running level-up from the record: the cycle is the
    // level-up's length, the duration what is left of it at `now`.
    void refresh(int64_t now) override;
    std::string getRemainGaugeTitle() const override;
    // A tap on a finished level-up collects it.
    bool isTouchable() const override { return true; }
    bool touched() override;
    EBuildingType getBuildingType() const { return mKind; }
    BldgInfoBase* getBldgInfo() const { return mpRecord; }
    // A level-up of the building runs.
    virtual bool isBuilding() const;
    int getRemainSec() const override;
    std::string getEndImmDialogMsg() const override;
    // The level now (the castle record's for the walls and the cannon).
    int getLevel() const;
    // No level follows.
    virtual bool isLevelMax() const;
    // The price of the next level in money, in food, and its build minutes.
    virtual int getNeedKeen() const;
    virtual int getNeedFood() const;
    virtual int getEndTimeMinute() const;
    // Pays (the shortage in rubies with `useRuby`), starts and requests the
    // level-up; false when one runs, the level is the last or the price
    // cannot be paid.
    virtual bool tryStartLvUp(bool useRuby);
    // Ends the running level-up (`immediately`: now, for rubies paid by the
    // caller) and requests its end; nothing when none runs.
    virtual void doEndLvUp(bool immediately);

    // The actions of this kind: start, end, and the end for rubies.
    struct Actions {
        int start, end, saving;
    };
    static Actions actionsOf(EBuildingType kind);

protected:
    BldgLvUpCtrl(EBuildingType kind, BldgInfoBase* record, MainController& controller)
        : GrowCtrlBase(controller), mKind(kind), mpRecord(record) {}

private:
    // The town shows the new level at once: the building rebuilt, or the
    // cannon and the wall strips in the castle skins of their new levels,
    // each with its sparkle.
    void reformTown(const PlayerInfo& player) const;
    // The record's end time of this kind's level-up.
    const Util::DateTime& endTime() const;

    EBuildingType mKind;
    BldgInfoBase* mpRecord;  // the player state's record
};

// One level-up controller class per building kind and record type.
template <class Self, EBuildingType Kind, class Record, class Base = BldgLvUpCtrl>
class BldgLvUpCtrlOf : public Base {
public:
    static Self* create(Record* record, MainController& controller) {
        return TouchNode::make<Self>(record, controller);
    }

protected:
    BldgLvUpCtrlOf(Record* record, MainController& controller) : Base(Kind, record, controller) {}
};

class LabLvUpCtrl : public BldgLvUpCtrlOf<LabLvUpCtrl, BUILDING_TYPE_LAB, LabInfo> {
    friend class TouchNode;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
};
class TrnLvUpCtrl : public BldgLvUpCtrlOf<TrnLvUpCtrl, BUILDING_TYPE_TRAINING, TrainingInfo> {
    friend class TouchNode;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
};
class FarmLvUpCtrl : public BldgLvUpCtrlOf<FarmLvUpCtrl, BUILDING_TYPE_FARM, FarmInfo> {
    friend class TouchNode;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
};
class StorageLvUpCtrl : public BldgLvUpCtrlOf<StorageLvUpCtrl, BUILDING_TYPE_FOOD_STORAGE, FoodStorageInfo> {
    friend class TouchNode;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
};
class VaultLvUpCtrl : public BldgLvUpCtrlOf<VaultLvUpCtrl, BUILDING_TYPE_VAULT, VaultInfo> {
    friend class TouchNode;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
};

// The walls' level-ups run on the vault's record.
class WallLvUpCtrlBase : public BldgLvUpCtrl {
protected:
    WallLvUpCtrlBase(EBuildingType kind, BldgInfoBase* record, MainController& controller)
        : BldgLvUpCtrl(kind, record, controller) {}
};
class CenterWallLvUpCtrl
    : public BldgLvUpCtrlOf<CenterWallLvUpCtrl, BUILDING_TYPE_CENTER_WALL, VaultInfo, WallLvUpCtrlBase> {
    friend class TouchNode;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
};
class SideWallLvUpCtrl
    : public BldgLvUpCtrlOf<SideWallLvUpCtrl, BUILDING_TYPE_SIDE_WALL, VaultInfo, WallLvUpCtrlBase> {
    friend class TouchNode;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
};
class CannonLvUpCtrl : public BldgLvUpCtrlOf<CannonLvUpCtrl, BUILDING_TYPE_CANNON, VaultInfo> {
    friend class TouchNode;
    using BldgLvUpCtrlOf::BldgLvUpCtrlOf;
};

}  // namespace CslTown
