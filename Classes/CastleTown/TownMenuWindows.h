#pragma once
// The castle's equipment window in its least form (TownResultWindow) until
// its screen is built, and the result codes of the laboratory's crafting
// and hatching controllers (CastleTown/lab) its touch controller acts on.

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

// The laboratory's controller results (crafting 6 to 12, hatching 4, both
// 14 and 15; 5 and 13 are kept for their owner's older callers).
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

}  // namespace CslTown
