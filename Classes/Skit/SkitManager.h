#pragma once
// Scripted town scenes. The player state starts kind 19 when a unit levels
// up; until skit files are read, a start is only remembered.

#include <vector>

namespace CslTown {

enum CharaDirectionType : int {
    CHARA_DIRECTION_UNIT_LEVEL_UP = 19,
};

class SkitManager {
public:
    static void runSkit(CharaDirectionType kind);
    // The kinds started since the last state reset, in order.
    static const std::vector<int>& getStartedSkits();
};

}  // namespace CslTown
