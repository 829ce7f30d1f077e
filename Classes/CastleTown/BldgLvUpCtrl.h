#pragma once
// The level-up controllers of the buildings: one growth controller per
// building (and one each for the walls and the cannon, which the vault
// raises) that runs the building's level-up on its record. Each needs its
// record; how a level-up starts, runs and ends comes with the controllers.

#include <string>

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/GrowCtrlBase.h"

namespace CslTown {

class BldgLvUpCtrl : public GrowCtrlBase {
public:
    using engine::Node::init;
    bool init() override { return mpRecord != nullptr && GrowCtrlBase::init(); }
    EBuildingType getBuildingType() const { return mKind; }
    BldgInfoBase* getBldgInfo() const { return mpRecord; }
    // A level-up of the building runs.
    virtual bool isBuilding() const { return mpRecord && mpRecord->mIsBuild > 0; }
    // What the menus ask of a level-up; each building's controller answers
    // for its own (the base: nothing to start, nothing to pay).
    virtual std::string getEndImmDialogMsg() const { return std::string(); }
    virtual bool tryStartLvUp(bool /*useRuby*/) { return false; }
    virtual void doEndLvUp(bool /*immediately*/) {}
    virtual int getNeedKeen() const { return 0; }
    virtual int getNeedFood() const { return 0; }
    virtual int getEndTimeMinute() const { return 0; }
    virtual bool isLevelMax() const { return false; }

protected:
    BldgLvUpCtrl(EBuildingType kind, BldgInfoBase* record, MainController& controller)
        : GrowCtrlBase(controller), mKind(kind), mpRecord(record) {}

private:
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
