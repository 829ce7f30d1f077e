#pragma once
// Kind 89: summoned by a player, it arrives under a parasol while its
// team's castle cannons fire a salvo of up to four shots around it (it
// stays invincible and off the grid meanwhile); in place of a shot it puts
// a damage circle on its own cell.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamKorpokkur : public ChrParam {
public:
    static constexpr int kKind = 89;
    static constexpr int kSlotCount = 4;
    static constexpr int kParasolAnmFrame = 71;
    static constexpr int kCannonBulletType = 42;
    static constexpr int kCircleFloorType = 15;
    static constexpr int kCircleShownFrames = 100;

    struct CannonSlot {
        unsigned chrID = 0;
        int32_t row = 0;
        int32_t frames = 0;
    };

    void initAfterSummonUnit(const DataBase::UnitInfo& info) override;
    void noticeBadgeEffect_in_SummonUnit() override {}
    bool think_First(const DataBase::UnitInfo* info) override;
    bool updateNeoSkill() override;
    bool isEnableWriteCollition() const override;
    bool isAbleToMoveTo(const IXYH& cell) override;
    bool attackToMyselfByConfuse() override;
    int getShootAtkType(const Object* target) const override;
    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    // The extra phase frames of the shot (only the first gives any).
    int shootCannon(unsigned cannonChrID, int row, bool first);
    void updateCannon();
    static ChrParam* findCannon(const std::vector<ChrParam*>& list, unsigned chrID);
    static void removeCannon(std::vector<ChrParam*>& list, unsigned chrID);

    CannonSlot slots[kSlotCount];
    int32_t cannonWaitFrame = 0;
    int32_t bulletPower = 0;

private:
    void holdForPhase();
};

}  // namespace BtlServer
