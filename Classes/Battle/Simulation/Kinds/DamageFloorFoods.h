#pragma once
// Floor type 11: food that a FattySwordMan drops. It shows up, waits, and
// then a Swordman of its side stepping on it becomes a new FattySwordMan;
// uneaten, it warns twice and fades away.

#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/UnitInfo.h"

namespace BtlServer {

class DamageFloorFoods : public DamageFloorParam {
public:
    static constexpr int kType = 11;
    static constexpr int kEaterKind = 44;
    static constexpr int kBornKind = 72;
    static constexpr int kShowAnm = 22;
    static constexpr int kAppearWait = 60;
    static constexpr int kFadeFrames = 17;
    static constexpr int kBornInvincibleFrames = 30;
    enum FoodState : int { kNew = 0, kAppearing = 1, kWaiting = 2, kVanishing = 5, kEnding = 6, kEnded = 7 };

    struct FattySwordManParam {
        IXYH cell;
    };

    void initialize(unsigned ownerChrID, const DataBase::UnitInfo* owner, int bornUnitID, IXYH cell, bool paramUp,
                    float paramUpRatio);
    bool isEnumerationCheck() const override { return foodState >= kWaiting; }
    void update() override;
    bool searchSwordman();
    // The new FattySwordMan's chr ID; 0 when none could be made.
    unsigned bornOneFattySwordman(int unitID, FattySwordManParam born);

    unsigned ownerChrID = 0;
    int32_t lifeFrames = 0;
    int32_t fadeFrames = 0;
    int32_t bornUnitID = 0;
    int32_t foodState = kNew;
    int32_t waitFrames = 0;
    uint8_t isParamUp = 0;
    float paramUpRatio = 0.0f;
};

}  // namespace BtlServer
