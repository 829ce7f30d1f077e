#pragma once
// Egg hatching at the laboratory (lab state 2 of its single work slot): a
// start checks the egg against the keen the player holds and can hold and
// tells the server ("lab/unitHatchStart"; the server takes the keen and
// the answer brings it, so nothing is subtracted here, except that a
// shortage paid with rubies is bought first); the laboratory's gauge counts
// down; a tap on the finished laboratory (or a finish-now) turns the egg
// into the unit, announces it and sends the end ("lab/unitHatchEnd", or the
// laboratory's finish-now request). The device keeps the units hatched
// last (save record 14, newest first, at most 8), which the town's walking
// tips character draws from. Its warnings are fixed texts of its own.

#include <string>
#include <vector>

#include "CastleTown/LabGrowCtrls.h"

namespace CslTown {

class EggHatchCtrl : public LabJobCtrl {
public:
    static constexpr int kLastHatchUnitIDListCount = 8;
    static constexpr int kLastHatchSaveRecord = 14;
    // Refusals: keen short, keen maximum below the cost, a hatch runs, no egg, no unit record.
    enum EHatchErr : int {
        HATCH_ERR_NONE = 0,
        HATCH_ERR_LESS_KEEN = 1,
        HATCH_ERR_LESS_KEEN_MAX = 2,
        HATCH_ERR_NOT_END = 3,
        HATCH_ERR_NO_EGG = 4,
        HATCH_ERR_UNKNOWN = 5,
    };

    static EggHatchCtrl* create(LabInfo* lab, MainController& controller) {
        return make<EggHatchCtrl>(lab, controller);
    }
    using engine::Node::init;
    bool init() override;
    bool isMaking() const override { return getRecord()->isUnitHatch(); }
    bool isTouchable() const override { return true; }
    bool touched() override;
    void refresh(int64_t now) override;
    void update(float dt) override;
    std::string getEndImmDialogMsg() const override { return GrowCtrlBase::getEndImmDialogMsg(); }
    // 0 when the hatch started, else the refusal kind.
    int tryHatch(int unitID, bool payWithRubies);
    // The egg becomes its unit (`immediately`: finished for rubies, the end
    // request being the laboratory's finish-now request, whose answer goes
    // to `callback`); false when no hatch runs.
    bool endGrowth(bool immediately, engine::Ref* target = nullptr, SEL_ActCmdCallback callback = nullptr) override;

    int checkErr(int unitID, bool pay) const;
    void displayErr(int kind, int unitID) const override;
    // The warning's text, the shortfall filled in.
    std::string errText(int kind, int unitID) const;
    static std::string getErrStr(int kind);
    using GrowCtrlBase::getErrStr;
    bool startHatch(int unitID, bool pay);
    static std::string getUnitNameText(int unitID);
    static void getEggList(std::vector<int>& out);
    void setAnmNodeAnm(const char*) {}

    // The units hatched last: entry `index` when the record is a non-empty
    // array, the index valid and both entry 0 and entry `index` integers; else 0.
    static int getLastHatchUnitID(int index);
    static int getLastHatchUnitIDListCount() { return kLastHatchUnitIDListCount; }
    static void clearLastHatchUnitIDList();
    // The unit goes in front (an equal ID already there stays); the list
    // keeps its integer entries and at most 8 of them.
    static void setLastHatchUnitID(int unitID);

private:
    friend class TouchNode;
    EggHatchCtrl(LabInfo* lab, MainController& controller);
    void hatchEgg(int unitID, bool immediately, engine::Ref* target, SEL_ActCmdCallback callback);
    Util::DateTime& endTime() const override { return getRecord()->mHatchUnitTime; }
    const char* endImmTextID() const override { return "UI_TXT_END_IMM_EGG_HATCH"; }
    void markStarted(int id) const override;
};

}  // namespace CslTown
