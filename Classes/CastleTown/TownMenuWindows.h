#pragma once
// The result codes of the laboratory's crafting and hatching controllers
// (CastleTown/lab) its touch controller acts on.

#include "CastleTown/BldgInfoBase.h"

namespace CslTown {

class MainController;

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
