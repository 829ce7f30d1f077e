#pragma once
// Kind 62: in place of an attack the unit leaps and bounds forward in a
// rhythm that is slow at the start and at the end, while a ring of smoke
// widens at its starting point, hurting and weakening the enemies it reaches.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BattleChr {
constexpr int TROLL_SMOKE_WAIT_FRAME = 10;
constexpr int TROLL_SMOKE_FRAME_OF_MOVE_PER_ONE_CELL = 4;
}  // namespace BattleChr

namespace BtlServer {

class ChrParamTroll : public ChrParam {
public:
    static constexpr int kKind = 62;
    // Leap steps.
    static constexpr int kStepStart = 0;
    static constexpr int kStepAir = 1;
    static constexpr int kStepRise = 2;
    static constexpr int kStepFall = 3;
    static constexpr int kStepLanded = 4;
    static constexpr int kStepCancelled = 5;
    static constexpr int kSmokeWaitFrame = BattleChr::TROLL_SMOKE_WAIT_FRAME;
    static constexpr int kSmokeFrameOfMovePerOneCell = BattleChr::TROLL_SMOKE_FRAME_OF_MOVE_PER_ONE_CELL;
    static constexpr int kFirstMoveFrame = 18;
    // The leap bounds at most once a frame over its 48 frames of bounding;
    // a record asking for more bounds than this is held to it.
    static constexpr int kMaxMoves = 1000;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool think_First(const DataBase::UnitInfo* info) override;
    void cancelAllAction(CancelType type) override;
    bool updateSwitchSide(bool flag) override;

    // The rhythm: the whole frames of the first n bounds, and the frame of bound i.
    static int getMoveFrameVal(int n);
    int getMoveFrame(int i) const;
    void getMoveTargetPos(IXYH& out, int h) const;
    void damageOfCircle(const DataBase::UnitInfo* info, const IXYH& centre, float radiusA, float radiusB);

    int32_t leapStep = 0;
    int32_t smokeRadius1 = 0;
    int32_t smokeRadius2 = 0;
    int32_t smokeRings = 0;
    int32_t ringsDone = 0;
    int32_t moves = 0;
    int32_t movesDone = 0;
    int32_t nextMoveFrame = kFirstMoveFrame;
    int32_t frameCounter = 0;
    bool hitFlying = false;
    int32_t switchWaitFrame = 0;
    int32_t clientParam = 0;
    IXYH startPos;
    std::vector<unsigned> hitChrIDs;
};

}  // namespace BtlServer
