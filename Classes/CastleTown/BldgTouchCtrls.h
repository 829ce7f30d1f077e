#pragma once
// The touch controllers of the town's buildings, as far as the town's
// population meets them: each a building touch node made with the town
// controller (and the building's record where it has one), tappable, and
// linked to the building's growth controllers. A tap asks for the
// building's menu, which comes with each building's controller.

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/BuildingType.h"

namespace CslTown {

class GrowCtrlBase;

// The common part of the buildings' controllers: kind, tap and factory.
class BldgTouchCtrl : public BldgTouchBase {
public:
    using engine::Node::init;
    bool init() override;
    bool isTouchable() const override { return true; }
    bool touched() override;
    EBuildingType getBuildingType() const { return mKind; }

protected:
    BldgTouchCtrl(MainController& controller, EBuildingType kind) : BldgTouchBase(controller), mKind(kind) {
        setBuildingType(kind);
    }

private:
    EBuildingType mKind;
};

// A building's controller on the building's record (none: no controller).
template <class Record>
class RecordBldgTouchCtrl : public BldgTouchCtrl {
public:
    bool init() override { return mpRecord != nullptr && BldgTouchCtrl::init(); }
    Record* getRecord() const { return mpRecord; }

protected:
    RecordBldgTouchCtrl(MainController& controller, EBuildingType kind, Record* record)
        : BldgTouchCtrl(controller, kind), mpRecord(record) {}

private:
    Record* mpRecord;  // the player state's record
};

class HQTouchCtrl : public BldgTouchCtrl {
public:
    static HQTouchCtrl* create(MainController& controller) { return make<HQTouchCtrl>(controller); }

private:
    friend class TouchNode;
    explicit HQTouchCtrl(MainController& controller) : BldgTouchCtrl(controller, BUILDING_TYPE_CASTLE) {}
};

class LabTouchCtrl : public RecordBldgTouchCtrl<LabInfo> {
public:
    static LabTouchCtrl* create(MainController& controller, LabInfo* lab) { return make<LabTouchCtrl>(controller, lab); }

private:
    friend class TouchNode;
    LabTouchCtrl(MainController& controller, LabInfo* lab) : RecordBldgTouchCtrl(controller, BUILDING_TYPE_LAB, lab) {}
};

class TrnTouchCtrl : public RecordBldgTouchCtrl<TrainingInfo> {
public:
    static TrnTouchCtrl* create(MainController& controller, TrainingInfo* training) {
        return make<TrnTouchCtrl>(controller, training);
    }

private:
    friend class TouchNode;
    TrnTouchCtrl(MainController& controller, TrainingInfo* training)
        : RecordBldgTouchCtrl(controller, BUILDING_TYPE_TRAINING, training) {}
};

class FarmTouchCtrl : public BldgTouchCtrl {
public:
    static FarmTouchCtrl* create(MainController& controller) { return make<FarmTouchCtrl>(controller); }

private:
    friend class TouchNode;
    explicit FarmTouchCtrl(MainController& controller) : BldgTouchCtrl(controller, BUILDING_TYPE_FARM) {}
};

class StrgTouchCtrl : public BldgTouchCtrl {
public:
    static StrgTouchCtrl* create(MainController& controller) { return make<StrgTouchCtrl>(controller); }

private:
    friend class TouchNode;
    explicit StrgTouchCtrl(MainController& controller) : BldgTouchCtrl(controller, BUILDING_TYPE_FOOD_STORAGE) {}
};

// The vault raises the walls and the cannon, hunts treasure and makes the
// castle's skins: it knows each of those controllers too.
class VaultTouchCtrl : public BldgTouchCtrl {
public:
    enum ELink { LINK_VAULT_LV_UP, LINK_CENTER_WALL, LINK_SIDE_WALL, LINK_CANNON, LINK_TREASURE, LINK_BUGU_CASTLE,
                 LINK_COUNT };

    static VaultTouchCtrl* create(MainController& controller) { return make<VaultTouchCtrl>(controller); }
    void setVaultLvUpCtrl(GrowCtrlBase* ctrl) { link(LINK_VAULT_LV_UP, ctrl); }
    void setCenterWallLvUpCtrl(GrowCtrlBase* ctrl) { link(LINK_CENTER_WALL, ctrl); }
    void setSideWallLvUpCtrl(GrowCtrlBase* ctrl) { link(LINK_SIDE_WALL, ctrl); }
    void setCannonLvUpCtrl(GrowCtrlBase* ctrl) { link(LINK_CANNON, ctrl); }
    void setTreasureCtrl(GrowCtrlBase* ctrl) { link(LINK_TREASURE, ctrl); }
    void setBuguCastleMakeCtrl(GrowCtrlBase* ctrl) { link(LINK_BUGU_CASTLE, ctrl); }
    // The linked controller, or null when none is linked or it has gone.
    GrowCtrlBase* getLinkedCtrl(ELink which) const;
    // After the links: the menu's rows are made from them.
    virtual void setup() {}

private:
    friend class TouchNode;
    explicit VaultTouchCtrl(MainController& controller) : BldgTouchCtrl(controller, BUILDING_TYPE_VAULT) {}
    void link(ELink which, GrowCtrlBase* ctrl);

    int mLinkTags[LINK_COUNT] = {};
};

}  // namespace CslTown
