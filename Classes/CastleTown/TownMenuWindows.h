#pragma once
// The windows the castle's and the laboratory's menus open, in their least
// form (TownResultWindow) until their screens are built: the equipment
// window, the crafting window (equipment, skills, kibidango and leader
// skills) and the hatching window. Each offers the results its opener
// reads, and names what it would start: the first candidate of the
// player's state, 0 when there is none.

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/TownResultWindow.h"

namespace CslTown {

class MainController;

// 2 and 4 close it with the menu, 3 returns to the menu.
class ChgEquipCtrl : public TownResultWindow, public Singleton<ChgEquipCtrl> {
public:
    static constexpr const char* kScreenName = "ChgEquipCtrl";
    enum EResult { RESULT_CLOSE = 2, RESULT_BACK = 3, RESULT_CLOSE_ALL = 4 };
    static ChgEquipCtrl* create(MainController*) { return make<ChgEquipCtrl>([] { return new ChgEquipCtrl(); }); }

private:
    ChgEquipCtrl()
        : TownResultWindow(kScreenName, {RESULT_CLOSE, RESULT_BACK, RESULT_CLOSE_ALL}, RESULT_BACK),
          Singleton<ChgEquipCtrl>(this) {}
};

// The laboratory's window results (the crafting window gives 6 to 15, the
// hatching window 4, 5 and 13 to 15).
enum ELabWindowResult {
    LAB_RESULT_HATCH = 4,
    LAB_RESULT_HATCH_RUBY = 5,
    LAB_RESULT_BUGU = 6,
    LAB_RESULT_BUGU_RUBY = 7,
    LAB_RESULT_SKILL = 8,
    LAB_RESULT_SKILL_RUBY = 9,
    LAB_RESULT_KIBIDANGO = 10,
    LAB_RESULT_LEADER_SKILL = 11,
    LAB_RESULT_LEADER_SKILL_RUBY = 12,
    LAB_RESULT_RUBY_SHOP = 13,
    LAB_RESULT_BACK = 14,
    LAB_RESULT_CLOSE = 15,
};

class MakeBuguSkill : public TownResultWindow, public Singleton<MakeBuguSkill> {
public:
    static constexpr const char* kScreenName = "MakeBuguSkill";
    static MakeBuguSkill* create(MainController*, LabInfo* lab) {
        return make<MakeBuguSkill>([lab] { return new MakeBuguSkill(lab); });
    }
    bool init() override;
    // Equipment not yet owned for an owned unit, the first owned unit, and
    // a kibidango not yet owned for an owned unit.
    int getSelectBuguID() const { return mBuguID; }
    int getSelectUnitID() const { return mUnitID; }
    int getSelectBuguKibidangoID() const { return mKibidangoID; }

protected:
    std::string caption() const override;

private:
    explicit MakeBuguSkill(LabInfo* lab);

    LabInfo* mpLab;
    int mBuguID = 0;
    int mUnitID = 0;
    int mKibidangoID = 0;
};

class UIHatchCtrl : public TownResultWindow, public Singleton<UIHatchCtrl> {
public:
    static constexpr const char* kScreenName = "UIHatchCtrl";
    static UIHatchCtrl* create(MainController*, LabInfo* lab) {
        return make<UIHatchCtrl>([lab] { return new UIHatchCtrl(lab); });
    }
    bool init() override;
    // The first egg the player holds.
    int getSelectItemID() const { return mEggID; }

protected:
    std::string caption() const override;

private:
    explicit UIHatchCtrl(LabInfo* lab);

    LabInfo* mpLab;
    int mEggID = 0;
};

}  // namespace CslTown
