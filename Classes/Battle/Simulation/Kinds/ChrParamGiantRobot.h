#pragma once
// Kind 65: after its summon the robot stands still while a boot count-down
// runs; up to three friendly swordsmen around it climb in and vanish. Then
// it powers up by a share that grows with each rider and fights; its skill
// is a punch that reaches one cell further with each step. Its progress is
// kept in the resume record and announced again on resume.

#include <array>
#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamGiantRobot : public ChrParam {
public:
    static constexpr int kKind = 65;
    static constexpr int kRiderKind = 44;
    // Robot steps.
    static constexpr int kStepSummoned = 3;
    static constexpr int kStepBooting = 4;
    static constexpr int kStepPowerUp = 7;
    static constexpr int kStepActive = 8;
    static constexpr int kStepPunching = 10;
    static constexpr int kStepPunchEnd = 11;
    // Effect steps beside those.
    static constexpr int kEffectRiderBoards = 4;
    static constexpr int kEffectCountDown = 5;
    static constexpr int kEffectClimbed = 6;
    static constexpr int kEffectPoweredUp = 8;
    static constexpr int kEffectPunchChosen = 9;
    static constexpr int kEffectResumeBooting = 12;
    static constexpr int kEffectResumeSlot = 13;
    static constexpr int kMaxRiders = 3;
    static constexpr int kClimbFrame = 15;
    // Ride slot values.
    static constexpr int kSlotEmpty = 0;
    static constexpr int kSlotOwnUser = 1;
    static constexpr int kSlotOtherUser = 2;

    ChrParamGiantRobot();

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool think_First(const DataBase::UnitInfo* info) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void cancelAllAction(CancelType type) override;
    void getIndividualParameterToJsonValue(Json::Value& out) const override;
    // Resume values out of range are put back into range or ignored.
    void setIndividualParameterByJson(const Json::Value& in) override;

    int getRidePointMove(const DataBase::UnitInfo* info) const;
    bool isEnableTargetGiantRobot(const DataBase::UnitInfo* info, const ChrParam* target) const;
    bool checkUseSkill(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets);
    void skillDamage(const DataBase::UnitInfo* info);
    void setRestart();

    int32_t robotStep = kStepSummoned;
    int32_t frameCount = 0;
    int32_t bootFrame = 0;
    int32_t rideNum = 0;
    int32_t rideEnd = 0;
    std::array<int32_t, kMaxRiders> rideSlots{};
    std::array<int32_t, kMaxRiders> rideFrames{};
    int32_t rideMove = 0;
    int32_t punchRows = 0;
    int32_t punchLength = 0;
    int32_t punchOffsetX = 0;
    int32_t punchProgress = 0;
    std::vector<unsigned> punchHits;
    bool restartFlag = false;

private:
    void boardRiders(const DataBase::UnitInfo* info);
    void board(ChrParam& rider);
    void powerUp(const DataBase::UnitInfo* info);
};

}  // namespace BtlServer
